#include "backend/backend_fixture.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Accounts = BackendTest;

TEST_F(Accounts, OneRoleForEachAccountAndArea) {
  EXPECT_EQ(Login("ann", "secret-ann").message, kUnknownAccount);
  EXPECT_EQ(Register("ann").code, "200");
  EXPECT_EQ(Register("ann").message, kDuplicateAccount);
  const int created = std::exchange(now, now + 500);

  const PGData first = Join("ann");
  EXPECT_EQ(first.code, 200);
  EXPECT_EQ(first.roleInfo.roleId, 100001);
  EXPECT_EQ(first.roleInfo.time, created);
  EXPECT_EQ(first.time, now);
  EXPECT_EQ(first.roleInfo.last_ip, "10.0.0.1");
  EXPECT_EQ(Join("ann", kTestArea).roleInfo.roleId, 100002);
  EXPECT_EQ(Join("x'; DROP TABLE roles; --").roleInfo.roleId, 100003);

  EXPECT_NE(Register("ann", 2).code, "200") << "the area is not open";
  for (const FixedAccount& fixed : kFixedAccounts) EXPECT_NE(Register(std::string(fixed.name)).code, "200");
}

TEST_F(Accounts, SecretsAreNeitherStoredNorReturned) {
  const PGData login = Join("ann");
  Update("ann", login.token, {.playerData1 = "save"});
  EXPECT_EQ(login.roleInfo.password, "");
  const PGData refused = Login("ann", "guess");
  EXPECT_EQ(refused.message, kWrongPassword);
  EXPECT_EQ(ToJson(refused.roleInfo), ToJson(PlayerData{}));

  backend.reset();
  const std::string stored = ReadFile(Backend::DatabaseFile(folder.path())).value();
  EXPECT_TRUE(Contains(stored, "$argon2id$"));
  EXPECT_FALSE(Contains(stored, "secret-ann") || Contains(stored, login.token));
  for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
    using enum std::filesystem::perms;
    EXPECT_EQ(file.status().permissions(), owner_read | owner_write) << file;
  }
}

TEST_F(Accounts, OnlyWrongPasswordsAreThrottled) {
  for (int start = 0; start < 20; ++start) {
    EXPECT_EQ(Login("an", "secret-ann").message, kUnknownAccount);
    EXPECT_EQ(Join("ann").code, 200);
  }
  for (int guess = 0; guess < Throttle::kGuesses; ++guess) EXPECT_EQ(Login("ann", Cat(guess)).code, 401);
  EXPECT_EQ(Join("ann").code, 429);
  EXPECT_EQ(Join("bob").code, 200);
  now += Throttle::kPeriodSeconds;
  EXPECT_EQ(Join("ann").code, 200);
}

TEST_F(Accounts, ATokenWritesOnlyItsOwnRoleAndOnlyUntilTheNextLogin) {
  const std::string ann = Join("ann").token;
  Join("ann", kTestArea);
  Join("bob");
  Reopen();
  EXPECT_EQ(Update("ann", ann, {.playerData1 = "mine"}).code, "200");
  for (const char* other : {"bob", "NoticeAccount", "SuoNa"}) {
    EXPECT_THAT(Update(other, ann, {.playerData1 = "theirs"}).message, HasSubstr("token"));
  }
  EXPECT_EQ(Join("ann", kTestArea).roleInfo.playerData1, "");

  Join("ann");
  EXPECT_THAT(Update("ann", ann, {.playerData1 = "stale"}).message, HasSubstr("token"));
  EXPECT_EQ(Join("ann").roleInfo.playerData1, "mine");
}

TEST_F(Accounts, TheServerOwnsTheRestoreQuota) {
  const auto quotaAfter = [this](const std::string& sent) {
    Update("ann", Join("ann").token, {.playerData1 = "save", .notice = sent});
    return Join("ann").roleInfo.notice;
  };
  EXPECT_EQ(quotaAfter(ToJson(Notice{1, 99})), ToJson(Notice{1, 1}));
  backend->Operate().RaiseRestoreQuota(100001, 2);
  EXPECT_EQ(quotaAfter(ToJson(Notice{2, 1})), ToJson(Notice{2, 3}));
  EXPECT_EQ(quotaAfter(ToJson(Notice{0, 3})), ToJson(Notice{2, 3}));
  EXPECT_EQ(quotaAfter(""), ToJson(Notice{2, 3}));
}

