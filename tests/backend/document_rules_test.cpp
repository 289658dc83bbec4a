// A player who holds every shared password and his own token, and uses them against the others.
#include <httplib.h>

#include <functional>

#include "backend/document_rules.h"
#include "backend/notice_draft.h"
#include "backend_fixture.h"
#include "engine/date_time.h"
#include "protocol/documents.h"
#include "support/server_process.h"

namespace biluo {
namespace {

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

// What each refusal says.
constexpr char kOperators[] = "不能修改由管理员设置的内容";
constexpr char kMasters[] = "只有帮主才能修改帮会的设置";
constexpr char kOthers[] = "不能修改其他玩家的数据";
constexpr char kUnreadable[] = "共享数据无法读取，未保存";
constexpr char kTooLong[] = "共享数据过长，未保存";

class HostilePlayer : public BackendTest {
 protected:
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
    guild.gangNumberList = {{.id = Id(ann), .contribution = 900, .idt = 9},
                            {.id = Id(bob), .contribution = 500, .allCon = 500},
                            {.id = Id(eve), .contribution = 10}};
    commands.ReplaceDocument(kGuild, kGuildArea, ToJson(guild));
    WorldBoss dusk = FromJson<WorldBoss>(commands.ShowDocument(kDusk, kDuskArea));
    dusk.copyLV = 10;
    dusk.mIndex = 0.5f;
    dusk.gangNumberList = {{.id = Id(bob), .cycleCount = 3, .cycleHit = 4e6f}};
    commands.ReplaceDocument(kDusk, kDuskArea, ToJson(dusk));
    const std::string lastHour =
        (DateTime::FromEpoch(now) + TimeSpan::Hours(8) - TimeSpan::Hours(1)).Format("yyyy-MM-dd HH:mm");
    commands.ReplaceDocument(
        kTeamBoss, kTeamBossArea,
        ToJson(TeamBoss{
            .boss = {
                {.id = 3, .lsp = {{.id = Id(bob), .hit = 5e15f}}, .captain = {.id = Id(bob)}, .cTime = lastHour}}}));
    ZhaTianBang melee = FromJson<ZhaTianBang>(commands.ShowDocument(kMelee, kMeleeArea));
    melee.zha.numberlist = {{.id = Id(bob), .score = 4}};
    commands.ReplaceDocument(kMelee, kMeleeArea, ToJson(melee));
  }

  static std::string Id(const PGData& login) { return Cat(login.roleInfo.roleId); }

  // The document as a game reads it, changed, then written by the holder of `writer`'s token.
  template <class Document>
  PCode Write(const std::string& account, int area, const PGData& writer,
              const std::function<void(Document&)>& change) {
    const PGData login = Login(account, backend->ClientSettings().at(Cat("password.", account)), area);
    auto document = FromJson<Document>(EncryptionCode::DecompressString(login.roleInfo.playerData1));
    change(document);
    return WriteShared(account, login, ToJson(document), writer.token);
  }
  PCode WriteRaw(const std::string& account, int area, const PGSave& save) {
    const PGData login = Login(account, backend->ClientSettings().at(Cat("password.", account)), area);
    return Call<PCode>("update", UpRole{.update = ToJson(save),
                                        .account = account,
                                        .token = login.token,
                                        .version = login.version,
                                        .writer = eve.token});
  }
  GangGroup Member(const PGData& whose) {
    const Gang guild = FromJson<Gang>(backend->Operate().ShowDocument(kGuild, kGuildArea));
    return *std::ranges::find(guild.gangNumberList, Id(whose), &GangGroup::id);
  }

  PGData ann, bob, eve;
};

TEST_P(HostilePlayer, EveryAttemptOnAnotherPlayersEntryOrTheOperatorsSettingsIsRefused) {
  const std::string bobId = Id(bob);
  struct Attempt {
    const char* what;
    const char* why;  // the refusal's message
    std::function<PCode()> write;
  };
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
      {"forges the snapshot that the boss's rewards are ranked by", kOthers,
       [&] {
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
         return WriteRaw(kGuild, kGuildArea,
                         {.playerData1 = EncryptionCode::CompressString(R"({"gangNumberList":7})")});
       }},
      {"sends a list past the cap", kTooLong,
       [&] {
         return Write<Gang>(kGuild, kGuildArea, eve, [](Gang& d) { d.loger.assign(kMaxDocumentEntries + 1, "x"); });
       }},
  };
  const std::string guildBefore = backend->Operate().ShowDocument(kGuild, kGuildArea);
  for (const Attempt& attempt : attempts) {
    const PCode reply = attempt.write();
    EXPECT_EQ(reply.code, "422") << attempt.what;
    EXPECT_EQ(reply.message, attempt.why) << attempt.what;
  }
  EXPECT_EQ(backend->Operate().ShowDocument(kGuild, kGuildArea), guildBefore);
  EXPECT_EQ(backend->Operate().DocumentHistory(kGuild, kGuildArea).front().author, kOperatorAuthor);
  // Its password is never handed out, and a write to it would be refused besides.
  EXPECT_FALSE(backend->ClientSettings().contains(Cat("password.", kNoticeAccount)));
  EXPECT_TRUE(DocumentRuleBreach(kNoticeAccount, {}, {.playerData1 = "x"}, {.roleId = eve.roleInfo.roleId}));
}

