// The player's titles, chosen in the details panel. The player's `title` is a position in the list, not a title's id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace biluo {

struct BasePlayer;

// The nameless title, the player's places in the hall of fame, then the titles owned.
std::vector<std::string> TitleOptions(const BasePlayer& player, std::string_view hallOfFame);

// Refills the drop-down, and shows the chosen title on it.
void NewMethod1();
void SetTitle();

}  // namespace biluo
