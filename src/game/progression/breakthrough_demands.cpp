/*
 * Decides whether a player may break through at the current rebirth count, and says what is
 * missing if not. A table ties rebirth counts to sets of demands, and small builders make demands
 * out of a test and the text that explains it. The check picks the set for the player's count,
 * finds the first unmet demand and turns it, or a checklist of the whole set, into a message. The
 * table is constant and shared by all players, so a player's own figures enter a text only at that
 * last step.
 */
#include "game/progression/breakthrough_demands.h"

#include <functional>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

using Test = std::function<bool(const BasePlayer&)>;

// Stands in a text for the sum of the technique levels.
constexpr std::string_view kTotalMark = "{total}";
constexpr float kTopTechniqueLevel = 8192;

enum class Display { Dialog, RollingLines };

struct Demand {
  Test met;
  std::string text;
  Display display = Display::Dialog;
};

// How a set tells the player what is missing.
enum class Report { FirstUnmet, Checklist };

struct DemandSet {
  int rebirths;
  // Order matters: the first unmet demand is the one reported, and its display decides how the
  // message appears, even for a checklist.
  std::vector<Demand> demands;
  Report report = Report::FirstUnmet;
};

float TechniqueTotal(const BasePlayer& player) {
  float total = 0;
  for (int number = 1; number <= BasePlayer::kHeartCount; ++number) total += player.heart(number).currentLevel;
  return total;
}

bool FirstTechniquesPass(const BasePlayer& player, int count, const auto& test) {
  for (int number = 1; number <= count; ++number) {
    if (!test(player.heart(number).currentLevel)) return false;
  }
  return true;
}

Test FirstTechniquesAt(int count, float least) {
  // Captures by value, because the test lives on in the table after this call has returned.
  return [=](const BasePlayer& player) {
    return FirstTechniquesPass(player, count, [=](float at) { return at >= least; });
  };
}

Test Wears(int count, std::string_view namePart, float leastLevel) {
  // The captured view does not own its text, so callers must pass something as lasting as a string
  // literal.
  return [=](const BasePlayer& player) {
    return count <= std::ranges::count_if(player.equipmentlist, [&](const Equipment& piece) {
             return Contains(piece.nickName, namePart) && piece.level >= leastLevel;
           });
  };
}

std::string Orange(const auto& figure) { return Cat("<color=orange>", figure, "</color>"); }

Demand Rolling(Demand demand) {
  demand.display = Display::RollingLines;
  return demand;
}

// The player's total is unknown while the table is built, so the text carries the mark until the
// check fills it in.
Demand Total(float least, const std::string& shown) {
  return {[=](const BasePlayer& player) { return TechniqueTotal(player) >= least; },
          Cat("心法总等级需要达到", kTotalMark, "/", shown, "级")};
}

Demand Total(float least) { return Total(least, Orange(least)); }

// A high sum is not enough: each technique has to stand at exactly 8192. The text is borrowed from
// Total and so shows the sum.
Demand AllTechniquesAtTop() {
  const auto atTop = [](float level) { return level == kTopTechniqueLevel; };
  return {[=](const BasePlayer& player) { return FirstTechniquesPass(player, BasePlayer::kHeartCount, atTop); },
          Total(BasePlayer::kHeartCount * kTopTechniqueLevel).text};
}

Demand Dojo(float floors) {
  return {[=](const BasePlayer& player) { return player.EndlessScore2 >= floors; },
          Cat("突破要求2:需要通过百人道场", floors, "层")};
}

Demand GodGear(int count, float leastLevel, std::string_view series) {
  constexpr std::string_view kNumerals = "零一二三四五六七八";
  // The series is only shown; the test looks for の in the name and for the level. The count also
  // picks its numeral by position, 5 giving 五, so it must lie within 0 to 8.
  return {Wears(count, "の", leastLevel),
          Cat("至少要拥有", Orange(Substring(kNumerals, count, 1)), "件", series, "系列装备")};
}

// The figure shown is not always the one tested.
Demand Power(float least, const std::string& shown) {
  return {[=](const BasePlayer& player) { return player.ce >= least; }, "战力需要达到" + shown};
}

// The tested floor and the shown text are given separately, so a change to one needs a change to
// the other: 1,200,000 stands beside 120万.
Demand Tower(int floor, std::string_view shown) {
  return {[=](const BasePlayer& player) { return player.sky >= floor; }, Cat("通天需要达到", Orange(shown), "层")};
}

Demand PetLevel(int least) {
  return {[=](const BasePlayer& player) { return player.mo.petinfo.petLV >= least; },
          Cat("宠物等级需要大于等于", Orange(least), "级")};
}

// One demand that lists its parts by number, whichever of them is unmet.
Demand AllOf(const std::vector<Demand>& parts) {
  std::vector<std::string> lines;
  // The size is read before the line is added, so the numbering starts at 1.
  for (const Demand& part : parts) lines.push_back(Cat(lines.size() + 1, ".", part.text));
  return {[parts](const BasePlayer& player) {
            return std::ranges::all_of(parts, [&](const Demand& part) { return part.met(player); });
          },
          Join(lines, "\n")};
}

