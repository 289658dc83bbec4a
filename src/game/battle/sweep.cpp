/*
 * Sets the terms on which a stage can be swept, judges the count the player then asks for, and
 * rolls the drops. `OfferSweep` prices a fight, at a fixed energy for a wave stage and by trial
 * fights for an ordinary one. `SweepRefusal` tests the wanted count against that same offer, and
 * `ClearUpLevel` rolls and grants. Energy and tries are read here but not taken, so the caller
 * must charge them.
 */
#include "game/battle/sweep.h"

#include "engine/guard.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/fight.h"
#include "game/battle/stages.h"
#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

constexpr int kTrialFights = 10;
constexpr float kLowestScore = 2;
constexpr float kMostProposedTries = 10;
constexpr int kFewestOrdinaryFights = 11;
constexpr int kFightsPerBatch = 2000;
constexpr float kSecondsBetweenBatches = 0.07f;

// What a trial fight adds to the score when it leaves more than that share of the hit points.
constexpr std::pair<double, float> kHealthBonuses[] = {{0.7, 0.1f}, {0.8, 0.1f}, {0.9, 0.1f}, {0.99, 0.2f}};

std::optional<Refusal> RecordRefusal(const LogCopy* record, int fights) {
  if (!record || !record->die || record->addcount < kClearsToSweep)
    return Refusal{.text = "需要通关三次才可以进行扫荡"};
  // The offer asks with `fights` at 0, which the second test lets through even with no try left,
  // so the first has to stand by itself.
  if (TriesLeft(*record) <= 0 || TriesLeft(*record) < static_cast<float>(fights))
    return Refusal{.text = "挑战次数不足"};
  return std::nullopt;
}

}  // namespace

float SweepScore(Player& player, const Map& stage, int maxRounds) {
  float score = 0;
  for (int trial = 0; trial < kTrialFights; ++trial) {
    if (!Fight(player, *GetMonsters(stage, player.startfloor).at(0), maxRounds).won) continue;
    score += 0.4f;
    for (const auto& [share, bonus] : kHealthBonuses) {
      // Bonuses add up: a win with 85% left passes 0.7 and 0.8 and earns 0.4 + 0.1 + 0.1 = 0.6.
      if (player.hp / player.maxHp > share) score += bonus;
    }
  }
  return score;
}

SweepOffer FixedTerms(const Map& stage) {
  return {.stage = &stage, .singleforce = stage.maptype == MapType::Copy ? kDungeonSweepEnergy : 0};
}

SweepOffer OfferSweep(Player& player, const Map& stage, int maxRounds) {
  if (stage.maptype == MapType::BOSS) return {.refusal = Refusal{.text = "BOSS暂不支持扫荡"}};
  if (HasWaves(stage)) {
    const LogCopy* record = FindRecord(player, stage.id);
    if (auto refusal = RecordRefusal(record, 0)) return {.refusal = std::move(refusal)};
    SweepOffer offer = FixedTerms(stage);
    // With 7 tries and 6000 energy at 1200 a fight, the least is 5. A free wave stage divides by
    // 0, which gives infinity for a positive energy and leaves the choice to the other two.
    offer.proposed = ToInt(std::min({TriesLeft(*record), kMostProposedTries, player.energy / offer.singleforce}));
    return offer;
  }
  const float score = SweepScore(player, stage, maxRounds);
  if (score < kLowestScore) return {.refusal = Refusal{.text = "你的战力不足以扫荡当前地图"}};
  // A score of 2 pays 88.8% of `kOrdinaryEnergy`, one of 9 pays 49.6%.
  const float energy = (score * -0.056f + 1) * kOrdinaryEnergy;
  return {.stage = &stage, .singleforce = energy, .proposed = ToInt(player.energy / energy)};
}

std::optional<Refusal> SweepRefusal(BasePlayer& player, const SweepOffer& offer, int fights) {
  const bool waves = HasWaves(*offer.stage);
  if (fights < 1) return Refusal{.text = "只能输入数字且必须大于0或者副本次数和精力不足"};
  if (!waves && fights < kFewestOrdinaryFights)
    return Refusal{.text = "只能输入数字且必须大于10或者副本次数和精力不足"};
  if (offer.singleforce > 0 && player.energy / offer.singleforce < static_cast<float>(fights)) {
    return Refusal{.text = "次数或者精力不足或者副本次数和精力不足"};
  }
  return waves ? RecordRefusal(FindRecord(player, offer.stage->id), fights) : std::nullopt;
}

Sequence ClearUpLevel(DropScene scene, Waves waves, int fights) {
  const BusyOverlay overlay;
  Haul haul(scene);
  int left = fights;
  const auto roll = [&](int count) {
    for (; count > 0; --count) {
      --left;
      for (const auto& monster : waves) haul.Roll(*monster);
    }
  };
  // The fights are paid for, so leaving the page must not lose them.
  const Finally settle([&] {
    // Declared after `haul` and `left`, so it runs while both still exist. After a full run `left`
    // is 0 and nothing more is rolled.
    roll(left);
    haul.Grant();
  });

  const bool ordinary = scene.stage->maptype == MapType::NormalLevel;
  const int batchSize = ordinary ? kFightsPerBatch : 1;
  // The extra pass takes the remainder: 4500 ordinary fights go 2000, 2000, 500. An exact 4000
  // ends with an empty pass, which neither rolls nor pauses.
  for (int batch = 1; batch <= fights / batchSize + 1; ++batch) {
    const double began = RealTime();
    const int count = std::min(batchSize, left);
    roll(count);
    if (ordinary && count > 0) {
      ShowRollTip(Cat("第", batch, "次扫荡完毕，用时", Fixed(RealTime() - began, 2), "秒"));
      co_await Seconds(kSecondsBetweenBatches);
    } else {
      ShowRollTip("正在扫荡中。。。");
    }
  }
}

}  // namespace biluo
