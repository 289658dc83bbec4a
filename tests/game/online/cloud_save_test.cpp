/*
 * Tests saving to the cloud and restoring from it through the buttons of the login object, along
 * with the reset and an operator's login as another player. The fixture's tests talk to a backend
 * inside the test process and look at its stored record directly, while the last test runs a
 * server process that two games use in turn. A button acts on its second press, and the work it
 * starts goes on while game time passes, so the helpers press twice and then wait before anything
 * is checked.
 */
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/guild/member_requests.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"
#include "support/server_process.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

LoginRole& Login() { return *LoginRole::instance; }

// The first press only shows the tip that asks for another one. That tip is dismissed before the
// second press, so a tip seen afterwards belongs to the action itself.
void PressTwice(HeadlessGame& game, void (CloudButtons::*button)()) {
  (Login().cloudButtons.*button)();
  EXPECT_EQ(game.Tip(), "为防止错误点击，请再点击一次");
  game.Dismiss();
  (Login().cloudButtons.*button)();
}

// Needs a level of at least 50: below that the second press stores nothing and shows no tip, and
// the wait for the success tip would fail.
void Upload(HeadlessGame& game, float level) {
  CurrentPlayer().level = level;
  PressTwice(game, &CloudButtons::SaveToCloud);
  EXPECT_TRUE(game.WaitUntil([&game] { return game.Tip() == "保存成功"; }, 5));
  game.Dismiss();
}

// Waits a fixed time because a restore can end in a tip, in a loaded player or in silence, so
// there is no single sign to wait for.
void Restore(HeadlessGame& game) {
  PressTwice(game, &CloudButtons::ReadToCloud);
  game.Wait(6);
}

// The id is taken by value and so lives in the coroutine's frame across its suspensions. What
// found points to must outlive the coroutine.
Sequence ReadRoleInto(std::string roleId, std::optional<std::shared_ptr<Player>>* found) {
  *found = co_await ReadMemberSave(roleId);
}

// Null when the role has no save that can be read.
std::shared_ptr<Player> ReadRole(HeadlessGame& game, const std::string& roleId) {
  // Empty means that the read has not finished, and a null pointer inside means that it finished
  // without a save. If the wait gives up, value() throws.
  std::optional<std::shared_ptr<Player>> found;
  Login().Start(ReadRoleInto(roleId, &found));
  game.WaitUntil([&found] { return found.has_value(); });
  return found.value();
}

class CloudSave : public GameTest {
 protected:
  // Asks the backend directly with the game's current token, so the answer is what the server
  // holds and not what the game believes.
  PlayerData Stored() {
    return FromJson<PlayerData>(game.backend().Handle("getRole", ToJson(PPR{Login().token, Login().pdd.roleId})));
  }
  // The game reads its quota when it logs in.
  void AllowRestores(int count) {
    game.backend().Operate().RaiseRestoreQuota(100001, count);
    game.Start();
    game.Dismiss();
  }
};

TEST_F(CloudSave, UploadsFromLevelFiftyAndConfirmsOnlyWhatThePlayerAskedFor) {
  player().level = 49;
  PressTwice(game, &CloudButtons::SaveToCloud);
  game.Wait(1);
  EXPECT_EQ(game.Tip(), "");
  EXPECT_EQ(Stored().playerData1, "");

  Login().cloudButtons.LogSelection("Help");
  Upload(game, 50);
  // The next save is a silent copy, so the changed record is the proof that it was sent, and the
  // empty tip that it was not announced.
  const std::string first = Stored().playerData1;
  player().level = 51;
  SaveGame(SaveReason::kCloudCopy);
  game.Wait(1);
  EXPECT_EQ(game.Tip(), "");
  EXPECT_NE(Stored().playerData1, first);
}

TEST_F(CloudSave, ARestoreNeedsAQuotaAndSpendsOne) {
  Upload(game, 60);
  // The local save now differs from the cloud's 60, so the level tells whether a restore took
  // place.
  player().level = 70;
  SaveGame();
  Restore(game);
  EXPECT_THAT(game.Tip(), HasSubstr("读档次数不足"));
  EXPECT_EQ(player().level, 70);

  AllowRestores(2);
  Restore(game);
  EXPECT_EQ(player().level, 60);
  // The first number rises with each restore and the second is the quota plus one: a quota of 2
  // after one restore is 2 and 3, while the untouched quota of 1 in the next test is 1 and 2.
  EXPECT_EQ(Stored().notice, ToJson(Notice{2, 3}));
  game.Start();
  EXPECT_EQ(player().level, 60);
  EXPECT_EQ(Stored().notice, ToJson(Notice{2, 3})) << "an ordinary start restores nothing";
}

