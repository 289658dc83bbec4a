// The gem conversion panel: a list of the bag's attack, defence and life gems, then the two conversions of the one
// chosen, each for a charm.
#include <array>
#include <utility>

#include "engine/component.h"
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_bag_panel.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_gem_change.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

// The conversion buttons and the kind that each converts into.
constexpr std::array<std::pair<const char*, const char*>, 3> kTargets = {
    {{"Attack", kAttackGem}, {"Defence", kDefenceGem}, {"HP", kLifeGem}}};

// What each kind is offered: the button of its own kind stays hidden, the other two say what they do.
struct Offer {
  const char* kind;
  const char* hidden;
  std::array<std::pair<const char*, const char*>, 2> labels;
};
constexpr std::array<Offer, 3> kOffers = {{
    {kAttackGem, "Attack", {{{"Defence", "攻击宝石转换为防御宝石"}, {"HP", "攻击宝石转换为生命宝石"}}}},
    {kDefenceGem, "Defence", {{{"Attack", "防御宝石转换为攻击宝石"}, {"HP", "防御宝石转换为生命宝石"}}}},
    {kLifeGem, "HP", {{{"Attack", "生命宝石转换为攻击宝石"}, {"Defence", "生命宝石转换为防御宝石"}}}},
}};

std::string ListButton(int index) { return Cat("SelectPanel/Button (", index, ")"); }

class GemChange : public Component {
  void OnCreate() override {
    for (const auto& [button, kind] : kTargets) {
      node().button(button).OnClick([this, kind] { AskToConvert(kind); });
    }
    node().button("Return").OnClick([this] {
      node().Hide();
      const Node bag = PartnerWindow::instance->node()["Bag"];
      bag.Show();
      bag.component<PartnerBagPanel>().OpenBag("Prop");
    });
  }

  void OnEnable() override {
    node()["SelectPanel"].Show();
    for (const auto& [button, kind] : kTargets) node()[button].Hide();
    node().text("Text").Set("请选择要转换的宝石");
    const std::vector<Item2> gems = ConvertibleGems(PartnerWindow::instance->bag());
    for (int index = 0; index < kMostConvertible; ++index) {
      const Node button = node()[ListButton(index)];
      button.SetActive(index < SizeOf(gems));
      if (!button.active()) continue;
      const Item2& gem = gems[index];
      button.text("Text").Set(GetQualityColor(gem));
      node().button(ListButton(index)).OnClick([this, gem] { Choose(gem); });
    }
  }

  void Choose(const Item2& gem) {
    curitem_ = gem;
    Init();
    node()["SelectPanel"].Hide();
    node().text("Text").Set("点击转换可转换为对应的宝石\n并消耗一张宝石转换符");
  }

  // Offers the two kinds that the chosen gem is not.
  void Init() {
    const Offer* offer = FindIf(kOffers, [&](const Offer& each) { return KindOf(curitem_) == each.kind; });
    if (!offer) return;
    node()[offer->hidden].Hide();
    for (const auto& [button, label] : offer->labels) {
      node()[button].Show();
      node().text(Cat(button, "/Text")).Set(label);
    }
  }

  void AskToConvert(const std::string& kind) {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    const std::string targetId = ConvertedGemId(curitem_, kind);
    if (const auto refusal = CheckGemTarget(targetId)) return void(ShowRefusal(*refusal));
    const Item2 target = *Tables().GetItem(targetId);
    ShowConfirm(Cat("是否将", GetQualityColor(curitem_), "转换为", GetQualityColor(target)),
                [gemId = curitem_.id, targetId] { Convert(gemId, targetId); });
  }

  // The list stays as it was, so that the same gem can be converted again while the bag holds it.
  static void Convert(const std::string& gemId, const std::string& targetId) {
    PartnerWindow& window = *PartnerWindow::instance;
    const ScopedMessageHost speak{window};
    if (const auto refusal = CheckConvertGem(window.bag(), gemId, targetId)) return void(ShowRefusal(*refusal));
    ConvertGem(window.bag(), PartnerWindow::partner(), gemId, targetId);
    SavePartner(window.bag(), CurrentPlayer());
    window.ShowToast("转换成功");
  }

  Item2 curitem_;
};

}  // namespace

REGISTER_COMPONENT(GemChange);

}  // namespace biluo
