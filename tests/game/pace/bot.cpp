#include "game/pace/bot.h"

#include <span>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/battle/stages.h"
#include "game/battle/sweep.h"
#include "game/bosses/city_boss.h"
#include "game/bosses/world_boss.h"
#include "game/cave/making.h"
#include "game/city/divine_chain.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_boss.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_donation.h"
#include "game/guild/guild_shop.h"
#include "game/items/knapsack.h"
#include "game/progression/skill_slots.h"
#include "game/progression/techniques.h"

namespace biluo {
namespace {

constexpr TimeSpan kDailyPlay = TimeSpan::Minutes(60);
constexpr float kMealLevel = 20, kBossLevel = 20, kSignInLevel = 35, kCaveLevel = 50, kRealmLevel = 65,
                kTowerLevel = 180, kPartnerLevel = 70, kPetLevel = 399;

constexpr float kGrowthBeforeRetry = 1.2f;
constexpr float kEnergyKeptBack = 5000;  // for a dungeon or a boss
constexpr float kDearestSweep = 34;      // energy for one fight; an unhurt winner pays 30
constexpr int kSmallestSweep = 11, kWorthwhileSweep = 200;
constexpr int kPiecesMadePerSlot = 3;
constexpr float kCheapTechniqueShare = 0.02f;  // of a level's experience
constexpr char kSteak[] = "牛排";
// Lets gear of up to twenty levels above one's own be worn, and the cave's last god tier be had before its level.
constexpr char kWearAheadBook[] = "技能·驾轻就熟";
constexpr float kWearAheadLevel = 200;
constexpr float kSteakEnergy = 57'600;
constexpr char kBreakthroughScroll[] = "卷轴·九级速度";
constexpr float kScrollLevel = 209;
constexpr int kSignInStreakActivity = 9;
// The pet levels that the breakthroughs from 599 on ask for.
constexpr int kPetMilestones[] = {10, 30, 80};
struct CardSweepEntry {
  const char* entry;
  const char* card;
  int64_t cards;
};
constexpr CardSweepEntry kCardSweeps[] = {
    {"QuickCopy", "副本重置卡", 300}, {"QuickSpe", "秘境刷新卡", 200}, {"QuickBOSS", "BOSS刷新卡", 500}};
constexpr float kCardSweepLevel = 240, kDungeonSweepYuanbao = 1.4e7f;
constexpr char kVipCard[] = "VIP积分卡";
constexpr int kVipThatRecycles = 4;
// The tools tab's button for each card that it buys back.
constexpr std::pair<const char*, const char*> kRecyclableCards[] = {{"RecoveryCOPY", "副本重置卡"},
                                                                    {"RecoveryBOSS", "BOSS刷新卡"}};
constexpr int64_t kCardsForTheBreakthrough = 10;  // of each, at 239
constexpr int kSmallestDonationUnits = 30;
// A guild boss that so many of the best attacks kill, so that it lives for the two days of rounds that its reward
// asks for.
constexpr float kGuildBossDays = 3;
// The guild shop's refresh cards, cheapest first: the breakthrough at 239 asks for ten of each, and the cave's one-key
// sweeps for hundreds.
constexpr std::string_view kGuildShopCards[] = {"BOSS刷新卡", "副本重置卡", "秘境刷新卡"};

// On the skill page: 星澜一掷 and the three skills of 天山.
constexpr int kSkillPositions[] = {4, 7, 13, 25};

Player& Me() { return CurrentPlayer(); }
bool AtCap() { return ToInt(Me().level) >= Me().LevelCap(); }
bool LevelIsDue() { return !AtCap() && Me().exp >= Me().maxExp; }
bool HasFood() {
  return std::ranges::any_of(Bag().itemList, [](const ItemPtr& stack) { return stack->typeIntroduce == "食物"; });
}

int WeakestTechnique() {
  int weakest = 1;
  for (int number = 2; number <= Player::kHeartCount; ++number) {
    if (Me().heart(number).currentLevel < Me().heart(weakest).currentLevel) weakest = number;
  }
  return weakest;
}

// The cave's god tiers: the level of their pieces, and how many times the first tier's price they cost.
constexpr std::pair<float, int> kGodTiers[] = {{105, 1}, {155, 2}, {205, 4}, {255, 8}};
constexpr int kGodStarsEach = 100, kGodGallsEach = 20;
constexpr std::string_view kGodStars = "玄星石", kGodGalls = "极冰石胆";
// The black gold that the forge and the breakthroughs both ask for, and how much of it the breakthrough from each count
// of rebirths takes.
constexpr std::string_view kBlackGold = "龙纹黑金";
constexpr std::pair<int, int64_t> kBreakthroughBlackGold[] = {{7, 33}, {8, 49}, {12, 10}, {13, 10}, {14, 12}, {15, 20}};

int64_t BlackGoldKeptBack() {
  const auto* kept = FindIf(kBreakthroughBlackGold, [](const auto& entry) { return entry.first == Me().rb; });
  return kept ? kept->second : 0;
}

bool WearsGodSet() {
  return std::ranges::all_of(std::span(Me().equipmentlist).first(Slot::kMainCount), &Equipment::IsGod);
}

// The tier that the cave offers next, as it reckons it.
const std::pair<float, int>* NextGodTier() {
  if (!WearsGodSet()) return &kGodTiers[0];
  const auto pieces = std::span(Me().equipmentlist).first(Slot::kMainCount);
  const float lowest = std::ranges::min_element(pieces, {}, &Equipment::level)->level;
  for (int tier = 0; tier + 1 < SizeOf(kGodTiers); ++tier) {
    if (kGodTiers[tier].first == lowest) return &kGodTiers[tier + 1];
  }
  return nullptr;
}

bool CanBeRepeated(const Map& stage) {
  const LogCopy* record = FindRecord(Me(), stage.id);
  return record && record->addcount >= kClearsToSweep;
}

bool HasTry(const Map& stage, DateTime now) {
  const LogCopy* record = FindRecord(Me(), stage.id);
  if (!record) return true;
  // The game's clock may lag a little behind the server's.
  if (const auto back = RespawnTime(*record)) return now > *back + TimeSpan::Minutes(1);
  return stage.maptype == MapType::BOSS || TriesLeft(*record) > 0;
}

}  // namespace

Bot::Bot(HeadlessGame& game, Cards cards)
    : game_(game),
      hands_(game),
      partner_(game, [this](const std::string& path) { hands_.Tap(path); }),
      cards_(cards),
      dayBegan_(game.Clock()) {
  game_.NewGame();
}

void Bot::NoteFirst(const std::string& thing) {
  if (!std::ranges::any_of(firsts, [&](const auto& first) { return first.second == thing; })) {
    firsts.emplace_back(day_, thing);
  }
}

bool Bot::TimeIsUp() const { return SecondsPlayed() >= kDailyPlay.seconds; }

void Bot::PlayDay() {
  if (++day_ > 1) WakeUp();
  const auto progress = [] { return std::tuple(Me().level, Me().rb, Me().killDogCount, Me().killbosscount); };
  for (bool moved = true; moved && !TimeIsUp();) {
    const auto before = progress();
    PlayRound();
    moved = progress() != before;
  }
}

void Bot::WakeUp() {
  game_.Stop();
  dayBegan_ = dayBegan_ + TimeSpan::Days(1);
  game_.Sleep(static_cast<double>(-SecondsPlayed()));
  game_.Start();
  lostAt_.clear();
  climbedWith_ = 0;
  if (Me().level >= kSignInLevel) hands_.SignIn();
}

void Bot::PlayRound() {
  if (Me().cdk && Me().level >= kSignInLevel) hands_.ClaimDayGift();
  Dress();
  RaiseTechniques();
  ChooseSkills();
  if (Me().level >= kCaveLevel) VisitCave();

  Challenge(MapType::Copy);
  if (Me().level >= kBossLevel) Challenge(MapType::BOSS);
  if (Me().level >= kRealmLevel) Challenge(MapType::Fam);
  if (Me().level >= kGuildLevel && !inGuild_ && guildTriedOn_ != day_) {
    guildTriedOn_ = day_;
    inGuild_ = hands_.JoinGuild();
    if (inGuild_) NoteFirst("joins the guild");
  }
  if (inGuild_ && guildTendedOn_ != day_) TendGuild();
  if (Me().level >= kPartnerLevel) {
    if (std::exchange(partnerPlayedOn_, day_) != day_) {
      partner_.PlayDay();
      NoteFirst("plays the partner");
    } else {
      partner_.Tend();
    }
  }
  if (petFedOn_ != day_ && Me().level >= kPetLevel) RaisePet();
  if (duskMetOn_ != day_ && StrongEnoughForDusk(Me())) MeetDuskBoss();
  if (activitiesClaimedOn_ != day_ && Me().level >= kSignInLevel) ClaimActivities();
  if (cityBossMetOn_ != day_ && MayFightCityBoss(Me())) {
    cityBossMetOn_ = day_;
    const float coins = Me().k2b;
    hands_.FightCityBoss();
    if (Me().k2b > coins) NoteFirst("fights the city boss");
  }
  if (Me().level >= kTowerLevel && Me().ce > climbedWith_ * kGrowthBeforeRetry) {
    hands_.ClimbTower();
    if (Me().sky > 1) NoteFirst("climbs the tower");
    climbedWith_ = Me().ce;
  }
  SweepField();
}

void Bot::Dress() {
  LearnToWearAhead();
  MakeGodGear();
  RaiseGodGear();
  if (Me().level >= kCaveLevel && !WearsGodSet()) MakeGear();
  if (Bag().equipmentList.empty()) return;
  hands_.WearBest();
  if (Me().level >= kCaveLevel) hands_.SellSparePieces();
}

// A new set every ten levels, of the best cloth that there is enough of.
void Bot::MakeGear() {
  const int level = HighestMakingLevel() / kMakingLevelStep * kMakingLevelStep;
  if (level <= gearMadeFor_) return;
  for (int grade = kClothGrades; grade >= 1; --grade) {
    if (game_.Count(ClothName(grade)) < Slot::kMainCount * kPiecesMadePerSlot) continue;
    hands_.WearBest();
    hands_.SellSparePieces();
    for (int slot = 0; slot < Slot::kMainCount; ++slot) hands_.MakePieces(slot, grade, kPiecesMadePerSlot);
    gearMadeFor_ = level;
    return;
  }
}

// A drop, or bought once the cave's last tier comes near.
void Bot::LearnToWearAhead() {
  if (Me().heart5.skill2.use || !Me().heart5.use) return;
  if (game_.Count(kWearAheadBook) == 0 && Me().level >= kWearAheadLevel) {
    CashTickets();
    if (Me().YB >= Tables().FindTemplate(kWearAheadBook)->yBprice) hands_.Buy(kWearAheadBook, 1);
  }
  hands_.Use(kWearAheadBook);
}

// A whole set at a time, once the stones for all of it are there.
void Bot::MakeGodGear() {
  const auto* tier = NextGodTier();
  if (!tier || Me().level < tier->first - static_cast<float>(Me().articlemaxlv)) return;
  const int64_t stars = int64_t{kGodStarsEach} * tier->second, galls = int64_t{kGodGallsEach} * tier->second;
  if (game_.Count(std::string(kGodStars)) < stars * Slot::kMainCount ||
      game_.Count(std::string(kGodGalls)) < galls * Slot::kMainCount) {
    return;
  }
  if (!WearsGodSet()) hands_.SellSparePieces();
  for (int slot = 0; slot < Slot::kMainCount; ++slot) hands_.ExchangeGodPiece(slot);
  hands_.WearGodPieces();
  if (WearsGodSet()) NoteFirst(Cat("wears a god set of level ", Me().equipmentlist[0].level));
}

// Past the cave's last tier: blessings up to what the forge's next step asks, then that step for the whole set, with
// the black gold that the next breakthrough leaves. The stones go to the blessings all the same while the step's other
// goods are missing or the city's gate stays shut, and so do those beyond what the step costs.
void Bot::RaiseGodGear() {
  if (!WearsGodSet() || NextGodTier()) return;
  constexpr int kAll = std::numeric_limits<int>::max();
  const ChainStep* step = StepOf(Me().equipmentlist[0].nickName);
  // The breakthrough at 239 asks for a piece of the cave's last tier, which the forge would rename.
  const bool tierStillWanted = Me().rb < Rebirth::Seven;
  if (!step || forgeRefusedOn_ == day_ || tierStillWanted) return hands_.RaiseBlessings(kAll);
  const Trade cost = CostOf(*step);
  // The next breakthrough's black gold is not the forge's.
  const auto held = [&](const Goods& goods, int sets) {
    const int64_t kept = goods.name == kBlackGold ? BlackGoldKeptBack() : 0;
    return game_.Count(goods.name) - kept >= goods.amount * Slot::kMainCount * sets;
  };
  const auto affordable = [&](int sets) {
    return std::ranges::all_of(cost.pay, [&](const Goods& goods) { return held(goods, sets); });
  };
  const bool savingPays = std::ranges::all_of(cost.pay, [&](const Goods& goods) {
    return goods.name == kGodStars || goods.name == kGodGalls || held(goods, 1);
  });
  if (!savingPays) return hands_.RaiseBlessings(kAll);
  hands_.RaiseBlessings(step->blessingNeeded);
  if (ReadWornSet(Me()).lowestBlessing < step->blessingNeeded) return;
  if (affordable(1)) {
    if (!hands_.ForgeGodPieces()) {
      forgeRefusedOn_ = day_;
    } else {
      NoteFirst(Cat("forges the set to ", step->to));
    }
  }
  if (affordable(2)) hands_.RaiseBlessings(kAll);
}

// Evenly: while they lag behind the level or come cheap, and at a cap with all the experience that there is.
void Bot::RaiseTechniques() {
  while (!TimeIsUp()) {
    const int number = WeakestTechnique();
    Heart priced = Me().heart(number);
    if (LevelUpRefusal(priced)) return;
    PriceNextLevel(priced);
    const bool wanted = priced.currentLevel < Me().level * 0.7f || priced.exp < Me().maxExp * kCheapTechniqueShare;
    if (!wanted && !AtCap()) return;
    const float levelBefore = Me().heart(number).currentLevel;
    hands_.RaiseTechnique(number);
    if (Me().heart(number).currentLevel == levelBefore) return;  // refused for a reason of its own
  }
}

void Bot::ChooseSkills() {
  if (!Me().heart9.use || Me().art == Art::NONE) return;
  for (int slot = 0; slot < SizeOf(kSkillPositions); ++slot) {
    const Skill& skill = SkillAtPosition(Me(), kSkillPositions[slot]);
    if (skill.use && Me().skill[slot].nickName != skill.nickName) hands_.EquipSkill(slot, kSkillPositions[slot]);
  }
}

void Bot::VisitCave() {
  for (const char* entry : {"MagicBox", "HiddenWeapon", "HiddenWeaponLV", "ArmorLV", "MountsLV", "MagicWeaponLV"}) {
    while (!TimeIsUp() && hands_.TakeEvent(entry)) continue;
  }
  if (cards_ == Cards::Recycled && std::exchange(cardsRecycledOn_, day_) != day_) RecycleCards();
  SweepWithCards();
  if (!AtCap()) return;
  // The breakthrough at 209 asks for a scroll that only bosses of 190 to 210 drop, or this merchant sells.
  if (Me().level == kScrollLevel && game_.Count(kBreakthroughScroll) == 0 &&
      hands_.ExchangeWithStoneMerchant(kBreakthroughScroll)) {
    NoteFirst("exchanges a scroll at the small-stone merchant");
  }
  hands_.TakeEvent("Transfer");
}

// Once a day: an attack while it invades, its reward on the days after.
void Bot::MeetDuskBoss() {
  duskMetOn_ = day_;
  switch (game_.Clock().DayOfWeek()) {
    case Weekday::Tuesday:
    case Weekday::Saturday:
      if (hands_.FightDuskBoss()) NoteFirst("fights the dusk boss");
      break;
    case Weekday::Wednesday:
    case Weekday::Sunday:
      if (hands_.ClaimDuskBoss()) NoteFirst("claims the dusk boss's reward");
      break;
    default:
      break;
  }
}

// What the activity window pays for playing on: the stones of seven sign-ins in a row.
void Bot::ClaimActivities() {
  activitiesClaimedOn_ = day_;
  const int64_t stones = game_.Count(std::string(kGodStars));
  hands_.ClaimActivity(kSignInStreakActivity, "Button");
  if (game_.Count(std::string(kGodStars)) > stones) NoteFirst("claims the stones of seven sign-ins");
}

// The cave's one-key sweeps, once the cards for one are there and past the breakthrough at 239, which asks for ten.
void Bot::SweepWithCards() {
  if (Me().level <= kCardSweepLevel) return;
  for (const auto& [entry, card, cards] : kCardSweeps) {
    while (!TimeIsUp() && game_.Count(card) >= cards) {
      if (Me().YB < kDungeonSweepYuanbao) CashTickets();
      const int64_t before = game_.Count(card);
      if (!hands_.TakeEvent(entry)) break;
      if (Contains(game_.Tip(), "是否要使用一键扫荡")) game_.Press("@tip/Return");
      hands_.ClearWay();
      if (game_.Count(card) >= before) break;
      NoteFirst(Cat("sweeps with ", card));
    }
  }
}

// Sells what the breakthrough at 239 leaves: its ten of each before it, none after.
void Bot::RecycleCards() {
  if (const int64_t vipCards = game_.Count(kVipCard); vipCards > 0) hands_.Use(kVipCard, vipCards);
  if (Me().vip < kVipThatRecycles) return;
  const int64_t kept = Me().rb < Rebirth::Seven ? kCardsForTheBreakthrough : 0;
  for (const auto& [button, card] : kRecyclableCards) {
    const int64_t spare = game_.Count(card) - kept;
    if (spare > 0 && hands_.RecycleCards(button, spare)) NoteFirst(Cat("recycles ", card));
  }
}

// Once a day: the refresh cards that the contribution buys, the guild boss while the guild's master may open it, and a
// donation while the gold allows. An attack, a claim or a donation shuts the shop until the next launch, and the shop
// then holds the game.
void Bot::TendGuild() {
  guildTendedOn_ = day_;
  for (const std::string_view card : kGuildShopCards) {
    if (!GuildWindow().op) break;
    const ShopGood& good = *std::ranges::find(kShopGoods, card, &ShopGood::nick);
    const int64_t held = game_.Count(std::string(card));
    if (Me().log.gx < good.price) continue;
    hands_.BuyFromGuildShop(good.index);
    if (game_.Count(std::string(card)) > held) NoteFirst(Cat("buys ", card, " in the guild shop"));
  }
  MeetGuildBoss();
  if (!Me().log.donate && Me().gold > DonationGold(kSmallestDonationUnits)) {
    if (!hands_.DonateToGuild()) {
      hands_.RaiseTreasury();
      hands_.DonateToGuild();
    }
    if (Me().log.donate) NoteFirst("donates to the guild");
  }
}

// Claims each kill that it took part in, opens the next boss at a level that some days of attacks kill, and attacks
// once a day.
void Bot::MeetGuildBoss() {
  // As the guild window last read it.
  const auto gang = []() -> const std::optional<Gang>& { return GuildWindow().gang; };
  const auto own = [&] { return gang() ? FindMember(*gang(), Me().id) : nullptr; };
  const auto claim = [&] {
    if (!gang() || gang()->numberOfWIN.size() <= guildKillsClaimed_) return;
    guildKillsClaimed_ = gang()->numberOfWIN.size();
    if (hands_.ClaimGuildBoss()) NoteFirst("claims the guild boss's reward");
  };
  claim();
  if (gang() && gang()->mIndex <= 0 && GuildWindow().IsMaster()) {
    int level = kLowestBossLevel;
    while (level < kHighestBossLevel && GuildBossMaxHp(level + 1) < guildBossBestHit_ * kGuildBossDays) ++level;
    if (hands_.OpenGuildBoss(level)) NoteFirst("opens the guild boss");
  }
  if (!gang() || gang()->mIndex <= 0 || !own() || AttackedToday(*own(), game_.Clock())) return;
  if (!hands_.FightGuildBoss()) return;
  NoteFirst("fights the guild boss");
  if (own()) guildBossBestHit_ = std::max(guildBossBestHit_, own()->dayHit);
  claim();
}

// Once a day, the cultivated pet fed until a feeding brings no level. The food is the gems and raw stones that the bot
// never sets.
void Bot::RaisePet() {
  petFedOn_ = day_;
  for (int level = Me().mo.petinfo.petLV; !TimeIsUp(); level = Me().mo.petinfo.petLV) {
    hands_.FeedPet();
    if (Me().mo.petinfo.petLV == level) break;
    NoteFirst("feeds the pet");
    for (const int milestone : kPetMilestones) {
      if (level < milestone && Me().mo.petinfo.petLV >= milestone) {
        NoteFirst(Cat("raises the pet to level ", milestone));
      }
    }
  }
}

void Bot::CashTickets() {
  for (const ItemPtr& stack : std::vector(Bag().itemList)) {
    if (stack->nickName.ends_with("元宝")) hands_.Use(stack->nickName, ToLong(stack->count));
  }
}

// Eats if need be. Yuanbao go into food only at a cap, where kills are what is missing.
bool Bot::HasEnergy(float wanted) {
  if (Me().energy > wanted) return true;
  if (Me().level < kMealLevel) return false;
  if (!HasFood() && AtCap()) {
    CashTickets();
    const float steaks = std::min(Me().YB / Tables().FindTemplate(kSteak)->yBprice, Me().maxenergy / kSteakEnergy);
    if (steaks >= 1) hands_.Buy(kSteak, ToLong(steaks));
  }
  if (HasFood()) hands_.Eat();
  return Me().energy > wanted;
}

bool Bot::WorthTrying(const Map& stage) const {
  const auto lost = lostAt_.find(stage.id);
  return lost == lostAt_.end() || Me().ce > lost->second * kGrowthBeforeRetry;
}

// From the easiest stage up to the first defeat, each until the one key can take it over.
void Bot::Challenge(int mapType) {
  Repeat(mapType);
  bool hurried = mapType == MapType::BOSS;
  std::vector<Map*> stages = ListedStages(Tables().map, Me(), mapType);
  SortBy(stages, [](const Map* stage) { return stage->level; });
  for (const Map* stage : stages) {
    if (mapType == MapType::BOSS && stage->level == 1) continue;  // a target to measure one's damage on
    if (!WorthTrying(*stage)) return;
    while (!CanBeRepeated(*stage) && HasTry(*stage, game_.Clock())) {
      if (TimeIsUp() || !HasEnergy(kEnergyKeptBack)) return;
      if (!std::exchange(hurried, true) && !Me().quickFight) hands_.Use("神行の散");
      const bool won = hands_.Challenge(*stage);
      if (!wonFirstFight) wonFirstFight = won;
      if (!secondsToSect && Me().art != Art::NONE) secondsToSect = SecondsPlayed();
      if (won) continue;
      lostAt_[stage->id] = Me().ce;
      return;
    }
  }
}

void Bot::Repeat(int mapType) {
  float energy = 0;
  int stages = 0;
  for (const Map* stage : ListedStages(Tables().map, Me(), mapType)) {
    if (!CanBeRepeated(*stage) || !HasTry(*stage, game_.Clock())) continue;
    ++stages;
    energy += EntryEnergy(*stage) * (mapType == MapType::Copy ? TriesLeft(*FindRecord(Me(), stage->id)) : 1);
  }
  if (stages > 0 && HasEnergy(energy + kEnergyKeptBack)) hands_.OneKey(mapType);
}

// Spends the energy in the best field that is won unhurt. A sweep gives one level at most, so small ones follow.
void Bot::SweepField() {
  if (TimeIsUp() || !HasEnergy(kEnergyKeptBack + kDearestSweep * (LevelIsDue() ? kSmallestSweep : kWorthwhileSweep))) {
    return;
  }
  std::vector<Map*> fields = ListedStages(Tables().map, Me(), MapType::NormalLevel);
  std::erase_if(fields,
                [](const Map* field) { return field->level < kLowestSweepLevel || field->level > Me().level + 10; });
  std::ranges::reverse(fields);
  for (const Map* field : fields) {
    const float each = hands_.OfferSweep(*field);
    if (each == 0 || each > kDearestSweep) continue;
    if (!LevelIsDue()) return hands_.ConfirmSweep(ToInt((Me().energy - kEnergyKeptBack) / each));
    for (int level = 0; level < kMakingLevelStep && LevelIsDue() && Me().energy > kEnergyKeptBack; ++level) {
      hands_.ConfirmSweep(kSmallestSweep);
    }
    return;
  }
}

}  // namespace biluo
