// The save of a fixed session against the copy kept beside this test, unpacked, so that a change of how any record
// is written shows as a difference of text. When such a change is meant, BILUO_WRITE_GOLDEN_SAVE=1 writes it afresh.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "engine/strings.h"
#include "game/cave/card_sweeps.h"
#include "game/core/player_info.h"
#include "game/core/screen_requests.h"
#include "game/online/music.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"
#include "support/veteran.h"

namespace biluo {
namespace {

const std::filesystem::path kGolden = GOLDEN_SAVE;

// Each packed text of the file unpacked, those inside another too, each on lines of its own.
std::string Unpacked(std::string file) {
  for (size_t start = file.find(kPackedHeader); start != file.npos; start = file.find(kPackedHeader, start)) {
    const size_t end = file.find_first_of("<#\"", start);
    file.replace(start, end - start,
                 Cat('\n', EncryptionCode::DecompressString(file.substr(start, end - start)), '\n'));
  }
  return file;
}

// The account is the device's, and a piece's identifier holds the device's mark and the real time of its making: no
// two runs share them. The piece's number is kept.
std::string WithoutDeviceAndRealTime(const std::string& text) {
  // The mark's six characters may be escaped in the text, a quote or a backslash as two, a control one as six.
  static const std::regex made(
      R"re("id":"(?:[^"\\]|\\u[0-9a-fA-F]{4}|\\.){6}(\d{5})\d{4}-\d\d-\d\d \d\d:\d\d:\d\d")re");
  static const std::regex account(R"re("account":"\d+X\d+")re");
  return std::regex_replace(std::regex_replace(text, made, R"("id":"$1")"), account, R"("account":"device")");
}

// Some characters of each side around the first difference: the whole save is too long to read in a failure.
std::string FirstDifference(const std::string& written, const std::string& kept) {
  constexpr size_t kBefore = 100, kShown = 300;
  const size_t at = std::ranges::mismatch(written, kept).in1 - written.begin();
  const size_t from = at > kBefore ? at - kBefore : 0;
  return Cat("at character ", at, "\n  written: ", written.substr(from, kShown),
             "\n  kept:    ", kept.substr(from, kShown));
}

using GoldenSave = UnstartedGameTest;

TEST_F(GoldenSave, AFixedSessionWritesTheSameSave) {
  StartVeteran(game, 500, 40);
  game.Press("DownFunction/Other");
  game.Press("UpFunction/FunctionBar_Other/Set");
  game.Dismiss();
  game.Choose("Other/Set/Viewport/Content/Fam/Toggle", 1);
  game.Type("Other/Set/Viewport/Content/LogCount/InputField", "200");
  game.Dismiss();
  player().ce = 2e9f;
  game.Give("BOSS刷新卡", 1000);
  UseUpBossCards();
  MusicPlayer::instance->Mute(true);
  game.Dismiss();
  ASSERT_TRUE(SaveGame());

  const std::string written = WithoutDeviceAndRealTime(Unpacked(PlayerInfo::NewestBytes().value()));
  if (std::getenv("BILUO_WRITE_GOLDEN_SAVE")) std::ofstream(kGolden, std::ios::binary) << written;
  const std::optional<std::string> kept = ReadFile(kGolden);
  ASSERT_TRUE(kept) << kGolden;
  EXPECT_TRUE(written == *kept) << kGolden << " differs " << FirstDifference(written, *kept);
}

}  // namespace
}  // namespace biluo
