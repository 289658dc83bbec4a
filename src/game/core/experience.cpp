/*
 * Adds experience to the player and turns it into at most one level per call, then cuts what is
 * left to a multiple of the level's need. That multiple follows rb, vip and vipscore once
 * CountMaxExp has run.
 */
#include "engine/strings.h"
#include "game/core/level_caps.h"
#include "game/core/level_up.h"
#include "game/core/load_config.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

// Above this VIP score, each step of it holds one more level's experience.
constexpr double kScoreThatRaisesCap = 150'000;
constexpr double kScorePerCapStep = 50'000;

LevelUpHandler levelUpHandler = nullptr;

}  // namespace

void SetLevelUpHandler(LevelUpHandler handler) { levelUpHandler = handler; }

void OnLevelGained(Player& player) {
  if (levelUpHandler) levelUpHandler(player);
}

// No rebirths give 59, one gives 89; a count outside the table falls back to 59.
int Player::LevelCap() const { return HasIndex(kLevelCaps, rb) ? kLevelCaps[rb] : kLevelCaps.front(); }

void Player::AddExp(float amount, int reason) { AddExp2(std::trunc(amount), reason); }

void Player::AddExp2(float amount, int /*reason*/) {
  // speExp scales gains only; a loss is taken at face value.
  exp += amount > 0 ? speExp * amount : amount;
  // Without a row for the next level, maxExp keeps its last value.
  if (const LevelUp* next = Tables().FindLevel(ToInt(level + 1))) maxExp = next->level;
  const float needed = maxExp;
  if (exp >= needed && level < static_cast<float>(std::min(LevelCap(), maxLV()))) {
    exp -= needed;
    level += 1;
    OnLevelGained(*this);
  }
  // Uses the need from before the level was gained, even if the handler has changed maxExp.
  exp = std::min(exp, needed * static_cast<float>(MAXEXP));
}

void Player::CountMaxExp() {
  // With rb 2 and vip 3 this is 125; a vipscore of 200,000 adds 4 more, so 129 before mo.maxExp
  // scales it.
  int multiple = ToInt((int64_t{rb} + vip) * 5 + 100);
  if (vipscore > kScoreThatRaisesCap) multiple = SaturatingAdd(multiple, ToLong(vipscore / kScorePerCapStep));
  MAXEXP = ToInt(mo.maxExp * static_cast<float>(multiple));
}

std::string Player::getME() const { return ConvertNum2(static_cast<float>(MAXEXP) * 100) + "%"; }

}  // namespace biluo
