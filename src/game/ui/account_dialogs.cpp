// The switch of area and the change of account.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/player_info.h"
#include "game/online/login_role.h"
#include "game/online/scenes.h"
#include "game/ui/phrase_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"

namespace biluo {
namespace {

constexpr char kDialog[] = "TopPanel/BGClick", kAreaList[] = "TopPanel/Dropdown";
constexpr char kAreaPhrase[] = "我要换区", kAccountPhrase[] = "更换账号";
constexpr float kAreaListSeconds = 30;
constexpr int kShortestAreaNote = 5;

// The option at position n is area n.
std::vector<std::string> AreaOptions(const LoginRole& login) {
  const NoticeText notice(login.notice ? EncryptionCode::TryDecompressString(login.notice->playerData1).value_or("")
                                       : "");
  const auto notes = Split(notice.Get(NoticeText::Piece::AreaNotes).value_or(""), "+");
  std::vector<std::string> options = {"请选择"};
  for (int area = 1; area <= login.MaxArea; ++area) {
    const bool noted = HasIndex(notes, area) && Length(notes[area]) >= kShortestAreaNote;
    options.push_back(Cat(area, "区", noted ? "★" + notes[area] : ""));
  }
  return options;
}

// Area 0 leaves the choice to the next login.
void ForgetLogin(int nextArea) {
  KeyValueStore& store = KeyValues();
  store.DeleteAll();
  for (const char* key : {"SERVER", "MYAREA"}) store.SetInt(key, nextArea);
  for (const char* key : {"ACCOUNTING", "PASSWORDING"}) store.SetString(key, "");
}

}  // namespace

void AskForPhrase(const PhraseDialog& texts, std::function<void(const std::string&)> confirm) {
  const Node dialog = Canvas()[kDialog];
  const InputField field = dialog.input("InputField");
  dialog.text("Title").Set(texts.title);
  field.Set("");
  field.text("Placeholder").Set(Cat("请输入“", texts.phrase, "”"));
  field.Show();
  dialog.SetStyle("");
  dialog["Rand"].Hide();
  dialog["Return"].Show();
  dialog.text("Sure").Set(texts.confirmLabel);
  dialog.button("Sure").OnClick([field, confirm = std::move(confirm)] { confirm(field.value()); });
  dialog.Show();
}

void UIManager::CClose() {
  const InputField field = tran[kDialog].input("InputField");
  if (field.value() != kAreaPhrase && !VivazEvud::EditorVersion()) {
    // The tip asks for the phrase in this dialog's field, which nothing else shows: without it no area could be
    // chosen. The top bar's button stays within reach, to be pressed again.
    AskForPhrase({.title = "切换区服", .phrase = kAreaPhrase, .confirmLabel = "选择区服"},
                 [this](const std::string&) { CClose(); });
    tran[kDialog].SetStyle("modeless");
    ShowTip(
        "为防止错误操作\n需要先在输入框中填写“我要换区”这四个字，然后再次点击\n<color=red>换区会清除本机的存档</color>");
    return;
  }
  tran[kDialog].Hide();

  const Dropdown areas = tran.dropdown(kAreaList);
  areas.SetOptions(AreaOptions(*LoginRole::instance));
  areas.Set(0);
  areas.OnChange([this](int area) { SelectArea(area); });
  areas.Show();
  Start(CloseSele(areas));
}

Sequence UIManager::CloseSele(Dropdown areas) {
  co_await Seconds(kAreaListSeconds);
  areas.Hide();
}

void UIManager::SelectArea(int area) {
  constexpr int kAreaWithItsOwnScene = 2;
  if (area < 1) return;
  if (area == kAreaWithItsOwnScene && !VivazEvud::EditorVersion()) areaScene.emplace(kAreaTwoScene);
  // A wipe that failed is no switch: the save and the login stay, and the game goes on.
  if (!PlayerInfo::SaveGame("", "", "")) {
    ShowTip("换区失败，存档没有改变");
    return tran[kAreaList].Hide();
  }
  save = false;  // nothing may write the player back over the wiped save while the game quits
  ForgetLogin(area);
  ShowTip(Cat("已经切换到", area, "区，请重进游戏"));
  tran[kAreaList].Hide();
  Quit();
}

void UIManager::CClose2() {
  tran["StartGame/SelectServer"].Show();
  AskForPhrase({.title = "更换账号", .phrase = kAccountPhrase, .confirmLabel = "确认更换"},
               [](const std::string& typed) {
                 if (typed.empty()) {
                   ShowTip(kThinkAgainTip);
                 } else if (typed == kAccountPhrase || VivazEvud::EditorVersion()) {
                   ForgetLogin(0);
                   ShowTip("取消自动登陆成功");
                 } else {
                   ShowTip("为防止错误操作\n需要填写“更换账号”这四个字");
                 }
               });
}

}  // namespace biluo
