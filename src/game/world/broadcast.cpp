#include "game/world/broadcast.h"

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"
#include "game/world/shared_document.h"

namespace biluo {
namespace {

constexpr char kQuitTip[] = "系统正在维护中，游戏将会在3秒内强制退出\n详情请关注群内公告或者游戏公告13";
constexpr char kCheckTip[] = "系统正在维护中，请关注群内公告或者游戏公告13";
constexpr char kUploadTip[] = "系统正在维护中，请关注群内公告或者游戏公告14";
constexpr float kBeforeClosing = 2, kBeforeQuitting = 3;
constexpr float kShownSeconds = 3, kRememberedSeconds = 100;

constexpr int kBroadcastLevel = 130;
constexpr int kPatronLevel = 300;
constexpr int kPatronSignIns = 29;  // more than this many days
constexpr TimeSpan kAnnouncementLasts = TimeSpan::Minutes(1);
constexpr size_t kEndParts = 6;

std::string OwnRoleId() { return Cat(LoginRole::instance->pdd.roleId); }

// What the broadcast remembers for the session's run: it lives beside the session, and ends with it.
class BroadcastMemory : public Component, public Singleton<BroadcastMemory> {
 public:
  std::string shownBefore;     // the broadcast text before the last one shown, for a while
  bool ownConsidered = false;  // this run has considered the patron's own announcement
};

BroadcastMemory& Memory() {
  return BroadcastMemory::instance ? *BroadcastMemory::instance
                                   : LoginRole::instance->node().AddComponent<BroadcastMemory>();
}

bool Lists(const SuoNaType& document, const std::string& roleId) {
  return std::ranges::any_of(document.numberlist, [&roleId](const std::string& entry) {
    const auto patron = Patron::Parse(entry);
    return patron && patron->roleId == roleId;
  });
}

}  // namespace

std::optional<Patron> Patron::Parse(const std::string& entry) {
  const auto parts = Split(entry, "-");
  if (parts.size() < 3) return std::nullopt;
  return Patron{parts[0], parts[1], parts[2]};
}

std::string Patron::Announcement(const SuoNaType& document) const {
  return Cat(tag, document.prefix, " ", name, " ", document.suffix);
}

std::optional<DateTime> BroadcastEnd(const std::string& effectiveTime) {
  if (Split(effectiveTime, "-").size() != kEndParts) return std::nullopt;
  return DateTime::Parse(effectiveTime);
}

std::optional<Patron> CurrentPatron(const SuoNaType& document, DateTime now) {
  const auto end = BroadcastEnd(document.effectiveTime);
  if (!end || now >= *end) return std::nullopt;
  for (const std::string& entry : document.numberlist) {
    const auto patron = Patron::Parse(entry);
    if (patron && patron->roleId == document.radioID) return patron;
  }
  return std::nullopt;
}

void SuoNa::OnUpdate() {
  // A main screen opened for a look, with nobody logged in, has nothing to ask.
  if (!LoginRole::instance || !HasCurrentPlayer()) return;
  if (++frames_ == kPollFrames) {
    frames_ = 0;
    Start(GetErrorIEnumerator());
  }
  if (++broadcastFrames_ == kBroadcastFrames) {
    broadcastFrames_ = 0;
    Start(GetSuoNaIEnumerator());
  }
}

Due SuoNa::NextDue() const {
  if (!LoginRole::instance || !HasCurrentPlayer()) return {};
  return {.frames = std::max(1, std::min(kPollFrames - frames_, kBroadcastFrames - broadcastFrames_))};
}

Sequence SuoNa::GetErrorIEnumerator() {
  auto document = co_await ReadDocument<SuoNaType>(AccountType::Broadcast);
  if (!document) co_return;
  suona = std::move(*document);
  if (!suona.error) co_return;
  // Wherever the player is, nothing is saved on the way out.
  ShowTipALL(kQuitTip);
  co_await Seconds(kBeforeClosing);
  co_await Seconds(kBeforeQuitting);
  Quit();
}

Sequence SuoNa::GetSuoNaIEnumerator() {
  if (CurrentBasePlayer().level < kBroadcastLevel) co_return;
  auto document = co_await ReadDocument<SuoNaType>(AccountType::Broadcast);
  if (!document) co_return;
  suona = std::move(*document);
  if (suona.error) {
    ShowTipALL(kCheckTip);
    co_return;
  }

  // The patron's own announcement goes up only once the current one has been shown and its time has passed.
  const bool ownListed = Lists(suona, OwnRoleId());
  co_await ShowAnnouncement();
  if (!Memory().ownConsidered) {
    Memory().ownConsidered = true;
    if (ownListed) Start(UpdateSuoNaEnumerator());
  }
}

Sequence SuoNa::ShowAnnouncement() {
  LoginRole& login = *LoginRole::instance;
  const auto patron = CurrentPatron(suona, login.nowtime);
  // The player may switch broadcasts off in the cave's settings; a patron never sees its own.
  if (!patron || !CurrentBasePlayer().xo.suona || patron->roleId == OwnRoleId()) co_return;
  // Any game may write the document, so none of its texts may bring tags of its own.
  const std::string announcement = Literal(patron->Announcement(suona));
  const Node banner = Canvas()["SuoNa"];
  if (Memory().shownBefore == announcement) co_return;
  Memory().shownBefore = banner.text("Text").value();
  banner.text("Text").Set(announcement);
  ShowRollTip(announcement);
  banner.Show();
  co_await Seconds(kShownSeconds);
  banner.Hide();
  co_await Seconds(kRememberedSeconds);
  if (BroadcastMemory::instance) BroadcastMemory::instance->shownBefore.clear();
}

Sequence SuoNa::UpdateSuoNaEnumerator() {
  const BasePlayer& player = CurrentBasePlayer();
  if (player.level < kPatronLevel || player.log.signCount <= kPatronSignIns) co_return;
  const std::string roleId = OwnRoleId();
  const DocumentChange<SuoNaType> change{
      .check = [roleId](const SuoNaType& server) -> std::optional<Refusal> {
        if (server.error) return Refusal{.text = kUploadTip, .rolls = true};
        if (!Lists(server, roleId)) return Refusal{};
        return std::nullopt;
      },
      .apply =
          [roleId](SuoNaType& document) {
            document.radioID = roleId;
            document.effectiveTime = (LoginRole::instance->nowtime + kAnnouncementLasts).Format("yyyy-M-d-H-m-s");
          }};
  co_await WriteDocument(AccountType::Broadcast, change);
}

REGISTER_COMPONENT(SuoNa);

}  // namespace biluo
