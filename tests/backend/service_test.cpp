/*
 * Tests the backend's game service from the outside: requests go in as JSON through Handle, Route
 * or the fixture's helpers, and the replies, later logins and the stored files show what happened.
 * Accounts covers registration, logins, tokens, throttling and saves; SharedDocuments the
 * versioned documents that many players write; Ranks the ranking lists. Time is the fixture's
 * `now`, which tests move forward by hand to end a wait or a period. A login to a role replaces
 * its earlier token, so the order of joins and updates matters throughout, and many updates join
 * again just before they write.
 */
#include "backend/backend_fixture.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "backend/service.h"
#include "backend/store.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Accounts = BackendTest;
using SteadyClock = std::chrono::steady_clock;

SteadyClock::duration TimeOf(const auto& work) {
  const auto start = SteadyClock::now();
  work();
  return SteadyClock::now() - start;
}

TEST(Service, PasswordsAreHashedWhileOthersAreServed) {
  const TemporaryFolder folder;
  Backend backend(folder.path());  // with the hashing of a real world
  // One body serves both endpoints: "role" creates the account and "login" then checks the same
  // password.
  const std::string ann = ToJson(PlayerData{.account = "ann", .password = "secret", .areaId = 1});
  backend.Handle("role", ann);
  // Measured while nothing else runs, as the yardstick for the clock's answers under load.
  const auto oneLogin = TimeOf([&] { backend.Handle("login", ann); });

  // Declared before the threads, which join when `players` goes out of scope, so it outlives them.
  // It has to be false by then: the loops watch nothing else, and the join would wait forever.
  std::atomic<bool> loggingIn = true;
  std::vector<std::jthread> players;
  for (int player = 0; player < 2; ++player) {
    players.emplace_back([&] {
      while (loggingIn) backend.Handle("login", ann);
    });
  }
  std::vector<SteadyClock::duration> clock;
  for (int ask = 0; ask < 21; ++ask) {
    clock.push_back(TimeOf([&] { backend.Handle("time", ""); }));
    // Spreads the asks over time, so that they meet the logins at different stages of their work.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  loggingIn = false;
  // Puts the median of the 21 times at index 10 without sorting the rest. A few answers delayed by
  // the scheduler do not move it.
  std::ranges::nth_element(clock, clock.begin() + 10);
  EXPECT_LT(clock[10], oneLogin / 10) << "the median answer of the clock, against one login";
}

// The game's own backend is reached without HTTP, and must answer the methods and paths that its front does.
TEST_P(Accounts, ARouteInProcessAnswersWhatTheHttpFrontAnswers) {
  const std::string ann = ToJson(PlayerData{.account = "ann", .password = "secret-ann", .areaId = 1});
  ASSERT_EQ(FromJson<PCode>(backend->Route("POST", "role", ann).value()).code, kSuccessText);
  EXPECT_EQ(FromJson<PGData>(backend->Route("POST", "login", ann).value()).code, kSuccess);
  EXPECT_EQ(FromJson<GTime>(backend->Route("GET", "time", "").value()).time, now);
  // An endpoint answers to its one method and its exact path: a trailing slash, an empty path or a
  // query string yields no value, rather than a reply with an error code.
  const std::pair<const char*, const char*> unanswered[] = {{"GET", "login"},   {"POST", "time"}, {"PUT", "role"},
                                                            {"POST", "login/"}, {"POST", ""},     {"GET", "time?x=1"}};
  for (const auto& [method, path] : unanswered) {
    EXPECT_FALSE(backend->Route(method, path, ann)) << method << ' ' << path;
  }
}

TEST_P(Accounts, OneRoleForEachAccountAndArea) {
  EXPECT_EQ(Login("ann", "secret-ann").message, kUnknownAccount);
  EXPECT_EQ(Register("ann").code, "200");
  EXPECT_EQ(Register("ann").message, kDuplicateAccount);
  // Keeps the time of registration and moves the clock on by 500, so that the role's own time and
  // the time of the reply can be told apart.
  const int created = std::exchange(now, now + 500);

  const PGData first = Join("ann");
  EXPECT_EQ(first.code, 200);
  // Role numbers start at 100001 and count up. The refused duplicate used none, since ann's role
  // in the test area gets 100002.
  EXPECT_EQ(first.roleInfo.roleId, 100001);
  EXPECT_EQ(first.roleInfo.time, created);
  EXPECT_EQ(first.time, now);
  EXPECT_EQ(first.roleInfo.last_ip, "10.0.0.1");
  EXPECT_EQ(Join("ann", kTestArea).roleInfo.roleId, 100002);
  // The name must reach the database as plain data. Were it run as SQL, the table of roles would
  // be gone and no role could get the next number.
  EXPECT_EQ(Join("x'; DROP TABLE roles; --").roleInfo.roleId, 100003);

  EXPECT_NE(Register("ann", 2).code, "200") << "the area is not open";
  // The names of the fixed accounts are reserved; a player cannot take one by registering it.
  for (const FixedAccount& fixed : kFixedAccounts) EXPECT_NE(Register(std::string(fixed.name)).code, "200");
}

TEST_P(Accounts, SecretsAreNeitherStoredNorReturned) {
  const PGData login = Join("ann");
  Update("ann", login.token, {.playerData1 = "save"});
  EXPECT_EQ(login.roleInfo.password, "");
  const PGData refused = Login("ann", "guess");
  EXPECT_EQ(refused.message, kWrongPassword);
  // A refused login carries an empty role, so that a guesser learns nothing of the account's role
  // from the reply.
  EXPECT_EQ(ToJson(refused.roleInfo), ToJson(PlayerData{}));

  backend.reset();
  const std::string stored = StoredText();
  // Finding the mark of an Argon2id hash shows that the search does reach the stored passwords,
  // without which the absence of the plain ones below would prove little.
  EXPECT_TRUE(Contains(stored, "$argon2id$"));
  EXPECT_FALSE(Contains(stored, "secret-ann") || Contains(stored, login.token));
  for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
    using enum std::filesystem::perms;
    // Compares the whole set of permissions: the owner reads and writes, and group and others have
    // none.
    EXPECT_EQ(file.status().permissions(), owner_read | owner_write) << file;
  }
}

