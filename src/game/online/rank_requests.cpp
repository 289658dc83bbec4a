/*
 * Sends the player's record to the rank backend and fetches the lists that it keeps. Both requests
 * pause first and take their address, token and area from LoginRole or the current player. A
 * download finds its list in kRankLists, stores the player's place in the log, and hands the rows
 * to Ranking under the tab that matches the table position. The sign-in's rewards later read those
 * stored places.
 */
#include "game/online/rank_requests.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/records/player.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "game/online/rank_lists.h"
#include "game/online/ranking.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

constexpr float kLowestRankedLevel = 100, kHighestRankedLevel = 949;

// `answer` carries the mount's level, or 0 when the mount is not in use, and `pvp` comes from
// `sky`.
PCRank RankRecord(const Player& player, int area) {
  const Equipment& mount = player.equipmentlist[Slot::Mount];
  return {.nick_name = player.nickName,
          .icon_path = Cat(player.iconpath),
          .artstr = player.artstr,
          .level = ToInt(player.level),
          .ce = player.ce,
          .pvp = player.sky,
          .endles = player.CountHJ(),
          .answer = mount.use ? ToInt(mount.level) : 0,
          .areaId = MergeArea(area)};
}

}  // namespace

Sequence UploadRank(bool automatic) {
  // Developers skip the level limits but not by way of the automatic upload, which does nothing
  // for them. For everyone else both limits are inclusive, so 100 and 949 pass.
  if (GameConfig::isDeveloper()) {
    if (automatic) co_return;
  } else if (const float level = CurrentPlayer().level; level < kLowestRankedLevel || level > kHighestRankedLevel) {
    ShowTip("100级以上才可以进入排行榜");
    co_return;
  }
  co_await RequestPause();
  const LoginRole& login = *LoginRole::instance;
  // Built after the pause, so it holds the player's values as they are when sent.
  const PCRank record = RankRecord(CurrentPlayer(), login.pdd.areaId);
  const bool accepted =
      co_await Write(UPInitNet(login.updateRankURL, record, AccountType::PlayerRank, login.token), "GGG");
  if (!accepted) co_return;
  ShowTip(
      "更新成功，再次点击排行榜可获取最新信息\n排行榜会有误差和延时，有问题可以重进，然后再查看，或者重进，再点击云存档上传，下次再签到会恢复正常");
}

Sequence ShowRankList(TypeRank type, bool open) { co_await DownloadRank(type, open); }

Task<bool> DownloadRank(TypeRank type, bool open) {
  const RankList* list = FindIf(kRankLists, [type](const RankList& entry) { return entry.type == type; });
  // A type without an entry in the table ends here, before any request.
  if (!list) co_return false;
  co_await RequestPause();
  LoginRole& login = *LoginRole::instance;
  const PGRank wanted{.token = login.token, .areaId = AreasForRanks(CurrentPlayer().server), .rankType = list->key};
  const std::string refusal = Cat(login.pdd.roleId, "账号异常5\n如有疑问请截图此页面联系群主");
  const auto reply = co_await Ask<QueryValue>(InitNet(login.getRankURL, wanted), refusal);
  if (!reply) co_return false;
  // An error reply carries no list: taken as one, it would mark every stored place unlisted and cut the day's pay.
  if (reply->code != kSuccessText && reply->rank.empty()) {
    ShowTip(refusal);
    co_return false;
  }

  login.GetTime(reply->time);
  LogSetting& log = CurrentPlayer().log;
  const int roleId = login.pdd.roleId;
  const GetRank* own = FindIf(reply->rank, [roleId](const GetRank& row) { return row.roleId == roleId; });
  // Not being in the rows stores 100, just past the last paid tier of 99, so the player gets the
  // lowest reward.
  log.*list->place = own ? own->rank : kPlaceUnlisted;

  // The tab is the entry's position counted from 1: `level` gives 1 and `answer` gives 3.
  // Reordering kRankLists therefore moves the tabs.
  const int tab = static_cast<int>(list - kRankLists) + 1;
  // Must come before SelectTab, which starts a new download when the tab has no list yet.
  Ranking::instance->Keep(tab, reply->rank);
  if (open) {
    if (log.lv == kPlaceUnknown || log.end == kPlaceUnknown) ShowTip("需要点击右上角的更新才会有签到奖励");
    Ranking::instance->SelectTab(tab, true);
  }
  co_return true;
}

void VivazEvud::GetRank(TypeRank rankType) {
  Ranking::instance->node().text("Text").Set("排行榜-获取中");
  Start(ShowRankList(rankType, true));
}

}  // namespace biluo
