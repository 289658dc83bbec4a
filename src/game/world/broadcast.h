// The operators' maintenance switch and the patrons' broadcast, one document for all players of all editions. The poll
// component on the main screen reads it every 5001 frames and ends the game when the switch is on; every half minute
// it also shows the current broadcast, and a listed patron's game announces its own player once a run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/date_time.h"
#include "protocol/documents.h"

namespace biluo {

// One entry of `numberlist`; none for an entry without its three parts.
struct Patron {
  std::string tag, name, roleId;

  static std::optional<Patron> Parse(const std::string& entry);
  // The broadcast: tag, the document's prefix, the name and its suffix.
  std::string Announcement(const SuoNaType& document) const;
};

// `effectiveTime` as a date; none when it is not six numbers of a real time.
std::optional<DateTime> BroadcastEnd(const std::string& effectiveTime);
// The patron whose broadcast is current at `now`, if the document names one that it lists.
std::optional<Patron> CurrentPatron(const SuoNaType& document, DateTime now);

// The poll component, on the main screen.
class SuoNa : public Component, public Singleton<SuoNa> {
 public:
  static constexpr int kPollFrames = 5001;
  static constexpr int kBroadcastFrames = 1800;

  SuoNaType suona;  // the last document read

  // The maintenance poll: quits the game a few seconds after it finds the switch on.
  Sequence GetErrorIEnumerator();
  // Shows the current broadcast, and lets a listed patron announce itself once a run.
  Sequence GetSuoNaIEnumerator();
  // The patron's own announcement, for one minute by the server clock.
  Sequence UpdateSuoNaEnumerator();

 private:
  // The current broadcast, for a few seconds, unless it is the player's own or was shown just now.
  Sequence ShowAnnouncement();
  void OnUpdate() override;
  Due NextDue() const override;

  int frames_ = 0;
  int broadcastFrames_ = 0;
};

}  // namespace biluo
