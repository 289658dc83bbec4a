/*
 * Keeps the rules by which a partner's record grows. InitPartner fills the lists that the rest
 * indexes by slot, AddExp raises the level and hands over to LevelUp for the gifts, and UpdateATT
 * derives the fighting attributes from equipment, gems, level, rank, VIP and job. The derived
 * values are rebuilt from nothing on each UpdateATT call, so a change to one of their sources
 * shows only after the next call.
 */
#include "game/partner/partner_record.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_screen.h"
#include "game/partner/partner_tables.h"
#include "game/partner/partner_vip.h"

namespace biluo {
namespace {

constexpr int kSlots = 12;
// The list of draws starts with eight fixed numbers, followed by random ones. GetFO cycles through
// the first 1000 entries, so the fixed eight come round again with each cycle.
constexpr int kDrawnAhead = 1000, kFixedFirst = 8, kFixedDraw = 666;
constexpr int kArtifactSlot = 11;
constexpr char kBlankLine[] = "   ";

// What reaching a level brings. A null item means that the level has only a tip; blankLines is the
// number of blank chat lines added after it.
struct LevelGift {
  int level;
  const char* item;
  int count;
  const char* tip;
  int blankLines;
};

// The gems of level 15 and the artifact of level 60 are not in this table; LevelUp grants them
// separately, and the entries here only carry their tips.
constexpr std::array kLevelGifts = {
    LevelGift{10, nullptr, 0, "<color=red><size=32>现在可以前往洞府修炼，开始您的修行之旅。\n</size></color>", 1},
    LevelGift{15, nullptr, 0,
              "<color=red><size=32>宝石功能已经开启，可以在已经穿戴的装备上面镶嵌宝石获取其强大的属性\n点击装备》宝石\n"
              "</size></color>",
              1},
    LevelGift{
        25, nullptr, 0,
        "<color=red><size=32>老夫看你骨骼清奇，天赋异禀，实乃百年难遇的旷世奇才，假以时日，定能雄霸武林！我这里有一本"
        "<color=purple>狂风剑法</color>在洞府》灵石商店可以低价买到。</size></color>",
        2},
    LevelGift{60, nullptr, 0,
              "<color=red><size=32>法宝可以通过不断修炼进化成为更加强大的法宝，甚至可以达到封神榜的级别</size></color>",
              1},
    LevelGift{80, "50101", 8,
              "<color=red><size=32>现在可以对装备进行强化，使其变得更加强大\n点击装备》强化</size></color>", 1},
    LevelGift{100, "64106", 1, "<color=red><size=32>现在可以进行职业选择，点击背包》道具》转职凭证</size></color>", 1},
};
constexpr std::array kLevel15Gems = {"90101", "90201", "90301"};

// Scale of the stored drop value: with no benefits it is 500. SettleRetreat divides by its own
// scale of 10000 and adds 1, which makes 1.05 pieces per batch, so the two constants must be
// changed together.
constexpr float kDropScale = 500;
// An exponent below 1 makes each attribute count for less as it grows: doubling one multiplies its
// share of the power by about 1.53.
constexpr float kPowerExponent = 0.61f;

// A job, the short prefix of its title, and its titles for qualities 1 to 6 in order. It is
// separate from the rank panel's class of the same name, as both sit in unnamed namespaces.
struct Job {
  const char* name;
  const char* prefix;
  std::array<const char*, 6> tiers;
};
constexpr std::array kJobs = {
    Job{"战士", "战：", {"战士", "狂战士", "魔剑士", "剑圣", "剑皇", "战神"}},
    Job{"法师", "法：", {"法师", "元素师", "魔导师", "火舞", "冰灵", "灵魂巫师"}},
    Job{"骑士", "骑：", {"骑士", "魔枪骑士", "皇家骑士", "圣骑士", "萌骑士", "龙骑士"}},
    Job{"龙语者", "龙：", {"龙语者", "龙魂使者", "游侠", "风行者", "影舞者", "神谕者"}},
};

// Negative values count as zero, so a piece of equipment can never lower an attribute.
float Positive(float value) { return value > 0 ? value : 0; }

// The gem holes feed attack, defence, hit points or all points by the first kind their id names.
void AddGems(PlayerCopy& partner, const GemStone2& gems) {
  // The ids are held by pointer to avoid copying the strings, and stay valid because gems outlives
  // the loop.
  const std::array<std::pair<const std::string*, int>, 6> holes = {
      std::pair{&gems.gem1id, gems.gem1att}, {&gems.gem2id, gems.gem2att}, {&gems.gem3id, gems.gem3att},
      {&gems.gem4id, gems.gem4att},          {&gems.gem5id, gems.gem5att}, {&gems.gem6id, gems.gem6att}};
  for (const auto& [id, value] : holes) {
    const auto amount = static_cast<float>(value);
    if (Contains(*id, "901")) {
      partner.attack += amount;
    } else if (Contains(*id, "902")) {
      partner.defence += amount;
    } else if (Contains(*id, "903")) {
      partner.maxHp += amount;
    } else if (Contains(*id, "907")) {
      partner.allPoint += amount;
    }
  }
}

}  // namespace

void InitPartner(PlayerCopy& partner, const std::string& nick, int roleId, const std::string& birthtime) {
  // The level must already be set. If the table has no row for it, the record keeps the values it
  // came with.
  if (const std::optional<TableRow> row = ExpRow(partner.level)) {
    partner.levelAttack = partner.levelDefence = partner.levelHP = row->Int(2);
    partner.maxExp = row->Float(1);
  }
  partner.nick = nick;
  partner.nicklist += nick + "_";
  partner.id = roleId;
  partner.hp = partner.maxHp;
  // Both lists get all twelve slots at once, so that the artifact slot, index 11, exists long
  // before it is filled.
  partner.equipList.assign(kSlots, Equipment2());
  partner.gemList.assign(kSlots, GemStone2());
  partner.fo.assign(kFixedFirst, kFixedDraw);
  for (int draw = 0; draw < kDrawnAhead; ++draw) partner.fo.push_back(RandomInt(0, 9999));
  partner.log.birthtime = birthtime;
}

float AddExp(PartnerBag& bag, PlayerCopy& partner, float count) {
  // The multiplier applies to gains only; a loss is taken as given, and reduceexp sums it with its
  // negative sign.
  if (count > 0) {
    count *= partner.moreExp;
    partner.log.allexp += count;
  } else {
    partner.log.reduceexp += count;
  }
  partner.exp += count;
  const std::optional<TableRow> next = ExpRow(partner.level + 1);
  // At the last level there is no next row, so experience goes on piling up without a level.
  if (partner.exp < partner.maxExp || !next) return count;

  const int old = partner.level;
  partner.level += 1;
  // The surplus is carried over: with 250 gained against a need of 100, 150 remain. If that is
  // enough for another level, it has to wait for the next call.
  partner.exp -= partner.maxExp;
  partner.maxExp = next->Float(1);
  // The attributes come from the row of the level just left, while the need comes from the new
  // level's row. Going from 9 to 10 reads row 9 here and row 10 above.
  if (const std::optional<TableRow> row = ExpRow(old)) {
    partner.levelAttack = partner.levelDefence = partner.levelHP = row->Int(2);
  }
  // LevelUp looks at partner.level, so the level must be raised before it, and the save comes
  // after it so that the gifts are included.
  LevelUp(bag, partner);
  RedrawPartner();
  bag.save = true;
  SavePartner(bag, CurrentPlayer(), SaveReason::kCloudCopy);
  ShowTip(Cat("<color=red>恭喜你升到 ", partner.level, " 级</color>"));
  return count;
}

void LevelUp(PartnerBag& bag, PlayerCopy& partner) {
  const LevelGift* gift = FindIf(kLevelGifts, [&](const LevelGift& entry) { return entry.level == partner.level; });
  if (partner.level == 15) {
    for (const char* gem : kLevel15Gems) AddLibraryProp(bag, partner, gem, 1);
  }
  if (partner.level == kArtifactLevel && SizeOf(partner.equipList) > kArtifactSlot) {
    Equipment2 artifact;
    // The slot is overwritten only when an artifact could be made; otherwise it keeps its content.
    if (CreatArtifact(artifact, partner)) partner.equipList[kArtifactSlot] = artifact;
  }
  if (gift && gift->item) AddLibraryProp(bag, partner, gift->item, gift->count);
  if (gift) ShowTip(gift->tip).KeepOpenOnTap();
  // A level without an entry still adds one blank line, while level 25 adds two.
  for (int line = 0; line < (gift ? gift->blankLines : 1); ++line) AddPartnerChat(kBlankLine, false);
}

float AddLingshi(PlayerCopy& partner, float count) {
  (count > 0 ? partner.log.alllingshi : partner.log.reducelingshi) += count;
  partner.lingshi += count;
  return count;
}

std::string GetVIP(int vip) {
  if (vip == 4) return Cat("<color=#FFFF00ff>v", vip, "</color>");
  if (vip >= 5 && vip <= 8) return Cat("<color=#ff00ffff>v", vip, "</color>");
  if (vip >= 9 && vip <= 12) return Cat("<color=#FF6103ff>V", vip, "</color>");
  if (vip == 13) return "<color=#ff0000ff><size=30>神壕</size></color>";
  // Takes the levels below 4 and also whatever lies above 13.
  return Cat("<color=#00ff00ff>V", vip, "</color>");
}

int GetFO(PlayerCopy& partner) {
  // A stored index outside the list is pulled back to an existing entry, and an empty list yields
  // 0.
  const int index = std::clamp(partner.foindex, 0, std::max(0, SizeOf(partner.fo) - 1));
  const int drawn = partner.fo.empty() ? 0 : partner.fo[index];
  // After entry 999 the index returns to 0.
  partner.foindex = index + 1 >= kDrawnAhead ? 0 : index + 1;
  return drawn;
}

std::string GetJobStr(const PlayerCopy& partner, bool prefix) {
  const Job* job = FindIf(kJobs, [&](const Job& entry) { return partner.jobs == entry.name; });
  if (!job) return "";
  // A known job with a quality outside 1 to 6 gives only the prefix, or nothing without it; an
  // unknown job gives an empty string.
  const bool known = partner.jobQuality >= 1 && partner.jobQuality <= 6;
  return Cat(prefix ? job->prefix : "", known ? job->tiers[partner.jobQuality - 1] : "");
}

int GetStrongMin(const PlayerCopy& partner) {
  // The list must hold at least eight entries, as its length is not tested.
  return *std::min_element(partner.strongList.begin(), partner.strongList.begin() + 8);
}

void UpdateATT(PlayerCopy& partner, int memberTier) {
  // Everything summed below is reset first, so that repeated calls do not add up. The multipliers
  // start at 1, not 0.
  partner.attack = partner.defence = partner.maxHp = 0;
  partner.moreExp = partner.moreSkill = partner.finalHit = 1;
  partner.reduceHit = 0;
  partner.attackPoint = partner.defencePoint = partner.hpPoint = partner.allPoint = 0;

  for (int slot = 0; slot < SizeOf(partner.equipList); ++slot) {
    const Equipment2& piece = partner.equipList[slot];
    const int enhancement = slot < SizeOf(partner.strongList) ? partner.strongList[slot] : 0;
    const std::optional<TableRow> rate = StrengthenRow(enhancement);
    // Enhancement scales only the base values of a piece; its extra attributes are added unscaled.
    // Without a table row the factor is 1.
    const float factor = rate ? rate->Float(3) : 1;
    partner.attack += factor * Positive(piece.baseAttack);
    partner.defence += factor * Positive(piece.baseDefence);
    partner.maxHp += factor * Positive(piece.baseHP);
    partner.attack += Positive(piece.attack);
    partner.defence += Positive(piece.defence);
    partner.maxHp += Positive(piece.maxHp);
    partner.attackPoint += Positive(piece.attackPoint);
    partner.defencePoint += Positive(piece.defencePoint);
    partner.hpPoint += Positive(piece.hpPoint);
    partner.allPoint += Positive(piece.allPoint);
    partner.moreSkill += Positive(piece.skillHit);
    partner.finalHit += Positive(piece.finalHit);
    partner.reduceHit += Positive(piece.reduce);
    if (slot < SizeOf(partner.gemList)) AddGems(partner, partner.gemList[slot]);
  }

  const std::optional<TableRow> levelRow = ExpRow(partner.level - 1);
  // Points turn into attributes only after all slots are summed, since gear and gems add points
  // too. A row value of 20 gives 29 points, worth 58 attack, 29 defence and 290 hit points.
  partner.allPoint += static_cast<float>((levelRow ? levelRow->Int(2) : 0) + 9);
  partner.attack += 2 * (partner.allPoint + partner.attackPoint);
  partner.defence += partner.allPoint + partner.defencePoint;
  partner.maxHp += 10 * (partner.allPoint + partner.hpPoint);

  const std::optional<TableRow> rank = JobRow(partner.joblv);
  const float rankFactor = rank ? rank->Float(2) : 0;
  const std::optional<VipBenefits> vipGifts = PartnerVipBenefits(partner.vip);
  const std::optional<MemberBenefits> memberGifts = MemberTierBenefits(memberTier);
  const float vip = vipGifts ? static_cast<float>(vipGifts->attributePercent) / 100 : 0;
  const float member = memberGifts ? static_cast<float>(memberGifts->attributePercent) / 100 : 0;
  const std::optional<TableRow> weakest = StrengthenRow(GetStrongMin(partner));
  const float expShare = weakest ? weakest->Float(4) : 0, hpShare = weakest ? weakest->Float(5) : 0;
  partner.moreExp = 1 + expShare;
  // The bonuses are added together, not multiplied: 0.10, 0.05 and 0.05 make 1.20. Hit points also
  // get the share of the weakest enhancement.
  const float common = ((rankFactor + vip) + member) + 1;
  partner.attack *= common;
  partner.defence *= common;
  partner.maxHp *= common + hpShare;

  const auto tier = static_cast<float>(partner.jobQuality);
  if (partner.jobs == "龙语者") {
    // This job gets half the rate, but on all three attributes: quality 3 gives 1.15 here and 1.3
    // on the single attribute of the other jobs.
    const float all = tier * 0.1f * 0.5f + 1;
    partner.attack *= all;
    partner.defence *= all;
    partner.maxHp *= all;
  } else if (partner.jobs == "法师") {
    partner.attack *= tier * 0.1f + 1;
  } else if (partner.jobs == "战士") {
    partner.defence *= tier * 0.1f + 1;
  } else if (partner.jobs == "骑士") {
    partner.maxHp *= tier * 0.1f + 1;
  }

  const float memberDrop = memberGifts ? static_cast<float>(memberGifts->dropPercent) / 100 : 0;
  const float vipDrop = vipGifts ? static_cast<float>(vipGifts->dropPercent) / 100 : 0;
  partner.log.drop = ToInt(((memberDrop + 1) + vipDrop) * kDropScale);
  partner.log.maxClosed2 = kClosedMinutesBase + (vipGifts ? vipGifts->closedMinutes : 0);
  partner.CE3 = std::pow(partner.attack, kPowerExponent) + std::pow(partner.defence, kPowerExponent) +
                std::pow(partner.maxHp, kPowerExponent);
}

}  // namespace biluo
