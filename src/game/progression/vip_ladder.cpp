/*
 * Decides which VIP gifts a score has opened, pays them into the bag and records them as claimed.
 * ClaimableKey finds the block to claim; UpdateVipGift sets the button by it, grants the page and
 * adds the key to player.vl, where the next search finds it. The page is read from player.cvip, so
 * that must be set before the call. The extended ladder runs apart from this: it takes its steps
 * from player.mo.vvn and counts its claims in player.mo.vvl.
 */
#include "game/progression/vip_ladder.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/guild_bonus.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

struct Gift {
  int id, count;
};

struct GiftPage {
  double offset;  // the score within a block at which it opens
  std::vector<Gift> extras = {};
};

constexpr int kFirstPack = 6'001'482;  // the packs of the pages follow it
constexpr int kGoldCard = 6'001'350, kDiamondCard = 6'001'351, kYuanbaoTicket = 6'001'339;

// Indexed by page. The page's own pack is not listed, since GrantVipPage adds it. Page 12 opens a
// whole block after page 0, at 500,000 points.
const GiftPage kPages[kLastVipPage + 1] = {{0},
                                           {100},
                                           {3000, {{kGoldCard, 1}}},
                                           {5000},
                                           {10'000, {{kDiamondCard, 1}}},
                                           {20'000},
                                           {50'000},
                                           {100'000},
                                           {150'000},
                                           {230'000, {{kGoldCard, 3}, {kDiamondCard, 3}, {kYuanbaoTicket, 900}}},
                                           {300'000, {{kGoldCard, 3}, {kDiamondCard, 3}, {kYuanbaoTicket, 2400}}},
                                           {390'000, {{kGoldCard, 3}, {kDiamondCard, 3}, {kYuanbaoTicket, 5500}}},
                                           {500'000, {{kGoldCard, 3}, {kDiamondCard, 3}, {kYuanbaoTicket, 17'000}}}};

constexpr double kBlockScore = 500'000;
constexpr double kLadderEnd = 40'000'000;  // from here on the score counts as none

// The extended ladder counts in steps of a million points.
constexpr double kScorePerStep = 1'000'000;
constexpr int kStepsPerReward = 5;
constexpr int kLastExtendedClaim = 100;
constexpr int kPacksPerReward = 10;
constexpr Gift kExtendedExtras[] = {{kYuanbaoTicket, 260'000}, {6'001'658, 100'000}};
constexpr int kLeastGuildBossLevel = 1100;
constexpr char kExtendedButton[] = "Role/Blessing/MV";
constexpr std::string_view kExtendedLadderNote =
    "\n此设定只给充值10神并且4000万积分以上的玩家提供，原因是，正常vip礼包的资源，只设定了40神，之后是我手动发放的，"
    "上次更新开始我放到这里了\n<color=red>暂时不对充值10神以下玩家开放</color>";

// All of them, or none and a tip.
bool GrantAll(const std::vector<Gift>& gifts) {
  Trade trade;
  for (const auto [id, count] : gifts) {
    // The trade names goods by nickname; an id without an item goes in as its number.
    const ItemPtr item = NewItemById(Cat(id));
    trade.get.emplace_back(item ? item->nickName : Cat(id), count);
  }
  return TradeOrTell(trade);
}

bool GrantVipPage(int page) {
  std::vector<Gift> gifts = kPages[page].extras;
  // Put first so that the tip names the pack before the extras. Page 12 gives pack 6,001,494.
  gifts.insert(gifts.begin(), {kFirstPack + page, 1});
  if (!GrantAll(gifts)) return false;
  std::vector<std::string> lines;
  for (const auto [id, count] : gifts) {
    lines.push_back(Cat("领取 ", GetQualityColor(*NewItemById(Cat(id))), " *", count, "成功"));
  }
  ShowRollTip(page == 0 ? "领取首充礼包成功" : Join(lines, "\n"));
  return true;
}

std::string NextRewardText(int step) {
  // Saturates because the step can come from a setting and may lie near the top of int.
  const int next = SaturatingAdd(step, kStepsPerReward);
  return Cat("\n下次领取需要达到", next, "神(", ConvertNum2(next * kScorePerStep), "积分)");
}

// Pays ten packs of each page plus the extras for one step. vvl counts the claims made: at 100 a
// claim still passes, at 101 it is refused.
void ClaimExtendedStep(MMOrpg& record, int step) {
  if (record.vvl > kLastExtendedClaim) {
    ShowTip("当前奖励已经全部领取完毕");
    return;
  }
  std::vector<Gift> gifts;
  for (int page = 0; page <= kLastVipPage; ++page) gifts.push_back({kFirstPack + page, kPacksPerReward});
  std::ranges::copy(kExtendedExtras, std::back_inserter(gifts));
  // Comes before the record changes, so that a refused grant leaves the step in vvn for another
  // try.
  if (!GrantAll(gifts)) return;
  record.vvl += 1;
  std::erase(record.vvn, step);
  SaveGame(SaveReason::kCloudCopy);
  ShowRollTipThenTip(Cat("领取", step, "神奖励成功", NextRewardText(step)));
}

}  // namespace

// Goes up through the blocks and takes the lowest one whose key is not in player.vl. At 620,000
// points page 5 is open in block 0 (from 20,000) and block 1 (from 520,000), so it yields "0_5",
// then "1_5", then nothing.
std::optional<std::string> ClaimableKey(const BasePlayer& player, int page, double score) {
  if (!HasIndex(kPages, page)) return std::nullopt;
  // Page 0 has offset 0, so its block 0 is open even when the score counts as none.
  const double counted = score > 0 && score < kLadderEnd ? score : 0;
  for (int block = 0; block * kBlockScore + kPages[page].offset <= counted; ++block) {
    std::string key = Cat(block, "_", page);
    if (!Has(player.vl, key)) return key;
  }
  return std::nullopt;
}

void ClaimVipGift(Player& player, bool add) {
  if (player.vip >= player.cvip) UpdateVipGift(player, true, add);
}

void UpdateVipGift(Player& player, bool claim, bool add) {
  const auto key = ClaimableKey(player, player.cvip, add ? player.vipscore : player.log.vs);
  Canvas()["VIPViewPanel/VIPGift"].SetActive(key.has_value());
  if (!claim) return;
  if (!key) {
    if (add) ShowTipALL("已经领取过了");
    return;
  }
  if (add) {
    // A grant that the bag refused keeps the block open, so that a full bag costs no gift.
    if (!GrantVipPage(player.cvip)) return;
    SaveGame();
  }
  player.vl.push_back(*key);
  SaveGame();
}

void ClearVipGifts(Player& player) {
  // cvip itself is the counter because ClaimVipGift reads the page from it. A pass marks at most
  // one block, and pages above player.vip are passed over.
  for (player.cvip = 0; player.cvip <= kLastVipPage; ++player.cvip) ClaimVipGift(player, false);
  player.cvip = 0;
  SaveGame();
}

std::optional<int> ExtendedLadderStart(const BasePlayer& player) {
  for (const std::string& entry : Split(CurrentSettings().Get("extendedLadder"), ",")) {
    const auto fields = Split(entry, ":");
    // The first entry with the player's id decides; later ones for the same id are not read.
    if (fields.size() == 2 && Trim(fields[0]) == player.id) return ParseInt(fields[1]);
  }
  return std::nullopt;
}

void WireExtendedLadder(const BasePlayer& player) {
  const auto start = ExtendedLadderStart(player);
  const Button button = Canvas().button(kExtendedButton);
  button.SetActive(start.has_value());
  if (!start) return;
  button.OnClick([button, start] {
    // Looked up at the click, so that the guild's level of that moment counts and not the one at
    // wiring.
    const auto guild = CurrentGuildBonus();
    guild && guild->copyLV >= kLeastGuildBossLevel ? ClaimExtendedLadder(CurrentPlayer(), *start) : button.Hide();
  });
}

void ClaimExtendedLadder(BasePlayer& player, int startStep) {
  // Asked again because the setting may have changed since the button was wired.
  if (!ExtendedLadderStart(player)) return;
  // Rounds down to a multiple of five: 47,300,000 points give 47, then 45.
  const int reached = ToInt(player.vipscore / kScorePerStep) / kStepsPerReward * kStepsPerReward;
  const bool begun = startStep < reached;
  // Claims the first step still listed in vvn, one per call. The counter has 64 bits so that
  // adding five cannot overflow when `reached` is near the top of int.
  for (int64_t step = startStep; begun && step <= reached; step += kStepsPerReward) {
    if (Has(player.mo.vvn, step)) return ClaimExtendedStep(player.mo, ToInt(step));
  }
  Canvas()[kExtendedButton].Hide();
  ShowTip(Cat("已经领取过", reached, "神奖励", NextRewardText(reached), begun ? "" : kExtendedLadderNote));
}

}  // namespace biluo
