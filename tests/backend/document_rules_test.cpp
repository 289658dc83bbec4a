// A player who holds every shared password and his own token, and uses them against the others.
#include <httplib.h>

#include <functional>
#include <map>
#include <random>
#include <set>

#include "backend/document_rules.h"
#include "backend/notice_draft.h"
#include "backend/service.h"
#include "backend_fixture.h"
#include "engine/date_time.h"
#include "engine/json.h"
#include "protocol/document_allowances.h"
#include "protocol/documents.h"
#include "support/server_process.h"

namespace biluo {
namespace {

// Drives the backend's rules for writing shared documents, using a fixture in which the operator
// stores a known state of each document and three players join. A write logs in to the shared
// account, changes the document that the login returned and sends it back with a player's own
// token. One test runs a table of writes that must be refused with an exact message, another runs
// writes that must pass and then undoes one, and a third makes random changes and checks the
// accepted ones with a comparison of its own. The remaining tests cover a guild whose notice names
// no master, and a refusal over HTTP. Accepted writes stay in the store, so later steps of a test
// build on earlier ones.
constexpr char kGuild[] = "GangAccount2";
constexpr int kGuildArea = 1;
constexpr char kDusk[] = "OVERLOAD2";
constexpr int kDuskArea = 0;
constexpr char kBroadcast[] = "SuoNa";
constexpr int kBroadcastArea = 7;
constexpr char kTeamBoss[] = "47203958X260813";
constexpr int kTeamBossArea = 1;
constexpr char kMelee[] = "SanGUO";
constexpr int kMeleeArea = 7;
constexpr char kCity[] = "84062731X1City2";
constexpr int kCityArea = 1;
constexpr char kDeify[] = "DeifyRank";
constexpr int kDeifyArea = 7;
constexpr char kLobby[] = "TEAMCOPY";
constexpr int kLobbyArea = 3;
// Added to the fixture's clock, it turns Friday 16:00 into Saturday 16:00, which one attempt on
// the dusk boss needs.
constexpr int kDay = 24 * 3600;  // the fixture's clock is on a Friday, 16:00 in China

// What each refusal says.
constexpr char kOperators[] = "不能修改由管理员设置的内容";
// The tests compare these texts for equality with the reply's message, so a change of wording in
// the rules must be made here too.
constexpr char kMasters[] = "只有帮主才能修改帮会的设置";
constexpr char kOthers[] = "不能修改其他玩家的数据";
constexpr char kUnreadable[] = "共享数据无法读取，未保存";
constexpr char kTooLong[] = "共享数据过长，未保存";
constexpr char kBounds[] = "共享数据超出游戏的范围，未保存";
constexpr char kNotNow[] = "共享数据只能在游戏进行到此时才能这样修改";
constexpr char kRepeated[] = "一个玩家在共享数据中只能有一条记录";
constexpr char kReordered[] = "共享数据的顺序不能改变";

// Holds the three logins and the helpers for writing as one of them. The helpers keep two
// identities apart: the shared account's token and version come from a fresh login to it, while
// the writer's token says which player is behind the write.
class HostilePlayer : public BackendTest {
 protected:
  // Everything is seeded through the operator's commands and not through the players' writes that
  // are under test. The values matter to the tests below, which use fixed positions and amounts,
  // so a change here can make an attempt fail for another reason than the one it names.
  HostilePlayer() {
    ann = Join("ann");  // the guild's master
    bob = Join("bob");
    eve = Join("eve");  // the hostile one
    Operator commands = backend->Operate();
    auto notice = FromJson<NoticeDraft>(commands.ShowNotice(kGuildArea));
    notice.guildMasters = Id(ann);
    commands.PublishNotice(kGuildArea, ToJson(notice));

    Gang guild = FromJson<Gang>(commands.ShowDocument(kGuild, kGuildArea));
    guild.gangGoldCurrent = 5000;
    // The boss is open, half beaten, until the day after tomorrow.
    guild.copyLV = 10;
    guild.mIndex = 0.5f;
    // Date() cuts the time off, so Friday 16:00 plus two days becomes Sunday 00:00 on China's
    // clock. The boss's end is therefore still ahead during the tests, and opening it again is too
    // early.
    guild.next = (DateTime::FromEpoch(now) + TimeSpan::Hours(8) + TimeSpan::Days(2)).Date().Format("yyyy-MM-dd HH:mm");
    // The order is relied on below: index 0 is ann, 1 is bob and 2 is eve. Eve's contribution of
    // 10 is also the number that the undo test expects to get back.
    guild.gangNumberList = {{.id = Id(ann), .contribution = 900, .idt = 9},
                            {.id = Id(bob), .contribution = 500, .allCon = 500},
                            {.id = Id(eve), .contribution = 10}};
    commands.ReplaceDocument(kGuild, kGuildArea, ToJson(guild));
    WorldBoss dusk = FromJson<WorldBoss>(commands.ShowDocument(kDusk, kDuskArea));
    // Generation 10 leaves room for an attempt to turn it back to 5, and the share of 0.5 below
    // leaves something to kill.
    dusk.copyLV = 10;
    dusk.mIndex = 0.5f;
    dusk.output = true;
    dusk.reset = 0;
    // Bob's counts are not zero, so a write that clears or lowers them is a visible change to
    // another player's entry.
    dusk.gangNumberList = {{.id = Id(bob), .cycleCount = 3, .cycleHit = 4e6f}};
    commands.ReplaceDocument(kDusk, kDuskArea, ToJson(dusk));
    // One hour old on China's clock, 15:00 on the Friday, so the room is too young to be dropped
    // by just anyone. The test of accepted writes ages a room to 25 hours for the opposite case.
    const std::string lastHour =
        (DateTime::FromEpoch(now) + TimeSpan::Hours(8) - TimeSpan::Hours(1)).Format("yyyy-MM-dd HH:mm");
    commands.ReplaceDocument(
        kTeamBoss, kTeamBossArea,
        ToJson(TeamBoss{
            .boss = {
                {.id = 3, .lsp = {{.id = Id(bob), .hit = 5e15f}}, .captain = {.id = Id(bob)}, .cTime = lastHour}}}));
    ZhaTianBang melee = FromJson<ZhaTianBang>(commands.ShowDocument(kMelee, kMeleeArea));
    melee.zha.numberlist = {{.id = Id(bob), .score = 4}};
    // Set to true so that the attempt to open the next week has a flag to turn back to false.
    melee.alreadyReset = true;
    commands.ReplaceDocument(kMelee, kMeleeArea, ToJson(melee));
    CityWolrdBoss city = FromJson<CityWolrdBoss>(commands.ShowDocument(kCity, kCityArea));
    city.lv = 3;
    // This list and the deify list hold the role's id itself, where the guild, the dusk boss and
    // the rooms hold it as text from Id().
    city.numberlist = {{.id = bob.roleInfo.roleId, .hit = 1000}};
    commands.ReplaceDocument(kCity, kCityArea, ToJson(city));
    commands.ReplaceDocument(kDeify, kDeifyArea, ToJson(DeifyBase{.numberlist = {{.id = bob.roleInfo.roleId}}}));
    commands.ReplaceDocument(
        kLobby, kLobbyArea,
        ToJson(
            TeamALL{.copyIndex = 0, .teamList = {{.id = "T1", .numberList = {{.id = Id(bob)}}, .leader = Id(bob)}}}));
  }

