// The partner's daily sign-in, and the colour typed into its idle screen.
#pragma once

#include <optional>
#include <string>

#include "engine/look.h"
#include "game/core/refusal.h"

namespace biluo {

struct PlayerCopy;

inline constexpr float kSignInCoins = 50000;

// `today` is the server's date, "yyyy/MM/dd".
bool SignedOn(const PlayerCopy& partner, const std::string& today);
std::optional<Refusal> CheckSignIn(const PlayerCopy& partner, const std::string& today);
// Records the day, gives back the day's sweeps and pays the K coins; returns the tip.
std::string SignIn(PlayerCopy& partner, const std::string& today);

// "00FF00" with any number of '#' in front; none when it does not read.
std::optional<Color> IdleScreenColor(const std::string& typed);

}  // namespace biluo
