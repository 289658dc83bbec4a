/*
 * Shows the downloaded rank lists in pages, one list to a tab. OpenRank checks that the player may
 * enter, shows the panel and requests the level list. Arriving rows come in through Keep, and
 * SelectTab then shows a kept list or starts the download of one not yet held. `abc` is the
 * current tab counted from 1, so `lists_` and kRankLists are both indexed with `abc - 1`.
 */
#include "game/online/ranking.h"

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/online/rank_lists.h"
#include "game/online/rank_requests.h"
#include "game/progression/increment.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

// Nine pages of twelve make 108 slots, but rows stop at 100, so the last page fills at most four.
constexpr int kRowsPerPage = 12, kPages = 9, kMostRows = 100;
constexpr float kRankingLevel = 35;
constexpr TimeSpan kOpensAfter = TimeSpan::Hours(168);

// Falls back to a stock icon when the entry's picture is not available here.
std::string AvatarOf(const GetRank& entry) {
  const std::string picture = AvatarPicture(entry.iconPath);
  return HasPicture(picture) ? picture : "ps/icon";
}

void FillRow(const Node& row, int place, const GetRank& entry) {
  row.text("Level").Set(Cat(place));
  row["Level"].SetSelected(place <= 3);
  row.image("Icon").SetPicture(AvatarOf(entry));
  row.text("Name").Set(Literal(entry.nickName));
  row.text("Art").Set(Literal(entry.artstr));
  row.text("Grade").Set(ConvertNum2(entry.value));
  row["Own"].SetActive(ParseInt(CurrentBasePlayer().id) == entry.roleId);
  if (GameConfig::isDeveloper()) row.button().OnClick([id = entry.roleId] { VivazEvud::Copy(Cat(id)); });
}

}  // namespace

REGISTER_COMPONENT(Ranking);

void Ranking::OnCreate() {
  node().button("Up").OnClick([this] { Page(kPreviousPage); });
  node().button("Down").OnClick([this] { Page(kNextPage); });
  node().button("First").OnClick([this] { Page(kFirstPage); });
  node().button("Last").OnClick([this] { Page(kLastPage); });
  for (int tab = 1; tab <= kTabs; ++tab) node().button(Cat("Rank", tab)).OnClick([this, tab] { SelectTab(tab, true); });
  node().button("Text/Update").OnClick([this] { Start(UploadRank(false)); });
}

// Developers pass both the age and the level check. A player whose creation date can't be read
// skips the wait of 168 hours, seven days. The tip about combat power only informs and does not
// stop the opening.
void Ranking::OpenRank() {
  const BasePlayer& player = CurrentBasePlayer();
  const bool developer = GameConfig::isDeveloper();
  const auto created = player.CreatedAt();
  if (created && LoginRole::instance->nowtime < *created + kOpensAfter && !developer) {
    ShowTip(Cat("此功能将于 ", (*created + kOpensAfter).Format(GetNetTime::timeformat), " 开放"));
    return;
  }
  if (player.ce2 > 9e18f && player.ce2 < 5e19f) {
    ShowTip("战力在1000京左右会在战力排行榜上移除，可以在外域的封神榜中查看自己的排名");
  }
  if (player.level < kRankingLevel && !developer) {
    ShowTip("35级开放排行榜");
    return;
  }
  // Must be set before Open, which takes the title and the rows from this tab.
  abc = 1;
  rush = !lists_.front();
  Open();
  RequestRankList(TypeRank::level);
}

void Ranking::SelectTab(int tab, bool open) {
  abc = tab;
  // A list that arrived empty still counts as held, so it is shown as empty and not requested
  // again.
  if (lists_.at(tab - 1)) return Open();
  if (node().shown()) {
    // With no list held, this clears the former tab's rows while the new ones load.
    Page(kFirstPage);
    node().text("Text").Set("排行榜-获取中");
  }
  Start(ShowRankList(kRankLists[tab - 1].type, open));
}

// Taking the flag also clears it, so setting it once empties the lists once.
void Ranking::DropStaleLists() {
  if (std::exchange(rush, false)) lists_ = {};
}

// The drop comes first; done after the store, it would wipe the rows that just arrived.
void Ranking::Keep(int tab, std::vector<GetRank> rows) {
  DropStaleLists();
  lists_.at(tab - 1) = std::move(rows);
}

void Ranking::Open() {
  DropStaleLists();
  node().text("Text").Set(Cat("排行榜-", kRankLists[abc - 1].label));
  node().Show();
  Page(kFirstPage);
}

// Moves to the wanted page and redraws. The clamp makes "Down" on page 9 and "Up" on page 1 stay
// put, and any other value redraws the current page.
void Ranking::Page(int pagetype) {
  if (pagetype == kPreviousPage) --currentPage;
  if (pagetype == kNextPage) ++currentPage;
  if (pagetype == kFirstPage) currentPage = 1;
  if (pagetype == kLastPage) currentPage = kPages;
  currentPage = std::clamp(currentPage, 1, kPages);

  const auto& list = lists_[abc - 1];
  bool anyShown = false;
  for (int line = 0; line < kRowsPerPage; ++line) {
    // The first line of page 2 has index 12 and shows place 13.
    const int index = (currentPage - 1) * kRowsPerPage + line;
    const Node row = node()[Cat("Ranklist/RankItem", line + 1)];
    // The index must lie within the list and the cap of 100, and an entry whose value is zero or
    // less is left out.
    const bool listed = list && index < kMostRows && HasIndex(*list, index) && (*list)[index].value > 0;
    row.SetActive(listed);
    if (listed) FillRow(row, index + 1, (*list)[index]);
    anyShown |= listed;
  }
  // Shown only when a list is held and this page has no rows; while a download runs it stays
  // hidden.
  node()["Empty"].SetActive(list && !anyShown);
  node().text("Page").Set(Cat(currentPage, "/", kPages));
  node()[Cat("Rank", abc)].SelectAlone();
}

}  // namespace biluo