TEST_P(Accounts, OnlyWrongPasswordsAreThrottled) {
  // Twenty rounds are well over the number of free guesses, so neither an unknown name nor a right
  // password can be counting as a guess.
  for (int start = 0; start < 20; ++start) {
    EXPECT_EQ(Login("an", "secret-ann").message, kUnknownAccount);
    EXPECT_EQ(Join("ann").code, 200);
  }
  for (int guess = 0; guess < Throttle::kGuesses; ++guess) EXPECT_EQ(Login("ann", Cat(guess)).code, 401);
  // With the guesses used up, even the right password is refused. The brake holds for this account
  // from this address: bob gets in from here, and ann from elsewhere.
  EXPECT_EQ(Join("ann").code, 429);
  EXPECT_EQ(Join("bob").code, 200);
  const auto loginFrom = [this](const char* address) {
    return Call<PGData>("login", PlayerData{.account = "ann", .password = "secret-ann", .areaId = 1}, address).code;
  };
  EXPECT_EQ(loginFrom("10.0.0.2"), 200) << "the guesser does not keep the owner out";
  now += Throttle::kPeriodSeconds;
  EXPECT_EQ(Join("ann").code, 200);

  // One address guessing at many roles waits longer after each guess past its free ones.
  Join("cat");
  const auto guessFrom = [this](const char* account, const std::string& password) {
    return Call<PGData>("login", PlayerData{.account = account, .password = password, .areaId = 1}, "5.5.5.5").code;
  };
  // Alternates between two accounts to keep the count on each of them low, so that what is used up
  // here is the address's own free guesses.
  for (int guess = 0; guess < Backoff::kFreeGuesses; ++guess) EXPECT_EQ(guessFrom(guess % 2 ? "ann" : "bob", "x"), 401);
  // The first guess past the free ones is still answered, but starts a wait of two seconds, during
  // which the right password is refused as well.
  EXPECT_EQ(guessFrom("cat", "x"), 401);
  EXPECT_EQ(guessFrom("cat", "secret-cat"), 429) << "the address waits two seconds";
  EXPECT_EQ(loginFrom("10.0.0.2"), 200);
  now += 2;
  // Wrong again after the first wait, so the next one doubles to four seconds: two seconds later
  // the address is still refused, and after two more it gets in. The refused try in between did
  // not lengthen the wait.
  EXPECT_EQ(guessFrom("cat", "x"), 401);
  now += 2;
  EXPECT_EQ(guessFrom("cat", "secret-cat"), 429) << "and then four";
  now += 2;
  EXPECT_EQ(guessFrom("cat", "secret-cat"), 200);
}

