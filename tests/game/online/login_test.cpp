/*
 * Tests the start of the game, from the launch through login, registration and notice to the main
 * scene, and the clock and music that depend on it. The requests go to a test backend unless an
 * intercept answers in its place, which is how single endpoints are made to fail. Secrets files,
 * notices and intercepts are set before the launch that is to meet them. Whether the first scene's
 * slider is still there tells a chain that stopped from one that got through.
 */
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/items/equipment_id.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class Login : public UnstartedGameTest {
 protected:
  static LoginRole& login() { return *LoginRole::instance; }
  static bool InFirstScene() { return static_cast<bool>(Canvas().TryFind("Slider")); }

  // Answers one endpoint in the backend's place, and counts how often it was asked.
  void Answer(const std::string& endpoint, const HttpReply& reply) {
    // Each call starts the count again and replaces the former intercept; other endpoints still
    // reach the backend.
    asked = 0;
    game.intercept = [this, endpoint, reply](const HttpRequest& request) -> std::optional<HttpReply> {
      // The slash makes the whole last part of the address match, not just its ending.
      if (!request.url.ends_with("/" + endpoint)) return std::nullopt;
      ++asked;
      return reply;
    };
  }
  // Lets five seconds pass without asking for the main scene, so a test can look at a chain that
  // stopped on the way.
  void LaunchAndWait() {
    game.Launch();
    game.Wait(5);
  }
  void Publish(const std::string& json, int area = 1) { game.backend().Operate().PublishNotice(area, json); }

  int asked = 0;
};

TEST_F(Login, TheFirstStartRegistersAndTheNextFindsTheSameRole) {
  // A fixed identifier makes the account and password below predictable.
  WriteFile(game.dataFolder() / "secrets.json", R"({"deviceUniqueIdentifier":"!\"#$%&'()*"})");
  std::vector<std::string> endpoints;
  game.intercept = [&](const HttpRequest& request) {
    // The getRole requests are left out, so the list shows just the logins and the registration.
    if (!request.url.ends_with("/getRole")) endpoints.push_back(request.url.substr(request.url.rfind('/') + 1));
    return std::nullopt;
  };
  game.Start();
  // The plain form, the retry form, and that of earlier versions are unknown; the retry form is registered.
  EXPECT_THAT(endpoints, ElementsAre("login", "login", "login", "role", "login"));
  // The identifier's characters have the codes 33 to 42. The 1st, 3rd, 5th and 7th give 33 35 37
  // 39, the 2nd, 4th, 6th and 8th give the password 34 36 38 40, and the retry form adds an X with
  // the last two, 41 and 42.
  EXPECT_EQ(login().pdd.account, "33353739X4142") << "the retry form takes no digit of the password";
  EXPECT_EQ(login().pdd.password, "34363840");
  EXPECT_EQ(player().id, "100001");
  EXPECT_EQ(player().account, "33353739X4142");
  EXPECT_THAT(GetID(player().log), StartsWith("!#%')0")) << "every piece of equipment names its device";
  EXPECT_TRUE(game.Find("Notice").shown());
  EXPECT_THAT(game.TextAt("Notice/Scroll View/Viewport/Content/Text"), HasSubstr("欢迎"));
  EXPECT_NE(VivazEvud::instance->GetHof(), "");

  game.Stop();
  // The role must stay in area 1 although a newer area is open by the next start.
  game.backend().Operate().OpenArea();
  game.Sleep(3 * 84860);
  endpoints.clear();
  game.Start();
  // The plain form is unknown again and the retry form is found, so nothing is registered.
  EXPECT_THAT(endpoints, ElementsAre("login", "login"));
  EXPECT_EQ(player().id, "100001");
  EXPECT_EQ(login().tie, "1区4.0.0.0");
  EXPECT_EQ(login().Getol(), 3);
}

