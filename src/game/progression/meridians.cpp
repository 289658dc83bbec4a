/*
 * Draws the meridian page and opens its nodes for herbs. The player's `progress` is the source of
 * truth: GetNum turns it into a position through PositionAt and repaints the nodes, and Refresh
 * adds the texts. A press on the button runs OpenNextNode, which either pays for one node or, when
 * the pass is complete, hands over to UpdateJinmai to begin the next stage.
 */
#include "game/progression/meridians.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/role_page.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"

namespace biluo {
namespace {

// Of each channel's name and open nodes.
constexpr const char* kChannelColors[kChannelCount] = {"green",  "lime", "cyan",   "blue",
                                                       "purple", "pink", "orange", "yellow"};
constexpr float kClosedNodeOpacity = 0.16f;

}  // namespace

REGISTER_COMPONENT(Meridians);

// The channels are drawn when the page is made: until then there is nothing to show them on.
void Meridians::Init() {
  node().WhenMade([this] {
    imagelist.assign(kChannelCount, {});
    for (int channel = 1; channel <= kChannelCount; ++channel) {
      const Node row = node()[Cat("Node_", channel)];
      row.text("Text").SetColor(ThemeColor(kChannelColors[channel - 1]));
      for (int place = 1; place <= NodesOfChannel(channel); ++place) {
        // Stored in the order of their places, because SetInterface finds a node's number by
        // counting through the list.
        imagelist[channel - 1].push_back(row.image(Cat("Image (", place, ")")));
      }
    }
    node().button("Click").OnClick([this] { OpenNextNode(); });
  });
}

void Meridians::OnEnable() {
  // Refresh reads the current player, so the page may be enabled before there is one.
  if (HasCurrentPlayer()) Refresh();
}

MeridianPosition Meridians::GetNum() {
  const MeridianPosition position = PositionAt(CurrentPlayer().progress);
  // An invalid position has index 0, for which IsOpen is false everywhere, so the repaint below
  // shows all nodes closed.
  if (!position.valid()) ShowTip("意外的错误\n请联系游戏管理员");
  SetInterface(position);
  return position;
}

void Meridians::SetInterface(const MeridianPosition& position) {
  for (int channel = 1; channel <= SizeOf(imagelist); ++channel) {
    int place = 0;
    for (const Image& image : imagelist[channel - 1]) {
      const bool open = position.IsOpen(channel, ++place);
      image.SetTint(ThemeColor(open ? kChannelColors[channel - 1] : "#ffffff"));
      image.SetOpacity(open ? 1 : kClosedNodeOpacity);
    }
  }
}

void Meridians::Refresh() {
  const MeridianPosition position = GetNum();
  const int stage = CurrentPlayer().mo.jinmai;
  const std::string bonus = ToPercent(CurrentPlayer().originpoint), herb = ColoredName(HerbOfStage(stage));
  // The count is of finished channels, with those of earlier stages: in stage 1 with channel 3 in
  // progress, 3 + 8 * 1 - 1 = 10. One origin value serves all four lines.
  node().text("Tip").Set(Cat("已通经脉:", position.index + kChannelCount * stage - 1, "/", max, "\n力量本质:", bonus,
                             "\n体力本质:", bonus, "\n身法本质:", bonus, "\n耐力本质:", bonus,
                             "\n打通经脉100%成功\n需要", herb, ":", position.needCount, "\n拥有", herb, ":",
                             Bag().Count(HerbOfStage(stage))));
  node().text("Stage").Set(stage < kMeridianStages ? Cat("已达第", stage, "阶段 / 共", kMeridianStages, "阶段")
                                                   : "已臻圆满");
}

void Meridians::OpenNextNode() {
  Refresh();
  const MeridianPosition position = GetNum();
  Player& player = CurrentPlayer();
  const int stage = player.mo.jinmai;
  // The last stage is 9. After its pass UpdateJinmai leaves 10 here, and from then on a press
  // takes no herbs.
  if (stage < 0 || stage >= kMeridianStages) {
    max = kChannelCount;
    return;
  }
  max = kChannelCount * (stage + 1);
  if (!position.valid()) return;
  // Opening the last node does not advance the stage; the next press does, without payment.
  if (position.passComplete()) {
    ShowTip(Cat("突破成功，当前筋脉已经达到第", stage + 1, "阶段"));
    return UpdateJinmai();
  }

  const std::string herb = ColoredName(HerbOfStage(stage));
  const Trade herbs{.pay = {{HerbOfStage(stage), position.needCount}}};
  // A true result means that something is missing, so this branch is the refusal.
  if (Bag().Check(herbs)) {
    ShowTip(Cat("突破材料不足\n需要", herb, "*", position.needCount, "\n", herb, "只能在战功商店兑换"));
    return;
  }
  Bag().Apply(herbs);
  ShowRollTip(Cat("突破成功,消耗", herb, "*", position.needCount, "，综合素质得到提升"));
  // Must grow by exactly the cost of the node, as PositionAt divides it back into nodes. From 4, a
  // payment of 3 gives 7: channel 2 with one node open.
  player.progress += position.needCount;
  player.originpoint += position.effect;
  Refresh();
  SaveGame();
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
}

// Expects a complete pass, since the herbs counted in `progress` are dropped. `originpoint` is
// left alone, so the bonuses of earlier stages add up.
void Meridians::UpdateJinmai() {
  Player& player = CurrentPlayer();
  max = 0;
  player.progress = 0;
  player.mo.jinmai += 1;
  SaveGame();
  Refresh();
  ShowRolePage(player, "Meridians");
}

}  // namespace biluo