TEST_F(Accounts, AnotherRoleIsHandedOutWithoutItsIdentity) {
  const PGData ann = Join("ann");
  const std::string bob = Join("bob").token;
  const std::string save =
      R"({"level":1.50,"ip":"10.0.0.1","account":"ann","password":"pw","log":{"account":"ann","token":"t"}})";
  Update("ann", ann.token, {.playerData1 = EncryptionCode::CompressString(save), .playerData2 = "gear"});

  for (const PlayerData& seen : {Call<PlayerData>("getRole", PPR{bob, ann.roleInfo.roleId}),
                                 Call<PlayerData>("getRole", PGRole{.account = "ann", .token = bob})}) {
    EXPECT_EQ(seen.account + seen.password + seen.last_ip, "");
    EXPECT_EQ(EncryptionCode::DecompressString(seen.playerData1),
              R"({"level":1.50,"ip":"","account":"","password":"","log":{"account":"","token":""}})");
    EXPECT_EQ(seen.playerData2, "gear");
  }
  const auto stranger = Call<PlayerData>("getRole", PPR{"forged", ann.roleInfo.roleId});
  EXPECT_THAT(stranger.message, HasSubstr("token"));
  EXPECT_EQ(stranger.playerData1, "");
}

TEST_F(Accounts, AdminLoginNeedsTheOperatorsSecretAndItsPasswordExpires) {
  Join("ann");
  Join("bob");
  const auto adminLogin = [this](const char* secret) {
    return Call<PGLogin>("adminLogin", DataDelete{"100001", secret});
  };
  EXPECT_EQ(adminLogin("").code, 403);
  backend->Operate().SetAdminSecret("sesame");
  EXPECT_EQ(adminLogin("guess").roleInfo.account, "");

  const PlayerData handed = adminLogin("sesame").roleInfo;
  EXPECT_THAT(handed.password, Not(HasSubstr("secret-ann")));
  EXPECT_EQ(Login(handed.account, handed.password, handed.areaId).roleInfo.roleId, 100001);
  EXPECT_EQ(Login("bob", handed.password).code, 401);
  EXPECT_THAT(Update("ann", handed.password, {.playerData1 = "x"}).message, HasSubstr("token"));
  now += 600;
  EXPECT_EQ(Login("ann", handed.password).code, 401);
  EXPECT_EQ(Join("ann").code, 200);
}

using SharedDocuments = BackendTest;

TEST_F(SharedDocuments, WritersKeepTheirTokensAndTheLastWriteStays) {
  const auto settings = backend->ClientSettings();
  EXPECT_FALSE(settings.contains("password.NoticeAccount"));
  const std::string password = settings.at("password.SuoNa");
  EXPECT_NE(Login("SuoNa", password, 8).code, 200) << "the game never creates a document";
  backend->Operate().ReplaceDocument("SuoNa", 7, R"({"n":0})");
  backend->Operate().ReplaceDocument("SuoNa", 8, R"({"n":8})");
  for (int guess = 0; guess < 9; ++guess) Call<PGData>("login", PlayerData{.account = "SuoNa", .areaId = 7}, "6.6.6.6");
  EXPECT_EQ(Login("SuoNa", "guess", 7).roleInfo.playerData1, "") << "the game reads no code here";

  const std::string first = Login("SuoNa", password, 7).token;
  const std::string second = Login("SuoNa", password, 7).token;
  EXPECT_EQ(Update("SuoNa", second, {EncryptionCode::CompressString(R"({"n":2})")}).code, "200");
  EXPECT_EQ(Update("SuoNa", first, {EncryptionCode::CompressString(R"({"n":1})")}).code, "200");
  EXPECT_NE(Update("SuoNa", Replace(first, "@7", "@8"), {"forged"}).code, "200");
  EXPECT_EQ(backend->Operate().ShowDocument("SuoNa", 8), R"({"n":8})");

  PGRole read{.account = "SuoNa", .areaId = "7"};
  EXPECT_EQ(Call<PlayerData>("getRole", read).playerData1, "");
  read.token = Join("ann").token;
  EXPECT_EQ(EncryptionCode::DecompressString(Call<PlayerData>("getRole", read).playerData1), R"({"n":1})");
}

