#pragma once

namespace biluo {

inline constexpr char kFirstScene[] = "Start";
inline constexpr char kMainScene[] = "Start 2";
// Made ready in the background when area 2 is chosen, and never entered by this game.
inline constexpr char kAreaTwoScene[] = "Start 6";

}  // namespace biluo
