/*
 * Keeps the player's entry in the shared list of the strongest and draws that list. The upload
 * builds the entry from the player's record and puts it into the document inside a write, while
 * the page reads the document into `db` and turns it into text. One threshold of power, in Listed,
 * decides both the count of lines and the rows, and a second filter separates the entries of test
 * builds from the rest.
 */
#include "game/bosses/deify_list.h"

#include <algorithm>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"
#include "game/world/shared_document.h"

namespace biluo {
namespace {

constexpr float kUploadLevel = 500, kReadLevel = 350;
constexpr int kUploadSignIns = 30;
constexpr double kUploadScore = 30'000'000;
constexpr float kListedPower = 9.6e18f;
constexpr int kMostLines = 3000;

// The bound is exclusive: a power equal to the threshold is not listed.
bool Listed(const DeifyGroup& entry) { return entry.ce > kListedPower; }

}  // namespace

bool UploadsDeifyEntry(const BasePlayer& player) {
  return player.level >= kUploadLevel && player.log.signCount >= kUploadSignIns && player.vipscore >= kUploadScore;
}

DeifyGroup DeifyEntryOf(const BasePlayer& player, int roleId, int loginArea, bool ios) {
  DeifyGroup entry;
  entry.server = loginArea;
  entry.nick = player.nickName;
  entry.id = roleId;
  entry.lv = player.level;
  entry.ce = player.ce2;
  entry.ios = ios;
  return entry;
}

void PutDeifyEntry(DeifyBase& list, const DeifyGroup& mine) {
  // The role id alone identifies an entry, so a changed area or nickname updates the old entry in
  // place and adds no second one.
  const auto own =
      std::ranges::find_if(list.numberlist, [&mine](const DeifyGroup& entry) { return entry.id == mine.id; });
  if (own == list.numberlist.end()) return list.numberlist.push_back(mine);
  own->ce = mine.ce;
  own->lv = mine.lv;
  own->server = mine.server;
  own->nick = mine.nick;
}

int DeifyListLines(const DeifyBase& list) {
  // The minimum is taken in 64 bits before the cast: 3500 listed entries give 3000 lines, and 40
  // give 40.
  return static_cast<int>(std::min<int64_t>(std::ranges::count_if(list.numberlist, Listed), kMostLines));
}

std::string DeifyListText(const DeifyBase& list, int roleId, int lines, bool testBuild) {
  std::vector<const DeifyGroup*> kept;
  for (const DeifyGroup& entry : list.numberlist) {
    // A test build keeps only area 0, where both sides are true; other builds keep only the other
    // areas, where both are false.
    if (Listed(entry) && (entry.server == 0) == testBuild) kept.push_back(&entry);
  }
  if (kept.empty()) return "<color=red>NULL</color>";
  // Pointers are sorted, so the document keeps its order; entries of equal power stay in that
  // order.
  std::ranges::stable_sort(kept, [](const DeifyGroup* a, const DeifyGroup* b) { return a->ce > b->ce; });
  // The place is sought among all kept entries before the cut to `lines`, so a viewer in place
  // 3200 still learns it. It stays 0 for a viewer who is not among them.
  int place = 0;
  for (int position = 1; position <= static_cast<int>(kept.size()); ++position) {
    if (kept[position - 1]->id == roleId) place = position;
  }
  // The count of listed entries includes those that this build does not show.
  const int shown = std::min(lines, static_cast<int>(kept.size()));
  std::string rows;
  for (int position = 1; position <= shown; ++position) {
    const DeifyGroup& entry = *kept[position - 1];
    rows += Cat("\n第", position, "名 <color=red>", entry.server, "区</color>Lv.", entry.lv, "<color=purple> ",
                Literal(entry.nick),
                "</color>:", entry.ios ? "[<color=#ee0099>苹果</color>]" : "[<color=#00c0ffff>安卓</color>]",
                "<color=red>", ConvertNum0(entry.ce), "</color>");
  }
  return Cat(std::string(27, ' '), "<size=60><color=orange>封神榜</color></size>\n<color=blue>当前全服战力排行为第 ",
             place, " 名</color>", rows);
}

Sequence UpdateDeifyEnumerator() {
  const BasePlayer& player = CurrentBasePlayer();
  if (!UploadsDeifyEntry(player)) co_return;
  const LoginRole& login = *LoginRole::instance;
  // Built before the write and captured by value, so what goes up is the player's state at the
  // start, whatever changes during the wait.
  const DeifyGroup mine = DeifyEntryOf(player, login.pdd.roleId, login.pdd.areaId, GameConfig::isIos());
  const DocumentChange<DeifyBase> change{.apply = [mine](DeifyBase& list) { PutDeifyEntry(list, mine); }};
  co_await WriteDocument(AccountType::DeifyRank, change);
}

void StartDeifyUpload() { LoginRole::instance->Start(UpdateDeifyEnumerator()); }

REGISTER_COMPONENT(DeifyRank);

void DeifyRank::OnCreate() {
  node().button("ExChange").OnClick([] { ShowTip("每天签到时会自动上传"); });
}

void DeifyRank::OnEnable() { Start(Rank(false)); }

// The text is set on every path. Below level 350, or after a failed read, it is drawn from what
// `db` already holds, and an empty list gives the red "NULL".
Sequence DeifyRank::Rank(bool delay) {
  if (delay) co_await Seconds(1);
  if (CurrentBasePlayer().level < kReadLevel) {
    co_await Seconds(0.05f);
    ShowTip("350级以上才可以参加此活动");
  } else {
    auto read = co_await ReadDocument<DeifyBase>(AccountType::DeifyRank);
    if (read) db = std::move(*read);
  }
  const int roleId = LoginRole::instance->pdd.roleId;
  node()
      .text("Scroll View/Viewport/Content/Text")
      .Set(DeifyListText(db, roleId, DeifyListLines(db), GameConfig::isTestBuild()));
}

}  // namespace biluo
