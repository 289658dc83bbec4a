// The guild document as every member's game keeps it: packing, the member entries, the masters that the operator's
// notice names, and the values that each game derives from the building levels.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/core/records/gang.h"

namespace biluo {

struct BasePlayer;

inline constexpr float kGuildLevel = 130;  // the level from which a player can join
inline constexpr int kGuildIdLength = 10;  // a member's record carries the guild's id, which has this length

// A packed text is unpacked first; nothing when the text is not a guild.
std::optional<Gang> Getgangdata(std::string_view text);
// The packed form, which the document and its last-kill snapshot both use.
std::string Setgangdata(const Gang& gang);

// The entry that a join appends for the player, who logged in to that area.
GangGroup NewMember(const BasePlayer& player, int loginArea);
GangGroup* FindMember(Gang& gang, std::string_view id);
const GangGroup* FindMember(const Gang& gang, std::string_view id);
bool HasMember(const Gang& gang, std::string_view id);

// A member entry starts with a last attack years before any game, and an opening writes another such date into every
// entry; a guild's end of an opening starts as such a date too, before its first boss.
inline constexpr char kResetAttack[] = "2019/5/21 0:00:00";
bool AttackedSinceOpening(const GangGroup& member);
bool OpenedABoss(const Gang& gang);

int MemberLimit(int guildLevel);
double TreasuryCap(int treasuryLevel);
// The member limit and the treasury cap, which are never taken from a stored document.
void RefreshDerivedValues(Gang& gang);

// A Master entry, "<color=…>name</color>_id". The id is what follows the last '_', so that a nickname may hold one.
struct MasterEntry {
  std::string name, id;
};
MasterEntry SplitMaster(std::string_view entry);
std::vector<std::string> MasterIds(const Gang& gang);

// The ids in the notice's section of masters, the head master first; none when the notice has no such section.
std::vector<std::string> MasterIdsFromNotice(std::string_view noticeText);
// Rebuilds Master from those ids or, when none of them is a member, from the first member rich in contribution.
void AddMaster(Gang& gang, const std::vector<std::string>& noticeIds, DateTime now);
// Gives the entry kept under the player's former id the current one.
void FixGang(Gang& gang, std::string_view formerId, std::string_view currentId);

// A save of a version from before the player's own log kept the contribution (`savedVersion`, without its dots; 0
// when unknown) takes it from the member entry. It does so once: the version is then counted as past those, so that
// what the shop spent is not given back at the next read.
void InheritGX(float& savedVersion, bool ios, BasePlayer& player, const Gang& gang);

// Drops every later entry that repeats an earlier id.
void RemoveRepeatedMembers(Gang& gang);

}  // namespace biluo