// A short reply, or one that is no login, ends the restore in silence. A refused login is refused in words, and its
// empty token is not taken.
TEST_F(CloudSave, ARestoreThatFailsChangesNothing) {
  // With a restore to spare, the failures below cannot come from the quota.
  AllowRestores(1);
  const std::string token = Login().token;
  StepRecorder steps(game);
  const struct {
    HttpReply reply;
    testing::Matcher<std::vector<GameStep>> said;
  } cases[] = {
      {{.error = kHttpTimedOut}, ElementsAre(Tip(Not(IsEmpty())))},
      {{"{}"}, IsEmpty()},
      {{Repeat("?", 40)}, IsEmpty()},
      {{ToJson(PGData{.code = 401, .message = "密码错误"})}, ElementsAre(Tip("读档失败\n密码错误"))},
  };
  for (const auto& [reply, said] : cases) {
    SCOPED_TRACE(reply.text + reply.error);
    steps.answer = [reply](const HttpRequest&) { return reply; };
    Login().cloudButtons.ReadToCloud();
    EXPECT_EQ(game.Tip(), "为防止错误点击，请再点击一次");
    game.Dismiss();
    // Marked after the confirming tip is gone, so the list holds only what the second press
    // brought up.
    const size_t mark = steps.Mark();
    Login().cloudButtons.ReadToCloud();
    game.Wait(6);
    EXPECT_THAT(steps.Since(mark, {GameStep::Kind::kTip, GameStep::Kind::kRollTip}), said);
    EXPECT_EQ(Login().token, token);
  }
  // The backend answers again. Nothing was uploaded in this test, so the restore finds no save.
  steps.answer = nullptr;
  Restore(game);
  EXPECT_EQ(game.Tip(), "-服务器存档不存在");

  // Damaged packing, and texts that unpack but hold no player.
  for (const std::string& damaged :
       {std::string("H4sIAAAAAAA, then damage"), EncryptionCode::CompressString("null"),
        EncryptionCode::CompressString("{}"), EncryptionCode::CompressString(R"({"level":80,"nickName":"空壳"})")}) {
    SCOPED_TRACE(damaged);
    // Stores the text without the button, which would pack a sound player. The last text unpacks
    // and even has a level and a name, but is still refused as damaged.
    Login().Start(Login().UpdateRoleIEnumerator(damaged, "", ""));
    game.Wait(1);
    Restore(game);
    EXPECT_EQ(player().nickName, "云无涯");
    EXPECT_THAT(game.Tip(), HasSubstr("云存档已损坏"));
    // A damaged save costs nothing: the first number has not moved.
    EXPECT_EQ(Stored().notice, ToJson(Notice{1, 2}));
  }
}

TEST_F(CloudSave, AnUploadAfterALoginElsewhereIsRefused) {
  // A second login with the same account gives it a new token, so the one that the game holds is
  // out of date.
  game.backend().Handle("login", ToJson(Login().pdd));
  player().level = 50;
  PressTwice(game, &CloudButtons::SaveToCloud);
  game.Wait(1);
  EXPECT_THAT(game.BattleLog(), HasSubstr("EEE\ntoken"));
  EXPECT_EQ(game.Tip(), "");
}

TEST_F(CloudSave, TheResetSavesEvenWhileSavingIsOffAndThenQuits) {
  UIManager::instance->save = false;
  Login().ResetGame();
  EXPECT_EQ(game.Tip(), "清除数据完毕，3秒钟后退出游戏");
  // 2.9 and 0.2 seconds enclose the three that the tip announces.
  game.Wait(2.9);
  EXPECT_TRUE(game.running());
  game.Wait(0.2);
  EXPECT_FALSE(game.running());
  game.Start();
  EXPECT_TRUE(game.Find("StartGame/SureNickname").shown());
}

// One engine runs at a time, so the players take turns.
TEST(SharedServer, TwoPlayersSeeEachOtherAndAnOperatorCanLogInAsOne) {
  // Declared first and so destroyed last: the folder outlives the server that works in it. The
  // operator opens the same folder, which is how its commands reach the server.
  const TemporaryFolder world;
  const ServerProcess server(world.path());
  Operator commands = Backend(world.path()).Operate();
  {
    // The block ends the first game before the second is created.
    HeadlessGame first({.server = server.url()});
    first.NewGame("青鸾");
    Upload(first, 55);
  }

  HeadlessGame second({.server = server.url()});
  second.NewGame("白泽");
  EXPECT_EQ(CurrentPlayer().id, "100002");
  const std::shared_ptr<Player> read = ReadRole(second, "100001");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->nickName, "青鸾");
  // Another player's save is handed out with its account blanked.
  EXPECT_EQ(read->account, "");
  EXPECT_FALSE(ReadRole(second, "100002"));
  EXPECT_EQ(second.Tip(), "该玩家没有在服务器存档");

  // The role to log in as comes from the clipboard, and the blank and the line break around it do
  // no harm.
  CurrentDevice().SetClipboard(" 100001\n");
  Login().LoginROLE();
  second.Wait(1);
  EXPECT_THAT(second.Tip(), HasSubstr("管理员登录失败"));
  // The refused login has left the player's own area in place.
  EXPECT_EQ(KeyValues().GetInt("SERVER"), 1);

  commands.SetAdminSecret("Pomfretsky41");
  commands.RaiseRestoreQuota(100001, 1);
  Login().LoginROLE();
  second.Wait(6);
  EXPECT_EQ(CurrentPlayer().nickName, "青鸾");
  // The operator's login leaves neither of these keys among the stored secrets.
  EXPECT_FALSE(Secrets().HasKey("Macc") || Secrets().HasKey("Mpas"));
  second.Stop();
}

}  // namespace
}  // namespace biluo