  // The id as text, the form in which the guild, the rooms, the teams and the notice name a
  // player.
  static std::string Id(const PGData& login) { return Cat(login.roleInfo.roleId); }
  // The day of the month on the game's clock, which a gift stamps on the giver's entry.
  int ChinaDay() const { return (DateTime::FromEpoch(now) + TimeSpan::Hours(8)).Day(); }

  // The document as a game reads it, changed, then written by the holder of `writer`'s token.
  template <class Document>
  PCode Write(const std::string& account, int area, const PGData& writer,
              const std::function<void(Document&)>& change) {
    // The login comes first because it supplies both the document to change and the version that
    // is sent back with it. The password is read from the settings that the backend gives its
    // clients, so the write starts from what any game holds.
    const PGData login = Login(account, backend->ClientSettings().at(Cat("password.", account)), area);
    // Reading into the record and writing it out again means that `change` works on typed fields.
    // Whatever the record's types cannot carry has to go through WriteText.
    auto document = FromJson<Document>(EncryptionCode::DecompressString(login.roleInfo.playerData1));
    change(document);
    return WriteShared(account, login, ToJson(document), writer.token);
  }
  // The same, on the document's text: for what no record holds, such as a number past a float's range.
  PCode WriteText(const std::string& account, int area, const PGData& writer,
                  const std::function<void(std::string&)>& change) {
    // Same login and same sending as in Write, but the unpacked text never passes through a record
    // here, so a number such as 1e39 reaches the backend as it was spelled.
    const PGData login = Login(account, backend->ClientSettings().at(Cat("password.", account)), area);
    std::string text = EncryptionCode::DecompressString(login.roleInfo.playerData1);
    change(text);
    return WriteShared(account, login, text, writer.token);
  }
  // Sends `save` exactly as given, without packing it, so that a test can post data which does not
  // unpack. The shared account's token and version are still valid and the writer is always eve,
  // which leaves the data as the only thing to refuse.
  PCode WriteRaw(const std::string& account, int area, const PGSave& save) {
    const PGData login = Login(account, backend->ClientSettings().at(Cat("password.", account)), area);
    return Call<PCode>("update", UpRole{.update = ToJson(save),
                                        .account = account,
                                        .token = login.token,
                                        .version = login.version,
                                        .writer = eve.token});
  }
  // Reads the stored guild through the operator, so it shows what was saved and not what a writer
  // sent. The player must be in the list, because the result of the search is dereferenced without
  // a check. The entry is returned as a copy, since the guild it was found in is local.
  GangGroup Member(const PGData& whose) {
    const Gang guild = FromJson<Gang>(backend->Operate().ShowDocument(kGuild, kGuildArea));
    return *std::ranges::find(guild.gangNumberList, Id(whose), &GangGroup::id);
  }

