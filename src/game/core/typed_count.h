// Counts and numbers that the player types into an input field.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/node.h"

namespace biluo {

// The whole number in the field; none for any other text, which then changes nothing.
std::optional<int64_t> TypedNumber(const InputField& field);
// A count in the field: 0 for text that is not a whole number, which the rules that take a count refuse.
int TypedCount(const InputField& field);
// The same held to fewest..most, so that what is not a number counts as `fewest`.
int TypedCount(const InputField& field, int fewest, int most);

}  // namespace biluo