bool HasHiddenWeaponOf30(const BasePlayer& player) { return player.equipmentlist[Slot::HiddenWeapon].level >= 30; }
bool HasTechniquesForFourthRealm(const BasePlayer& player) {
  return FirstTechniquesAt(8, 120)(player) && player.heart9.currentLevel >= 100;
}

// clang-format off
const DemandSet kDemandSets[] = {
    {1, {Rolling({HasHiddenWeaponOf30, "突破要求1:需要将暗器等级提升至30级"}),
         Rolling({FirstTechniquesAt(3, 70), "突破要求2:需要将前三本心法等级提升至70级"})}},
    {2, {Rolling({FirstTechniquesAt(8, 90), "突破要求1:需要将前八本心法等级提升至90级"}), Dojo(45)}},
    {3, {Rolling({HasTechniquesForFourthRealm, "突破要求1:需要将前八本心法等级提升至120级\n第九本心法提升至100级"}),
         Rolling(Dojo(85))}},
    {4, {Rolling(Total(1400, "1400"))}},
    {5, {Rolling(Total(1688, "1688"))}},
    {6, {Total(7408, "7408"), {Wears(1, "霸王", 0), "至少要拥有一件霸王系列装备"}, Power(5e7f, "5000万")},
     Report::Checklist},
    {7, {Total(12'306), GodGear(5, 250, "霸王或者咸鱼"), Power(5e9f, Orange("50") + "亿")}, Report::Checklist},
    {8, {Total(18'888), GodGear(5, 300, "咸鱼或者以上"), Power(2.55e10f, Orange("255") + "亿")}, Report::Checklist},
    {9, {Power(2.0210211e11f, Orange("2021") + "亿")}},
    {10, {Total(46'000), GodGear(3, 505, "仙王或者以上"), Power(5.201314e12f, Orange("5.201314") + "兆"),
          Tower(360'000, "360000")}},
    {11, {Total(60'000), GodGear(5, 555, "仙帝或者以上"), Power(3.491314e12f, Orange("35") + "兆"),
          Tower(500'000, "500000")}},
    {12, {AllTechniquesAtTop(), GodGear(8, 605, "超圣或者以上"), Power(7.991314e12f, Orange("80") + "兆"),
          Tower(800'000, "800000")}},
    {13, {AllTechniquesAtTop(), GodGear(8, 705, "霸圣或者以上"), Power(6.652913e14f, Orange("666") + "兆"),
          Tower(1'200'000, "120万")}},
    {14, {AllTechniquesAtTop(), PetLevel(10), GodGear(4, 905, "至尊或者以上"), Power(5.966529e16f, Orange("6") + "京"),
          Tower(15'000'000, "1500万")}},
    {15, {AllTechniquesAtTop(), PetLevel(30), GodGear(4, 1099, "往生或者以上"),
          Power(4.999665e18f, Orange("500") + "京"), Tower(16'000'000, "1600万")}},
    {16, {AllTechniquesAtTop(), AllOf({GodGear(4, 1199, "虚无或者以上"), Power(7.9999666e19f, Orange("8000") + "京"),
                                       Tower(39'000'000, "3900万"), PetLevel(80)})}}};
// clang-format on

std::string Checklist(const DemandSet& set, const BasePlayer& player) {
  std::vector<std::string> lines;
  for (const Demand& demand : set.demands) {
    // The tests run again here, one for each demand, so that the met ones are listed too.
    lines.push_back(demand.met(player) ? Orange(demand.text + "[已达成]")
                                       : Cat("<color=red>", demand.text, "[未达成]</color>"));
  }
  return Join(lines, "\n");
}

}  // namespace

bool CheckBreakthroughDemands(const BasePlayer& player) {
  // A rebirth count without a set, such as 0, leaves `unmet` null and passes.
  const DemandSet* set = FindIf(kDemandSets, [&](const DemandSet& one) { return one.rebirths == player.rb; });
  const Demand* unmet = set ? FindIf(set->demands, [&](const Demand& one) { return !one.met(player); }) : nullptr;
  if (!unmet) return true;

  // Works on the finished text, so one call serves both forms; a text without the mark stays as it
  // is.
  const std::string text = Replace(set->report == Report::Checklist ? Checklist(*set, player) : unmet->text, kTotalMark,
                                   Cat(TechniqueTotal(player)));
  if (unmet->display == Display::Dialog) {
    ShowTipALL(text);
  } else {
    // A text may hold several lines, like the first demand at 3 rebirths, and each becomes a tip
    // of its own.
    for (const std::string& line : Split(text, "\n")) ShowRollTip(line);
  }
  return false;
}

}  // namespace biluo