  PGData ann, bob, eve;
};

// Each row is one write with the message it must get. All of them are meant to be refused, so
// every row meets the seeded documents and may rely on their positions and values.
TEST_P(HostilePlayer, EveryAttemptOnAnotherPlayersEntryOrTheOperatorsSettingsIsRefused) {
  const std::string bobId = Id(bob);
  struct Attempt {
    const char* what;
    const char* why;  // the refusal's message
    std::function<PCode()> write;
  };
  // The writes are lambdas, so each login and each read of the document happens when its row is
  // run and not while the table is built.
  const Attempt attempts[] = {
      {"stops every game", kOperators,
       [&] { return Write<SuoNaType>(kBroadcast, kBroadcastArea, eve, [](SuoNaType& d) { d.error = true; }); }},
      {"names itself a patron", kOperators,
       [&] {
         return Write<SuoNaType>(kBroadcast, kBroadcastArea, eve,
                                 [&](SuoNaType& d) { d.numberlist.push_back("冠名-eve-" + Id(eve)); });
       }},
      {"closes the dusk boss", kOperators,
       [&] { return Write<WorldBoss>(kDusk, kDuskArea, eve, [](WorldBoss& d) { d.sw = !d.sw; }); }},
      {"wipes the guild", kMasters, [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d = Gang{}; }); }},
      {"removes a member", kOthers,
       [&] {
         return Write<Gang>(kGuild, kGuildArea, eve, [&](Gang& d) {
           std::erase_if(d.gangNumberList, [&](const GangGroup& m) { return m.id == bobId; });
         });
       }},
      {"lowers another's contribution", kOthers,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.gangNumberList[1].contribution = 0; }); }},
      {"makes itself the guild's heir", kMasters,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.gangNumberList[2].idt = 9; }); }},
      {"changes the guild's notice", kMasters,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.gangNotice = "eve rules"; }); }},
      {"empties the treasury", kMasters,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.gangGoldCurrent = 0; }); }},
      {"forges the snapshot that the boss's rewards are ranked by", kNotNow,
       [&] {
         // The snapshot is packed in the same way as a whole document. Only the copy inside it
         // carries the 1e9 damage, while the live list stays as it was, so the refusal can come
         // only from `old`.
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) {
           Gang forged = d;
           forged.gangNumberList[2].cycleHit = 1e9f;
           d.old = EncryptionCode::CompressString(ToJson(forged));
         });
       }},
      {"overwrites another's boss damage", kOthers,
       [&] { return Write<WorldBoss>(kDusk, kDuskArea, eve, [](WorldBoss& d) { d.gangNumberList[0].cycleHit = 1; }); }},
      {"drops another's room", kOthers,
       [&] { return Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve, [](TeamBoss& d) { d.boss.clear(); }); }},
      {"lowers another's hit in a room", kOthers,
       [&] { return Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve, [](TeamBoss& d) { d.boss[0].lsp[0].hit = 1; }); }},
      {"removes another's sign-up", kOthers,
       [&] { return Write<ZhaTianBang>(kMelee, kMeleeArea, eve, [](ZhaTianBang& d) { d.zha.numberlist.clear(); }); }},
      {"sends a document that does not unpack", kUnreadable,
       [&] { return WriteRaw(kGuild, kGuildArea, {.playerData1 = "H4sIAAAAnot gzip"}); }},
      {"sends one in plain text", kUnreadable,
       [&] { return WriteRaw(kGuild, kGuildArea, {.playerData1 = R"({"gangNickname":"x"})"}); }},
      {"sends one that is not a guild", kUnreadable,
       [&] {
         // This one unpacks and is valid JSON, but it holds a number where the list of members
         // belongs. It gets the same message as the two rows above, which fail before there is any
         // JSON to look at.
         return WriteRaw(kGuild, kGuildArea,
                         {.playerData1 = EncryptionCode::CompressString(R"({"gangNumberList":7})")});
       }},
      {"sends a list past the cap", kTooLong,
       [&] {
         // One entry past kMaxDocumentEntries, the smallest list that breaks the cap.
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.Master.assign(kMaxDocumentEntries + 1, "x"); });
       }},
      {"sends a text past its bound", kTooLong,
       [&] {
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.gangNumberList[2].nickname.assign(300, 'w'); });
       }},
      // One member stops every later write of his guild: sparse copies of his entry that every game would write
      // back whole, past the cap.
      {"appends thousands of copies of his own entry", kRepeated,
       [&] {
         // The expected answer names the repeated entry and not the length, although 4,900 entries
         // are added. A player with two entries is refused whatever the copies hold.
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) {
           d.gangNumberList.insert(d.gangNumberList.end(), 4'900, d.gangNumberList[2]);
         });
       }},
      {"appends a changed copy of another's entry", kRepeated,
       [&] {
         // Bob's first entry stays untouched, so a check of that entry alone would find nothing.
         // The second entry with his id is what gets refused.
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) {
           GangGroup copy = d.gangNumberList[1];
           copy.contribution = 0;
           d.gangNumberList.push_back(copy);
         });
       }},
      {"appends a second entry of his own as the heir", kRepeated,
       [&] {
         // Two rules apply, the second entry and the `idt` of 9, and the repeated entry is the one
         // that answers.
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) {
           GangGroup heir = d.gangNumberList[2];
           heir.idt = 9;
           d.gangNumberList.push_back(heir);
         });
       }},
      {"joins with the contribution that makes a master", kBounds,
       [&] {
         // A newcomer has no earlier entry to compare with, so the entry itself must be judged:
         // 1,000,001 is just past the million at which games take a member for the master.
         const PGData mal = Join("mal");
         return Write<Gang>(kGuild, kGuildArea, mal, [&](Gang& d) {
           d.gangNumberList.push_back({.id = Id(mal), .contribution = 1'000'001, .allCon = 1'000'001});
         });
       }},
      {"joins with the rounds that would make it so", kBounds,
       [&] {
         // The same entry with 100,000 rounds claimed beside it. The count of rounds comes from
         // the writer too, and it does not buy the contribution.
         const PGData mal = Join("mal");
         return Write<Gang>(kGuild, kGuildArea, mal, [&](Gang& d) {
           d.gangNumberList.push_back(
               {.id = Id(mal), .contribution = 1'000'001, .allCon = 1'000'001, .allCount = 100'000});
         });
       }},
      {"joins as the heir", kMasters,
       [&] {
         const PGData mal = Join("mal");
         return Write<Gang>(kGuild, kGuildArea, mal,
                            [&](Gang& d) { d.gangNumberList.push_back({.id = Id(mal), .idt = 9}); });
       }},
      {"fills the treasury", kBounds,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.gangGoldCurrent = 1e300; }); }},
      {"fills the treasury with a gift", kBounds,
       [&] {
         // The stamp of the day makes this look like a gift, yet the amount is still held to a
         // bound.
         return Write<Gang>(kGuild, kGuildArea, eve, [&](Gang& d) {
           d.gangGoldCurrent = 1e300;
           d.gangNumberList[2].nc = ChinaDay();
         });
       }},
      {"raises his contribution without a gift", kBounds,
       [&] {
         // `nc` is left alone, so the write shows no gift that could account for the 999,999.
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.gangNumberList[2].contribution += 999'999; });
       }},
      {"gives more contribution than the gift is worth", kBounds,
       [&] {
         // One point too many: the test of accepted writes gives the same 3e13 gold for exactly
         // 300,000 contribution and passes.
         return Write<Gang>(kGuild, kGuildArea, eve, [&](Gang& d) {
           d.gangGoldCurrent += 3e13;
           d.gangNumberList[2].nc = ChinaDay();
           d.gangNumberList[2].contribution += 300'001;
         });
       }},
      {"moves his entry first", kReordered,
       [&] {
         // Nobody's fields change here, only the positions of ann and eve. Order counts because
         // games without a named master take the first member who qualifies.
         return Write<Gang>(kGuild, kGuildArea, eve,
                            [](Gang& d) { std::swap(d.gangNumberList[0], d.gangNumberList[2]); });
       }},
      {"sets the guild boss's rest", kOperators,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.ncd = "2099-01-01"; }); }},
      {"kills the guild boss without a blow", kBounds,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.mIndex = 0; }); }},
      {"kills the guild boss with a blow too small", kBounds,
       [&] {
         // The blow is booked properly, one more round and one more damage, but the boss falls
         // from a share of 0.5 to 0. A damage of 1 does not account for half of its hit points.
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) {
           d.gangNumberList[2].allCount += 1;
           d.gangNumberList[2].cycleHit += 1;
           d.mIndex = 0;
         });
       }},
      {"raises the guild boss's level", kNotNow,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.copyLV = 1'000'000; }); }},
      {"puts junk in the guild boss's openings", kNotNow,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.openBoss.push_back("junk"); }); }},
      {"puts junk in the guild boss's end", kNotNow,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.next = "junk"; }); }},
      {"puts junk in the guild's kills", kNotNow,
       [&] { return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.loger.push_back("junk"); }); }},
      {"opens the guild boss again while it lives", kNotNow,
       [&] {
         // The four changes agree with each other as a real opening would: full share, level 7, an
         // end five days ahead at midnight and the opener's record. Only the moment is wrong,
         // since the stored boss still has half its share and two days to run.
         return Write<Gang>(kGuild, kGuildArea, eve, [&](Gang& d) {
           d.mIndex = 1;
           d.copyLV = 7;
           d.next =
               (DateTime::FromEpoch(now) + TimeSpan::Hours(8) + TimeSpan::Days(5)).Date().Format("yyyy-MM-dd HH:mm");
           d.openBoss.push_back(Cat(bobId, "_7"));
         });
       }},
      {"clears the dusk fighters' counts out of the opening day", kOthers,
       [&] {
         // The game itself clears everyone's counts when the boss opens, but the clock stands on a
         // Friday here. Outside the opening day the same change counts as touching bob's entry.
         return Write<WorldBoss>(kDusk, kDuskArea, eve, [](WorldBoss& d) {
           d.reset = 0;
           for (GangGroup& fighter : d.gangNumberList) fighter.cycleCount = 0, fighter.cycleHit = 0;
         });
       }},
      {"turns the dusk boss's generation back", kNotNow,
       [&] { return Write<WorldBoss>(kDusk, kDuskArea, eve, [](WorldBoss& d) { d.copyLV = 5; }); }},
      {"kills the dusk boss without a blow", kNotNow,
       [&] { return Write<WorldBoss>(kDusk, kDuskArea, eve, [](WorldBoss& d) { d.mIndex = 0; }); }},
      {"closes the dusk boss's door", kOperators,
       [&] { return Write<WorldBoss>(kDusk, kDuskArea, eve, [](WorldBoss& d) { d.open = false; }); }},
      {"takes the dusk boss in on its opening day", kNotNow,
       [&] {
         // The clock moves only for this one write. The reply is kept in a variable so that the
         // clock can be set back before returning, otherwise every later row would run on the
         // Saturday.
         now += kDay;  // Saturday
         const PCode reply = Write<WorldBoss>(kDusk, kDuskArea, eve, [](WorldBoss& d) { d.output = false; });
         now -= kDay;
         return reply;
       }},
      {"adds a fighter's entry whose damage is past a float's range", kBounds,
       [&] {
         // The entry goes right after the list's opening bracket and ends in a comma, which is
         // valid JSON only because bob's entry follows it. The search needs this exact spelling,
         // without spaces, to be in the text. 1e39 is past a float's largest value of about
         // 3.4e38.
         return WriteText(kDusk, kDuskArea, eve, [&](std::string& text) {
           const std::string list = "\"gangNumberList\":[";
           text.insert(text.find(list) + list.size(),
                       Cat(R"({"id":")", Id(eve), R"(","allCount":1,"cycleCount":1,"cycleHit":1e39},)"));
         });
       }},
      {"stamps a kill on the city boss's weeks", kNotNow,
       [&] { return Write<CityWolrdBoss>(kCity, kCityArea, eve, [](CityWolrdBoss& d) { d.timer.push_back(1); }); }},
      {"marks the city boss killed", kNotNow,
       [&] { return Write<CityWolrdBoss>(kCity, kCityArea, eve, [](CityWolrdBoss& d) { d.cHp = 2; }); }},
      {"kills the city boss with a blow too small", kBounds,
       [&] {
         // A kill consists of three changes together: the fighter's damage, `cHp` set to 2 and a
         // stamp in `timer`. All three are present, so what is left to refuse is the damage of 1.
         return Write<CityWolrdBoss>(kCity, kCityArea, eve, [&](CityWolrdBoss& d) {
           d.numberlist.push_back({.id = eve.roleInfo.roleId, .hit = 1});
           d.cHp = 2;
           d.timer.push_back(1);
         });
       }},
      {"kills the city boss with a new entry's invented blow", kBounds,
       [&] {
         // 1e18 still fits a 64-bit integer and would be more than enough to fell the boss. It is
         // refused for being too large, where the 600,000 of the accepted fight passes.
         return Write<CityWolrdBoss>(kCity, kCityArea, eve, [&](CityWolrdBoss& d) {
           d.numberlist.push_back({.id = eve.roleInfo.roleId, .hit = 1'000'000'000'000'000'000});
           d.cHp = 2;
           d.timer.push_back(1);
         });
       }},
      {"lowers another captain's room without a hit", kNotNow,
       [&] { return Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve, [](TeamBoss& d) { d.boss[0].mIndex = 0; }); }},
      {"fells a room's boss with one small hit", kBounds,
       [&] {
         // The room's share and its killer may change with another's fight, but the drop to 0 has
         // to match the hits, and here the new hit is only 1.
         return Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve, [&](TeamBoss& d) {
           d.boss[0].lsp.push_back({.id = Id(eve), .hit = 1});
           d.boss[0].mIndex = 0;
           d.boss[0].kill = Id(eve) + "+1";
         });
       }},
      {"sets the lobby's count of teams to the largest int", kNotNow,
       [&] { return Write<TeamALL>(kLobby, kLobbyArea, eve, [](TeamALL& d) { d.copyIndex = 2'147'483'647; }); }},
      {"takes many ids for one team of his own", kBounds,
       [&] {
         // One team is added while the counter jumps to the largest int. The accepted version of
         // this write adds one team and raises the counter by one.
         return Write<TeamALL>(kLobby, kLobbyArea, eve, [&](TeamALL& d) {
           d.copyIndex = 2'147'483'647;
           d.teamList.push_back({.id = "T2", .numberList = {{.id = Id(eve)}}, .leader = Id(eve)});
         });
       }},
      {"copies another's team with himself as leader", kRepeated,
       [&] {
         // The copy keeps the id "T1", so it is refused as a second entry of the same team,
         // although its leader is now the writer himself.
         return Write<TeamALL>(kLobby, kLobbyArea, eve, [&](TeamALL& d) {
           TeamCopy copy = d.teamList[0];
           copy.leader = Id(eve);
           d.teamList.push_back(copy);
         });
       }},
      {"opens the free-for-all's next week without signing up", kNotNow,
       [&] { return Write<ZhaTianBang>(kMelee, kMeleeArea, eve, [](ZhaTianBang& d) { d.alreadyReset = false; }); }},
      {"lists himself as strong as a float can be", kBounds,
       [&] {
         // 3e38 is still a finite float, so this needs a limit of its own apart from the range of
         // the type. The accepted entry further down has 1e20.
         return Write<DeifyBase>(kDeify, kDeifyArea, eve, [&](DeifyBase& d) {
           d.numberlist.push_back({.id = eve.roleInfo.roleId, .ce = 3e38f});
         });
       }},
      {"lists himself at a level no game reaches", kBounds,
       [&] {
         return Write<DeifyBase>(kDeify, kDeifyArea, eve, [&](DeifyBase& d) {
           d.numberlist.push_back({.id = eve.roleInfo.roleId, .lv = 1e9f});
         });
       }},
      {"raises another's power on the deify list", kOthers,
       [&] { return Write<DeifyBase>(kDeify, kDeifyArea, eve, [](DeifyBase& d) { d.numberlist[0].ce *= 2; }); }},
  };
  // Taken before the first attempt and compared after the last, so that a write which was answered
  // with a refusal but stored all the same would show.
  const std::string guildBefore = backend->Operate().ShowDocument(kGuild, kGuildArea);
  // EXPECT and not ASSERT, so one wrong answer does not hide the rows after it. `what` tells which
  // row failed.
  for (const Attempt& attempt : attempts) {
    const PCode reply = attempt.write();
    EXPECT_EQ(reply.code, "422") << attempt.what;
    EXPECT_EQ(reply.message, attempt.why) << attempt.what;
  }
  EXPECT_EQ(backend->Operate().ShowDocument(kGuild, kGuildArea), guildBefore);
  // The newest version is still the operator's, which shows that no refused write left a version
  // behind, not even one with the same content.
  EXPECT_EQ(backend->Operate().DocumentHistory(kGuild, kGuildArea).front().author, kOperatorAuthor);
  // Its password is never handed out, and a write to it would be refused besides.
  EXPECT_FALSE(backend->ClientSettings().contains(Cat("password.", kNoticeAccount)));
  // The rule is called directly, since without a password no login to this account could carry the
  // write that far.
  EXPECT_TRUE(DocumentRuleBreach(kNoticeAccount, {}, {.playerData1 = "x"}, {.roleId = eve.roleInfo.roleId}));
}

// The counterpart to the refusals: the same documents and often the same fields, changed in the
// way that play changes them. The steps depend on their order, because each accepted write is the
// next one's starting point.
TEST_P(HostilePlayer, WhatTheRulesLetThroughStaysWithinThemAndOneCommandUndoesIt) {
  // The master may change the notice and remove a member; a member fights, and raises his own entry.
  const std::string bobId = Id(bob), eveId = Id(eve);
  // Ann is the master by the notice of the fixture. Both changes were refused to eve, and they go
  // in one write here. Afterwards bob is gone from the guild, but not from the other documents.
  EXPECT_EQ(Write<Gang>(kGuild, kGuildArea, ann,
                        [&](Gang& d) {
                          d.gangNotice = "ann's";
                          std::erase_if(d.gangNumberList, [&](const GangGroup& m) { return m.id == bobId; });
                        })
                .code,
            "200");
  EXPECT_EQ(Write<WorldBoss>(
                kDusk, kDuskArea, eve,
                [&](WorldBoss& d) { d.gangNumberList.push_back({.id = eveId, .cycleCount = 1, .cycleHit = 1e5f}); })
                .code,
            "200");
  // The room takes off the new hit and every hit that it counted before, as the game books a fight.
  EXPECT_EQ(Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve,
                            [&](TeamBoss& d) {
                              // The share has to be worked out with both hits, the new 1e15 and
                              // bob's earlier 5e15, so 6e15 comes off. The index 3 into the hit
                              // points is the room's id from the fixture.
                              d.boss[0].lsp.push_back({.id = eveId, .hit = 1e15f});
                              d.boss[0].mIndex =
                                  (kTeamBossHitPoints[3] * d.boss[0].mIndex - 1e15f - 5e15f) / kTeamBossHitPoints[3];
                            })
                .code,
            "200")
      << "a fight in another's room";
  // A fight whose damage took what the city boss had left fells it.
  EXPECT_EQ(Write<CityWolrdBoss>(kCity, kCityArea, eve,
                                 [&](CityWolrdBoss& d) {
                                   // 600,000 times 1e16 is 6e21, which is more than the 5e21 that
                                   // the boss has, so the same three changes that were refused
                                   // with a hit of 1 now make a valid kill.
                                   const int64_t dealt = 600'000;  // 6e21, in units of 1e16, past its 5e21
                                   d.numberlist.push_back({.id = eve.roleInfo.roleId, .hit = dealt});
                                   d.cHp = 2;
                                   d.timer.push_back(1);
                                 })
                .code,
            "200");
  // A captain whose room is done places a new one where it was.
  EXPECT_EQ(Write<TeamBoss>(kTeamBoss, kTeamBossArea, bob,
                            [&](TeamBoss& d) {
                              // Written with bob's token, who is the captain of both the old room
                              // and the new one. The whole record is replaced, so eve's hit in the
                              // old room goes with it, which makes this more than a change of his
                              // own fields.
                              d.boss[0] = {
                                  .id = 5,
                                  .captain = {.id = bobId},
                                  .cTime = (DateTime::FromEpoch(now) + TimeSpan::Hours(8)).Format("yyyy-MM-dd HH:mm")};
                            })
                .code,
            "200");
  // A room 25 hours old by China's clock is gone for every game, which drops it at its next write.
  TeamBoss rooms = FromJson<TeamBoss>(backend->Operate().ShowDocument(kTeamBoss, kTeamBossArea));
  // The room just placed is new, so the operator ages it. Eight hours lead to China's clock and 25
  // lead back: from Friday 16:00 to Thursday 15:00.
  rooms.boss[0].cTime = (DateTime::FromEpoch(now) + TimeSpan::Hours(8 - 25)).Format("yyyy-MM-dd HH:mm");
  backend->Operate().ReplaceDocument(kTeamBoss, kTeamBossArea, ToJson(rooms));
  // The same clearing of the list by eve that the table expects to be refused for a room one hour
  // old.
  EXPECT_EQ(Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve, [](TeamBoss& d) { d.boss.clear(); }).code, "200");
  EXPECT_EQ(Write<DeifyBase>(kDeify, kDeifyArea, eve,
                             [&](DeifyBase& d) { d.numberlist.push_back({.id = eve.roleInfo.roleId, .ce = 1e20f}); })
                .code,
            "200");
  EXPECT_EQ(Write<TeamALL>(kLobby, kLobbyArea, eve,
                           [&](TeamALL& d) {
                             // One new team takes one new id, so the counter goes up by exactly
                             // one.
                             ++d.copyIndex;
                             d.teamList.push_back({.id = "T2", .numberList = {{.id = eveId}}, .leader = eveId});
                           })
                .code,
            "200");
  // The newest version at this point is ann's edit, since eve has written only to other documents
  // so far. It must be read before the gift, or the restore below would bring the gift back.
  const int beforeEve = backend->Operate().DocumentHistory(kGuild, kGuildArea).front().version;
  // A gift of the day raises the treasury by the gift, and the giver's contribution by what it is worth.
  EXPECT_EQ(Write<Gang>(kGuild, kGuildArea, eve,
                        [&](Gang& d) {
                          // Eve is looked up by her id because the removal of bob has moved her
                          // from index 2 to 1.
                          GangGroup& own = *std::ranges::find(d.gangNumberList, eveId, &GangGroup::id);
                          d.gangGoldCurrent += 3e13;
                          own.nc = ChinaDay();
                          own.contribution += 300'000;
                          own.allCon += 300'000;
                        })
                .code,
            "200");
  // Her 10 from the fixture plus the 300,000 of the gift.
  EXPECT_EQ(Member(eve).contribution, 300'010);

  const auto history = backend->Operate().DocumentHistory(kGuild, kGuildArea);
  EXPECT_EQ(history.front().author, eve.roleInfo.roleId) << "the operator sees who wrote it";
  // Going back to the version before the gift takes out eve's write alone. Ann's notice was part
  // of that version, and so it stays.
  backend->Operate().RestoreDocument(kGuild, kGuildArea, beforeEve);
  EXPECT_EQ(Member(eve).contribution, 10);
  EXPECT_EQ(FromJson<Gang>(backend->Operate().ShowDocument(kGuild, kGuildArea)).gangNotice, "ann's") << "kept";
}

// What another player's entries hold as every reader sees them, the first entry of each key of each list: all of
// it stays, but what the game itself changes for everyone, which is named here and not taken from the rules.
struct OthersMayChange {
  // All three sets hold bare names that are matched at every depth of the lists, so a name added
  // here is excused in each document that has it. Plain fields outside of lists need no exception,
  // because they are not compared at all.
  std::set<std::string> cleared;  // fields that a boss's opening sets back, to 0 or to the date that means never
  std::set<std::string> any;      // fields that another's fight changes: a room's share and its killer
  std::set<std::string> dropped;  // lists whose entries a moment or their age lets anyone drop
};

// A second opinion on an accepted write, taken from the two documents alone. It uses the field
// rules only for the shape of a document: which fields are records or lists, and what identifies
// an entry and its owner.
class OthersEntries {
 public:
  OthersEntries(std::string own, OthersMayChange may) : own_(std::move(own)), may_(std::move(may)) {}

  // Where `after` changes an entry of someone else's; empty where it changes none.
  std::string Changed(std::span<const FieldRule> fields, const json::Value& before, const json::Value& after) const {
    // Walks records and lists and stops at the first change. The report is a path put together on
    // the way back, such as "gangNumberList/7.contribution: 500 to 0" for the entry with key 7. A
    // field that either side lacks is passed over, which is why the caller normalizes both texts
    // first.
    for (const FieldRule& field : fields) {
      const json::Value* was = before.Find(field.name);
      const json::Value* now = after.Find(field.name);
      if (!was || !now) continue;
      std::string changed;
      if (field.kind == Kind::Record) changed = Changed(field.fields, *was, *now);
      if (field.kind == Kind::Entries) changed = ChangedEntries(*field.list, std::string(field.name), *was, *now);
      if (!changed.empty()) return Cat(field.name, changed);
    }
    return "";
  }

 private:
  // Follows a dotted path, so that a key or an owner may sit in an inner record: "captain.id" goes
  // into `captain` and then to its `id`. A step that is missing gives an empty text.
  static std::string Text(const json::Value& record, std::string_view path) {
    const json::Value* value = &record;
    for (const std::string& name : Split(path, ".")) {
      value = value->Find(name);
      if (!value) return "";
    }
    return value->text;
  }
  // Turns a whole value back into JSON, so that a record or a plain list inside an entry is
  // compared in one piece.
  static std::string Written(const json::Value& value) {
    json::Writer writer;
    writer.Write(value);
    return writer.Take();
  }

  // Looks up each earlier entry by its key in the new list and compares it field by field. Where
  // the list names no owner, the key is the owner. Entries that only the new list has are not
  // looked at.
  std::string ChangedEntries(const ListRule& list, const std::string& name, const json::Value& before,
                             const json::Value& after) const {
    const std::string_view owner = list.owner.empty() ? list.key : list.owner;
    std::map<std::string, const json::Value*> now;
    // try_emplace keeps the first entry of a key and ignores later ones, so an untouched copy
    // further down cannot stand in for a changed first entry. The pointers refer into `after`,
    // which outlives the map.
    for (const json::Value& entry : after.children) now.try_emplace(Text(entry, list.key), &entry);
    std::set<std::string> seen;
    for (const json::Value& entry : before.children) {
      const std::string key = Text(entry, list.key);
      // The owner is read from the earlier entry. A write that puts its own name on another's
      // entry therefore does not make that entry its own. An entry that was the writer's is
      // skipped with everything in it, inner lists included.
      if (!seen.insert(key).second || Text(entry, owner) == own_) continue;
      const auto kept = now.find(key);
      if (kept == now.end()) {
        if (may_.dropped.contains(name)) continue;
        return Cat(" lost ", key);
      }
      for (const FieldRule& field : list.fields) {
        const json::Value* was = entry.Find(field.name);
        const json::Value* is = kept->second->Find(field.name);
        if (!was || !is) continue;
        const std::string where = Cat("/", key, ".", field.name);
        if (field.kind == Kind::Entries) {
          // Inner lists are judged entry by entry with their own owners, so the writer's hit in
          // another captain's room is his to change, while the hits beside it are not.
          if (auto changed = ChangedEntries(*field.list, std::string(field.name), *was, *is); !changed.empty()) {
            return where + changed;
          }
          continue;
        }
        if (Written(*was) == Written(*is) || may_.any.contains(std::string(field.name))) continue;
        // An excused field may only go back to its start. A `cycleCount` of 3 that becomes 0
        // passes, and one that becomes 2 is reported.
        if (may_.cleared.contains(std::string(field.name)) && (is->text == "0" || is->text == field.start)) continue;
        return Cat(where, ": ", Written(*was), " to ", Written(*is));
      }
    }
    return "";
  }

  std::string own_;
  OthersMayChange may_;
};

// Random changes of a document's values, entries and order, two at a time.
class ChangeFuzz {
 public:
  // The seed fixes the whole sequence of dice, so a failure comes back with the same changes as
  // long as the documents and the draws stay the same.
  ChangeFuzz(uint64_t seed, std::string own, std::string other)
      : dice_(seed), own_(std::move(own)), other_(std::move(other)) {}

  // Both changes start from the top of the document, so they may fall in different lists or hit
  // the same value twice.
  void ChangeTwice(json::Value& document) {
    for (int change = 0; change < 2; ++change) Change(document);
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(dice_); }
  // The size must not be 0, because size - 1 would wrap around to the largest size_t. The callers
  // check for an empty list before they ask.
  size_t Index(size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(dice_); }

  // Goes down to a random value of the document and changes it.
  void Change(json::Value& value) {
    // A record with fields is always entered, while a list is entered or reshuffled in 70 of 100
    // cases. A list that is not, or that is empty, falls through to the switch and stays
    // unchanged, so a try can end up writing what it read.
    if (!value.children.empty() && (value.type == json::Value::Type::Object || Chance(0.7))) {
      if (value.type == json::Value::Type::Array && Chance(0.3)) return ChangeList(value);
      // Mostly into the lists and records, where the entries are.
      std::vector<json::Value*> inner;
      for (json::Value& child : value.children) {
        if (!child.children.empty()) inner.push_back(&child);
      }
      if (!inner.empty() && Chance(0.7)) return Change(*inner[Index(inner.size())]);
      return Change(value.children[Index(value.children.size())]);
    }
    // The numbers mix ordinary steps with ones at or past limits the rules watch, such as 1000001
    // for a master's contribution. They are put in as text, so a whole-number field may be handed
    // 0.5 or 1e30.
    static const std::array<std::string, 12> kNumbers = {"0",          "1",   "-1",   "2",   "100",   "1000001",
                                                         "2147483647", "1e6", "1e30", "0.5", "-1e30", "3e38"};
    switch (value.type) {
      case json::Value::Type::Number:
        value.text = kNumbers[Index(kNumbers.size())];
        break;
      case json::Value::Type::Bool:
        value.text = value.text == "true" ? "false" : "true";
        break;
      case json::Value::Type::String: {
        // Besides the empty text and the two ids there is the form of a guild boss's opening
        // record, an id with "_7", and a date far ahead.
        const std::array<std::string, 5> texts = {"", own_, other_, Cat(own_, "_7"), "2099-01-01 00:00"};
        value.text = texts[Index(texts.size())];
        break;
      }
      default:
        break;
    }
  }

  // Called only for a list that has entries, since every case takes an index or an iterator from
  // it.
  void ChangeList(json::Value& list) {
    switch (Index(4)) {
      case 0: {  // a copy of an entry, perhaps in the writer's name
        // A full copy is made first, as growing the list could move the entry that it comes from.
        json::Value copy = list.children[Index(list.children.size())];
        if (Chance(0.5)) Rename(copy);
        list.children.push_back(std::move(copy));
        break;
      }
      case 1:
        list.children.erase(list.children.begin() + static_cast<std::ptrdiff_t>(Index(list.children.size())));
        break;
      case 2:
        // The two indexes are drawn independently and may be the same, in which case nothing
        // moves.
        std::swap(list.children[Index(list.children.size())], list.children[Index(list.children.size())]);
        break;
      default:
        // Moves the last entry to the front: a, b, c becomes c, a, b.
        std::rotate(list.children.begin(), list.children.end() - 1, list.children.end());
    }
  }

  // Only the text is replaced, and the value keeps its type, so numeric ids stay numbers. Going
  // into `captain` covers rooms, whose owner's id sits one record deeper. Inner lists such as a
  // room's hits keep their names.
  void Rename(json::Value& entry) {
    for (json::Value& field : entry.children) {
      if (field.key == "id" || field.key == "leader") field.text = own_;
      if (field.key == "captain") Rename(field);
    }
  }

  std::mt19937_64 dice_;
  std::string own_, other_;
};

template <class Document>
std::string Normalized(const std::string& text) {
  // Two texts that read into the same record come out alike, so differences in spelling or field
  // order do not count as changes.
  return ToJson(FromJson<Document>(text));
}

// Writes by eve alone, with random changes. The test does not ask why a write is refused, only
// that an accepted one leaves other players' entries as they were, apart from the listed
// exceptions.
TEST_P(HostilePlayer, NoPairOfChangesThatTheRulesLetThroughChangesAnotherPlayersEntry) {
  constexpr int kTries = 300;
  // A boss's opening clears every fighter's counts of the cycle; another's fight in a room lowers its share.
  const OthersEntries others(Id(eve), {.cleared = {"cycleCount", "dayCount", "cycleHit", "dayHit", "aAttack"},
                                       .any = {"mIndex", "kill"},
                                       .dropped = {"boss"}});
  int accepted = 0, tries = 0;
  // The type_identity argument carries only the document's type, so that one lambda can serve
  // every document.
  const auto fuzz = [&]<class Document>(std::type_identity<Document>, const char* account, int area) {
    // `tries` runs on across the documents, so the seeds are 1, 301, 601 and so on, and each
    // document gets a sequence of its own.
    ChangeFuzz changes(tries + 1, Id(eve), Id(bob));
    // Each document's writes in a period of the rate of its own, which no document's tries reach alone.
    now += kSharedWritePeriodSeconds;
    for (int attempt = 0; attempt < kTries; ++attempt, ++tries) {
      // Read anew in each round, because an accepted write stays and the next change is made on
      // top of it.
      const std::string before = Normalized<Document>(backend->Operate().ShowDocument(account, area));
      const PCode reply = WriteText(account, area, eve, [&](std::string& text) {
        json::Value document = json::Parse(Normalized<Document>(text));
        changes.ChangeTwice(document);
        json::Writer writer;
        writer.Write(document);
        text = writer.Take();
      });
      if (reply.code != "200") {
        // A refusal by the rules is the only other answer that is expected. An error or a refusal
        // for writing too often would mean that the try never tested the rules.
        EXPECT_EQ(reply.code, "422") << account << ": " << reply.message;
        continue;
      }
      ++accepted;
      const std::string after = Normalized<Document>(backend->Operate().ShowDocument(account, area));
      EXPECT_EQ(others.Changed(Allowance<Document>::Fields(), json::Parse(before), json::Parse(after)), "")
          << account << " after " << attempt;
    }
  };
  fuzz(std::type_identity<Gang>{}, kGuild, kGuildArea);
  fuzz(std::type_identity<WorldBoss>{}, kDusk, kDuskArea);
  fuzz(std::type_identity<CityWolrdBoss>{}, kCity, kCityArea);
  fuzz(std::type_identity<TeamBoss>{}, kTeamBoss, kTeamBossArea);
  fuzz(std::type_identity<DeifyBase>{}, kDeify, kDeifyArea);
  fuzz(std::type_identity<TeamALL>{}, kLobby, kLobbyArea);
  fuzz(std::type_identity<ZhaTianBang>{}, kMelee, kMeleeArea);
  RecordProperty("tries", tries);
  RecordProperty("accepted", accepted);
  // If every write were refused, the comparison would never run and the test would pass without
  // having checked anything.
  EXPECT_GT(accepted, 0) << "the fuzz reached nothing that the rules let through";
}

// With no member named by the notice, every game takes the first member whose lifetime contribution reached a
// million for the master: nobody reaches it but by what play gives, nor comes first but by joining first.
TEST_P(HostilePlayer, NoMemberMakesHimselfMasterWhereTheNoticeNamesNone) {
  Operator commands = backend->Operate();
  auto notice = FromJson<NoticeDraft>(commands.ShowNotice(kGuildArea));
  // Replaces ann, whom the fixture named, with an id that belongs to no member, so the master is
  // chosen by contribution from here on.
  notice.guildMasters = "999999";
  commands.PublishNotice(kGuildArea, ToJson(notice));
  const std::string eveId = Id(eve);
  // The reference as return type is needed: with a plain deduced type the lambda would return a
  // copy, and the changes would never reach the document.
  const auto own = [&eveId](Gang& d) -> GangGroup& {
    return *std::ranges::find(d.gangNumberList, eveId, &GangGroup::id);
  };
  // Just the lifetime contribution is set to the threshold. No gift and no rounds go with it, so
  // it is out of bounds even in her own entry.
  EXPECT_EQ(Write<Gang>(kGuild, kGuildArea, eve, [&](Gang& d) { own(d).allCon = kFallbackMasterContribution; }).message,
            kBounds);
  EXPECT_EQ(Write<Gang>(kGuild, kGuildArea, eve,
                        [&](Gang& d) {
                          own(d).allCon = kFallbackMasterContribution;
                          // Brings eve from index 2 to the front: ann, bob, eve becomes eve, ann,
                          // bob. Two rules are broken, and the changed order is the one that
                          // answers.
                          std::rotate(d.gangNumberList.begin(), d.gangNumberList.begin() + 2, d.gangNumberList.end());
                        })
                .message,
            kReordered);
  // Bob's gifts made him the master: he spends, eve does not.
  Gang guild = FromJson<Gang>(commands.ShowDocument(kGuild, kGuildArea));
  // Stored by the operator, since a player's write could not raise it this far. Index 1 is still
  // bob because both writes above were refused.
  guild.gangNumberList[1].allCon = kFallbackMasterContribution;
  commands.ReplaceDocument(kGuild, kGuildArea, ToJson(guild));
  // The treasury and the other members' entries are touched in one write. More than one rule can
  // answer, so the code is checked without the message.
  EXPECT_EQ(Write<Gang>(kGuild, kGuildArea, eve,
                        [&](Gang& d) {
                          d.gangGoldCurrent = 0;
                          std::erase_if(d.gangNumberList, [&](const GangGroup& m) { return m.id != eveId; });
                        })
                .code,
            "422");
  // Bob is not named by the notice, so this passes only because his contribution makes him the
  // master. The 5,000 from the fixture are still there, as eve's write was refused.
  EXPECT_EQ(Write<Gang>(kGuild, kGuildArea, bob, [](Gang& d) { d.gangGoldCurrent -= 1000; }).code, "200");
}

template <class Reply>
Reply Post(httplib::Client& client, const char* path, const auto& request) {
  // No answer, or a body that does not parse, gives an empty Reply. The caller's check of the code
  // then fails as an ordinary test failure, without a null result being read.
  const auto result = client.Post(path, ToJson(request), "application/x-www-form-urlencoded");
  return result ? TryFromJson<Reply>(result->body).value_or(Reply{}) : Reply{};
}

// Runs one of the refusals against a real server process over HTTP, to show that the rules' code
// and message reach the client unchanged.
TEST(HostilePlayerOnTheServer, IsRefusedWithTheRulesOwnCodeAndMessage) {
  const TemporaryFolder folder;
  // Declared after the folder, so it is destroyed before it, and the folder outlasts the server
  // that works in it.
  const ServerProcess server(folder.path());
  // The client takes scheme, host and port without a path, so the last character of the server's
  // address is cut off.
  httplib::Client client(server.url().substr(0, server.url().size() - 1));
  const PlayerData eve{.account = "eve", .password = "secret", .areaId = kGuildArea};
  ASSERT_EQ(Post<PCode>(client, "/role", eve).code, "200");
  const PGData own = Post<PGData>(client, "/login", eve);
  // The guild's password is read by opening a second Backend on the server's own folder. That
  // object lasts for this statement only, and the password is kept as a copy.
  const std::string password = Backend(folder.path()).ClientSettings().at(Cat("password.", kGuild));
  const PGData shared =
      Post<PGData>(client, "/login", PlayerData{.account = kGuild, .password = password, .areaId = kGuildArea});
  ASSERT_EQ(shared.code, kSuccess);

  auto guild = FromJson<Gang>(EncryptionCode::DecompressString(shared.roleInfo.playerData1));
  guild.gangNotice = "eve rules";
  const PGSave save{.playerData1 = EncryptionCode::CompressString(ToJson(guild))};
  // Two tokens go along: the one from the login to the shared account opens the document, and
  // eve's own says who is writing.
  const PCode reply = Post<PCode>(client, "/update",
                                  UpRole{.update = ToJson(save),
                                         .account = kGuild,
                                         .token = shared.token,
                                         .version = shared.version,
                                         .writer = own.token});
  EXPECT_EQ(reply.code, "422");
  EXPECT_EQ(reply.message, kMasters);
}

// Instantiates the parameterized tests above, which GoogleTest would otherwise not run. The test
// against the server is a plain TEST and runs once.
ON_EVERY_ENGINE(HostilePlayer);

}  // namespace
}  // namespace biluo