TEST(AddressGroups, AnIpv6AddressCountsByItsSlash64) {
  // Addresses that differ in their last 64 bits alone share a group. An IPv4 address written in
  // IPv6 form counts as the plain IPv4 one, and a text that is no address is its own group.
  const std::pair<const char*, const char*> groups[] = {{"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
                                                        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
                                                        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
                                                        {"::ffff:10.1.2.3", "10.1.2.3"},
                                                        {"10.1.2.3", "10.1.2.3"},
                                                        {"not an address", "not an address"}};
  for (const auto& [address, group] : groups) EXPECT_EQ(AddressGroup(address), group) << address;
}

// Three ways past the brakes that a real network opens: a block of IPv6 addresses, a guesser behind an address that
// others share, and guesses at one account spread over many addresses.
TEST_P(Accounts, TheBrakesFitRealNetworks) {
  const auto registerFrom = [this](const std::string& account, const std::string& address) {
    return Call<PCode>("role", PlayerData{.account = account, .password = "secret-" + account, .areaId = 1}, address);
  };
  int registered = 0;
  for (int address = 1; address <= 40; ++address) {
    // Each registration comes from another address of the same /64, so the accepted ones stop at
    // the bound for a single address.
    registered += registerFrom(Cat("v", address), Cat("2001:db8:1:2::", address)).code == kSuccessText;
  }
  EXPECT_EQ(registered, kRegistrationsPerAddress) << "one /64";
  EXPECT_EQ(registerFrom("other", "2001:db8:1:3::1").code, kSuccessText);

  const auto loginFrom = [this](const std::string& account, const std::string& password, const std::string& address,
                                int area = 1) {
    return Call<PGData>("login", PlayerData{.account = account, .password = password, .areaId = area}, address).code;
  };
  registerFrom("ann", "9.9.9.9");
  registerFrom("bob", "8.8.8.8");
  // This login is what lets bob in again below: his account has succeeded from the address before
  // the guessing starts.
  ASSERT_EQ(loginFrom("bob", "secret-bob", "8.8.8.8"), 200);
  // Goes round v1 to v5, all registered above, until the address has made three times its free
  // guesses.
  for (int guess = 0; guess < 3 * Backoff::kFreeGuesses; ++guess) loginFrom(Cat("v", guess % 5 + 1), "x", "8.8.8.8");
  EXPECT_EQ(loginFrom("bob", "secret-bob", "8.8.8.8"), 200) << "a player behind the guesser's address";
  const std::string guild = backend->ClientSettings().at("password.GangAccount2");
  // Failed logins to this shared account must not lock out its right password, which the game's
  // client gets from its settings and uses for every player.
  for (int guess = 0; guess < 20; ++guess) loginFrom("GangAccount2", "x", "8.8.8.8");
  EXPECT_EQ(loginFrom("GangAccount2", guild, "8.8.8.8"), 200) << "the guild's login before a write";
  EXPECT_EQ(loginFrom("v1", "secret-v1", "8.8.8.8"), 429) << "but the guesser's address is slowed at what it guessed";
  EXPECT_EQ(loginFrom("ann", "secret-ann", "8.8.8.8"), 200) << "and another's first login there takes its turn";

  for (int address = 0; address < kSpreadFreeGuesses; ++address) {
    EXPECT_EQ(loginFrom("ann", "x", Cat("7.7.", address / 200, '.', address % 200)), 401);
  }
  EXPECT_EQ(loginFrom("ann", "x", "7.8.0.1"), 401);
  EXPECT_EQ(loginFrom("ann", "secret-ann", "7.8.0.2"), 429) << "guesses at one account from many are slowed";
  EXPECT_EQ(loginFrom("ann", "secret-ann", "9.9.9.9"), 200) << "not where its owner logs in";
}

TEST_P(Accounts, GuessesAndRegistrationsSentAtOnceAreThrottledAsIfOneByOne) {
  Register("ann");
  constexpr int kBurst = 4 * Throttle::kGuesses;
  // Sized before the threads start, and each thread writes its own slot, so no lock is needed. The
  // block's end joins them all before the codes are read.
  std::vector<int> codes(kBurst);
  {
    std::vector<std::jthread> guessers;
    for (int guess = 0; guess < kBurst; ++guess) {
      guessers.emplace_back([this, guess, &codes] { codes[guess] = Login("ann", Cat("guess-", guess)).code; });
    }
  }
  // A guess that found both hashers busy too long is refused as such, and counts for nothing.
  const auto wrong = std::ranges::count(codes, 401);
  // An upper bound, not an exact number, as a busy hasher may have refused some of the guesses.
  // The check below makes sure that at least one was really tried.
  EXPECT_LE(wrong, Throttle::kGuesses)
      << "the guesses waiting for a hash passed the brake before the first was counted";
  EXPECT_GE(wrong, 1);

  std::vector<std::string> registered(kBurst);
  {
    std::vector<std::jthread> registrars;
    for (int name = 0; name < kBurst; ++name) {
      registrars.emplace_back([this, name, &registered] {
        // The names all differ, so no request can fail as a duplicate and the address is what
        // limits them.
        const PlayerData wanted{.account = Cat("burst", name), .password = "secret", .areaId = 1};
        registered[name] = Call<PCode>("role", wanted, "10.7.0.1").code;
      });
    }
  }
  const auto accepted = std::ranges::count(registered, "200");
  EXPECT_LE(accepted, kRegistrationsPerAddress);
  EXPECT_GE(accepted, 1);
}

TEST_P(Accounts, RegistrationsAreThrottledByAddressAndTheirSavesBounded) {
  const auto registerFrom = [this](const std::string& account, const char* address, const std::string& save = "") {
    return Call<PCode>("role", PlayerData{.account = account, .areaId = 1, .playerData1 = save}, address);
  };
  for (int role = 0; role < kRegistrationsPerAddress; ++role)
    EXPECT_EQ(registerFrom(Cat("r", role), "6.6.6.6").code, "200");
  EXPECT_EQ(registerFrom("late", "6.6.6.6").code, "429");
  // A name already taken is reported as such even from an address that has used up its
  // registrations, so the duplicate is found before that limit applies.
  EXPECT_EQ(registerFrom("r0", "6.6.6.6").message, kDuplicateAccount);
  EXPECT_EQ(registerFrom("late", "6.6.6.7").code, "200");
  now += kRegistrationPeriodSeconds;
  EXPECT_EQ(registerFrom("later", "6.6.6.6").code, "200");

  // Both are a run of blanks that packs small. The first unpacks to one byte over the bound and
  // the second to half of it, so size once unpacked decides.
  const std::string bomb = EncryptionCode::CompressString(std::string(kMaxUnpackedSaveBytes + 1, ' '));
  const std::string fair = EncryptionCode::CompressString(std::string(kMaxUnpackedSaveBytes / 2, ' '));
  EXPECT_EQ(registerFrom("bomb", "7.7.7.7", bomb).code, "413");
  // The refused registration left no role behind.
  EXPECT_EQ(Login("bomb", "").message, kUnknownAccount);
  EXPECT_EQ(registerFrom("fair", "7.7.7.7", fair).code, "200");
  const std::string token = Login("fair", "").token;
  // The bound covers the third part of a save as well; a harmless first part does not let it
  // through.
  EXPECT_EQ(Update("fair", token, {.playerData1 = "x", .playerData3 = bomb}).code, "413");
  // The second part does not unpack, and the save is taken all the same.
  EXPECT_EQ(Update("fair", token, {.playerData1 = fair, .playerData2 = "H4sInotpacked"}).code, "200");
  // The save comes back as it was sent, still packed.
  EXPECT_EQ(Call<PlayerData>("getRole", PGRole{.account = "fair", .token = Login("fair", "").token}).playerData1, fair);
}

TEST_P(Accounts, TextsThatAreNotUtf8AreRefused) {
  const std::string token = Join("ann").token;
  // These two bytes never occur in UTF-8. The second text below uses an overlong form, which the
  // standard forbids, and sits in the JSON inside the request, so the inner layer is checked too.
  EXPECT_EQ(Call<PCode>("role", PlayerData{.account = "bob", .nick_name = "\xff\xfe"}).code, "400");
  const PCRank rank{.nick_name = "\xc0\x80<b>"};
  EXPECT_EQ(Call<PCode>("updateRank", UpRole{ToJson(rank), "ann", token}).code, "400");
  // Nothing of the refused rank was stored: the list for the area is empty.
  EXPECT_EQ(Call<QueryValue>("getRank", PGRank{.token = token, .areaId = "1", .rankType = "level"}).rank.size(), 0u);
}

TEST_P(Accounts, ATokenWritesOnlyItsOwnRoleAndOnlyUntilTheNextLogin) {
  const std::string ann = Join("ann").token;
  Join("ann", kTestArea);
  Join("bob");
  // The token outlives a restart. Ann's login in the test area did not end it either, since a
  // token belongs to one role in one area.
  Reopen();
  EXPECT_EQ(Update("ann", ann, {.playerData1 = "mine"}).code, "200");
  // A player's token opens neither another player's role nor a shared account.
  for (const char* other : {"bob", "NoticeAccount", "SuoNa"}) {
    EXPECT_THAT(Update(other, ann, {.playerData1 = "theirs"}).message, HasSubstr("token"));
  }
  EXPECT_EQ(SavedPlayer("ann", kTestArea), "");

  // Logging in again replaces the token, so the old one is refused and the save stays as it was.
  Join("ann");
  EXPECT_THAT(Update("ann", ann, {.playerData1 = "stale"}).message, HasSubstr("token"));
  EXPECT_EQ(SavedPlayer("ann"), "mine");
}

TEST_P(Accounts, TheServerOwnsTheRestoreQuota) {
  const auto quotaAfter = [this](const std::string& sent) {
    Update("ann", Join("ann").token, {.playerData1 = "save", .notice = sent});
    return Join("ann").roleInfo.notice;
  };
  // The first number of a Notice is the player's to raise and the second is the server's. The 99
  // sent here is ignored, and the role keeps its allowance of 1.
  EXPECT_EQ(quotaAfter(ToJson(Notice{1, 99})), ToJson(Notice{1, 1}));
  backend->Operate().RaiseRestoreQuota(100001, 2);
  // The operator's raise made the allowance 1 + 2 = 3, whatever the player sends. The first number
  // goes up to 2 and then stays: neither a smaller one nor an empty notice takes it back.
  EXPECT_EQ(quotaAfter(ToJson(Notice{2, 1})), ToJson(Notice{2, 3}));
  EXPECT_EQ(quotaAfter(ToJson(Notice{0, 3})), ToJson(Notice{2, 3}));
  EXPECT_EQ(quotaAfter(""), ToJson(Notice{2, 3}));
}

TEST_P(Accounts, OnlyARoleWithARestoreLeftIsHandedItsCloudCopy) {
  const auto copyInLogin = [this] {
    const PlayerData role = Join("ann").roleInfo;
    return role.playerData1 + role.playerData2 + role.playerData3;
  };
  Update("ann", Join("ann").token, {.playerData1 = "player", .playerData2 = "gear", .playerData3 = "bag"});
  // The new role's first allowance counts as used already, so the login leaves all three parts
  // out.
  EXPECT_EQ(copyInLogin(), "");
  const std::string token = Join("ann").token;
  const auto own = Call<PlayerData>("getRole", PPR{token, 100001});
  EXPECT_EQ(own.playerData1 + own.playerData2 + own.playerData3, "player") << "enough to look at, not to restore";

  backend->Operate().RaiseRestoreQuota(100001, 1);
  EXPECT_EQ(copyInLogin(), "playergearbag");
  EXPECT_EQ(Call<PlayerData>("getRole", PPR{Join("ann").token, 100001}).playerData3, "bag");
  // Sends 2 as used against an allowance of 2, which leaves no restore.
  Update("ann", Join("ann").token, {.playerData1 = "player", .notice = ToJson(Notice{2, 2})});
  EXPECT_EQ(copyInLogin(), "") << "the restore is spent";

  backend->Operate().SetAdminSecret("sesame");
  const PlayerData handed = Call<PGLogin>("adminLogin", DataDelete{"100001", "sesame"}).roleInfo;
  // The password that adminLogin hands out brings the cloud copy along, although the role has no
  // restore left.
  EXPECT_EQ(Login(handed.account, handed.password).roleInfo.playerData1, "player") << "the operator's login";
}

TEST_P(Accounts, AnotherRoleIsHandedOutWithoutItsIdentity) {
  const PGData ann = Join("ann");
  const std::string bob = Join("bob").token;
  // Holds the identity at two depths, along with a number written as 1.50. The copy for others
  // must blank the former and leave the latter as written, not turn it into 1.5.
  const std::string save =
      R"({"level":1.50,"ip":"10.0.0.1","account":"ann","password":"pw","log":{"account":"ann","token":"t"}})";
  Update("ann", ann.token, {.playerData1 = EncryptionCode::CompressString(save), .playerData2 = "gear"});

  // Bob asks once by role number and once by account name; both ways must hide the same things.
  for (const PlayerData& seen : {Call<PlayerData>("getRole", PPR{bob, ann.roleInfo.roleId}),
                                 Call<PlayerData>("getRole", PGRole{.account = "ann", .token = bob})}) {
    EXPECT_EQ(seen.account + seen.password + seen.last_ip, "");
    EXPECT_EQ(EncryptionCode::DecompressString(seen.playerData1),
              R"({"level":1.50,"ip":"","account":"","password":"","log":{"account":"","token":""}})");
    EXPECT_EQ(seen.playerData2 + seen.playerData3, "") << "a restore needs them, and goes through a login";
  }
  const auto stranger = Call<PlayerData>("getRole", PPR{"forged", ann.roleInfo.roleId});
  EXPECT_THAT(stranger.message, HasSubstr("token"));
  EXPECT_EQ(stranger.playerData1, "");
}

TEST_P(Accounts, AdminLoginNeedsTheOperatorsSecretAndItsPasswordExpires) {
  Join("ann");
  Join("bob");
  const auto adminLogin = [this](const char* secret) {
    return Call<PGLogin>("adminLogin", DataDelete{"100001", secret});
  };
  // As long as no secret has been set, an empty one does not match it: the login is refused.
  EXPECT_EQ(adminLogin("").code, 403);
  backend->Operate().SetAdminSecret("sesame");
  EXPECT_EQ(adminLogin("guess").roleInfo.account, "");
  for (int guess = 0; guess < Throttle::kGuesses; ++guess) {
    Call<PGLogin>("adminLogin", DataDelete{"100001", "guess"}, "6.6.6.6");
  }
  // Guesses at the secret are braked by address, so the right one is refused here and still works
  // from the fixture's usual address just below.
  EXPECT_EQ(Call<PGLogin>("adminLogin", DataDelete{"100001", "sesame"}, "6.6.6.6").code, 429);

  const PlayerData handed = adminLogin("sesame").roleInfo;
  EXPECT_THAT(handed.password, Not(HasSubstr("secret-ann")));
  // The handed password opens this one role. It is no use for bob's account, nor as a token for
  // writing.
  EXPECT_EQ(Login(handed.account, handed.password, handed.areaId).roleInfo.roleId, 100001);
  EXPECT_EQ(Login("bob", handed.password).code, 401);
  EXPECT_THAT(Update("ann", handed.password, {.playerData1 = "x"}).message, HasSubstr("token"));
  // Ten minutes on, the handed password has expired. Ann's own password works as before, so
  // handing one out did not replace it.
  now += 600;
  EXPECT_EQ(Login("ann", handed.password).code, 401);
  EXPECT_EQ(Join("ann").code, 200);
}

using SharedDocuments = BackendTest;

TEST_P(SharedDocuments, AWriteOverAReplacedVersionIsRefusedAndEveryVersionKeepsItsAuthor) {
  const auto settings = backend->ClientSettings();
  EXPECT_FALSE(settings.contains("password.NoticeAccount"));
  const std::string password = settings.at("password.SuoNa");
  // Area 8 has no document yet, so even the right password gets no login until the operator puts
  // one there.
  EXPECT_NE(Login("SuoNa", password, 8).code, 200) << "the game never creates a document";
  backend->Operate().ReplaceDocument("SuoNa", 7, R"({"n":0})");
  backend->Operate().ReplaceDocument("SuoNa", 8, R"({"n":8})");
  for (int guess = 0; guess < 9; ++guess) Call<PGData>("login", PlayerData{.account = "SuoNa", .areaId = 7}, "6.6.6.6");
  EXPECT_EQ(Login("SuoNa", "guess", 7).roleInfo.playerData1, "") << "the game reads no code here";

  const PGData ann = Join("ann"), bob = Join("bob");
  // Both logins read the same version, as two players about to edit would. The later one does not
  // end the earlier: `first` is refused below for its old version, not for its token.
  const PGData first = Login("SuoNa", password, 7);
  const PGData second = Login("SuoNa", password, 7);
  EXPECT_EQ(first.version, second.version);
  // A write takes two proofs, the account's login and the token of the player who writes. The
  // second names the author in the history, so the account's own token cannot stand for it.
  EXPECT_EQ(WriteShared("SuoNa", first, R"({"n":1})", "").code, "401") << "a write needs a player's own token";
  EXPECT_EQ(WriteShared("SuoNa", first, R"({"n":1})", first.token).code, "403") << "the account's token is no player";
  EXPECT_EQ(WriteShared("SuoNa", second, R"({"n":2})", bob.token).code, "200");
  const PCode overtaken = WriteShared("SuoNa", first, R"({"n":1})", ann.token);
  EXPECT_EQ(overtaken.code, kStaleCopyText) << "bob's write came first";
  EXPECT_EQ(backend->Operate().ShowDocument("SuoNa", 7), R"({"n":2})");
  const PGData again = Login("SuoNa", password, 7);
  // One write was accepted and the version rose by one; the refused ones in between did not move
  // it.
  EXPECT_EQ(again.version, second.version + 1);
  EXPECT_EQ(WriteShared("SuoNa", again, R"({"n":3})", ann.token).code, "200");
  // A token names its area, and changing that part by hand must not make it valid for the document
  // next door.
  EXPECT_NE(Update("SuoNa", Replace(first.token, "@7", "@8"), {"forged"}).code, "200");
  EXPECT_EQ(backend->Operate().ShowDocument("SuoNa", 8), R"({"n":8})");

  const auto history = backend->Operate().DocumentHistory("SuoNa", 7);
  ASSERT_GE(history.size(), 3u);
  // The history runs from newest to oldest: ann's write, bob's, then the operator's replacement
  // from the start of the test.
  EXPECT_EQ(history[0].author, ann.roleInfo.roleId);
  EXPECT_EQ(history[0].written, now);
  EXPECT_EQ(history[1].author, bob.roleInfo.roleId);
  EXPECT_EQ(history[2].author, kOperatorAuthor);
  backend->Operate().RestoreDocument("SuoNa", 7, history[1].version);
  EXPECT_EQ(backend->Operate().ShowDocument("SuoNa", 7), R"({"n":2})");

  // Reading by account name needs a player's token too; without one the document comes back empty.
  PGRole read{.account = "SuoNa", .areaId = "7"};
  EXPECT_EQ(Call<PlayerData>("getRole", read).playerData1, "");
  read.token = ann.token;
  EXPECT_EQ(EncryptionCode::DecompressString(Call<PlayerData>("getRole", read).playerData1), R"({"n":2})");
}

TEST_P(SharedDocuments, AnAccountHoldsItsDocumentAloneAndKeepsAHundredVersionsOrAWeek) {
  const std::string password = backend->ClientSettings().at("password.SuoNa");
  const PGData ann = Join("ann");
  PGData login = Login("SuoNa", password, 7);
  // Fills the second part with 4096 bytes that belong to no document. The write is accepted, but
  // that part is dropped, as the read below shows.
  const PGSave junk{.playerData1 = EncryptionCode::CompressString(R"({"n":1})"), .playerData2 = std::string(4096, 'x')};
  ASSERT_EQ(Call<PCode>("update", UpRole{.update = ToJson(junk),
                                         .account = "SuoNa",
                                         .token = login.token,
                                         .version = login.version,
                                         .writer = ann.token})
                .code,
            "200");
  PGRole read{.account = "SuoNa", .areaId = "7", .token = ann.token};
  EXPECT_EQ(Call<PlayerData>("getRole", read).playerData2, "");

  for (int write = 0; write < 120; ++write) {
    // Logs in before each write to get the current version; a second write with the old one would
    // be refused as stale.
    login = Login("SuoNa", password, 7);
    ASSERT_EQ(WriteShared("SuoNa", login, Cat(R"({"n":)", write, "}"), ann.token).code, "200");
  }
  const auto annsVersions = [&] {
    return std::ranges::count(backend->Operate().DocumentHistory("SuoNa", 7), ann.roleInfo.roleId,
                              &DocumentVersionEntry::author);
  };
  // The 120 writes of the loop and the one before it. Age protects them: more versions than the
  // usual number stay while they are this young.
  EXPECT_EQ(annsVersions(), 121) << "all of this week's";
  // One day past the time for which age protects a version. Old versions go when something is
  // written, so one more write follows before the history is counted.
  now += (kVersionDaysKept + 1) * kSecondsADay;
  login = Login("SuoNa", password, 7);
  ASSERT_EQ(WriteShared("SuoNa", login, R"({"n":"late"})", ann.token).code, "200");
  EXPECT_EQ(backend->Operate().DocumentHistory("SuoNa", 7).size(), size_t{kVersionsKept});
  // As many as the whole history holds, so the versions that remain are all ann's.
  EXPECT_EQ(annsVersions(), kVersionsKept);
}

// Uploads ranks as named players and reads the lists back. Each Upload leaves its player's token
// for the queries that follow, so a test uploads before it asks.
class Ranks : public BackendTest {
 protected:
  void Upload(const std::string& name, int area, PCRank values) {
    values.nick_name = name;
    token = Join(name, area).token;
    ASSERT_EQ(Call<PCode>("updateRank", UpRole{ToJson(values), name, token}).code, "200");
  }
  std::vector<GetRank> Rows(const char* type, const char* areas) {
    // Asks for 500 rows, more than a list gives, so the tests see the server's own limit.
    return Call<QueryValue>("getRank", PGRank{.token = token, .areaId = areas, .rankType = type, .limit = 500}).rank;
  }
  // Joins the names in list order. With names of one letter, "acb" reads as a first, then c, then
  // b.
  std::string Names(const char* type, const char* areas) {
    std::string names;
    for (const GetRank& row : Rows(type, areas)) names += row.nickName;
    return names;
  }

  std::string token;
};

TEST_P(Ranks, EachTypeHasItsOrderWithinTheAreasAskedFor) {
  for (int area = 2; area <= 4; ++area) backend->Operate().OpenArea();
  Upload("a", 1, {.icon_path = "201", .artstr = "天山", .level = 3, .ce = 3e20f, .pvp = 1, .endles = 2, .answer = 1});
  // Joins area 1 but claims area 2. The list for area 2 below holds c alone, so the claim is not
  // believed.
  Upload("b", 1, {.level = 2, .ce = 5, .pvp = 3, .endles = 3, .answer = 2, .areaId = 2});
  Upload("c", 2, {.level = 1, .ce = 9, .pvp = 2, .endles = 1, .answer = 3, .areaId = 2});
  Upload("d", 4, {.level = 9, .areaId = 3});

  // The order is from the highest value down: for "ce" a has 3e20, c has 9 and b has 5, which
  // gives "acb". A type that does not exist gives an empty list, not an error.
  for (const auto& [type, order] :
       {std::pair{"level", "abc"}, {"ce", "acb"}, {"pvp", "bca"}, {"endles", "bac"}, {"answer", "cba"}, {"icon", ""}}) {
    EXPECT_EQ(Names(type, "1,2"), order) << type;
  }
  EXPECT_EQ(Names("level", "2"), "c") << "b cannot write into another area";
  EXPECT_EQ(Names("level", "3"), "d");
  // The icon was sent as the text "201" and comes back as a number. The value 3e20 is beyond what
  // a 64-bit integer holds, so it has to stay a floating-point number all the way.
  EXPECT_EQ(ToJson(Rows("ce", "1").at(0)), ToJson(GetRank{1, 100001, 1, "a", 201, 3e20f, "天山"}));
}

TEST_P(Ranks, AListIsReadFromAnIndexHoweverManyAreRanked) {
  Upload("seer", 1, {.level = 1});
  {
    const std::unique_ptr<Store> store = OpenStore();
    // Writes straight to the store and in one transaction, as registering 200,000 players and
    // committing each rank by itself would take far too long.
    store->InTransaction([&store] {
      for (int role = 0; role < 200'000; ++role)
        store->WriteRank(200'000 + role, {.level = role % 5000, .areaId = 1 + role % 2});
    });
  }
  auto fastest = std::chrono::steady_clock::duration::max();
  // Takes the fastest of five, the one least disturbed by other work on the machine.
  for (int ask = 0; ask < 5; ++ask) {
    const auto start = std::chrono::steady_clock::now();
    const auto rows = Rows("level", "1,2");
    fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[0].value, 4999);
    // Each level is held by 40 roles whose numbers lie 5000 apart. The top level belongs to
    // 204999, 209999 and so on, so this also checks that equal values are ordered by role number.
    EXPECT_EQ(rows[1].roleId, rows[0].roleId + 5000);
  }
  EXPECT_LT(fastest, std::chrono::milliseconds(20)) << "a scan of all of them takes over 40 ms";
}

TEST_P(Ranks, AListHasAHundredRowsAndOneForEachRole) {
  for (int level = 1; level <= 105; ++level) Upload(Cat("p", level), 1, {.level = level});
  // Replaces p105's earlier level instead of adding a row. The list then holds 200, 104, 103 and
  // on down to 6 in its hundredth row, and levels 5 to 1 fall off.
  Upload("p105", 1, {.level = 200});
  const auto rows = Rows("level", "1");
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_THAT((std::array{rows[0].value, rows[1].value, rows[99].value}), ElementsAre(200, 104, 6));
  EXPECT_EQ(rows[99].rank, 100);
}

TEST_P(BackendTest, MalformedRequestsAreRefusedWithATimeAndChangeNothing) {
  const std::string token = Join("ann").token;
  Update("ann", token, {.playerData1 = "good"});
  for (const char* endpoint : {"role", "login", "adminLogin", "getRole", "update", "updateRank", "getRank", "other"}) {
    // Nothing at all, JSON of the wrong kind, an object cut short, nesting 100,000 deep that could
    // exhaust the stack of a recursive parser, and fields of the wrong type.
    for (const std::string& body : {std::string(), std::string("null"), std::string("[{}]"), std::string("{\"a\":"),
                                    Repeat("{\"a\":", 100'000), std::string(R"({"account":{},"token":[]})")}) {
      const std::string text = backend->Handle(endpoint, body);
      const auto reply = FromJson<PCode>(text);
      EXPECT_TRUE(reply.code != "200" && !reply.message.empty() && reply.time == now) << endpoint << ": " << text;
    }
  }
  // The request itself is well formed here and the fault lies in the save inside it, which must be
  // refused before it replaces the good one.
  for (const char* inner : {"", "{}", "{\"playerData1\":", R"({"playerData1":"x","notice":"?"})"}) {
    EXPECT_EQ(Call<PCode>("update", UpRole{inner, "ann", token}).code, "400") << inner;
  }
  EXPECT_EQ(SavedPlayer("ann"), "good");
  // Commas are counted in both layers, wherever they stand.
  const std::string fresh = Join("ann").token;
  // The commas stand inside a string and still count: 1100 are too many and 900 are not.
  for (const auto& [commas, code] : {std::pair{1100, "400"}, std::pair{900, "200"}}) {
    EXPECT_EQ(Update("ann", fresh, {.playerData1 = Cat("x", std::string(commas, ','))}).code, code) << commas;
  }
}

// The suites are names for one fixture, or built on it, but GoogleTest keeps them apart, so each
// needs an instantiation of its own for its TEST_P cases to run.
ON_EVERY_ENGINE(Accounts);
ON_EVERY_ENGINE(SharedDocuments);
ON_EVERY_ENGINE(Ranks);
ON_EVERY_ENGINE(BackendTest);

}  // namespace
}  // namespace biluo