// Earlier versions lengthened the account by the password's digits, and registered every role so.
TEST_F(Login, ARoleOfTheFormerRetryFormIsStillFoundAndItsPasswordDigitsNeverShown) {
  WriteFile(game.dataFolder() / "secrets.json", R"({"deviceUniqueIdentifier":"!\"#$%&'()*"})");
  // The digits after the X are the first six of the password.
  const PlayerData former{.account = "33353739X343638", .password = "34363840", .areaId = 1};
  // Registered at the backend before the game runs, as a role left by an earlier version.
  ASSERT_THAT(game.backend().Handle("role", ToJson(former)), HasSubstr("200"));
  // The notice after the login fails, which keeps the first scene up.
  int rolesAsked = 0;
  game.intercept = [&rolesAsked](const HttpRequest& request) -> std::optional<HttpReply> {
    if (request.url.ends_with("/role")) ADD_FAILURE() << "registered again";
    // The count rises for getRole requests alone: the first passes through and later ones fail.
    if (!request.url.ends_with("/getRole") || ++rolesAsked < 2) return std::nullopt;
    return HttpReply{.error = kHttpCannotConnect};
  };
  LaunchAndWait();
  ASSERT_TRUE(InFirstScene());
  EXPECT_EQ(login().pdd.roleId, 100001);
  // The digits after the X are masked on the button, in the clipboard, in the player's record and
  // in the save file, because they would give away part of the password.
  EXPECT_EQ(game.TextAt("Button (2)"), "33353739X******");
  game.Dismiss();
  game.Press("Button (2)");
  EXPECT_EQ(CurrentDevice().Clipboard(), "如果游戏进不去就复制给群主解决\n33353739X******");

  // The notice can be read now, while a registration would still fail the test.
  game.intercept = [](const HttpRequest& request) -> std::optional<HttpReply> {
    if (request.url.ends_with("/role")) ADD_FAILURE() << "registered again";
    return std::nullopt;
  };
  game.Start();
  EXPECT_EQ(player().id, "100001");
  EXPECT_EQ(player().account, "33353739X******");
  EXPECT_THAT(ReadFile(PlayerInfo::filepath).value(), Not(HasSubstr("343638")));
}

// A damaged secrets file takes the device identifier with it, and the account that derives from it.
TEST_F(Login, ADamagedSecretsFileIsKeptAsideAndTheFormerAccountOffered) {
  const auto secrets = game.dataFolder() / "secrets.json";
  WriteFile(secrets, "{");
  LaunchAndWait();
  EXPECT_THAT(game.Tip(), HasSubstr("原文件保留为 secrets.json.damaged\n将以新账号进入游戏")) << "no save to keep";
  game.Dismiss();
  EXPECT_TRUE(game.WaitUntil([] { return !InFirstScene(); }));
  // Frees the plain name, so the next damaged file is kept under it and not under a numbered one.
  fs::remove(game.dataFolder() / "secrets.json.damaged");
  game.Start();
  ASSERT_EQ(player().id, "100001");
  const std::string sound = ReadFile(secrets).value();
  // The game is stopped before its secrets file is replaced, then launched to meet the damage.
  const auto damage = [&](const std::string& damaged) {
    game.Stop();
    WriteFile(secrets, damaged);
    LaunchAndWait();
    EXPECT_THAT(game.Tip(), HasSubstr("设备密钥文件已损坏，原文件保留为 secrets.json.damaged"));
  };

  // Without the closing brace the file is no valid JSON, but the identifier in it can still be
  // read, so the former account is offered.
  damage(sound.substr(0, sound.size() - 1) + "\x01garbage");
  EXPECT_THAT(game.Tip(), HasSubstr("已从中找回原账号（角色ID 100001）"));
  // Return takes the former account back; Other, used further down, goes on with a new one.
  game.Press("@tip/Return");
  EXPECT_TRUE(game.WaitUntil([] { return !InFirstScene(); }));
  EXPECT_EQ(player().id, "100001");
  EXPECT_EQ(ReadFile(game.dataFolder() / "secrets.json.damaged"), sound.substr(0, sound.size() - 1) + "\x01garbage");

  // Read back but not this save's, which belongs to another device: it is not offered.
  damage(R"({"deviceUniqueIdentifier":"!\"#$%&'()*")");
  EXPECT_THAT(game.Tip(), HasSubstr("原账号（角色ID 100001）无法从中找回"));
  game.Press("@tip/Other");
  EXPECT_TRUE(game.WaitUntil([] { return !InFirstScene(); }));
  EXPECT_EQ(player().id, "100002");
  // The copy from the first damage is still there, so this one gets a number instead of replacing
  // it.
  EXPECT_TRUE(fs::exists(game.dataFolder() / "secrets.json.damaged-2"));

  // A folder in its place does not stop the game either.
  game.Stop();
  fs::remove(secrets);
  // A folder with something in it can neither be read as a file nor removed like one, so it has to
  // be moved aside.
  fs::create_directories(secrets / "in the way");
  LaunchAndWait();
  EXPECT_THAT(game.Tip(), HasSubstr("原文件保留为 secrets.json.damaged-3"));
  game.Press("@tip/Other");
  EXPECT_TRUE(game.WaitUntil([] { return !InFirstScene(); }));
  EXPECT_EQ(player().id, "100003");
  game.Start();
  EXPECT_EQ(player().id, "100003") << "the new identifier was kept";
}

