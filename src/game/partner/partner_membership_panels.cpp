// The role page's rank, VIP and blessing sub-panels, and the partner's settings with its daily sign-in.
#include "engine/component.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_blessing_summary.h"
#include "game/partner/partner_ranks.h"
#include "game/partner/partner_settings.h"
#include "game/partner/partner_vip.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

// Callers ask for the partner at each use, so an answer that arrives later works on the record as
// it is then, not on a reference kept from before the question.
PlayerCopy& Partner() { return PartnerWindow::partner(); }
// Without a LoginRole instance the day is an empty string, which the sign-in checks then receive
// as it is.
std::string Today() { return LoginRole::instance ? LoginRole::instance->GetNowTimeFormatShort() : std::string(); }

// Shows two levels side by side, the main character's member tier and the partner's own VIP level.
// Only the partner's level is raised here.
class PartnerVip : public Component {
  void OnCreate() override {
    node().button("Upgrade").OnClick([this] { Upgrade(); });
  }
  void OnEnable() override { Refresh(); }

  void Refresh() {
    node().text("GM/Text").Set(MemberTierText(CurrentBasePlayer().xo.vip));
    node().text("LS/Text").Set(PartnerVipText(Partner().vip));
  }

  // Checks, asks, then checks again before it pays. The first check spares the player a question
  // that could not be honoured, and the second guards the actual change.
  void Upgrade() {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    if (const auto refusal = CheckVipUpgrade(Partner())) return void(ShowRefusal(*refusal));
    ShowConfirm(Cat("是否花费", NextVipPrice(Partner().vip), "K币升级vip"), [this] {
      // The host made above is destroyed when Upgrade returns, so the answer, which runs later,
      // needs one of its own.
      const ScopedMessageHost again{*PartnerWindow::instance};
      // The level or the coins may have changed while the question stood.
      if (const auto refusal = CheckVipUpgrade(Partner())) return void(ShowRefusal(*refusal));
      // The tip reports what UpgradeVip returns, not the price quoted in the question.
      const double change = UpgradeVip(Partner());
      ShowTip(Cat("升级成功，消耗K币*", PartnerNum2(change)));
      SavePartner(PartnerWindow::instance->bag(), CurrentPlayer());
      PartnerWindow::instance->UpdateTopUI();
      Refresh();
    });
  }
};

// The official-rank panel.
class Job : public Component {
  void OnCreate() override {
    node().button("Upgrade").OnClick([this] { Upgrade(); });
  }
  void OnEnable() override { Refresh(); }

  void Refresh() {
    node().text("Introduce/Text").Set(RankIntroduce(Partner(), GameConfig::isDeveloper()));
    node().text("Left/Text").Set(CurrentRankText(Partner()));
    node().text("Right/Text").Set(NextRankText(Partner()));
  }

  void Upgrade() {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    if (const auto refusal = CheckRankUp(Partner())) return void(ShowRefusal(*refusal));
    // RankUp reads the next table row without testing for it, so it may only run after CheckRankUp
    // has passed.
    RankUp(Partner());
    SaveGame();  // the rank is the partner record's; the bag is not touched
    PartnerWindow::instance->UpdateTopUI();
    // The texts are built from the record, so they are set again only after the rank has changed.
    Refresh();
    ShowTip("升级成功");
  }
};

// The daily sign-in, which the settings and the blessing summary both offer.
void Sign() {
  const ScopedMessageHost speak{*PartnerWindow::instance};
  // The day is read once, so that the check and the sign-in agree even if midnight falls between
  // them.
  const std::string today = Today();
  if (const auto refusal = CheckSignIn(Partner(), today)) return void(ShowRefusal(*refusal));
  ShowTip(SignIn(Partner(), today));
  PartnerWindow::instance->UpdateTopUI();
  // This save names kCloudCopy as its reason, while the other SavePartner calls in these panels
  // leave the reason at its default.
  SavePartner(PartnerWindow::instance->bag(), CurrentPlayer(), SaveReason::kCloudCopy);
}

std::string SignText() { return SignedOn(Partner(), Today()) ? "已签到" : "可签到"; }

// The partner's settings: the sign-in and the switch of its picture.
class Setting2 : public Component {
  void OnCreate() override {
    // Refresh follows even a refused sign-in; the label is derived from the record and then simply
    // stays the same.
    node().button("Sign").OnClick([this] {
      Sign();
      Refresh();
    });
    node().button("BlackFix").OnClick([] { BlackFix(); });
  }

  static void BlackFix() {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    ShowConfirm(
        "部分手机的显卡可能不支持引擎的某些功能，或者绘制伙伴形象时不兼容，目前没有修复的办法，只能选择隐藏伙伴形象。"
        "确定要切换伙伴形象的显示吗？",
        [] {
          // The switch is a toggle kept in the partner's record, so confirming twice brings back
          // the first state. Nothing changes unless the question is confirmed.
          Partner().log.showmode = !Partner().log.showmode;
          PartnerWindow::instance->ApplyShowMode();
          SavePartner(PartnerWindow::instance->bag(), CurrentPlayer());
        });
  }
  void OnEnable() override { Refresh(); }
  void Refresh() { node().text("Sign/Text").Set(SignText()); }
};

// The blessing summary.
class ZhuFuPanel : public Component {
  void OnCreate() override {
    node().button("Sign").OnClick([this] {
      Sign();
      Refresh();
    });
  }
  void OnEnable() override { Refresh(); }
  void Refresh() {
    node().text("Sign/Text").Set(SignText());
    node().text("Introduce/Text").Set(BlessingSummary(Partner()));
  }
};

}  // namespace

// The panel classes live in the unnamed namespace above, so their registrations have to stay in
// this source file.
REGISTER_COMPONENT(PartnerVip);
REGISTER_COMPONENT(Setting2);
REGISTER_COMPONENT(Job);
REGISTER_COMPONENT(ZhuFuPanel);

}  // namespace biluo
