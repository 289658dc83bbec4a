/*
 * Reads and writes the guild document and keeps its member list, master list and derived limits
 * consistent. Text becomes a Gang through Getgangdata and goes back packed through Setgangdata.
 * Members are found by id, and the first entry with an id counts. The master list is rebuilt by
 * AddMaster from the ids that MasterIdsFromNotice reads, and its entries are taken apart again by
 * SplitMaster, so both must agree on the form with the id after the last underscore.
 */
#include "game/guild/guild_document.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/base_player.h"
#include "game/world/document_checks.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"

namespace biluo {
namespace {

constexpr float kLastVersionWithoutOwnContribution = 2186, kLastIosVersionWithoutOwnContribution = 106;
constexpr int kFallbackContribution = 1'000'001;        // makes a master when the notice names none
constexpr float kHalfTheBoss = 0.5f;                    // below it an idle master shows as idle
constexpr TimeSpan kIdleMaster = TimeSpan::Hours(120);  // since the master's last boss attack

std::string Tagged(std::string_view colour, const GangGroup& member) {
  return Cat("<color=", colour, ">", Literal(member.nickname), "</color>_", member.id);
}

// A date that cannot be parsed never counts as idle, and neither does a gap of exactly 120 hours.
bool IdleSince(const GangGroup& member, DateTime now) {
  const auto attacked = DateTime::Parse(member.aAttack);
  return attacked && now - *attacked > kIdleMaster;
}

}  // namespace

// Compares text, not dates, so whoever resets an entry must write kResetAttack character for
// character.
bool AttackedSinceOpening(const GangGroup& member) {
  return member.aAttack != GangGroup{}.aAttack && member.aAttack != kResetAttack;
}

bool OpenedABoss(const Gang& gang) { return gang.next != Gang{}.next; }

std::optional<Gang> Getgangdata(std::string_view text) {
  std::string json(text);
  // Packed text begins with the mark; a document in JSON may hold it inside, in its snapshot `old`.
  if (Trim(text).starts_with(kPackedMark)) {
    const auto unpacked = EncryptionCode::TryDecompressString(text);
    // A packed text that fails to unpack ends here and is not tried as JSON.
    if (!unpacked) return std::nullopt;
    json = *unpacked;
  }
  return TryFromJson<Gang>(json);
}

std::string Setgangdata(const Gang& gang) { return EncryptionCode::CompressString(ToJson(gang)); }

GangGroup NewMember(const BasePlayer& player, int loginArea) {
  return {.server = Cat(loginArea),
          .nickname = player.nickName,
          .id = player.id,
          .level = player.level,
          .art = player.artstr};
}

// The pointer leads into gangNumberList, so it must not be kept across anything that adds, removes
// or replaces members.
GangGroup* FindMember(Gang& gang, std::string_view id) {
  const auto found = std::ranges::find(gang.gangNumberList, id, &GangGroup::id);
  return found == gang.gangNumberList.end() ? nullptr : &*found;
}

// Casting const away is harmless because the other overload only searches, and the result is const
// again.
const GangGroup* FindMember(const Gang& gang, std::string_view id) { return FindMember(const_cast<Gang&>(gang), id); }

bool HasMember(const Gang& gang, std::string_view id) { return FindMember(gang, id) != nullptr; }

// The limit is 9999 + 5 × level × (level + 1): 10009 at level 1, 10549 at level 10. The product is
// taken in 64 bits because at level 20000 it is already about 4e9, beyond an int.
int MemberLimit(int guildLevel) {
  const int64_t level = guildLevel;
  return ToInt(9999 + ((10 * level * (level + 1)) >> 1));
}

// A base of 100 兆 plus 2^level 兆: 101 兆 at level 0, 1124 兆 at level 10.
double TreasuryCap(int treasuryLevel) { return std::pow(2.f, static_cast<float>(treasuryLevel)) * 1e12f + 1e14f; }

// Run it after a building level changes or a document is read, since the donation checks compare
// with gangGoldMax.
void RefreshDerivedValues(Gang& gang) {
  gang.gangMaxNumber = MemberLimit(gang.gangBuild.Level);
  gang.gangGoldMax = TreasuryCap(gang.gangBuild.Gold);
}

MasterEntry SplitMaster(std::string_view entry) {
  const size_t divider = entry.rfind('_');
  // Without a divider the whole entry is the name and the id is empty; "a_b_77" gives "a_b" and
  // "77".
  if (divider == entry.npos) return {std::string(entry), ""};
  return {std::string(entry.substr(0, divider)), std::string(entry.substr(divider + 1))};
}

std::vector<std::string> MasterIds(const Gang& gang) {
  std::vector<std::string> ids;
  for (const std::string& entry : gang.Master) ids.push_back(SplitMaster(entry).id);
  return ids;
}

std::vector<std::string> MasterIdsFromNotice(std::string_view noticeText) {
  const auto section = NoticeText(std::string(noticeText)).Get(NoticeText::Section::GuildMasters);
  if (!section) return {};
  std::vector<std::string> ids;
  for (const std::string& id : Split(Trim(*section), "-")) {
    // Blank pieces are dropped, so the first id left is the head master even when the section
    // starts with a dash.
    if (!Trim(id).empty()) ids.push_back(Trim(id));
  }
  return ids;
}

void AddMaster(Gang& gang, const std::vector<std::string>& noticeIds, DateTime now) {
  gang.Master.clear();
  const std::string head = noticeIds.empty() ? "" : noticeIds.front();
  // Goes in the order of the member list, not of the notice, which is why the head master has to
  // be moved to the front at the end.
  for (const GangGroup& member : gang.gangNumberList) {
    if (std::ranges::find(noticeIds, member.id) == noticeIds.end()) continue;
    // Idleness is tested before rank, so an idle head master is green too, and then only the first
    // place marks the head.
    if (gang.mIndex < kHalfTheBoss && IdleSince(member, now)) {
      gang.Master.push_back(Tagged("#00FF00", member));
    } else {
      gang.Master.push_back(Tagged(member.id == head ? "red" : "orange", member));
    }
  }
  if (gang.Master.empty()) {
    // At most one master comes from here, without a colour tag; when no member has enough
    // contribution, Master stays empty.
    const auto rich = std::ranges::find_if(
        gang.gangNumberList, [](const GangGroup& member) { return member.allCon >= kFallbackContribution; });
    if (rich != gang.gangNumberList.end()) gang.Master.push_back(Cat(Literal(rich->nickname), "_", rich->id));
    return;
  }
  const auto first =
      std::ranges::find_if(gang.Master, [&head](const std::string& entry) { return SplitMaster(entry).id == head; });
  // Moves the head to the front and keeps the others in order: a, b, head, c becomes head, a, b,
  // c.
  if (first != gang.Master.end()) std::rotate(gang.Master.begin(), first, first + 1);
}

void FixGang(Gang& gang, std::string_view formerId, std::string_view currentId) {
  if (formerId.empty() || formerId == currentId) return;
  if (GangGroup* entry = FindMember(gang, formerId)) entry->id = std::string(currentId);
}

void InheritGX(float& savedVersion, bool ios, BasePlayer& player, const Gang& gang) {
  const float lastOld = ios ? kLastIosVersionWithoutOwnContribution : kLastVersionWithoutOwnContribution;
  // A version that could not be read counts as 0, and proves nothing.
  if (savedVersion < 1 || savedVersion > lastOld) return;
  // Raised before the entry is looked up, so a player without an entry is also counted as done:
  // 2186 becomes 2187, and a second call returns above.
  savedVersion = lastOld + 1;
  if (const GangGroup* entry = FindMember(gang, player.id)) player.log.gx = entry->contribution;
}

// The earliest entry wins with its own figures; those of a repeat are dropped, not added to it.
void RemoveRepeatedMembers(Gang& gang) {
  std::vector<GangGroup> kept;
  for (GangGroup& member : gang.gangNumberList) {
    if (std::ranges::find(kept, member.id, &GangGroup::id) == kept.end()) kept.push_back(std::move(member));
  }
  gang.gangNumberList = std::move(kept);
}

}  // namespace biluo