TEST_F(Login, ANewPlayerStartsInTheNewestAreaAndATestBuildInAreaZero) {
  game.backend().Operate().OpenArea();
  game.Start();
  EXPECT_EQ(player().server, 2);
  game.options().settings["testBuild"] = "true";
  game.Start();
  EXPECT_EQ(login().pdd.areaId, 0);
}

// The notice account's reply, holding this notice text.
std::string NoticeReply(const std::string& text) {
  // The text is packed twice: by itself inside the document, then again with the whole document.
  const PGSave document{EncryptionCode::CompressString(text), "4.0.0.0"};
  return ToJson(PlayerData{.playerData1 = EncryptionCode::CompressString(ToJson(document))});
}

// A short or unreadable reply ends the chain without a word; every other failure says why. Each can be retried.
TEST_F(Login, EveryFailureEndsTheChainAndCanBeRetried) {
  const std::string wrongPassword = ToJson(PGData{.message = "账号或密码错误"});
  const std::string unknown = ToJson(PGData{.message = "服务器查询异常"});
  // The login replies are told apart by length before they are read: an empty one, one of 30
  // characters (two braces and 28 blanks) and one of 31 each get their own tip. Another reply of
  // 31 characters that is no JSON ends in silence.
  const struct {
    const char* endpoint;
    HttpReply reply;
    const char* tip;
  } cases[] = {
      {"getRole", {.error = kHttpCannotConnect}, "游戏正在维护中"},
      {"getRole", {"{}"}, ""},
      {"getRole", {ToJson(PlayerData{.message = "无"})}, "无-账号数据错误3"},
      {"getRole", {ToJson(PlayerData{.playerData1 = "H4sIAAAA"})}, ""},
      {"getRole", {NoticeReply("公告^不是区")}, "数据异常"},  // no guess at the area of a new player
      {"role", {"<html>"}, ""},
      {"role", {ToJson(PCode{"403", "不行"})}, "HHH\n不行"},
      {"login", {""}, "账号存在违规操作\n"},
      {"login", {"{" + Repeat(" ", 28) + "}"}, "1账号异常1\n"},
      {"login", {"{" + Repeat(" ", 29) + "}"}, "-账号1数据错误1\n"},
      // The server's own words, and not the account's fault.
      {"login", {ToJson(PGData{.code = 500, .message = "服务器存储异常，请稍后再试"})}, "服务器存储异常，请稍后再试"},
      {"login", {Repeat("?", 31)}, ""},
      {"login", {wrongPassword}, "登录失败"},
      {"login", {unknown}, "登录失败"},
  };
  for (const auto& [endpoint, reply, tip] : cases) {
    Answer(endpoint, reply);
    LaunchAndWait();
    // Compared exactly, since every tip contains the empty text.
    if (*tip == '\0') {
      EXPECT_EQ(game.Tip(), "") << endpoint << " " << reply.text;
    } else {
      EXPECT_THAT(game.Tip(), HasSubstr(tip)) << endpoint << " " << reply.text;
    }
    EXPECT_TRUE(InFirstScene() && game.Find("Retry").shown());
    // A failing endpoint is asked a few times at most and not in an endless loop.
    EXPECT_LE(asked, 4);
  }

  // With the backend answering again, the button alone has to carry the last failed start through
  // to the main scene.
  game.intercept = nullptr;
  game.Dismiss();
  game.Press("Retry");
  EXPECT_TRUE(game.WaitUntil([] { return !InFirstScene(); }));
}

TEST_F(Login, AnAppOutsideTheAllowedVersionsIsStoppedAndSavesNothing) {
  for (const auto& [latest, label] : {std::pair{"4.0.0.1", "0%"}, {"3.9.7.9", "版本过低"}, {"3.6.10.1", "0%"}}) {
    Publish(Cat(R"({"groupNumber":"42","latestVersion":")", latest, R"("})"));
    LaunchAndWait();
    ASSERT_TRUE(InFirstScene()) << latest;
    EXPECT_THAT(game.Tip(), StartsWith("可以加群<color=orange>42</color>下载"));
    EXPECT_THAT(game.TextAt("ImageTip/Text"), HasSubstr("最新版本为" + Replace(latest, ".", "")));
    EXPECT_THAT(game.TextAt("PercentText"), HasSubstr(label));
    // The tip cannot be pressed away, so it keeps the player out of the game.
    EXPECT_ANY_THROW(game.Press("@tip"));
    EXPECT_FALSE(std::filesystem::exists(game.dataFolder() / "data2.xml"));
  }
  Publish(R"({"latestVersion":"3.9.8.0"})");
  game.Start();
}

