/*
 * Harms saves and server traffic in several ways, then checks that the last good save survives and
 * the game still starts or plays on. The tests of failing writes first save a known amount of
 * gold, so a changed or lost save shows as another number. They read it back in two ways: a
 * restart, which loads it into player(), or a look at the stored save beside the running game,
 * whose own values may have moved on. Limits and permissions are changed within a scope, so they
 * are back to normal before the save is read again.
 */
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend/backend.h"
#include "engine/guard.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/player_info.h"
#include "game/journeys/mangled.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/ui/ui_manager.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"
#include "support/veteran.h"

namespace biluo {
namespace {

using Mishaps = GameTest;

#ifdef __SANITIZE_ADDRESS__
constexpr int kKills = 20;  // forking a sanitized process is slow
#else
constexpr int kKills = 500;
#endif

TEST_F(Mishaps, KilledWhileSavingTheLastOrTheNextSaveIsThere) {
  // A save of some size: a guild, and a partner with pieces, gems and stacks in its lists.
  JoinVeteransGuild(game, 300);
  GiveVeteranPartner(300, 250);
  const std::string partnerItems = player().bagLoad, partnerPieces = player().equipmentLoad;
  ASSERT_THAT(UnpackItems(partnerItems), testing::SizeIs(testing::Gt(10)));
  ASSERT_THAT(UnpackEquipment(partnerPieces), Not(testing::IsEmpty()));
  for (int kills = 0; kills < kKills; ++kills) {
    int acknowledgements[2];
    ASSERT_EQ(pipe(acknowledgements), 0);
    // Starting from zero makes the saved gold equal the number of saves that the child has made.
    player().gold = 0;
    ASSERT_TRUE(SaveGame());
    const pid_t child = fork();
    // Only the child enters this loop, and it leaves by _exit or by the kill, so it never runs the
    // rest of the test. A mark is sent only after its save has returned true.
    while (child == 0) {
      player().gold += 1;
      if (!SaveGame() || write(acknowledgements[1], "+", 1) != 1) _exit(1);
    }
    // With the parent's copy of the writing end closed, the dead child's was the last, so the
    // later read ends at once when no marks are left instead of waiting forever.
    close(acknowledgements[1]);
    char marks[4096];
    // Waits for the first mark, so the kill comes after at least one save of the child.
    ASSERT_EQ(read(acknowledgements[0], marks, 1), 1);
    usleep(RandomInt(0, 3000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Counts the mark already read and those left in the pipe: after three marks this read returns
    // 2 and saved is 3.
    const auto saved = 1 + read(acknowledgements[0], marks, sizeof marks);
    close(acknowledgements[0]);

    PlayerInfo::ReadGame();
    ASSERT_EQ(PlayerInfo::TakeRecoveryNotice(), "");
    const json::Value read = json::Parse(EncryptionCode::Decrypt(PlayerInfo::player));
    // The kill may fall between a finished save and its mark, so with three marks the gold may be
    // 3 or 4. Less would mean that an acknowledged save was lost.
    ASSERT_THAT(read.Find("gold")->AsLong(), testing::AnyOf(saved, saved + 1));
    ASSERT_EQ(read.Find("bagLoad")->AsString(), partnerItems);
    ASSERT_EQ(read.Find("equipmentLoad")->AsString(), partnerPieces);
    ASSERT_EQ(read.Find("gang")->AsString(), player().gang);
  }
}

TEST_F(Mishaps, AFullDiskIsReportedAndLosesNothing) {
  player().gold = 7;
  ASSERT_TRUE(SaveGame());
  {
    // A limit on file size stands in for the full disk: writing past 100 bytes fails. Only the
    // soft limit is lowered, as an ordinary process could not raise the hard one again.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tiny{100, before.rlim_max};
    // The signal sent at the limit would end the process by default; ignored, it leaves the write
    // to fail with an error.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const Finally restore([&] { setrlimit(RLIMIT_FSIZE, &before); });
    player().gold = 8;
    EXPECT_FALSE(SaveGame());
  }
  EXPECT_NE(game.Tip(), "");
  game.Start();
  EXPECT_EQ(player().gold, 7);
}

// Makes a folder unwritable to this thread while it lives, also for root: the mode alone binds an ordinary user, and
// root loses the capabilities that override it. They stay permitted, so the thread takes them back at the end.
class ReadOnlyFolder {
 public:
  // The mode is read from folder_, not from the parameter, which has been moved from by then;
  // folder_ must therefore stay declared before mode_.
  explicit ReadOnlyFolder(std::filesystem::path folder)
      : folder_(std::move(folder)), mode_(std::filesystem::status(folder_).permissions()) {
    using enum std::filesystem::perms;
    // Without the write permission no file can be created, renamed or removed in the folder, yet
    // files already there can still be opened.
    std::filesystem::permissions(folder_, owner_read | owner_exec);
    EXPECT_EQ(syscall(SYS_capget, &header_, before_), 0);
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(before_), std::end(before_), reduced);
    // The first element holds capabilities 0 to 31. These two are numbers 1 and 2, so the mask
    // clears the bits worth 2 and 4 and leaves the others, among them the one that lets root
    // change modes.
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    EXPECT_EQ(syscall(SYS_capset, &header_, reduced), 0);
    EXPECT_THROW(WriteFile(folder_ / "probe", ""), FileError) << "the folder is still writable";
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  ~ReadOnlyFolder() {
    syscall(SYS_capset, &header_, before_);
    std::filesystem::permissions(folder_, mode_);
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::perms mode_;
  __user_cap_header_struct header_{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  __user_cap_data_struct before_[_LINUX_CAPABILITY_U32S_3]{};
};

// The gold in the stored save, whatever player() holds at the moment.
int64_t SavedGold() {
  PlayerInfo::ReadGame();
  return json::Parse(EncryptionCode::Decrypt(PlayerInfo::player)).Find("gold")->AsLong();
}

TEST_F(Mishaps, AFolderThatTurnsReadOnlyIsReportedAndLosesNothing) {
  player().gold = 7;
  ASSERT_TRUE(SaveGame());
  // The log beside the file takes saves in place while the folder cannot change; without it, a save is written whole.
  PlayerInfo::Settle();
  std::filesystem::remove(game.dataFolder() / "data2.journal");
  {
    const ReadOnlyFolder readOnly(game.dataFolder());
    player().gold = 8;
    EXPECT_FALSE(SaveGame());
    EXPECT_THAT(game.Tip(), HasSubstr("保存失败"));
    for (const char* path : {"@tip/Return", "UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0",
                             "Fight/Tip/Sure"}) {
      game.Press(path);
    }
    game.Wait(30);
    EXPECT_TRUE(game.Find("SaveWarning").shown());
  }
  EXPECT_EQ(SavedGold(), 7);
  // The fight went on in memory while the folder was read-only; the next save must carry that
  // progress into the file.
  const float level = player().level, gold = player().gold;
  EXPECT_GT(level, 1);
  EXPECT_TRUE(SaveGame());
  EXPECT_FALSE(game.Find("SaveWarning").shown());
  game.Start();
  EXPECT_EQ(player().level, level);
  EXPECT_EQ(player().gold, gold);
}

// An area switch or a reset whose save cannot be written says so and changes nothing: the game goes on over its save.
TEST_F(Mishaps, AWipeThatCannotBeWrittenIsNoSwitchAndNoReset) {
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { UIManager::instance->SelectArea(3); }, "换区失败，存档没有改变"},
      {[] { LoginRole::instance->ResetGame(); }, "清除数据失败，存档没有改变"},
  };
  player().gold = 7;
  ASSERT_TRUE(SaveGame());
  // Without the log beside the file, which a read-only folder does not keep from taking a save, each save is written
  // whole.
  PlayerInfo::Settle();
  std::filesystem::remove(game.dataFolder() / "data2.journal");
  const int area = KeyValues().GetInt("SERVER");
  for (const auto& [press, tip] : cases) {
    SCOPED_TRACE(tip);
    {
      const ReadOnlyFolder readOnly(game.dataFolder());
      press();
      EXPECT_EQ(game.Tip(), tip);
      // Time for anything that the press may have set off to happen while the folder is still
      // read-only.
      game.Wait(4);
    }
    EXPECT_TRUE(game.running());
    EXPECT_FALSE(player().reset);
    EXPECT_EQ(KeyValues().GetInt("SERVER"), area);
    EXPECT_EQ(SavedGold(), 7);
    game.Dismiss();
  }
}

TEST_F(Mishaps, AReadOnlyFolderAtTheStartIsReportedAndKeepsTheSave) {
  player().gold = 7;
  ASSERT_TRUE(SaveGame());
  // Stopped first, so that the whole start meets the read-only folder.
  game.Stop();
  {
    const ReadOnlyFolder readOnly(game.dataFolder());
    game.Start();
    EXPECT_EQ(player().nickName, "云无涯");
    EXPECT_EQ(player().gold, 7);
    EXPECT_TRUE(game.Find("SaveWarning").shown());
    game.Wait(30);
  }
  EXPECT_EQ(SavedGold(), 7);
}

TEST_F(Mishaps, AMangledSaveNeverStopsTheStart) {
  const auto file = game.dataFolder() / "data2.xml";
  game.Start();
  const SaveTexts good{PlayerInfo::player, PlayerInfo::equipment, PlayerInfo::bag};
  // Damages the text inside and packs it again, so the unpacking succeeds and the damage reaches
  // what reads the text.
  const auto repacked = [](const std::string& packed) {
    return EncryptionCode::CompressString(Mangled(EncryptionCode::Decrypt(packed)));
  };
  for (int round = 0; round < 18; ++round) {
    // A whole save goes before the one that may be damaged, so damage does not add up over the
    // rounds. The remainder picks the target: round 0 the player's text, round 1 the bag, round 2
    // the file itself, once the game has stopped.
    ASSERT_TRUE(PlayerInfo::SaveGame(good.player, good.equipment, good.bag));
    ASSERT_TRUE(PlayerInfo::SaveGame(round % 3 == 0 ? repacked(good.player) : good.player, good.equipment,
                                     round % 3 == 1 ? repacked(good.bag) : good.bag));
    game.Stop();
    if (round % 3 == 2) WriteFile(file, Mangled(ReadFile(file).value()));
    game.Start();
    EXPECT_EQ(player().nickName, "云无涯") << round;
  }
}

TEST_F(Mishaps, MangledRequestsAndRepliesCrashNeitherSide) {
  game.intercept = [this](const HttpRequest& request) {
    const std::string endpoint = request.url.substr(request.url.rfind('/') + 1);
    // The backend gets the damaged request first and its answer is dropped; the whole request then
    // yields the reply that the game may see damaged.
    game.backend().Handle(endpoint, Mangled(request.body));
    const std::string reply = game.backend().Handle(endpoint, request.body);
    return HttpReply{.text = RandomInt(0, 2) == 0 ? Mangled(reply) : reply};
  };
  // A round may well fail to log in, so nothing is checked until the traffic is whole again.
  for (int round = 0; round < 20; ++round) {
    game.Launch();
    game.Wait(6);
  }
  game.intercept = nullptr;
  game.Start();
  EXPECT_EQ(player().nickName, "云无涯");
}

TEST_F(Mishaps, WithTheServerGonePlayAndLocalSavesGoOn) {
  game.intercept = [](const HttpRequest&) { return HttpReply{.error = kHttpCannotConnect}; };
  for (const char* path :
       {"UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0", "Fight/Tip/Sure"}) {
    game.Press(path);
  }
  game.Wait(30);
  const float level = player().level;
  EXPECT_GT(level, 1);
  game.intercept = nullptr;
  game.Start();
  // No reply reached the game during the fight, so the level can only come from the local save.
  EXPECT_EQ(player().level, level);
}

}  // namespace
}  // namespace biluo
