// The posts of a guild. The masters are named by the operator; the other posts go to the members who did the most
// damage in the boss cycle of the last kill, and each multiplies its holder's all points.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records/gang.h"

namespace biluo {

// The earned posts in the order of their rank: 护法, 长老, 堂主, 精英, 内门弟子.
inline constexpr int kEarnedPosts = 5;

// The ids holding each earned post. A list is filled once a run and never emptied, so a post stays until the game
// is started again.
struct GuildPosts {
  std::array<std::vector<std::string>, kEarnedPosts> holders;  // hf, zl, tz, jy, nm
};

// Gives the free places from the last-kill snapshot; nothing without one.
void GetPost(GuildPosts& posts, const Gang& gang);

// The highest earned post of the id.
std::optional<int> EarnedPost(const GuildPosts& posts, std::string_view id);
float PostFactor(const GuildPosts& posts, std::string_view id);
// The line of the role window's status page; empty without a post.
std::string PostStatusLine(const GuildPosts& posts, std::string_view id, std::string_view guildName);
// The label of the member list, masters included.
std::string PostLabel(const Gang& gang, const GuildPosts& posts, std::string_view id);

// The id is a master's, and at least one master is a member.
bool IsMaster(const Gang& gang, std::string_view playerId);

inline constexpr float kMasterFactor = 1.1f;

}  // namespace biluo
