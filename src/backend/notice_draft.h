// An area's notice as its operator edits it, and its way into and out of the notice account's document.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "backend/store.h"

namespace biluo {

struct NoticeDraft {
  using Blocks = std::array<std::string, 4>;

  RECORD(NoticeDraft);
  FIELD(Blocks, blocks);  // shown one after the other
  FIELD(std::string, latestVersion);
  FIELD(std::string, updateLink);
  FIELD(std::string, groupNumber);
  FIELD(std::string, groupLink);
  FIELD(std::string, guildFightTime);  // year-month-day-hour-minute-second
  FIELD(std::string, guildMasters);    // role ids, divided by "-"
  FIELD(std::string, activitySwitch);
  FIELD(bool, newYear);                         // the guild boss's festival mode
  FIELD(std::vector<std::string>, hallOfFame);  // each "title-words-name-role id-"
  FIELD(std::vector<std::string>, areaNotes);   // from area 1 on
  int highestArea = 1;                          // changed only by opening an area
};

inline constexpr int kHallOfFameSeats = 20;

std::optional<NoticeDraft> ReadNotice(Store& store, int area);
// Inside the transaction that writes it back: no other writes the notice until that transaction ends.
std::optional<NoticeDraft> ReadNoticeToChange(Store& store, int area);
// Throws std::invalid_argument, and writes nothing, when the game could not read the notice back as it was meant.
void WriteNotice(Store& store, int area, const NoticeDraft& draft);

}  // namespace biluo