TEST_P(HostilePlayer, WhatTheRulesLetThroughStaysWithinThemAndOneCommandUndoesIt) {
  // The master may change the notice and remove a member; a member fights, and raises his own entry.
  const std::string bobId = Id(bob), eveId = Id(eve);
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
  EXPECT_EQ(Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve,
                            [&](TeamBoss& d) {
                              d.boss[0].lsp.push_back({.id = eveId, .hit = 1e15f});
                              d.boss[0].mIndex = 0.8f;
                            })
                .code,
            "200")
      << "a fight in another's room";
  // A room 25 hours old by China's clock is gone for every game, which drops it at its next write.
  TeamBoss rooms = FromJson<TeamBoss>(backend->Operate().ShowDocument(kTeamBoss, kTeamBossArea));
  rooms.boss[0].cTime = (DateTime::FromEpoch(now) + TimeSpan::Hours(8 - 25)).Format("yyyy-MM-dd HH:mm");
  backend->Operate().ReplaceDocument(kTeamBoss, kTeamBossArea, ToJson(rooms));
  EXPECT_EQ(Write<TeamBoss>(kTeamBoss, kTeamBossArea, eve, [](TeamBoss& d) { d.boss.clear(); }).code, "200");
  const int beforeEve = backend->Operate().DocumentHistory(kGuild, kGuildArea).front().version;
  // The game lets a member's own contribution be whatever his donations made it: this cannot be told from a real one.
  EXPECT_EQ(
      Write<Gang>(kGuild, kGuildArea, eve,
                  [&](Gang& d) { std::ranges::find(d.gangNumberList, eveId, &GangGroup::id)->contribution = 999'999; })
          .code,
      "200");
  EXPECT_EQ(Member(eve).contribution, 999'999);

  const auto history = backend->Operate().DocumentHistory(kGuild, kGuildArea);
  EXPECT_EQ(history.front().author, eve.roleInfo.roleId) << "the operator sees who wrote it";
  backend->Operate().RestoreDocument(kGuild, kGuildArea, beforeEve);
  EXPECT_EQ(Member(eve).contribution, 10);
  EXPECT_EQ(FromJson<Gang>(backend->Operate().ShowDocument(kGuild, kGuildArea)).gangNotice, "ann's") << "kept";
}

template <class Reply>
Reply Post(httplib::Client& client, const char* path, const auto& request) {
  const auto result = client.Post(path, ToJson(request), "application/x-www-form-urlencoded");
  return result ? TryFromJson<Reply>(result->body).value_or(Reply{}) : Reply{};
}

TEST(HostilePlayerOnTheServer, IsRefusedWithTheRulesOwnCodeAndMessage) {
  const TemporaryFolder folder;
  const ServerProcess server(folder.path());
  httplib::Client client(server.url().substr(0, server.url().size() - 1));
  const PlayerData eve{.account = "eve", .password = "secret", .areaId = kGuildArea};
  ASSERT_EQ(Post<PCode>(client, "/role", eve).code, "200");
  const PGData own = Post<PGData>(client, "/login", eve);
  const std::string password = Backend(folder.path()).ClientSettings().at(Cat("password.", kGuild));
  const PGData shared =
      Post<PGData>(client, "/login", PlayerData{.account = kGuild, .password = password, .areaId = kGuildArea});
  ASSERT_EQ(shared.code, kSuccess);

  auto guild = FromJson<Gang>(EncryptionCode::DecompressString(shared.roleInfo.playerData1));
  guild.gangNotice = "eve rules";
  const PGSave save{.playerData1 = EncryptionCode::CompressString(ToJson(guild))};
  const PCode reply = Post<PCode>(client, "/update",
                                  UpRole{.update = ToJson(save),
                                         .account = kGuild,
                                         .token = shared.token,
                                         .version = shared.version,
                                         .writer = own.token});
  EXPECT_EQ(reply.code, "422");
  EXPECT_EQ(reply.message, kMasters);
}

ON_EVERY_ENGINE(HostilePlayer);

}  // namespace
}  // namespace biluo
