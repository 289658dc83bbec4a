#include "game/guild/guild_sync.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/online/login_role.h"
#include "game/progression/combat_stats.h"
#include "game/world/document_checks.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

std::string NoticeText() {
  const auto& notice = LoginRole::instance->notice;
  if (!notice) return "";
  return EncryptionCode::TryDecompressString(notice->playerData1).value_or("");
}

// What every game derives from a document that it has just taken.
void Adopt(Gang gang) {
  GangJoin& window = GuildWindow();
  AddMaster(gang, MasterIdsFromNotice(NoticeText()), LoginRole::instance->nowtime);
  window.gang = std::move(gang);
  window.NumPepole();
}

void JoinGang() {
  GangJoin& window = GuildWindow();
  ShowTipALL("恭喜你加入本帮，共同打造本区最强福利\n加入帮会后最好重进一次，战力和其他福利才会刷新");
  window.node()["Content/GangList/Join"].Hide();
  BasePlayer& player = CurrentBasePlayer();
  player.gang = window.gang->gangId;
  player.gangnickname = window.gang->gangNickname;
  window.IsJoin();
  SaveGame();
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
}

// A join adds the player to the fresh server copy, and refuses silently when it lists him already.
DocumentChange<Gang> JoinChange() {
  const BasePlayer& player = CurrentBasePlayer();
  return {.check = [id = player.id](const Gang& server) -> std::optional<Refusal> {
            if (HasMember(server, id)) return Refusal{};
            return std::nullopt;
          },
          .apply = [member = NewMember(player, LoginRole::instance->pdd.areaId)](
                       Gang& server) { server.gangNumberList.push_back(member); }};
}

// What every game derives from a document before it looks at it, as the reader does: the feature's check and change
// see the fresh copy as the window would show it.
void Derive(Gang& gang) {
  const BasePlayer& player = CurrentBasePlayer();
  FixGang(gang, player.log.id, player.id);
  AddMaster(gang, MasterIdsFromNotice(NoticeText()), LoginRole::instance->nowtime);
  RefreshDerivedValues(gang);
}

DocumentChange<Gang> Derived(DocumentChange<Gang> change) {
  auto check = [inner = std::move(change.check)](const Gang& server) -> std::optional<Refusal> {
    if (!inner) return std::nullopt;
    Gang seen = server;
    Derive(seen);
    return inner(seen);
  };
  return {.check = std::move(check), .apply = [inner = std::move(change.apply)](Gang& server) {
            Derive(server);
            inner(server);
          }};
}

// Writes the change and takes what came back into the window. Type 3 welcomes the player, also when he was listed.
Task<bool> WriteGuild(DocumentChange<Gang> change, GuildWrite type) {
  if (CurrentBasePlayer().level < kGuildLevel) {
    ShowTip("130级以上才可以加入帮派");
    co_return false;
  }
  const bool join = type == GuildWrite::Join;
  // Named first: g++ 12 destroys a temporary inside co_await twice.
  DocumentChange<Gang> derived = Checked(AccountType::Guild, Derived(std::move(change)));
  auto outcome = co_await WriteDocument(AccountType::Guild, std::move(derived));
  if (!GangJoin::instance) co_return false;
  if (outcome.end == WriteEnd::Refused) {
    // A damaged copy is not taken, nor joined.
    if (!outcome.server || !Sound(*outcome.server)) {
      GuildWindow().gang.reset();
      co_return false;
    }
    Gang fresh = std::move(*outcome.server);
    Derive(fresh);
    Adopt(std::move(fresh));
    if (join) JoinGang();
    co_return join;
  }
  if (!outcome) co_return false;
  Adopt(std::move(outcome.sent));
  if (join) JoinGang();
  co_return true;
}

}  // namespace

Task<bool> GetGangIEnumerator() {
  if (!OldEnough(SharedAccountOf(AccountType::Guild), false)) co_return false;
  GuildWindow().gang.reset();
  GuildWindow().reading = true;
  const struct Ended {
    ~Ended() {
      if (GangJoin::instance) GangJoin::instance->reading = false;
    }
  } ended;
  auto gang = Checked(AccountType::Guild, false, co_await ReadDocument<Gang>(AccountType::Guild));
  if (!gang || !GangJoin::instance) co_return false;

  BasePlayer& player = CurrentBasePlayer();
  FixGang(*gang, player.log.id, player.id);
  Adopt(std::move(*gang));
  GangJoin& window = GuildWindow();
  player.gang = window.gang->gangId;
  player.gangnickname = window.gang->gangNickname;
  InheritGX(window.savedVersion, GameConfig::isIos(), player, *window.gang);
  GetPost(window.posts, *window.gang);
  co_return true;
}

Task<bool> UpdateGangEnumerator(DocumentChange<Gang> change, GuildWrite type) {
  co_return co_await WriteGuild(std::move(change), type);
}

Task<bool> JoinGuild() {
  DocumentChange<Gang> change = JoinChange();
  co_return co_await WriteGuild(std::move(change), GuildWrite::Join);
}

}  // namespace biluo
