// The operator's notice on screen. A step whose part of the notice text is missing is skipped.
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/online/version_check.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"
#include "protocol/version.h"

namespace biluo {
namespace {

using Field = NoticeText::Field;
using Piece = NoticeText::Piece;
using Section = NoticeText::Section;

constexpr char kHiddenKey[] = "NoShowNotice";
constexpr char kPictureShownKey[] = "showPng";
// A node with fewer children is not a whole scene.
constexpr int kLeastChildren = 6;

bool NoticeSwitchedOff() { return KeyValues().GetInt(kHiddenKey) == 1; }

// A part that the notice lacks leaves the target's former value in place.
void SetIfPresent(std::string& target, const std::optional<std::string>& value) {
  if (value) target = *value;
}

// Joins the blocks in the order listed here; an absent block adds nothing.
std::string Body(const NoticeText& text) {
  std::string body;
  for (const Field field : {Field::FirstBlock, Field::SecondBlock, Field::ThirdBlock, Field::FourthBlock}) {
    body += text.Get(field).value_or("");
  }
  return body;
}

// On iOS the second block also decides whether the main scene offers the notice at all.
void ApplyIosSwitch(const Node& root, const NoticeText& text) {
  const std::vector<std::string> parts = Split(text.Get(Field::SecondBlock).value_or(""), "=");
  // With fewer than four parts and no leading "1" there is no instruction, and both nodes keep
  // their state. A leading "1" always offers the notice. Otherwise the fourth part names a version
  // that must not offer it: "0=a=b=X" hides the notice where kAppVersion is X and offers it
  // elsewhere.
  if (!HasIndex(parts, 3) && parts[0] != "1") return;
  const bool offered = parts[0] == "1" || parts[3] != kAppVersion;
  if (ActiveScreen()) Canvas()["DragPanel/Notice"].SetActive(offered);
  root["Notice"].SetActive(offered && !NoticeSwitchedOff());
}

void SetUpGroupButton(const Button& button, const OtherPlat& channel) {
  // The channel's number and link are taken as they stand at this call; a later change to
  // `channel` does not reach the button.
  button.text().Set(channel.addGroup ? channel.ggroup : "<color=blue>\n点击加群     </color>" + channel.ggroup);
  button.OnClick([link = channel.url] {
    ShowTip("正在跳转中，游戏会打开浏览器，然后转入QQ，点击申请即可\n如果点击无反应可以输入QQ群号查找");
    VivazEvud::OpenURL(link);
  });
}

void ShowAboutBox(const OtherPlat& channel) {
  const TipDialog dialog =
      ShowTip(Cat("<color=orange><size=34>碧落星澜</size></color>\n版本 ", kAppVersion,
                  "\n\n一款放置修仙游戏。\n历练、寻宝、炼器、飞升，\n不必时时守候，修行自有所成。"));
  if (!channel.addContackGM) return;
  dialog.SetReturnLabel("联系作者").OnReturn([] { VivazEvud::OpenURL(CurrentSettings().Get("contactLink")); });
}

// Shows the notice unless the player's stored choice is to hide it, so it can also bring the panel
// up.
void HideNotice(const Node& root) { root["Notice"].SetActive(!NoticeSwitchedOff()); }

void NoShowNotice(bool state) { KeyValues().SetInt(kHiddenKey, state ? 1 : 0); }

}  // namespace

// Waits for the login's notice, then fills the panel. `host` is held by reference across the wait
// and in the button handlers, so it must outlive both; `root` is held by value.
Sequence ShowNotice(VivazEvud& host, Node root) {
  while (!LoginRole::instance->notice || LoginRole::instance->notice->playerData1.empty()) co_await Seconds(1);
  if (UIManager::instance && UIManager::instance->failed) co_return;
  const LoginRole& login = *LoginRole::instance;

  const Toggle toggle = (root.name() == "Main Camera" ? Canvas() : root).toggle("Notice/Toggle");
  // The stored choice is set before the handler is attached, so filling it in cannot itself run
  // NoShowNotice.
  toggle.Set(NoticeSwitchedOff());
  toggle.OnChange(NoShowNotice);
  if (SizeOf(root.children()) < kLeastChildren) co_return;

  // Text that can't be decompressed becomes an empty notice: the body is blank and `op` keeps its
  // former values.
  const NoticeText text(EncryptionCode::TryDecompressString(login.notice->playerData1).value_or(""));
  OtherPlat& op = host.op;
  // These must come before SetUpGroupButton, which reads the number and the link once.
  SetIfPresent(op.up, text.Get(Piece::UpdateLink));
  SetIfPresent(op.ggroup, text.Get(Section::GroupNumber));
  SetIfPresent(op.url, text.Get(Section::GroupLink));
  if (auto ids = text.HallOfFame(login.pdd.areaId)) SetHallOfFame(std::move(*ids));

  const Node panel = root["Notice"];
  HideNotice(root);
  panel.text("Scroll View/Viewport/Content/Text").Set(Body(text));
  if (VivazEvud::IOS()) {
    // Must follow HideNotice, because it may override the visibility set there. It still respects
    // the player's choice to hide the notice.
    if (!host.InFirstScene()) ApplyIosSwitch(root, text);
    SetUpGroupButton(panel.button("Adder2"), op);
    panel["Adder2"].Show();
  }
  SetUpGroupButton(panel.button("Adder"), op);
  panel.button("AddGroup").OnClick([&host] { host.AddGroup(); });
  panel["AddGroup"].SetActive(op.addGroup);
  if (GameConfig::isDesktopPlayer() && KeyValues().GetInt(kPictureShownKey) == 0) {
    // Stored at the first showing, so that later runs find 1 and leave the picture alone.
    KeyValues().SetInt(kPictureShownKey, 1);
    panel["Image"].Show();
  }
  panel.button("AboutGame").OnClick([&host] { ShowAboutBox(host.op); });
  panel.scroll("Scroll View").ScrollToTop();
}

}  // namespace biluo
