// The panel that inscribes a worn piece.
#include "game/core/current_player.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/detail_view.h"
#include "game/items/inscription.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

void ShowPanel(const EquipmentPtr& piece) {
  const Node panel = ShowWorkshop(piece, "InscriptionEquipment");
  panel.text("Equipment").Set("需要刻铭的装备:" + piece->nickName);
  panel.text("Prop").Set(InscriptionNeeds(*piece));
  panel.text("Cose").Set("需要花费:" + ConvertNum2(InscriptionGold(*piece)));
  panel.text("HaveGold").Set("拥有金币:" + ConvertNum2(CurrentBasePlayer().gold));
  panel.button("Sure").OnClick([piece] {
    // Inscribe has shown its own tip by then, and the panel stays as it is with nothing to save.
    if (!Inscribe(*piece)) return;
    RedrawTopBar();
    SaveGame();
    // Built anew, because the new level raises both the charms and the gold that the next one
    // needs.
    ShowPanel(piece);
    CanInscribe(*piece);  // says so when that was the last level
  });
}

}  // namespace

void OpenInscription(Equipment& piece) {
  // A refusal shows its tip inside CanInscribe, so the panel just stays closed.
  if (CanInscribe(piece)) ShowPanel(piece.Handle());
}

}  // namespace biluo
