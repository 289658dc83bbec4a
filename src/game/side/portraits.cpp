/*
 * Decides which avatars and head frames a character may use. A table ties each run of frame ids to
 * a counter of the player's record, a threshold for each frame and the words of its condition; the
 * text and the test both find their row through RowOf, so they agree about a frame. Owning a frame
 * is a separate matter, its presence in log.sidelist, and UnlockFrame does not test the condition,
 * so a caller asks MeetsFrameCondition first. Saving is left to the caller throughout.
 */
#include "game/side/portraits.h"

#include <algorithm>
#include <array>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/progression/increment.h"

namespace biluo {
namespace {

// Five or ten frames in a row share a counter, and their thresholds rise along the row.
struct FrameRow {
  // Both ends belong to the row. In a row of five frames the last five thresholds stay 0, and no
  // frame of the row reads them.
  int first, last;
  const char* text;  // before the value
  const char* separator;
  const char* unit;
  std::array<int, 10> thresholds;
};

// Which counter a row reads.
enum class Counter { Judgement, Valour, NineSwords, Heals, Kills, Defeats, Turns, Damage, Vip, Power, Level };

struct CountedRow {
  Counter counter;
  FrameRow row;
};

// The rows cover 800001 to 800060 without gap or overlap. A row needs last - first + 1 thresholds,
// as one left out would read as 0.
constexpr CountedRow kFrameRows[] = {
    {Counter::Judgement,
     {800001, 800005, "<color=red>黄昏和帮派boss触发天罚技能</color>达到", "/", "次", {1, 5, 25, 125, 625}}},
    {Counter::Valour,
     {800006, 800010, "<color=red>黄昏和帮派boss触发越战越勇技能</color>达到", "/", "次", {1, 5, 25, 125, 625}}},
    {Counter::NineSwords,
     {800011, 800015, "<color=red>黄昏和帮派boss触发独孤九剑技能</color>达到", "/", "次", {1, 2, 4, 8, 16}}},
    {Counter::Heals,
     {800016, 800020, "<color=red>给黄昏和帮派boss加血次数</color>达到", "/", "次", {1, 6, 36, 216, 1296}}},
    {Counter::Kills, {800021, 800025, "<color=red>击杀黄昏和帮派boss</color>达到", "/", "次", {1, 2, 4, 8, 16}}},
    {Counter::Defeats, {800026, 800030, "<color=red>被黄昏和帮派boss击杀</color>达到", "/", "次", {1, 2, 4, 8, 16}}},
    {Counter::Turns,
     {800031, 800035, "参与世界Boss<color=red>总回合</color>达到", "/", "", {210, 600, 1800, 5400, 10800}}},
    {Counter::Damage,
     {800036,
      800040,
      "参与世界Boss\n<color=red>总伤害</color>达到",
      "亿/",
      "亿",
      {10000, 100000, 1000000, 10000000, 100000000}}},
    {Counter::Vip, {800041, 800050, "<color=red>VIP等级</color>达到", "/", "", {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}},
    {Counter::Power, {800051, 800055, "<color=red>角色战力</color>达到", "/", "亿", {100, 500, 2500, 12500, 62500}}},
    {Counter::Level, {800056, 800060, "<color=red>角色等级</color>达到", "/", "", {255, 299, 349, 399, 449}}},
};

constexpr float kPowerUnit = 0.00000001f;  // counts combat power in 亿

// Null for a frame outside the table, which callers must test.
const CountedRow* RowOf(int frame) {
  return FindIf(kFrameRows,
                [frame](const CountedRow& each) { return frame >= each.row.first && frame <= each.row.last; });
}

// The counter's value as compared, and as written.
float ValueOf(const BasePlayer& player, Counter counter) {
  switch (counter) {
    case Counter::Judgement:
      return static_cast<float>(player.tfhit);
    case Counter::Valour:
      return static_cast<float>(player.yzyyhit);
    case Counter::NineSwords:
      return static_cast<float>(player.dgjjhit);
    case Counter::Heals:
      return static_cast<float>(player.xxhit);
    case Counter::Kills:
      return static_cast<float>(player.lastOv);
    case Counter::Defeats:
      return static_cast<float>(player.diehit);
    case Counter::Turns:
      return static_cast<float>(player.htc);
    case Counter::Damage:
      return static_cast<float>(player.allhit);
    case Counter::Vip:
      return static_cast<float>(player.vip);
    case Counter::Power:
      // A power of 25,000,000,000 becomes 250, enough for frame 800051 (100) but not for 800052
      // (500).
      return player.ce * kPowerUnit;
    case Counter::Level:
      return static_cast<float>(ToInt(player.level));
  }
  return 0;
}

std::string ValueText(const BasePlayer& player, Counter counter) {
  // Power is written from its raw figure, not from the scaled value that is compared.
  return counter == Counter::Power ? ConvertNum2(player.ce) : Cat(ToInt(ValueOf(player, counter)));
}

}  // namespace

std::vector<int> UnlockedAvatars(const std::string& iconlist, bool male) {
  std::vector<int> avatars;
  for (const std::string& piece : Split(iconlist, "+")) {
    const int avatar = ParseInt(piece).value_or(0);
    const bool isMale = avatar >= kFirstMaleAvatar && avatar < kFirstFemaleAvatar;
    // The male ids end where the female ones begin, and the female ones have no upper bound. An id
    // listed twice stays twice.
    if (male ? isMale : avatar >= kFirstFemaleAvatar) avatars.push_back(avatar);
  }
  std::ranges::sort(avatars);
  return avatars;
}

bool WearAvatar(BasePlayer& player, int avatar, bool viewedMale) {
  const bool male = avatar >= kFirstMaleAvatar && avatar < kFirstFemaleAvatar;
  // The sex viewed, the sex of the id and the player's own must agree. An id below the first male
  // one counts as not male, so only the last test refuses it to a female player.
  if (viewedMale != player.sex || male != player.sex || avatar < kFirstMaleAvatar) {
    ShowRollTip("无法使用异性头像");
    return false;
  }
  player.iconpath = avatar;
  ShowRollTip(Cat("更换成功,id为：", avatar));
  return true;
}

int FirstFrameOfPage(int page) {
  // Page 2 starts at 800031 and page 3 at 800061; pages 0 and 4 both give 800001.
  return page >= 2 && page <= kFramePages ? kFirstFrame + (page - 1) * kFramesPerPage : kFirstFrame;
}

int GetStand(int frame) {
  const CountedRow* row = RowOf(frame);
  // Frame 800008 is at index 2 of its row, so its threshold is 25.
  return row ? row->row.thresholds[frame - row->row.first] : 0;
}

bool HasUnlockCondition(int frame) { return RowOf(frame) != nullptr; }

std::string FrameCondition(const BasePlayer& player, int frame) {
  const CountedRow* row = RowOf(frame);
  if (!row) return "";
  return Cat(row->row.text, ValueText(player, row->counter), row->row.separator, GetStand(frame), row->row.unit);
}

bool MeetsFrameCondition(const BasePlayer& player, int frame) {
  const CountedRow* row = RowOf(frame);
  // The row is tested first because GetStand gives 0 for a frame without one, which a counter at 0
  // would meet.
  return row && ValueOf(player, row->counter) >= static_cast<float>(GetStand(frame));
}

bool OwnsFrame(const BasePlayer& player, int frame) { return Has(player.log.sidelist, frame); }

bool UnlockFrame(BasePlayer& player, int frame) {
  // Keeps a frame from standing twice in the list.
  if (OwnsFrame(player, frame)) return RefuseWithTip("已经拥有该物品");
  player.log.sidelist.push_back(frame);
  return true;
}

}  // namespace biluo
