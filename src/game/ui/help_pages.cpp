// The help page, the question page and the question marks of the equipment panels.
#include "game/ui/role_window.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

constexpr int kHelpPages = 7;
constexpr int kTopicButtons = 20;
constexpr int kGuideTopics = 4;  // the first topics also open the download page

// The index is the position of the question button, so the order here must match the panel's
// children. An entry inserted among the first four would push a guide topic out of the range that
// opens the download page.
constexpr const char* kAnswers[] = {
    "一转攻略征集中",
    "二转攻略征集中",
    "三转攻略征集中",
    "四转攻略征集中",
    "强化可以大幅提升装备的基础属性，最高可强化至15级，每次需要消耗一个强化石。11-15级会有概率使装备消失或者掉级，使用防爆符可以避免装备消失\n重铸可以使装备的附加属性变得更多、更好。\n需要注意的是，装备重铸之后是一件全新的装备，强化等级和刻铭会消失",
    "装备铭刻之后会提升装备的基础属性。\n武器、衣服、帽子、裤子和鞋子可以组成",
    "特殊装备有四种:\n坐骑：使用100个龙血石在洞府>奇遇处兑换\n时装：使用100个龙鳞在洞府>奇遇处兑换\n暗器：使用50个绿松石在洞府>奇遇处兑换\n以上三个装备升级需要在洞府>奇遇处升级，材料达到升级要求时才会看到进阶选项。从兑换开始需要的材料依次为100>15>19>25>31>39>49>62>78>98>123，之后每次升级固定为100个材料\n法宝为特殊装备，角色出生就会携带，属性随着角色等级的提升而提升。90级以上的法宝可以使用青龙、白虎、朱雀、玄武四种宝珠来进阶。数量为10*进阶次数",
    "游戏里最好的装备，需要一定数量的极冰石胆和玄星石在奇遇页面制作。玄星石通过无尽排名和回收红装获得，在洞府用玄星石和极冰石胆兑换。神装需要先兑换最低级的星光，然后集齐一套可以升级为更高级的神装。",
    "挑战关卡中的每个怪物需要消耗60点精力，扫荡可以减少此消耗\n秘境是一个特殊的副本，每天只有一次的挑战机会，是游戏中唯一一个打怪不消耗精力的区域",
    "挑战副本需要消耗1200点精力，当一个副本通关三次之后可以使用扫荡功能\n挑战BOSS需要消耗1500点精力，当一个BOSS成功挑战三次之后可以使用扫荡功能",
};

struct QuestionIcon {
  const char *path, *tip;
};
constexpr QuestionIcon kQuestionIcons[] = {
    {"ShowObject/IntensifyEquipment/QuestionIcon",
     "强化最高为15级，增加装备的基础属性，每次需要消耗一个强化石，11-15时有小概率会使装备直接消失，可以配合相关道具"},
    {"ShowObject/InlayEquipment/QuestionIcon",
     "当前版本，宝石在中后期的作用不大，前期也一般，所以不要刻意追求宝石的等级"},
    {"ShowObject/InscriptionEquipment/QuestionIcon",
     "刻铭可以增加基础属性的10%，包括强化增加的值，但不包括附加属性中的值"},
};

class QuestionTip : public Component {
  void OnStart() override {
    for (const QuestionIcon& icon : kQuestionIcons) {
      // Capturing the icon by reference holds because the array has static storage and outlives
      // every handler.
      MainScreen().tran.button(icon.path).OnClick([&icon] { ShowTip(icon.tip); });
    }
  }
};

REGISTER_COMPONENT(QuestionTip);

}  // namespace

// Pages count from 1, and an index outside 1 to 7 hides all the texts. The page buttons get their
// handlers here too, so a first call is needed before they respond; each later call binds them
// again.
void SelectHelpPage(int index) {
  const Node help = MainScreen().tran["Role/Help"];
  for (int page = 1; page <= kHelpPages; ++page) {
    help[Cat("Text (", page, ")")].SetActive(page == index);
    help.button(Cat("Page (", page, ")")).OnClick([page] { SelectHelpPage(page); });
  }
}

void RegisterQuestions() {
  const Node questions = MainScreen().tran["Role/Question"];
  // Topics count from 0, unlike the help pages: the first child is topic 0.
  for (int topic = 0; topic < kTopicButtons; ++topic) {
    const Button button = questions.child(topic).button();
    button.OnClick([button, topic] {
      button.SelectAlone();
      ShowHelpTopic(topic);
    });
  }
}

void ShowHelpTopic(int topic) {
  // A topic without an answer clears the text: there are ten answers, so topic 12 leaves it empty
  // while topic 9 shows the last one.
  MainScreen().UseText("Role/Question/State", HasIndex(kAnswers, topic) ? kAnswers[topic] : "");
  // Topics 0 to 3 show their text first and then open the download page as well.
  if (topic >= 0 && topic < kGuideTopics) VivazEvud::instance->UpDateFile();
}

}  // namespace biluo
