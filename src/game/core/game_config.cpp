/*
 * Picks the channel's settings out of a table whose first entry is the number of the active one,
 * and throws rather than return a half-filled record.
 */
#include "game/core/game_config.h"

#include "engine/containers.h"
#include "engine/strings.h"

namespace biluo {

OtherPlat OtherPlat::FromTable(const std::string& table) {
  const auto entries = Split(table, "#");
  // In "2#a#b" entry 2 is "b", as the number itself is entry 0. An unreadable number becomes -1,
  // which the next check rejects.
  const int active = ParseInt(entries.front()).value_or(-1);
  if (!HasIndex(entries, active)) throw std::runtime_error("the channel table names no active entry");
  const auto fields = Split(entries[active], ",");
  if (fields.size() < 7) throw std::runtime_error(Cat("entry ", active, " of the channel table is too short"));
  return {.plat = Trim(fields[0]),
          .prefix = fields[1],
          .addGroup = fields[2] == "1",
          .addContackGM = fields[3] == "1",
          .gmQQ = Trim(fields[4]),
          .ggroup = Trim(fields[5]),
          .url = Trim(fields[6])};
}

}  // namespace biluo
