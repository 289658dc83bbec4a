// The panel that inscribes a worn piece.
#include "game/core/current_player.h"
#include "game/items/detail_view.h"
#include "game/items/inscription.h"
#include "game/items/knapsack.h"
#include "game/ui/number_format.h"
#include "game/ui/ui_manager.h"

namespace biluo {

void Equipment::Inscription() {
  if (!CanInscribe(*this)) return;
  const Node panel = ShowWorkshop(Handle(), "InscriptionEquipment");
  panel.text("Equipment").Set("需要刻铭的装备:" + nickName);
  panel.text("Prop").Set(InscriptionNeeds(*this));
  panel.text("Cose").Set("需要花费:" + ConvertNum2(InscriptionGold(*this)));
  panel.text("HaveGold").Set("拥有金币:" + ConvertNum2(CurrentPlayer().gold));
  panel.button("Sure").OnClick([piece = Handle()] {
    if (!Inscribe(*piece)) return;
    UpdateTopUI();
    SaveGame();
    // After the last level the panel does not open again, and the piece is left on view.
    Bag().ShowEquipment(true, piece, nullptr, ItemState::OnBody);
    piece->Inscription();
  });
}

}  // namespace biluo
