#include "game/city/hall_of_fame_list.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/trade.h"

namespace biluo {
namespace {

constexpr int64_t kOrbsPerWorship = 500;
constexpr int kWorshipReason = 1;

}  // namespace

FameSeats ReadHallOfFame(std::string_view text) {
  FameSeats seats;
  const std::vector<std::string> entries = Split(text, "+");
  for (int seat = 0; seat < kFameSeats && seat < static_cast<int>(entries.size()); ++seat) {
    const std::vector<std::string> fields = Split(Trim(entries[seat]), "-");
    if (fields.size() >= 3) seats[seat] = FameEntry{fields[0], fields[1], fields[2]};
  }
  return seats;
}

std::string_view TitleColor(int seat) {
  switch (seat) {
    case 0:
      return "#ee0099";
    case 1:
      return "#ff0000";
    case 2:
      return "#FF6103";
    case 10:
      return "#ff00ff";
    default:
      return "";
  }
}

std::optional<std::string> Worship(const FameEntry& entry) {
  if (!CurrentBasePlayer().log.canClick) return std::nullopt;
  Trade trade{.reason = kWorshipReason};
  for (const char* orb : {"青龙宝珠", "朱雀宝珠", "白虎宝珠", "玄武宝珠"}) trade.get.emplace_back(orb, kOrbsPerWorship);
  if (!TradeOrTell(trade)) return std::nullopt;
  CurrentBasePlayer().log.canClick = false;
  SaveGame(SaveReason::kCloudCopy);
  return Cat("膜拜<<color=red>", entry.name, "</color>>成功\n获得法宝升级材料500个\n", entry.words);
}

}  // namespace biluo
