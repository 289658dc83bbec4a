// The ten artifacts of the outer city: each activated once, in order, for fragments or for free at a high enough VIP
// score; once all ten are active, strengthened up to a cap that the VIP score raises.
#pragma once

#include <string>
#include <string_view>

namespace biluo {

struct BasePlayer;

inline constexpr int kArtifactCount = 10;
inline constexpr std::string_view kArtifactFragment = "神器の碎片";

bool IsArtifactActive(const BasePlayer& player, int artifact);
// What the artifact's button says once it is active: its state, or the strengthening once all ten are.
std::string ActiveArtifactLabel(const BasePlayer& player);

// Activates and saves, or tells why not; true when it was activated. `name` is shown on success.
bool ActivateArtifact(int artifact, std::string_view name);

enum class Strengthening { Refused, Explained, Done };
// One strengthening; `tell` announces a success.
Strengthening StrengthenArtifacts(bool tell);
// As many strengthenings as the fragments pay for, until one raises nothing. The number made.
int StrengthenArtifactsAtOnce();

}  // namespace biluo
