// What the game tells a player whose backend in process cannot open its database. The database's own words go to the
// log; the player reads what is wrong and what to do, in the game's language.
#pragma once

#include <filesystem>
#include <string>

namespace biluo {

std::string StartFailureText(const std::filesystem::path& dataFolder);

}  // namespace biluo
