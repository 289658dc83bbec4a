// The guild's rules on a document in memory.
#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/guild/guild_administration.h"
#include "game/guild/guild_buildings.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_donation.h"
#include "game/guild/guild_posts.h"
#include "game/guild/guild_shop.h"

namespace biluo {
namespace {

using testing::ElementsAre;

// The third argument is the total contribution, which decides who leads a guild whose notice names
// nobody.
GangGroup Member(std::string id, float cycleHit = 0, int allCon = 0) {
  return {.nickname = "名" + id, .id = id, .allCon = allCon, .cycleHit = cycleHit};
}

Gang GuildOf(std::vector<GangGroup> members) {
  Gang gang{.gangNickname = "青云", .gangId = "G000000001"};
  gang.gangNumberList = std::move(members);
  return gang;
}

const DateTime kNow = DateTime::Parse("2026-03-04 10:00").value();

TEST(GuildDocument, AStoredDocumentKeepsWhatTheGameDoesNotUseAndTakesDefaultsForWhatItLacks) {
  // A sparse document: "url" and "extra" stand for keys to be carried along, and whatever is
  // absent has to take its default.
  const auto old = Getgangdata(R"({"gangNickname":"旧帮","gangBuild":{"fireAttack":7},"url":"x","extra":1})");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->copyLV, 1);
  EXPECT_EQ(old->mIndex, 1);
  EXPECT_EQ(old->gangJoinLimit, 130);
  EXPECT_TRUE(old->openBoss.empty());
  const auto again = Getgangdata(Setgangdata(*old));
  ASSERT_TRUE(again);
  // Compared as JSON, so that carried-along keys count too and not just the fields the struct
  // declares.
  EXPECT_EQ(ToJson(*again), ToJson(*old));
  EXPECT_EQ(again->gangBuild.fireAttack, 7);
  EXPECT_EQ(again->gangBuild.Attack, 1);
  // Valid JSON that is not an object, and text that only looks packed, both give an empty result.
  EXPECT_FALSE(Getgangdata("[1,2]"));
  EXPECT_FALSE(Getgangdata("H4sIAAAAAAAA-not-packed"));
}

TEST(GuildDocument, DerivedValuesFollowTheBuildingLevels) {
  // The limits fit 9999 + 5n(n+1): level 1 adds 10 and level 10 adds 550.
  EXPECT_EQ(MemberLimit(0), 9999);
  EXPECT_EQ(MemberLimit(1), 10009);
  EXPECT_EQ(MemberLimit(10), 10549);
  // The caps fit 1e14 plus 1e12 times 2 to the power of the level, so level 10 gives 1.124e15.
  // They are computed as floats; a plain double literal would differ in its low digits, hence the
  // cast.
  EXPECT_EQ(TreasuryCap(0), static_cast<double>(1.01e14f));
  EXPECT_EQ(TreasuryCap(1), static_cast<double>(1.02e14f));
  EXPECT_EQ(TreasuryCap(10), static_cast<double>(1.124e15f));
}

TEST(GuildMasters, TheNoticeNamesThemInMemberOrderWithTheHeadFirst) {
  Gang gang = GuildOf({Member("7"), Member("300"), Member("200")});
  // The ids stand in the fourth section, separated by hyphens, and the blanks around them are
  // trimmed.
  const auto ids = MasterIdsFromNotice("正文￥群号￥http://q￥ 100-200-300 ￥x");
  EXPECT_THAT(ids, ElementsAre("100", "200", "300"));
  AddMaster(gang, ids, kNow);
  // The head master is no member, so nothing moves to the front.
  EXPECT_THAT(gang.Master, ElementsAre("<color=orange>名300</color>_300", "<color=orange>名200</color>_200"));

  AddMaster(gang, MasterIdsFromNotice("a￥b￥c￥200-300"), kNow);
  // The first id in the notice is the head master. As 200 is a member this time, it is coloured
  // red and moved ahead of 300, which comes earlier in the member list.
  EXPECT_THAT(gang.Master, ElementsAre("<color=red>名200</color>_200", "<color=orange>名300</color>_300"));
  EXPECT_TRUE(IsMaster(gang, "300"));
  // An id has to match as a whole; being the beginning of 300 gives no rights.
  EXPECT_FALSE(IsMaster(gang, "30"));
  EXPECT_FALSE(IsMaster(gang, "7"));
}

TEST(GuildMasters, WithoutANamedMemberTheFirstRichMemberLeads) {
  // Contribution must exceed 1,000,000. Member 1 has exactly that and is passed over, and member 2
  // leads because it comes first, although member 3 has more.
  Gang gang = GuildOf({Member("1", 0, 1'000'000), Member("2", 0, 1'000'001), Member("3", 0, 5'000'000)});
  // Two sections hold no list of ids, which is treated like a notice that names nobody.
  AddMaster(gang, MasterIdsFromNotice("only two￥sections"), kNow);
  EXPECT_THAT(gang.Master, ElementsAre("名2_2"));
  // Now one member is exactly at the limit and another has nothing, so nobody qualifies and the
  // list becomes empty.
  gang.gangNumberList[1].allCon = 1'000'000;
  gang.gangNumberList[2].allCon = 0;
  AddMaster(gang, {}, kNow);
  EXPECT_TRUE(gang.Master.empty());
}

TEST(GuildMasters, AnIdleMasterShowsGreenOnlyWhileTheBossIsBelowHalf) {
  Gang gang = GuildOf({Member("1")});
  // 121 hours is one hour more than five days. Idleness alone changes nothing while the boss has
  // its full share; the green appears once the share is 0.4.
  gang.gangNumberList[0].aAttack = (kNow - TimeSpan::Hours(121)).Format(kMinutePattern);
  AddMaster(gang, {"1"}, kNow);
  EXPECT_THAT(gang.Master, ElementsAre("<color=red>名1</color>_1"));
  gang.mIndex = 0.4f;
  AddMaster(gang, {"1"}, kNow);
  EXPECT_THAT(gang.Master, ElementsAre("<color=#00FF00>名1</color>_1"));
}

TEST(GuildMasters, AnUnderscoreInANicknameKeepsTheRights) {
  Gang gang = GuildOf({Member("100001")});
  // The name contains both the separator and a colour tag. Splitting at the first underscore would
  // yield a wrong id, and the unescaped tag would colour the rest of the text.
  gang.gangNumberList[0].nickname = "云_无<color=red>涯";
  AddMaster(gang, {"100001"}, kNow);
  EXPECT_EQ(SplitMaster(gang.Master.front()).id, "100001");
  EXPECT_THAT(SplitMaster(gang.Master.front()).name, testing::HasSubstr(Literal("云_无<color=red>涯")));
  EXPECT_TRUE(IsMaster(gang, "100001"));
}

TEST(GuildMasters, AFormerIdIsReplacedByTheCurrentOne) {
  Gang gang = GuildOf({Member("A123456789"), Member("5")});
  // The entry stays in place and only its id is exchanged, so the member keeps the rest of its
  // record.
  FixGang(gang, "A123456789", "100001");
  EXPECT_EQ(gang.gangNumberList[0].id, "100001");
}

// Builds a guild whose live member list is empty, so posts can come only from the ranking kept in
// old. The masters are those of the live guild.
Gang WithSnapshot(std::vector<GangGroup> ranked, std::vector<std::string> masters = {}) {
  Gang gang = GuildOf({});
  gang.Master = std::move(masters);
  gang.old = Setgangdata(GuildOf(std::move(ranked)));
  return gang;
}

TEST(GuildDocument, AnOldSaveTakesTheMembersContributionOnceAndANewOneNever) {
  const Gang gang = GuildOf({Member("100001"), Member("100002")});
  // Versions up to 2186 take over the entry's 500. 2187 and 0 keep the player's own 70, so 0 does
  // not count as an old save.
  struct Case {
    float savedVersion;
    int gxAfterFirstRead, gxAfterSecondRead;
  };
  // The member entry holds 500; the player has 40 left after a purchase between the two reads.
  for (const Case& row : {Case{2186, 500, 40}, Case{2100, 500, 40}, Case{2187, 70, 40}, Case{0, 70, 40}}) {
    SCOPED_TRACE(row.savedVersion);
    Gang read = gang;
    read.gangNumberList[0].contribution = 500;
    Player player;
    player.id = "100001";
    player.log.gx = 70;
    // Both reads get the same version, player and guild objects, so what the first call leaves in
    // them decides whether the second copies again.
    float version = row.savedVersion;
    InheritGX(version, false, player, read);
    EXPECT_EQ(player.log.gx, row.gxAfterFirstRead);
    // As if 460 had been spent. A second takeover would hand the 500 back.
    player.log.gx = 40;
    InheritGX(version, false, player, read);
    EXPECT_EQ(player.log.gx, row.gxAfterSecondRead);
  }
  // The iOS edition counted its versions apart.
  for (const auto& [iosVersion, gx] : {std::pair{106.f, 500}, std::pair{107.f, 0}}) {
    Gang read = gang;
    read.gangNumberList[0].contribution = 500;
    Player player;
    player.id = "100001";
    // 106 is the last iOS number that takes over the contribution; with 107 the player stays at
    // the default of 0.
    float version = iosVersion;
    InheritGX(version, true, player, read);
    EXPECT_EQ(player.log.gx, gx) << iosVersion;
  }
}

TEST(GuildPosts, TheBestNonMastersOfTheLastKillFillThePostsInOrder) {
  std::vector<GangGroup> members;
  // Damage falls from 1000 to 941 with the index, so the rank follows the number in the id.
  for (int index = 0; index < 60; ++index) members.push_back(Member(Cat("m", index), 1000.f - index));
  GuildPosts posts;
  GetPost(posts, WithSnapshot(members));
  EXPECT_EQ(posts.holders[0].size(), 2u);
  EXPECT_EQ(posts.holders[4].size(), 20u);
  EXPECT_EQ(PostLabel(GuildOf({}), posts, "m0"), "<color=#ee0099>护法</color>");
  // m45 holds the last place and m46 gets none, so the five posts have 46 places together.
  EXPECT_EQ(PostLabel(GuildOf({}), posts, "m45"), "<color=#66ccff>内门</color>");
  EXPECT_EQ(PostLabel(GuildOf({}), posts, "m46"), "帮众");
  EXPECT_EQ(PostFactor(posts, "m1"), 1.08f);
  // Without a post the factor is 1, so multiplying by it leaves a value as it was.
  EXPECT_EQ(PostFactor(posts, "m59"), 1.f);
  EXPECT_EQ(1000.f * PostFactor(posts, "m0"), 1080.f);
  // The first post has two places, so m2 is the first holder of the second one, which gives 6
  // percent.
  EXPECT_EQ(PostStatusLine(posts, "m2", "青云"), "\n帮派职务:<color=#ff00ff>青云</color>长老:全属性+6%");
}

TEST(GuildPosts, ASecondCallGivesOnlyFreePlacesAndMastersAndTiesKeepTheirOrder) {
  GuildPosts posts;
  const Gang gang =
      WithSnapshot({Member("B", 5), Member("M", 9), Member("A", 5), Member("C", 1)}, {"<color=red>名M</color>_M"});
  GetPost(posts, gang);
  // M has the most damage but is a master and takes no place. B and A tie and keep the order of
  // the ranking.
  EXPECT_THAT(posts.holders[0], ElementsAre("B", "A"));
  EXPECT_THAT(posts.holders[1], ElementsAre("C"));
  GetPost(posts, gang);
  // Calling again does not start over. The first post is full, so B, A and C all go into the free
  // places of the second, even though C is there already.
  EXPECT_THAT(posts.holders[1], ElementsAre("C", "B", "A", "C"));
  // A now stands in two posts and is shown with the higher one, so the search has to begin at the
  // first post.
  EXPECT_EQ(PostLabel(gang, posts, "A"), "<color=#ee0099>护法</color>");
  EXPECT_EQ(PostLabel(gang, posts, "M"), "<color=red>帮主</color>");

  GuildPosts none;
  // A guild that has no snapshot hands out no posts, and this must not fail.
  GetPost(none, GuildOf({}));
  EXPECT_FALSE(EarnedPost(none, "A"));
}

TEST(GuildBuildings, TextsCostsAndTheGuildLevelAsCap) {
  Gang gang = GuildOf({});
  // Exactly the cost of raising the guild from level 1, which is 2e12.
  gang.gangGoldCurrent = 2e12;
  const Building& level = *FindBuilding("Level");
  EXPECT_THAT(BuildingText(level, gang),
              testing::HasSubstr("当前总人数为：10009\n下级总人数为：10029\n升级需要:2.0兆金币"));
  EXPECT_THAT(BuildingText(*FindBuilding("Gold"), gang),
              testing::HasSubstr("当前金库可存放102.0兆金币\n下级可存放：104.0兆金币"));
  gang.gangBuild.Reduce = 3;
  // 1.5 percent per level, so level 3 gives 4.5 and level 4 gives 6.
  EXPECT_THAT(BuildingText(*FindBuilding("Reduce"), gang), testing::HasSubstr("当前加成：4.5%\n下级加成：6%"));
  gang.gangBuild.HP = 2;
  EXPECT_THAT(BuildingText(*FindBuilding("HP"), gang), testing::HasSubstr("当前加成：10\n下级生命加成：15%"));
  // The expected cost is multiplied in float and only then widened, since the comparison is exact.
  EXPECT_EQ(UpgradeCost(*FindBuilding("Attack"), gang), static_cast<double>(1.61f * 1e12f));
  gang.gangBuild.Level = 10;
  // The guild level's cost doubles with each level: 2 to the power of 10, times 1e12.
  EXPECT_EQ(UpgradeCost(level, gang), static_cast<double>(1.024e15f));

  gang.gangBuild.Level = 3;
  gang.gangBuild.Attack = 3;
  gang.gangGoldCurrent = 1e18;
  const Building& attack = *FindBuilding("Attack");
  // The treasury is ample, so the refusal comes from the level alone: at 3 each, another step
  // would put the building above the guild.
  EXPECT_EQ(CheckUpgrade(gang, attack, 1)->text, "其他建筑不可高于帮会等级");
  ASSERT_FALSE(CheckUpgrade(gang, level, 1));
  // Raises the guild to level 4, which makes room for the building that was just refused.
  ApplyUpgrade(gang, level, 1);
  EXPECT_FALSE(CheckUpgrade(gang, attack, 1));
  // A treasury of exactly the cost suffices.
  EXPECT_FALSE(CheckUpgrade(gang, attack, gang.gangGoldCurrent));
  EXPECT_EQ(CheckUpgrade(gang, attack, gang.gangGoldCurrent * 2)->name, kTreasury);
}

Player Donor(float level, float power, float gold) {
  Player player;
  player.id = "100001";
  player.level = level;
  player.ce = power;
  player.gold = gold;
  return player;
}

TEST(GuildBuildings, EveryBuildingNamesItsFiguresAtItsLevel) {
  // The expected figures at level 2. The shop has none, and HP shows its current value without a
  // percent sign.
  const std::pair<const char*, const char*> figures[] = {
      {"Shop", ""},
      {"Attack", "\n当前加成：10%\n下级加成：15%"},
      {"Defence", "\n当前防御加成：10%\n下级加成：15%"},
      {"HP", "\n当前加成：10\n下级生命加成：15%"},
      {"Money", "\n当前加成：50%\n下级加成：75%"},
      {"Hitrate", "\n当前加成：2%\n下级加成：3%"},
      {"Dodge", "\n当前加成：2%\n下级加成：3%"},
      {"Crit", "\n当前加成：2%\n下级加成：3%"},
      {"Exp", "\n当前加成：30%\n下级加成：45%"},
      {"Reduce", "\n当前加成：3%\n下级加成：4.5%"},
      {"CritValue", "\n当前加成：20%\n下级加成：30%"},
      {"FinalValue", "\n当前加成：10%\n下级加成：15%"},
      {"NoDie", "\n当前加成：2%\n下级加成：3%"},
      {"GreenFire", "\n当前加成：2%\n下级加成：3%"},
      {"BattleCry", "\n当前加成：2\n下级加成：3"},
  };
  for (const auto& [button, figure] : figures) {
    Gang gang = GuildOf({});
    const Building& building = *FindBuilding(button);
    // building.level is a pointer to a member, so each pass sets the level that belongs to the
    // building under test.
    gang.gangBuild.*building.level = 2;
    // The figure is checked together with the text on both sides of it, so that surplus or absent
    // lines are noticed too.
    EXPECT_THAT(BuildingText(building, gang),
                testing::AllOf(testing::StartsWith(std::string(building.description)),
                               testing::HasSubstr(Cat("\n\n\n当前等级：2", figure, "\n升级需要:"))))
        << button;
  }
}

TEST(GuildDonations, AmountsLabelsAndChecks) {
  const Player donor = Donor(250, 2e14f, 1e18f);
  std::vector<int> units;
  for (const DonationAmount& amount : kDonationAmounts) units.push_back(DonationUnits(amount, donor));
  EXPECT_THAT(units, ElementsAre(10000, 50000, 100000, 3000, 5000));
  EXPECT_EQ(CheckLargestDonation(donor)->text, "需要等级大于等于399级，并且战力大于10兆");
  // Each unit of one 兆 is worth 10,000 points, so 30 units give 300,000.
  EXPECT_EQ(DonationPoints(DonationGold(30)), 300000);
  EXPECT_EQ(CheckAfterMidnight(DateTime::Parse("2026-03-04 00:05").value(), 7)->text,
            "2026-03-04 00:07才可以进行此操作");
  // The named minute itself is already allowed.
  EXPECT_FALSE(CheckAfterMidnight(DateTime::Parse("2026-03-04 00:07").value(), 7));

  Gang gang = GuildOf({Member("100001")});
  gang.gangGoldCurrent = 1e14;
  gang.gangGoldMax = TreasuryCap(1);
  // 1e14 plus the 3e13 donated would exceed the cap of 1.02e14. From 5e13 the sum is 8e13 and
  // fits.
  EXPECT_EQ(CheckDonationAmount(gang, donor, DonationGold(30))->text, "超出金库上限，请先升级");
  gang.gangGoldCurrent = 5e13;
  EXPECT_FALSE(CheckDonationAmount(gang, donor, DonationGold(30)));
  // The donor owns exactly the amount offered, and that is refused: some gold has to remain.
  EXPECT_EQ(CheckDonationAmount(gang, Donor(250, 0, DonationGold(30)), DonationGold(30))->text,
            "捐献的单位是兆，并且最低捐献30兆，请查看是否拥有足够的金币");
}

TEST(GuildDonations, TheGuildSideChecksTheDayAndBothSidesSaturate) {
  Gang gang = GuildOf({Member("100001")});
  gang.gangGoldMax = 1e30;
  Player donor = Donor(400, 1e15f, 1e18f);
  donor.log.gx = 1'999'900'000;
  const DateTime fifth = DateTime::Parse("2026-03-05 10:00").value();
  ASSERT_FALSE(CheckGuildSide(gang, donor, DonationGold(30), fifth));
  // The guild's document takes the donation first and the player's side follows, each with its own
  // limit.
  ApplyGuildSide(gang, donor, DonationGold(30), fifth);
  EXPECT_TRUE(ApplyPlayerSide(donor, 30, DonationGold(30)));
  // 1,999,900,000 plus 300,000 would be 2,000,200,000; the player's balance stops at two billion.
  EXPECT_EQ(donor.log.gx, 2'000'000'000);
  EXPECT_EQ(gang.gangNumberList[0].contribution, 300000);
  EXPECT_TRUE(donor.log.donate);
  EXPECT_EQ(CheckGuildSide(gang, donor, DonationGold(30), DateTime::Parse("2026-04-05 10:00").value())->text,
            "今天已经捐献过了哦，有bug希望及时反馈谢谢");
  EXPECT_FALSE(CheckGuildSide(GuildOf({}), donor, 1, fifth)->dialog) << "a roll tip alone";

  // One 50京 gift is worth more points than the entry can hold.
  ApplyGuildSide(gang, donor, DonationGold(500000), DateTime::Parse("2026-03-06 10:00").value());
  // 500,000 units would be worth 5e9 points, more than an int holds. The entry stays at the
  // largest value and does not wrap round to a negative one.
  EXPECT_EQ(gang.gangNumberList[0].allCon, std::numeric_limits<int>::max());
}

TEST(GuildShop, BossBonusDiscountAndQuota) {
  const ShopBonus first = BossBonus(1, 30);
  EXPECT_FLOAT_EQ(first.moreCount, 1.0171f);
  EXPECT_FLOAT_EQ(first.fa, 0.25f);
  EXPECT_FLOAT_EQ(BossBonus(100, 20).moreCount, 3.28f);
  // With the same second argument, fa falls from 0.6 at level 100 to 0.2 at level 300.
  EXPECT_FLOAT_EQ(BossBonus(100, 20).fa, 0.6f);
  EXPECT_FLOAT_EQ(BossBonus(300, 20).fa, 0.2f);

  Player buyer;
  buyer.level = 280;
  EXPECT_EQ(UpdateQuotaFactor(buyer, 30), 400);
  EXPECT_FLOAT_EQ(buyer.abd, 0.4f);
  // Even a small quota factor of 0.4 leaves this good with one unit to buy.
  EXPECT_EQ(RemainingQuota(buyer, kShopGoods[4], first), 1);

  buyer.level = 460;
  buyer.abd = 3;
  buyer.abe = 130;
  UpdateQuotaFactor(buyer, 45);
  // The factor is worked out anew, so the 3 stored before does not survive.
  EXPECT_FLOAT_EQ(buyer.abd, 1.1f);

  Gang gang = GuildOf({});
  gang.copyLV = 7;
  // Without a snapshot the guild's present copyLV counts. As soon as old holds one, the level in
  // it takes precedence, here 50 over 7.
  EXPECT_EQ(ShopBossLevel(gang), 7);
  Gang killed = gang;
  killed.copyLV = 50;
  gang.old = Setgangdata(killed);
  EXPECT_EQ(ShopBossLevel(gang), 50);
}

TEST(GuildShop, APurchaseNeedsMoreContributionThanItCostsAndTheTierAddsItsShare) {
  Player buyer;
  buyer.abd = 1;
  buyer.xo.vip = 5;
  const ShopBonus bonus{.moreCount = 1, .fa = 0.5f};
  const ShopGood& pages = kShopGoods[5];
  buyer.log.gx = 4000;
  // Two units cost 4000, and a balance of exactly that is refused. With 4001 the purchase goes
  // through and leaves 1.
  EXPECT_EQ(std::get<Refusal>(CheckPurchase(buyer, pages, bonus, 2)).text, "贡献不足");
  buyer.log.gx = 4001;
  const auto verdict = CheckPurchase(buyer, pages, bonus, 2);
  ASSERT_TRUE(std::holds_alternative<ShopPurchase>(verdict));
  const ShopPurchase& purchase = std::get<ShopPurchase>(verdict);
  // Two units are 200 pieces, and the tier's 80 percent brings them to 360.
  EXPECT_EQ(purchase.granted, 360);
  EXPECT_EQ(purchase.tierBonus, "+80%");
  ChargePurchase(buyer, pages, purchase);
  EXPECT_EQ(buyer.log.gx, 1);
  EXPECT_EQ(buyer.log.buylog[5], 2);

  buyer.log.gx = 1'000'000;
  // A request for 0 units means all that the quota still allows, here 30.
  const auto all = CheckPurchase(buyer, kShopGoods[7], bonus, 0);
  EXPECT_EQ(std::get<ShopPurchase>(all).units, 30);
  buyer.log.buylog[7] = 30;
  EXPECT_FALSE(std::get<Refusal>(CheckPurchase(buyer, kShopGoods[7], bonus, 0)).dialog) << "a roll tip alone";
}

TEST(GuildShop, CarryLimitsKeepTheShopShutFromLevel401) {
  Player player;
  player.level = 400;
  // Holds too much of one item and reports nullopt for the rest, as for goods that are not in the
  // bag.
  const BagCount lots = [](std::string_view name) -> std::optional<int64_t> {
    return name == "鱼香肉丝" ? std::optional<int64_t>(60000) : std::nullopt;
  };
  // The same bag is ignored at level 400 and shuts the shop at 401.
  EXPECT_FALSE(CheckShopOpen(player, lots));
  player.level = 401;
  EXPECT_EQ(CheckShopOpen(player, lots)->text, "背包中的  鱼香肉丝  数量超过50000将无法打开帮会商店");
  player.YB = 2e8f;
  // Both limits are exceeded now and the yuanbao is named, so it is checked before the bag.
  EXPECT_EQ(CheckShopOpen(player, lots)->text, "身上元宝数量超过1亿将无法打开帮会商店");
}

TEST(GuildAdministration, OnlyAMasterChangesAndOnlyWhatAMemberHolds) {
  // Member 2 is listed twice on purpose, to see the duplicate disappear.
  Gang gang = GuildOf({Member("100001"), Member("2"), Member("2"), Member("3")});
  gang.Master = {"<color=red>名100001</color>_100001"};
  Player master;
  master.id = "100001";
  Player other;
  other.id = "3";

  Gang copy = gang;
  EXPECT_EQ(ApplyAdministration(copy, other, AdminState::Notice, "x").refusal->text, "没有权限使用此功能");
  // A fresh copy, so that nothing from the refused call carries over into the next steps.
  copy = gang;
  EXPECT_FALSE(ApplyAdministration(copy, master, AdminState::Promote, "2").refusal);
  // Four entries become three, because the change also removes the duplicate.
  EXPECT_EQ(copy.gangNumberList.size(), 3u);
  EXPECT_EQ(copy.gangNumberList[1].idt, 6);
  // Rank 6 protects the member; he has to be demoted before he can be dismissed.
  EXPECT_EQ(ApplyAdministration(copy, master, AdminState::Kick, "2").refusal->text, "需要先降低为帮众才能辞退");
  ApplyAdministration(copy, master, AdminState::Demote, "2");
  EXPECT_FALSE(ApplyAdministration(copy, master, AdminState::Kick, "2").refusal);
  EXPECT_EQ(copy.gangNumberList.size(), 2u);

  const AdminChange transfer = ApplyAdministration(copy, master, AdminState::Transfer, "999");
  EXPECT_TRUE(transfer.refusal);
  // Transfer succeeds only for an id on the member list, and then reports that a seal has to be
  // paid. After the dismissal, member 3 is the second entry.
  EXPECT_TRUE(ApplyAdministration(copy, master, AdminState::Transfer, "3").costsSeal);
  EXPECT_EQ(copy.gangNumberList[1].idt, 9);

  const AdminChange level = ApplyAdministration(copy, master, AdminState::JoinLevel, "200");
  EXPECT_EQ(level.done, "设置成功\n等级低于200级的玩家将无法加入");
  ApplyAdministration(copy, master, AdminState::Dissolve, copy.gangId);
  // Even with the guild's own id typed in, dissolving leaves the flag and the member list as they
  // were.
  EXPECT_FALSE(copy.demotion);
  EXPECT_EQ(copy.gangNumberList.size(), 2u);
  // Text that is no number gives level 0, which excludes nobody.
  EXPECT_EQ(TypedJoinLevel("abc"), 0);
}

TEST(GuildAdministration, ATransferTakesTheIdAfterTheLastUnderscore) {
  EXPECT_EQ(ReadTransferTarget("云_无涯_100002")->id, "100002");
  EXPECT_EQ(ReadTransferTarget("云_无涯_100002")->name, "云_无涯");
  // No underscore, or nothing after the last one, yields no target at all, so a transfer can't
  // start with an empty id.
  EXPECT_FALSE(ReadTransferTarget("云无涯"));
  EXPECT_FALSE(ReadTransferTarget("云无涯_"));
}

}  // namespace
}  // namespace biluo
