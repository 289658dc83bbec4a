#pragma once

namespace biluo {

inline constexpr char kFirstScene[] = "Start";
inline constexpr char kMainScene[] = "Start 2";

}  // namespace biluo
