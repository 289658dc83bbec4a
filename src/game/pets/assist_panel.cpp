// The pet window's page of assist slots.
#include "engine/component.h"
#include "engine/strings.h"
#include "game/core/collection_bonus.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/pets/assist_slots.h"

namespace biluo {

// The page keeps no state of its own: Refresh redraws it from the player's petHelp flags, at
// creation and after each purchase.
class PetHelp : public Component {
  // A slot not yet bought shows its pet as a shadow in the colour of the ink.
  static constexpr Color kUnlit{30, 40, 50, 255};

  void OnCreate() override {
    // slot is captured by value, so each button keeps its own number.
    for (int slot = 0; slot < kAssistSlots; ++slot) SlotButton(slot).OnClick([this, slot] { OpenPetHelp(slot); });
    Refresh();
  }

  Button SlotButton(int slot) const { return node().button(Cat("Scroll View/Viewport/Content/Item", slot)); }

  void Refresh() const {
    const XianJieAtt& owned = CurrentBasePlayer().xo;
    // GetPetHelp gives a multiplier: 1.16 is shown as 1.16 * 100 - 100 = 16%.
    node().text("Text").Set(Cat("当前宠物助战可使出战宠物增幅+", Fixed(GetPetHelp(owned) * 100 - 100, 0), "%"));
    for (int slot = 0; slot < kAssistSlots; ++slot) {
      const bool bought = owned.petHelp[slot] != 0;
      const Button button = SlotButton(slot);
      // This is what stops a second purchase, as BuyAssistSlot does not check whether the slot is
      // owned.
      button.SetInteractable(!bought);
      button.SetSelected(bought);
      button.child(1).SetTint(bought ? kWhite : kUnlit);
      button["Lock"].SetActive(!bought);
      button.text("Cost").Set(bought ? "助战中" : Cat(AssistSlotCost(slot)));
    }
  }

  void OpenPetHelp(int slot) {
    // Nothing is paid until the player confirms. Slot 2 is announced as number 3 and costs 700 +
    // 216 * 2 = 1132.
    ShowTipALL(Cat("是否消耗", AssistSlotCost(slot), "个 <color=red>天晶石</color> 拥有第", slot + 1,
                   "个宠物助战，每个宠物助战可使出战宠物增幅8%"))
        .OnReturn([this, slot] { Buy(slot); });
  }

  void Buy(int slot) {
    // Slot 0 needs 701 crystals in the bag though it takes 700; on refusal nothing has changed, so
    // there is nothing to save or redraw.
    if (!BuyAssistSlot(CurrentBasePlayer(), slot)) return void(ShowTipALL("材料不足，可在仙界副本或者仙界商店获取"));
    SaveGame(SaveReason::kCloudCopy);
    ShowTipALL(Cat("恭喜你拥有了第", slot + 1, "个宠物助战"));
    Refresh();
  }
};
REGISTER_COMPONENT(PetHelp);

}  // namespace biluo