TEST_F(Login, TheNoticeCanBeSwitchedOffAndIsStillRead) {
  game.Start();
  // The switch has to last into the next start, where the group link must still arrive although
  // the notice stays hidden.
  game.Choose("Notice/Toggle", 1);
  Publish(R"({"groupLink":"https://group.example/"})");
  game.Start();
  EXPECT_FALSE(game.Find("Notice").shown());
  EXPECT_EQ(VivazEvud::instance->op.url, "https://group.example/");
}

TEST_F(Login, ANoticeWithTooFewPartsShowsWhatItHas) {
  // Just two parts, divided by the caret; the first is the text to show.
  const PGSave document{EncryptionCode::CompressString("只有这些^1"), "4.0.0.0"};
  Answer("getRole", {ToJson(PlayerData{.playerData1 = EncryptionCode::CompressString(ToJson(document))})});
  game.Start();
  EXPECT_EQ(game.TextAt("Notice/Scroll View/Viewport/Content/Text"), "只有这些");
  game.Press("Notice/AboutGame");
  EXPECT_THAT(game.Tip(), HasSubstr("4.0.0.0"));
}

TEST_F(Login, AVersionThatIsNoNumberStopsTheStartWithoutAWord) {
  const PGSave document{EncryptionCode::CompressString("公告^1"), "新版"};
  Answer("getRole", {ToJson(PlayerData{.playerData1 = EncryptionCode::CompressString(ToJson(document))})});
  StepRecorder steps(game);
  LaunchAndWait();
  EXPECT_TRUE(InFirstScene());
  // The login was requested, so the silence that follows is not that of a chain that never began.
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kRequest}), Contains(Request("login")));
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip}), IsEmpty());
}

// The group button is offered whether or not the channel names a group.
TEST_F(Login, TheNoticeOffersTheGroupButton) {
  Publish(R"({"groupNumber":"","groupLink":""})");
  game.Start();
  EXPECT_EQ(VivazEvud::instance->op.ggroup + VivazEvud::instance->op.url, "");
  EXPECT_TRUE(game.Find("Notice/Adder").shown());
}

TEST_F(Login, TheClockMovesOnlyByRepliesThatAreFiveSecondsNewer) {
  game.Start();
  // Midnight UTC on 2031-03-01, which the game shows as eight in the morning.
  constexpr int kMidnightUtc = 1'930'089'600;
  const DateTime morning(2031, 3, 1, 8);
  // Gives the clock's distance from that morning in seconds after the time has been handed in.
  const auto after = [&morning](int time) {
    login().GetTime(time);
    return (login().nowtime - morning).seconds;
  };
  EXPECT_EQ(after(kMidnightUtc), 0);
  EXPECT_EQ(after(kMidnightUtc + 4), 0);
  EXPECT_EQ(after(kMidnightUtc + 5), 5);
  EXPECT_EQ(after(kMidnightUtc - 10), 5);
  // The value 1 is a command: it leaves the clock as it is but lets the next time through, even an
  // older one.
  EXPECT_EQ(after(1), 5);
  EXPECT_EQ(after(kMidnightUtc - 10), -10) << "after a command value any time is taken";
  EXPECT_EQ(login().GetFormatNOWTime(), "2031-3-1-7-59-50");

  Answer("time", {ToJson(GTime{200, kMidnightUtc + 60})});
  // The calls come in one go, so the two requests follow from the number of calls and not from
  // time passing.
  for (int call = 0; call < 25; ++call) login().GetTime(LoginRole::kFetchTimeSometimes);
  game.Wait(1);
  EXPECT_EQ(asked, 2);
  // The command value serves to read the clock here: the reply moved it from -10 to 60.
  EXPECT_EQ(after(1), 60);
}

using Music = GameTest;

TEST_F(Music, ChangesTrackAndStaysMutedAcrossARestart) {
  EXPECT_EQ(CurrentAudio().track(), "Normal");
  EXPECT_FALSE(CurrentAudio().muted());
  MusicPlayer::instance->Play("Battle");
  // A name that is no track leaves the music as it was.
  MusicPlayer::instance->Play("Other");
  EXPECT_EQ(CurrentAudio().track(), "Battle");

  // Looks half a second into the launch, while the first scene is still up.
  game.Launch();
  game.Wait(0.5);
  EXPECT_TRUE(CurrentAudio().muted()) << "the first scene is silent";
  game.Start();
  game.Dismiss();
  // Muted by the player this time, which the next start has to respect in the sound and on the
  // button.
  MusicPlayer::instance->Mute(true);
  game.Start();
  EXPECT_TRUE(CurrentAudio().muted());
  EXPECT_TRUE(game.Find("MuteBG/Stop").active());
}

}  // namespace
}  // namespace biluo
