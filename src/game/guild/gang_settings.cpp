// The settings tab, "Role/Gang/Set": a master's notice, join level, and the hands that the guild passes through.
#include <memory>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_administration.h"
#include "game/guild/guild_sync.h"
#include "game/items/knapsack.h"
#include "game/online/sdk_mng.h"

namespace biluo {
namespace {

constexpr int kLowestJoinLevel = 130;

std::string Seal() { return ColoredName(kGuildSeal); }
bool HoldsSeal() { return Bag().Count(kGuildSeal) >= 1; }

// What stops one change on a copy: the rights and the target, then the seal.
std::optional<Refusal> AdminRefusal(const Gang& gang, AdminState state, const std::string& content) {
  Gang tried = gang;
  const AdminChange change = ApplyAdministration(tried, CurrentBasePlayer(), state, content);
  if (change.refusal) return change.refusal;
  // The dialog asked for the seal; a change confirmed twice on one seal is not made twice.
  if (change.costsSeal && !HoldsSeal()) return Refusal{.text = Cat("需要消耗一个", Seal())};
  return std::nullopt;
}

// Reads the guild again, tries the change on it, then makes it on the fresh server copy; the window is refreshed and
// the game saved whatever the write's outcome. The seal is taken, and the change told, only once it is written: a
// refused or failed write has said why in its own tip, and would otherwise be reported as done and cost a seal for
// nothing.
Sequence NewMethod7(AdminState state, std::string content) {
  if (!co_await GetGangIEnumerator()) co_return;
  const auto refusal = AdminRefusal(*GuildWindow().gang, state, content);
  if (refusal) co_return void(ShowRefusal(*refusal));
  Gang planned = *GuildWindow().gang;
  const bool refreshes = ApplyAdministration(planned, CurrentBasePlayer(), state, content).refresh;
  auto made = std::make_shared<AdminChange>();
  DocumentChange<Gang> change{
      .check = [state, content](const Gang& server) { return AdminRefusal(server, state, content); },
      .apply = [state, content,
                made](Gang& server) { *made = ApplyAdministration(server, CurrentBasePlayer(), state, content); }};
  if (co_await UpdateGangEnumerator(std::move(change), GuildWrite::Change)) {
    if (made->leaves) CurrentBasePlayer().gang.clear();
    if (made->costsSeal) Bag().Take(kGuildSeal, 1);
    ShowRollTip(made->done);
  }
  if (refreshes && GangJoin::instance) GangJoin::instance->IsJoin();
  SaveGame();
}

void UpdateGang(AdminState state, std::string content) { StartGuildSequence(NewMethod7(state, std::move(content))); }

// The window's document; none after a failed read, when the window reads again.
const Gang* Loaded() {
  GangJoin& window = GuildWindow();
  if (!window.gang) window.IsJoin();
  return window.gang ? &*window.gang : nullptr;
}

void Notice(const std::string& typed) {
  if (typed.empty()) return ShowRollTip("公告不能为空");
  const Gang* gang = Loaded();
  if (!gang) return;
  if (typed == gang->gangNotice) return ShowRollTip("设置成功");
  UpdateGang(AdminState::Notice, typed);
}

void ChangeLimitLV(const std::string& typed) {
  const int level = TypedJoinLevel(typed);
  if (level < kLowestJoinLevel) return ShowRollTip("等级必须>=130");
  const Gang* gang = Loaded();
  if (!gang) return;
  if (level == gang->gangJoinLimit) return ShowRollTip("设置成功");
  UpdateGang(AdminState::JoinLevel, Cat(level));
}

// The rename is asked for and never carried out: every name is refused.
void RenameDialog(const Node& set) {
  const Node dialog = set["RenameDialog"];
  dialog.Show();
  ShowTip("输入新的名字然后点击确定即可更名");
  dialog.text("Title").Set("帮会更名");
  const Button sure = dialog.button("Sure");
  sure.RemoveAllListeners();
  sure.OnClick([dialog] {
    ShowTip(Cat("更改帮会名字需要消耗一个", Seal(), "\n确定要更改")).OnReturn([dialog] {
      if (dialog.input("InputField").value().empty()) return void(ShowTip("帮会名字不能为空"));
      ShowTip(HoldsSeal() ? "有违规字符" : Cat("更改帮会名字需要消耗一个", Seal()));
    });
  });
}

void TransferDialog() {
  const auto target = ReadTransferTarget(SdkMng::Instance->RequestReadClipboard());
  if (!target) return void(ShowTip("在成员列表查看目标信息，然后回到此页面"));
  ShowTip(Cat("是否要将帮会转让给 ", Literal(target->name), "\n转让需要消耗一个", Seal())).OnReturn([id = target->id] {
    if (!HoldsSeal()) return void(ShowTip(Cat("转让需要消耗一个", Seal())));
    UpdateGang(AdminState::Transfer, id);
  });
}

void DissolutionDialog() {
  ShowTip(Cat("解散帮会需要消耗一个", Seal(), "\n是否要解散")).OnReturn([] {
    if (!HoldsSeal()) return void(ShowTip(Cat("解散帮会需要消耗一个", Seal())));
    if (const Gang* gang = Loaded()) UpdateGang(AdminState::Dissolve, gang->gangId);
  });
}

}  // namespace

void GangJoin::Set() {
  ShowTip("旧版本的帮派BOSS开启等级和实际等级相差1000级，看到这个弹窗时说明已经与实际等级同步了");
  const Node set = node()["Set"];
  set["RenameDialog"].Hide();
  if (!IsMaster()) return ShowRollTip("没有权限使用此功能");
  const InputField limit = set.input("LimitLevel/InputField");
  limit.Set(Cat(gang->gangJoinLimit));
  limit.OnChange(ChangeLimitLV);
  const InputField bossLevel = set.input("BossLV/InputField");
  bossLevel.Set(Cat(gang->copyLV));
  bossLevel.OnChange([this](const std::string& typed) { ChangBossLV(typed); });
  const InputField notice = set.input("Notice/InputField");
  notice.Set(gang->gangNotice);
  notice.OnChange(Notice);
  for (const auto& [path, action] : {std::pair<const char*, Action>{"ChangeName", [set] { RenameDialog(set); }},
                                     {"TransferMaster", TransferDialog},
                                     {"Dissolution", DissolutionDialog}}) {
    const Button button = set.button(path);
    button.RemoveAllListeners();
    button.OnClick(action);
  }
  SelectNode("Set");
}

}  // namespace biluo
