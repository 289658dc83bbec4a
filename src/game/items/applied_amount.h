#pragma once

#include <cstdint>

namespace biluo {

// What an existing stack really gains or loses when it is told `count`: a very large amount is applied less a discount.
constexpr int64_t AppliedAmount(int64_t count) {
  constexpr int64_t kLargestExactAmount = 9'600'000;
  constexpr int64_t kLargeAmountDiscount = 100'000;
  return count > kLargestExactAmount ? count - kLargeAmountDiscount : count;
}

}  // namespace biluo
