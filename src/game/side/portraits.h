// How the character is shown on the top bar: the unlocked avatars of each sex, and the head frames that lifetime
// counters unlock. Each owned frame adds 10000 all-attribute points, each unlocked avatar 30 (core/attributes).
#pragma once

#include <string>
#include <vector>

namespace biluo {

struct BasePlayer;

// The unlocked avatars of one sex, ascending. Pieces that are no number are left out.
std::vector<int> UnlockedAvatars(const std::string& iconlist, bool male);
// Wears the avatar, or says why not: one of the other sex, or viewed among the other sex's.
bool WearAvatar(BasePlayer& player, int avatar, bool viewedMale);

inline constexpr int kFirstFrame = 800001, kFramesPerPage = 30, kFramePages = 3;
// The first frame of a page, 1 to 3; any other page is the first.
int FirstFrameOfPage(int page);
// The counter value that unlocks a frame; 0 for the frames without a condition.
int GetStand(int frame);
// Whether a frame has a condition at all.
bool HasUnlockCondition(int frame);
// Such as "<color=red>角色等级</color>达到120/255".
std::string FrameCondition(const BasePlayer& player, int frame);
bool MeetsFrameCondition(const BasePlayer& player, int frame);

bool OwnsFrame(const BasePlayer& player, int frame);
// Adds the frame to those owned, or says that it is owned already. Leaves the redraw and the save to the caller.
bool UnlockFrame(BasePlayer& player, int frame);

}  // namespace biluo