class Ranks : public BackendTest {
 protected:
  void Upload(const std::string& name, int area, PCRank values) {
    values.nick_name = name;
    token = Join(name, area).token;
    ASSERT_EQ(Call<PCode>("updateRank", UpRole{ToJson(values), name, token}).code, "200");
  }
  std::vector<GetRank> Rows(const char* type, const char* areas) {
    return Call<QueryValue>("getRank", PGRank{.token = token, .areaId = areas, .rankType = type, .limit = 500}).rank;
  }
  std::string Names(const char* type, const char* areas) {
    std::string names;
    for (const GetRank& row : Rows(type, areas)) names += row.nickName;
    return names;
  }

  std::string token;
};

TEST_F(Ranks, EachTypeHasItsOrderWithinTheAreasAskedFor) {
  for (int area = 2; area <= 4; ++area) backend->Operate().OpenArea();
  Upload("a", 1, {.icon_path = "201", .artstr = "天山", .level = 3, .ce = 3e20f, .pvp = 1, .endles = 2, .answer = 1});
  Upload("b", 1, {.level = 2, .ce = 5, .pvp = 3, .endles = 3, .answer = 2, .areaId = 2});
  Upload("c", 2, {.level = 1, .ce = 9, .pvp = 2, .endles = 1, .answer = 3, .areaId = 2});
  Upload("d", 4, {.level = 9, .areaId = 3});

  for (const auto& [type, order] :
       {std::pair{"level", "abc"}, {"ce", "acb"}, {"pvp", "bca"}, {"endles", "bac"}, {"answer", "cba"}, {"icon", ""}}) {
    EXPECT_EQ(Names(type, "1,2"), order) << type;
  }
  EXPECT_EQ(Names("level", "2"), "c") << "b cannot write into another area";
  EXPECT_EQ(Names("level", "3"), "d");
  EXPECT_EQ(ToJson(Rows("ce", "1").at(0)), ToJson(GetRank{1, 100001, 1, "a", 201, 3e20f, "天山"}));
}

TEST_F(Ranks, AListHasAHundredRowsAndOneForEachRole) {
  for (int level = 1; level <= 105; ++level) Upload(Cat("p", level), 1, {.level = level});
  Upload("p105", 1, {.level = 200});
  const auto rows = Rows("level", "1");
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_THAT((std::array{rows[0].value, rows[1].value, rows[99].value}), ElementsAre(200, 104, 6));
  EXPECT_EQ(rows[99].rank, 100);
}

TEST_F(BackendTest, MalformedRequestsAreRefusedWithATimeAndChangeNothing) {
  const std::string token = Join("ann").token;
  Update("ann", token, {.playerData1 = "good"});
  for (const char* endpoint : {"role", "login", "adminLogin", "getRole", "update", "updateRank", "getRank", "other"}) {
    for (const std::string& body : {std::string(), std::string("null"), std::string("[{}]"), std::string("{\"a\":"),
                                    Repeat("{\"a\":", 100'000), std::string(R"({"account":{},"token":[]})")}) {
      const std::string text = backend->Handle(endpoint, body);
      const auto reply = FromJson<PCode>(text);
      EXPECT_TRUE(reply.code != "200" && !reply.message.empty() && reply.time == now) << endpoint << ": " << text;
    }
  }
  for (const char* inner : {"", "{}", "{\"playerData1\":", R"({"playerData1":"x","notice":"?"})"}) {
    EXPECT_EQ(Call<PCode>("update", UpRole{inner, "ann", token}).code, "400") << inner;
  }
  EXPECT_EQ(Join("ann").roleInfo.playerData1, "good");
}

}  // namespace
}  // namespace biluo
