#include "game/guild/guild_sync.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "game/ui/messages.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr char kRollCode[] = "AAA";
constexpr TimeSpan kReaderAge = TimeSpan::Hours(168);
constexpr char kDamagedGuild[] = "帮派数据错误，请重新登陆";

const FixedAccount& GuildAccount() {
  return *FindIf(kFixedAccounts, [](const FixedAccount& account) { return account.type == AccountType::Guild; });
}

// The areas that share one guild.
int GuildAreaGroup(int area) {
  const int merged = LoginRole::Merge(area);
  if (VivazEvud::IOS()) return merged >= 1 && merged <= 6 ? 1 : merged;
  if (merged >= 1 && merged <= 22) return 1;
  if (merged >= 23 && merged <= 26) return 23;
  if (merged >= 27 && merged <= 28) return 27;
  return merged;
}

bool OldEnough(const Player& player, TimeSpan age) {
  const DateTime now = LoginRole::instance->nowtime;
  const auto& signIns = player.log.signlist;
  const auto created = signIns.empty() ? std::nullopt : DateTime::Parse(signIns.front());
  return created && now - *created >= age;
}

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

std::optional<Gang> Unpack(const std::string& packed) {
  const auto gang = Getgangdata(packed);
  if (!gang) ShowTip(kDamagedGuild);
  return gang;
}

void JoinGang() {
  GangJoin& window = GuildWindow();
  ShowTipALL("恭喜你加入本帮，共同打造本区最强福利\n加入帮会后最好重进一次，战力和其他福利才会刷新");
  window.node()["Content/GangList/Join"].Hide();
  Player& player = CurrentPlayer();
  player.gang = window.gang->gangId;
  player.gangnickname = window.gang->gangNickname;
  window.IsJoin();
  SaveGame();
  UpdateTopUI(true, true);
}

// Logs in to the guild account of the player's area group: its token and the server copy.
struct ServerCopy {
  std::string token;
  Gang gang;
};
Task<std::optional<ServerCopy>> LogInToGuild() {
  const FixedAccount& account = GuildAccount();
  const PlayerData identity{.account = std::string(account.name),
                            .password = CurrentSettings().Get(account.PasswordSetting()),
                            .areaId = GuildAreaGroup(CurrentPlayer().server)};
  const auto reply = co_await Ask<PGData>(InitNet(LoginRole::instance->loginURL, identity), "账号异常8");
  if (!reply) co_return std::nullopt;
  if (!HoldsDocument(reply->roleInfo)) {
    ShowTip(Cat(reply->message, "-账号数据错误8"));
    co_return std::nullopt;
  }
  LoginRole::instance->GetTime(reply->time);
  auto gang = Unpack(reply->roleInfo.playerData1);
  if (!gang) co_return std::nullopt;
  co_return ServerCopy{reply->token, std::move(*gang)};
}

}  // namespace

Task<bool> GetGangIEnumerator() {
  Player& player = CurrentPlayer();
  if (!OldEnough(player, kReaderAge)) co_return false;
  GangJoin& window = GuildWindow();
  window.gang.reset();
  window.reading = true;
  const struct Ended {
    ~Ended() {
      if (GangJoin::instance) GangJoin::instance->reading = false;
    }
  } ended;
  co_await RequestPause();

  const PGRole wanted{.account = std::string(GuildAccount().name),
                      .areaId = Cat(GuildAreaGroup(LoginRole::instance->pdd.areaId)),
                      .token = LoginRole::instance->token};
  const auto text = co_await Send(InitNet(LoginRole::instance->getRoleURL, wanted));
  if (!text || IsShortReply(*text)) co_return false;
  const auto reply = ParseReply<PlayerData>(*text);
  if (!reply) co_return false;
  if (!HoldsDocument(*reply)) {
    ShowTip(Cat(reply->message, "-账号数据错误6"));
    co_return false;
  }
  LoginRole::instance->GetTime(reply->time);
  auto gang = Unpack(reply->playerData1);
  if (!gang || !GangJoin::instance) co_return false;

  FixGang(*gang, CurrentPlayer().log.id, CurrentPlayer().id);
  Adopt(std::move(*gang));
  CurrentPlayer().gang = window.gang->gangId;
  CurrentPlayer().gangnickname = window.gang->gangNickname;
  GetPost(window.posts, *window.gang);
  co_return true;
}

Task<bool> UpdateGangEnumerator(Gang copy, GuildWrite type) {
  if (CurrentPlayer().level < kGuildLevel) {
    ShowTip("130级以上才可以加入帮派");
    co_return false;
  }
  co_await RequestPause();
  auto server = co_await LogInToGuild();
  if (!server || !GangJoin::instance) co_return false;

  if (type == GuildWrite::Join) {
    const Player& player = CurrentPlayer();
    if (HasMember(server->gang, player.id)) {
      Adopt(std::move(server->gang));
      JoinGang();
      co_return true;
    }
    copy = server->gang;
    copy.gangNumberList.push_back(NewMember(player, LoginRole::instance->pdd.areaId));
  }
  const int raised = copy.gangBuild.Level - server->gang.gangBuild.Level;
  if (raised != 0 && raised != 1) {
    ShowTip(kDamagedGuild);
    GuildWindow().gang.reset();
    co_return false;
  }

  const PGSave save{.playerData1 = Setgangdata(copy)};
  const bool written =
      co_await Write(UPInitNet(LoginRole::instance->updateRoleURL, save, AccountType::Guild, server->token), kRollCode);
  if (!written || !GangJoin::instance) co_return false;
  Adopt(std::move(copy));
  if (type == GuildWrite::Join) JoinGang();
  co_return true;
}

}  // namespace biluo
