// The deify list, one document of the strongest characters of every area and edition: the daily upload of the
// player's own entry, and the list that the outer city's page shows.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"
#include "protocol/documents.h"

namespace biluo {

struct BasePlayer;

// Whether the player's entry goes up at the day's sign-in: level 500, 30 days of sign-ins and a VIP score of 3e7.
bool UploadsDeifyEntry(const BasePlayer& player);
// The player's entry as it goes up now.
DeifyGroup DeifyEntryOf(const BasePlayer& player, int roleId, int loginArea, bool ios);
// Refreshes the entry of that role id, whose edition stays the one that first wrote it, or appends it.
void PutDeifyEntry(DeifyBase& list, const DeifyGroup& mine);
// The list above 9.6e18 of power, strongest first, with the viewer's place; at most `lines` lines.
std::string DeifyListText(const DeifyBase& list, int roleId, int lines, bool testBuild);
// The lines that the page asks for: the entries above 9.6e18 of power, at most 3000.
int DeifyListLines(const DeifyBase& list);

// The day's upload, which the sign-in starts; a player who does not qualify sends nothing and is told nothing.
Sequence UpdateDeifyEnumerator();
// Starts it on the session, which outlives every page.
void StartDeifyUpload();

// The outer city's page of the list, which reads it again at every opening.
class DeifyRank : public Component {
 public:
  DeifyBase db;  // the last list read

 private:
  void OnCreate() override;
  void OnEnable() override;
  Sequence Rank(bool delay);
};

}  // namespace biluo
