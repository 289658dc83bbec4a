/*
 * Handles the player's nickname, sex, avatar and head frame. A rename starts in ChangenickName,
 * which fills the dialog, and passes through AcceptNickname to ConfirmRename, where the name is
 * stored, redrawn and saved. ChangeSex relies on ChangeIcon to pick the matching face from the
 * stored sex, and ChangeIcon in turn ends in ChangeIconSide. The name lists are packed text assets
 * that are loaded and unpacked again at each use.
 */
#include "game/progression/increment.h"

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr int kLongestNickname = 7;
// Frames up to and including this id go on `iconSide`; 800300 and above go on `iconSide2`.
constexpr int kLastPlainFrame = 800'299;

std::string PackedAsset(const std::string& name) { return EncryptionCode::DecompressString(Trim(LoadText(name))); }

bool HasBannedWord(std::string_view name) {
  // An empty word has to be skipped: all names contain it, so a doubled or trailing "+" in the
  // list would ban every nickname.
  return std::ranges::any_of(Split(PackedAsset("Config/Names2"), "+"),
                             [name](const std::string& word) { return !word.empty() && Contains(name, word); });
}

void ConfirmRename(const Node& dialog) {
  const std::string name = dialog.input("InputField").value();
  // A refused name leaves the dialog open with the text still in it, so the player can correct it.
  if (!Increment::AcceptNickname(name)) return;
  BasePlayer& player = CurrentBasePlayer();
  player.nickName = name;
  // Each accepted name is appended with a closing '^', so `nickList` grows by one entry per
  // rename.
  player.mo.nickList += name + "^";
  dialog.Hide();
  dialog["Return"].Show();
  ShowRollTip("修改成功");
  RedrawTopBar();
  SaveGame();
}

}  // namespace

std::string AvatarPicture(int id) { return Cat(id >= kFirstFemaleAvatar ? "icon/Girl/" : "icon/Boy/", id); }

std::string Increment::NewMethod() { return PackedAsset("Config/Names"); }

std::string Increment::GetName() {
  const auto names = Split(NewMethod(), "^");
  return Trim(names[RandomIndex(SizeOf(names))]);
}

bool Increment::ContainDefaultName(std::string_view name) { return Contains(NewMethod(), name); }

bool Increment::AcceptNickname(std::string_view name) {
  if (name.empty() || Length(name) > kLongestNickname) {
    ShowRollTip("昵称长度最少一个字符最多七个");
    return false;
  }
  // A refusal of our own: a name that the game type cannot draw would show as empty boxes to every player.
  if (!DrawnByGameType(name)) {
    ShowTip("昵称中有无法显示的字符（例如表情符号），请只用文字、字母、数字和常用标点");
    return false;
  }
  // Comes last because it loads and unpacks the word list; the cheaper checks have already turned
  // away most bad input.
  if (HasBannedWord(name)) {
    ShowTip("包含敏感词汇，请重新输入");
    return false;
  }
  return true;
}

void Increment::ChangenickName() {
  const Node dialog = Canvas()["TopPanel/BGClick"];
  // Holds the field by value, since the button calls it long after this method has returned.
  const auto suggest = [field = dialog.input("InputField")] { field.Set(GetName()); };
  dialog.SetStyle("");
  dialog.Show();
  dialog.text("Title").Set("更名换姓");
  suggest();
  dialog.text("InputField/Placeholder").Set("请输入新的昵称");
  dialog["Rand"].Show();
  dialog.button("Rand").OnClick(suggest);
  dialog["Return"].Hide();  // the card is already spent
  dialog.text("Sure").Set("确认修改");
  dialog.button("Sure").OnClick([dialog] { ConfirmRename(dialog); });
}

void Increment::ChangeSex() {
  // Must change before ChangeIcon, which reads it to choose the default face: 200 for false, 100
  // for true.
  CurrentBasePlayer().sex = !CurrentBasePlayer().sex;
  ShowTip("更换性别成功");
  ChangeIcon(nullptr, true);
  RedrawTopBar();
  SaveGame();
}

void Increment::ChangeIcon(const Item* item, bool changeIcon, std::string_view path, const BasePlayer* owner) {
  const bool female = !(owner ? *owner : CurrentBasePlayer()).sex;
  const int defaultId = female ? kFirstFemaleAvatar : kFirstMaleAvatar;
  const int id = item ? item->smalltype : defaultId;
  const bool known = HasPicture(AvatarPicture(id));
  // An id without a picture skips this test and is drawn as the default of the owner's sex. For a
  // female owner, 100 is refused and 200 passes.
  if (known && female != (id >= kFirstFemaleAvatar)) return ShowRollTip("无法使用异性头像。。。");

  const Node root = Canvas();
  const std::string picture = AvatarPicture(known ? id : defaultId);
  root.image(changeIcon ? "Top/Icon" : path).SetPicture(picture);
  // Only the player's own face goes to the partner bar too; another player's avatar shown in a list is not theirs.
  if (changeIcon) {
    CurrentBasePlayer().iconpath = id;
    if (const Node partnerBar = root.TryFind("Partner/TopUI/Icon")) partnerBar.image().SetPicture(picture);
  }
  ChangeIconSide();
}

void Increment::ChangeIconSide() {
  const int frame = CurrentBasePlayer().iconside;
  const Node top = Canvas()["Top"];
  // Both images are hidden first, so frame 0 shows none and a switch between the two kinds leaves
  // no old frame behind.
  top["iconSide"].Hide();
  top["iconSide2"].Hide();
  if (frame == 0) return;
  const std::string picture = Cat("icon/Head Frames/", frame);
  const Image image = top.image(frame > kLastPlainFrame ? "iconSide2" : "iconSide");
  image.SetPicture(HasPicture(picture) ? picture : "");
  image.Show();
}

}  // namespace biluo
