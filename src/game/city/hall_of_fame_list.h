// The city's hall of fame: twenty entries of the notice's text, each "title-words-name-role id-", joined by '+'.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace biluo {

inline constexpr int kFameSeats = 20;

// What the hall shows of an entry; the role id stays out of sight.
struct FameEntry {
  std::string title, words, name;
};
// A seat whose entry is missing or has fewer than three fields is empty.
using FameSeats = std::array<std::optional<FameEntry>, kFameSeats>;
FameSeats ReadHallOfFame(std::string_view text);

// The colour of a title at the top of the hall; empty for the plain seats.
std::string_view TitleColor(int seat);

// Once a day: pays the four orbs, closes today's worship and saves. The message, or none when the
// worship is spent or the bag refused, which the player has then been told.
std::optional<std::string> Worship(const FameEntry& entry);

}  // namespace biluo
