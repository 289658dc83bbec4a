// The character sheet and its details panel.
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/online/version_check.h"
#include "game/ui/player_summary.h"
#include "game/ui/titles.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

constexpr float kEmptySlotOpacity = 0.3f;

// Fills the panel under the character sheet and shows it, from whichever page it was asked for.
void OpenDetails(UIManager& screen, const Player& player) {
  const Node details = screen.tran["Role/State/BGClick"];
  NewMethod1();  // the title list
  const Columns attributes = AttributeColumns(player), resources = ResourceColumns(player);
  // The two texts are joined without a separator, because each attribute column already ends in a
  // line break.
  details.text("Left").Set(attributes.left + resources.left);
  details.text("Right").Set(attributes.right + resources.right);
  details.text("ver").Set(AreaAndVersion());
  details.image("BG").SetPicture(player.mo.soarState == 1 ? "_A_UI/Test/role_bg" : "Picture/showItem");
  details.Show();

  // The panel belongs to the role page, which is borrowed while another page is the chosen one.
  if (screen.nowselectSign != 1) screen.tran["Role"].Show();
  // The sign is read at the click, not at the opening. `details` is copied into the handler, while
  // `screen` is held by reference and so must outlive the button.
  details.button("Return").OnClick([&screen, details] {
    if (screen.nowselectSign != 1) {
      screen.tran["Role"].Hide();
      SetTitle();
    }
    details.Hide();
  });
}

}  // namespace

// Does nothing until the player has an id and the screen has its root node. With `details` the
// panel is filled and the sheet's two resource columns keep their text; realm, buttons and
// equipment are refreshed either way.
void UIManager::UpdatePlayerInformation(bool details) {
  const Player& player = CurrentPlayer();
  if (player.id.empty() || !tran) return;
  const Node sheet = tran["Role/State"];
  if (details) {
    OpenDetails(*this, player);
  } else {
    Columns resources = ResourceColumns(player);
    sheet.text("NormalPlayerInfo_Left").Set(std::move(resources.left));
    sheet.text("NormalPlayerInfo_Right").Set(std::move(resources.right));
  }
  sheet.text("Realm").Set(RealmLabel(player));
  for (const char* button : {"BGClick/HunianButton", "BGClick/TunianButton"}) {
    sheet[button].SetActive(player.mo.soarState == 1);
  }
  for (int slot = 0; slot < Slot::kWithHolesCount; ++slot) ShowEquipment(player, slot);
}

// The record must hold a piece for every slot below Slot::kWithHolesCount, as at() throws
// otherwise. A slot not in use still has a piece, with `use` false, and is drawn as "空" with a
// faded emblem.
void UIManager::ShowEquipment(const BasePlayer& player, int slot) {
  const Equipment& piece = player.equipmentlist.at(slot);
  const Node cell = tran[Cat("Role/State/EquipmentItem", slot)];
  const auto stars = static_cast<float>(piece.Stars());
  const std::string name = piece.use ? GetQualityColor(false, stars, piece.NewName() + piece.nickName) : "空";
  cell.text("Name").Set(name);
  // The test runs on the finished name, so the mark counts whether it comes from NewName() or from
  // nickName.
  cell["Name"].SetSelected(Contains(name, "の"));  // outlined
  cell["Emblem"].SetOpacity(piece.use ? 1 : kEmptySlotOpacity);
  cell.SetBorderColor(piece.use ? QualityTone(piece) : ThemeColor("line"));
}

}  // namespace biluo
