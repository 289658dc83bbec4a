// The free-for-all's panel, "Fight/CityPanel/Disordered": the title, the last battle's three factions (which are also
// the stake slots), the entrants or the result, and the sign-up, worship, claim, list and log.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/teams/free_for_all.h"

namespace biluo {

class Disordered : public Component {
 public:
  void OpenNow();

  ZhaTianBang zhatian;    // the copy of the latest read
  std::string gangstate;  // the label of the slot chosen last, in its colour

 private:
  void OnCreate() override;
  void ALLIN(const std::string& slot);
  void YaZhu(int amount);
  void ShowStakeButtons();

  // What follows the read: 1 the refresh (and on Saturday the battle), 2 worship, 3 the claim, 5 the list, 6 the log.
  Sequence WorshipKingIE(int state);
  Sequence SignUpDisorderedIE();
  // The result upload, which runs on the backend client: it goes on when the panel closes.
  static Sequence UpdateSanGuoIE();
  void Refresh();
};

}  // namespace biluo
