// The ladders of combat power, of kills and of dungeons cleared.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/activities/tier_tables.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

// One tier of combat power. The label counts in w, ten thousands, and the threshold is the same
// figure in full: 640w is 6400000. A reward count of 0 in the first four columns means that the
// tier lacks that reward.
struct PowerRow {
  const char* label;
  int threshold;
  int charms, glowingStones, scrolls, powders, pages, stones, cloth;
};

// Up to 320万 the charms and the glowing stones; above it the inscription charms and the powder.
constexpr PowerRow kPowerRows[] = {
    {"10w", 100000, 50, 1, 0, 0, 100, 10, 20},       {"20w", 200000, 100, 2, 0, 0, 200, 20, 40},
    {"40w", 400000, 200, 4, 0, 0, 300, 40, 80},      {"80w", 800000, 400, 6, 0, 0, 400, 80, 160},
    {"160w", 1600000, 800, 8, 0, 0, 500, 160, 320},  {"320w", 3200000, 1600, 10, 0, 0, 600, 320, 640},
    {"640w", 6400000, 0, 0, 500, 12, 700, 640, 640}, {"1280w", 12800000, 0, 0, 1000, 14, 800, 1280, 640}};

struct Dungeon {
  const char* name;
  const char* stageId;
};

// Whether `dungeons` is empty decides the kind of tier, so a dungeon tier's 0 kills is never
// compared with anything.
struct SlayingRow {
  const char* label;
  int kills;                      // 0 for a tier of dungeons
  std::vector<Dungeon> dungeons;  // each cleared kDungeonClears times
  int count;                      // of each reward
};

constexpr int kDungeonClears = 35;
constexpr const char* kSlayingRewards[] = {"龙鳞", "龙血石", "空冥石", "青龙宝珠", "白虎宝珠", "朱雀宝珠", "玄武宝珠"};

// Built at the first call and kept, so the references handed out stay valid. The order of the rows
// is the tier index that SlayingShortfall takes.
const std::vector<SlayingRow>& SlayingRows() {
  static const std::vector<SlayingRow> rows = {
      {"击杀小怪20w", 200000, {}, 20},
      {"击杀小怪50w", 500000, {}, 50},
      {"击杀小怪125w", 1250000, {}, 125},
      {"通关70、80和90副本", 0, {{"70副本", "5070063"}, {"80副本", "5070062"}, {"90副本", "5070064"}}, 30},
      {"通关100、110和120副本", 0, {{"100副本", "5070100"}, {"110副本", "5070067"}, {"120副本", "5070066"}}, 60},
      {"通关130、140和150副本", 0, {{"130副本", "5070096"}, {"140副本", "5070097"}, {"150副本", "5070101"}}, 120},
      {"通关160、170和180副本", 0, {{"160副本", "5070102"}, {"170副本", "5070233"}, {"180副本", "5070234"}}, 240},
      {"通关190、200和210副本", 0, {{"190副本", "5070235"}, {"200副本", "5070236"}, {"210副本", "5070237"}}, 480},
      {"通关220、230、240和250副本",
       0,
       {{"220副本", "5070238"}, {"230副本", "5070239"}, {"240副本", "5070240"}, {"250副本", "5070241"}},
       960}};
  return rows;
}

// 0 for a dungeon that the player has never entered.
float Clears(const BasePlayer& player, std::string_view stageId) {
  // Gives a null pointer when no record has that stage id, which then counts as 0 clears.
  const LogCopy* record = FindIf(player.logCopy, [&](const LogCopy& stage) { return stage.id == stageId; });
  return record ? record->addcount : 0;
}

}  // namespace

std::vector<Tier> PowerTiers() {
  std::vector<Tier> tiers;
  for (const PowerRow& row : kPowerRows) {
    Tier tier{Cat("战力达成", row.label), row.threshold, {}};
    if (row.charms > 0) tier.rewards = {{"防爆符", row.charms}, {"发光的石头", row.glowingStones}};
    // Assigns instead of appending, so a row with both charms and scrolls would lose its charms;
    // the table fills one pair or the other. The three shared rewards have to be added after this.
    // The 640w tier ends up with 500 刻铭符, 12 神行の散, 700 天罚残页, 640 六级原石 and 640 棉布5级.
    if (row.scrolls > 0) tier.rewards = {{"刻铭符", row.scrolls}, {"神行の散", row.powders}};
    tier.rewards.insert(tier.rewards.end(),
                        {{"天罚残页", row.pages}, {"六级原石", row.stones}, {"棉布5级", row.cloth}});
    tiers.push_back(std::move(tier));
  }
  return tiers;
}

Shortfall PowerShortfall(const BasePlayer& player, const Tier& tier) {
  // Reaching the threshold exactly is enough. The highest one, 12,800,000, is below 2^24, so the
  // cast to float loses nothing.
  if (player.ce < static_cast<float>(tier.threshold)) return "战力不足，无法领取";
  return std::nullopt;
}

std::vector<Tier> SlayingTiers() {
  std::vector<Tier> tiers;
  for (const SlayingRow& row : SlayingRows()) {
    // Dungeon tiers carry a threshold of 0 here; their real condition stays in SlayingRows, where
    // SlayingShortfall looks it up.
    Tier tier{row.label, row.kills, {}};
    for (const char* reward : kSlayingRewards) tier.rewards.emplace_back(reward, row.count);
    tiers.push_back(std::move(tier));
  }
  return tiers;
}

Shortfall SlayingShortfall(const BasePlayer& player, int tierIndex) {
  // An index outside the rows throws std::out_of_range.
  const SlayingRow& row = SlayingRows().at(tierIndex);
  if (row.dungeons.empty()) {
    if (player.killDogCount >= static_cast<float>(row.kills)) return std::nullopt;
    return Cat("已击杀", player.killDogCount, "/", row.kills);
  }
  // Each dungeon has to reach 35 by itself, and surplus clears of one do not help another. Clears
  // of 70, 34 and 35 are still refused, and the message then lists all three, finished ones
  // included.
  const bool done = std::ranges::all_of(
      row.dungeons, [&](const Dungeon& dungeon) { return Clears(player, dungeon.stageId) >= kDungeonClears; });
  if (done) return std::nullopt;
  std::string progress = Cat("指定副本需要通关", kDungeonClears, "次才可以领取\n当前已经完成：");
  for (const Dungeon& dungeon : row.dungeons) {
    progress += Cat("\n", dungeon.name, Clears(player, dungeon.stageId), "/", kDungeonClears);
  }
  return progress;
}

}  // namespace biluo
