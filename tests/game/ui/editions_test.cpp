// What the desktop edition tells its player of the machine it runs on.
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"

namespace biluo {
namespace {

constexpr char kLostPhone[] = "手机丢失或者卸载游戏都可以通过id找回~";
constexpr int kLostPhoneHint = 38;     // its place among the battle log's hints
constexpr int kLostPhoneWelcome = 35;  // and among the partner's welcomes

using DesktopEdition = GameTest;

// The desktop is told of no quality window at the start, which it has not, nor of a lost phone: in that hint's place
// it is welcomed.
TEST_F(DesktopEdition, IsToldOnlyOfItsOwnMachine) {
  player().level = 1;
  player().log.exittime = LoginRole::instance->nowtime.Format(GetNetTime::timeformat);
  GetNetTime::instance->DecryptTimer();
  for (const std::string& told : {game.BattleLog(), game.Tip()}) {
    EXPECT_THAT(told, Not(HasSubstr("Ultra")));
    EXPECT_THAT(told, Not(HasSubstr("Uitra")));
  }
  EXPECT_THAT(game.Tip(), testing::StartsWith("村里的希望哟"));
  game.Dismiss();

  {
    const ScriptedDice dice{kLostPhoneHint};
    game.Press("DownFunction/Fight");
  }
  game.Wait(3);
  EXPECT_THAT(game.BattleLog(), Not(HasSubstr(kLostPhone)));
  EXPECT_THAT(game.BattleLog(), testing::EndsWith("欢迎回来~</color>\n"));

  const ScriptedDice dice{kLostPhoneWelcome - 1, kLostPhoneWelcome, kLostPhoneWelcome + 1};
  EXPECT_EQ(RandomWelcome(), "云存档可以把你的存档放到服务器~");
  EXPECT_EQ(RandomWelcome(), "欢迎回来~");
  EXPECT_EQ(RandomWelcome(), "点击头像，右下角，可以复制自己的id~");
}

}  // namespace
}  // namespace biluo
