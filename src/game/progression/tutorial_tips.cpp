// What the village head says at certain levels.
#include "game/progression/tutorial_tips.h"

#include <vector>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

// `Once` tips are noted in the player's record and not shown again. `EachTime` tips appear at
// every call made at their level.
enum class Told { EachTime, Once };
// `UpperLeft` gives the text the "prose" style, while `Centred` leaves the dialog as it comes.
enum class Placed { Centred, UpperLeft };

// One text and the levels at which it is due. The levels are floats because the player's level is
// one.
struct TutorialTip {
  std::vector<float> levels;
  Told told;
  Placed placed;
  const char* text;
};

// No level appears in two entries, so their order has no effect at present. Keep it so when adding
// one, since the search yields a single entry per level.
const TutorialTip kTips[] = {
    {{12},
     Told::EachTime,
     Placed::UpperLeft,
     "<color=red>居然打败了那些怪物，干得漂亮！你一定就是村里的希望！接下来去那边的英雄墓园历练一下吧。</color>\n\n1.在正下方点击物品》<color=#1e90ff> 村里最好的衣服</color>》穿戴\n2.点击<color=#1e90ff> 村里最好的项链</color>》穿戴\n3.点击历练》副本》英雄墓园》战斗"},
    {{2},
     Told::EachTime,
     Placed::UpperLeft,
     "<color=red>本游戏是挂机游戏，不需要一直在线打怪，首通之后都是扫荡，一键扫荡，等级达到60级后可以使用<color=green>神行散</color>，战斗速度提升100倍（这个道具每次节日都会免费发很多，用不完的）</color>"},
    {{28},
     Told::EachTime,
     Placed::UpperLeft,
     "<color=red>你的成长速度的确很惊人，但是，外面的世界对你来说还是很危险的，再去一躺英雄墓园吧，在最深处的地方会使你变得更加强大</color>\n1.点击历练》副本》英雄墓园》战斗"},
    {{45, 40, 30, 35},
     Told::EachTime,
     Placed::UpperLeft,
     "<color=red>少年，你骨骼轻奇，我想这些怪物对你来讲极其容易，哪怕，是一大批...</color>\n1.点击历练》关卡》45级东海渔村》扫荡》在输入框中输入1000-3000确保经验不会超过10000%就行\n2.然后继续扫荡，精力不足时可以点物品吃烧鸡或者煎饼，其他的食物都不要动，最好上锁。精力恢复后继续扫45级关卡直到50级"},
    {{39, 36, 33},
     Told::EachTime,
     Placed::UpperLeft,
     "<color=red>注意经验上限，溢出可就不好了（初始经验上限为10000%）,超过100%之后，可以随便找个小怪打就可以升级了</color>"},
    {{43, 37, 32},
     Told::EachTime,
     Placed::UpperLeft,
     "<color=red>蛋炒饭、咖喱饭、青椒肉丝和鱼香肉丝这几样物品是稀世珍宝，请锁上它，被浪费掉会使村民们哭泣，后期自会有他们发挥能量的地方~</color>"},
    {{50},
     Told::EachTime,
     Placed::UpperLeft,
     "<color=red>恭喜你升到50级，刚刚扫荡了很久45关卡，应该有不少40+的装备了，但是只有戒指、护符、项链和武器，剩下的需要自己去打造或者其他途径获取。洞府已经开启，你前去打造一套40级的装备，我会送你一身5级宝石</color>\n1.点击物品，换上合适的装备\n2.点击洞府》选择装备的等级、部位、和材料打造一套40级的装备，任意品质都可以。穿戴40级装备后，宝石的效果就会充分体现出来\n3.点击历练》副本》荒冢》战斗"},
    {{56, 54, 52},
     Told::EachTime,
     Placed::Centred,
     "<color=red>点击艾特@图标可以加群，会有很多志同道合的小伙伴陪你一起修仙</color>"},
    {{59},
     Told::Once,
     Placed::UpperLeft,
     "<color=red>恭喜你升到59级，可以进行第一次转职</color>\n1.点击角色》活动》拯救萌新》59级》领取到一转丹\n2.点击洞府》奇遇》突破》如果经验够100%的话就可以继续升级了"},
    {{60},
     Told::Once,
     Placed::UpperLeft,
     "<color=red>恭喜你升到60级，作为村长，我能教你的就这么多了，外面的世界很广大，或许会有重重威胁，但同样的，也有更多机遇，不过，不要害怕，请记住，我们，时刻与你同在。\n\n记得常回村看看！</color>"},
    {{130},
     Told::Once,
     Placed::Centred,
     "<color=red>恭喜你升到130级，帮派是一个很重要的地方，不过我知道你是异界人，穿越到这个新世界需要适应了7天才可以进入帮派。记得每天都要打帮派BOSS，为集体贡献自己的力量</color>"},
    {{150},
     Told::Once,
     Placed::Centred,
     "<color=red>恭喜你升到150级，又可以参与公共BOSS活动了，每周二周六会在活动页面开放，周三和周日会按输出排名来发放奖励</color>"},
    {{255},
     Told::Once,
     Placed::Centred,
     "<color=red>恭喜你升到255级，已经处于这个世界的巅峰，可以继续留在这个世界，也可以着手准备飞升，去到外域，去到更广阔的地方</color>"},
};

}  // namespace

// Looks up the entry for the player's present level and shows it. It does not remember the level
// of the last call, so the caller decides how often an `EachTime` tip comes up.
void ShowTutorialTip(Player& player) {
  const float level = player.level;
  // The level must be equal to a listed one. A level that is passed over in a jump, such as 59 on
  // the way from 58 to 60, shows nothing later.
  const TutorialTip* found = FindIf(kTips, [level](const TutorialTip& entry) { return Has(entry.levels, level); });
  if (!found) return;
  if (found->told == Told::Once) {
    const std::string key = Cat(ToInt(level));
    // Told levels are joined without a separator and searched as plain text: after 59 and 60 the
    // record has gained 5960. The digits of a new `Once` level must therefore not occur inside the
    // others, as 30 would inside 130.
    if (Contains(player.t, key)) return;
    // Noted before the dialog opens, so the tip counts as told from here on.
    player.t += key;
  }
  const TipDialog dialog = ShowTipALL(found->text);
  dialog.KeepOpenOnTap();
  if (dialog && found->placed == Placed::UpperLeft) dialog.node()["Image/Text"].SetStyle("prose");
}

}  // namespace biluo
