// The panels of the four bonus collections in the outer city. They read the slots when first shown and after their
// own openings.
#include "engine/component.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/side/collections.h"

namespace biluo {
namespace {

constexpr Color kClosedTint{0, 0, 0, 255};

Button SlotButton(const Node& panel, int slot) { return panel.button(Cat("Scroll View/Viewport/Content/Item", slot)); }

}  // namespace

// Shared by the three collections that are paid with a material: labels the slot buttons, tints
// them by state and opens a slot once the player confirms. A subclass supplies just the
// collection.
class ItemCollectionPanel : public Component {
 protected:
  // Keeps a reference, which must be to one of the global collections: SlotsOf tells them apart by
  // address and would take a copy for the war souls.
  explicit ItemCollectionPanel(const ItemCollection& collection) : collection_(collection) {}

 private:
  void OnCreate() override { WriteSummary(); }

  void OnStart() override {
    // The record's slot count drives the loop, so the scene needs an Item node for each slot.
    const int slots = static_cast<int>(SlotsOf(collection_, CurrentBasePlayer().xo).size());
    for (int slot = 0; slot < slots; ++slot) {
      const Button button = SlotButton(node(), slot);
      // Labels count from 1, while nodes and slots count from 0.
      button.text("Text").Set(Cat(slot + 1));
      button.OnClick([this, slot] { Ask(slot); });
      ShowSlot(slot);
    }
  }

  void WriteSummary() const { node().text("Text").Set(CollectionSummary(collection_, CurrentBasePlayer().xo)); }

  void ShowSlot(int slot) const {
    const bool open = SlotsOf(collection_, CurrentBasePlayer().xo)[slot] != 0;
    const Button button = SlotButton(node(), slot);
    button.child(1).SetTint(open ? kWhite : kClosedTint);
    // An open slot takes no more clicks; OpenCollectionSlot refuses it as well.
    button.SetInteractable(!open);
    button.SetSelected(open);  // not dimmed
  }

  void Ask(int slot) {
    ShowConfirm(
        OpeningQuestion(collection_, slot),
        [this, slot] {
          // Payment happens here, after the confirmation. A refusal leaves the slot closed, so
          // nothing is redrawn; a success redraws this slot and the total.
          if (!OpenCollectionSlot(CurrentBasePlayer(), collection_, slot)) return;
          ShowSlot(slot);
          WriteSummary();
        },
        true);
  }

  const ItemCollection& collection_;
};

class Sacraments : public ItemCollectionPanel {
 public:
  Sacraments() : ItemCollectionPanel(kRelics) {}
};
class HolyAttire : public ItemCollectionPanel {
 public:
  HolyAttire() : ItemCollectionPanel(kHolyAttire) {}
};
class FireInfinite : public ItemCollectionPanel {
 public:
  // The war souls, whose slots the record holds as fireInfinite.
  FireInfinite() : ItemCollectionPanel(kWarSouls) {}
};

REGISTER_COMPONENT(Sacraments);
REGISTER_COMPONENT(HolyAttire);
REGISTER_COMPONENT(FireInfinite);

// The spirit infusion: a row for each of the 26 slots, whose title the screen gives.
class SzZhuling : public Component {
 private:
  // The nodes run from "Item0 (0)" to "Item0 (25)", unlike the plain "Item0", "Item1" of the other
  // panels.
  Node Row(int slot) const { return node()[Cat("Scroll View/Viewport/Content/Item0 (", slot, ")")]; }

  void OnCreate() override { WriteLabels(); }

  void OnStart() override {
    for (int slot = 0; slot < kInfusionSlots; ++slot) {
      Row(slot).button("Button").OnClick([this, slot] {
        ShowConfirm(
            Cat("注灵需要集齐8件对应的神装并且消耗", InfusionPrice(slot), "灵石"),
            [this, slot] {
              // The row's title is read at the confirmation and serves the tip about what is
              // lacking. After a success all rows are relabelled.
              if (Infuse(CurrentPlayer(), slot, Row(slot).text("Text").value())) WriteLabels();
            },
            true);
      });
    }
  }

  void WriteLabels() const {
    for (int slot = 0; slot < kInfusionSlots; ++slot) {
      const bool infused = CurrentBasePlayer().xo.szZhuLing[slot];
      const Button button = Row(slot).button("Button");
      button.text("Text").Set(infused ? "已注灵" : "注灵");
      // Mirrors the check in Infuse, which turns down a slot already infused.
      button.SetInteractable(!infused);
    }
  }
};

REGISTER_COMPONENT(SzZhuling);

}  // namespace biluo
