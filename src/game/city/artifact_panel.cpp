// The artifact page: ten buttons that activate, and the two that strengthen.
#include "engine/strings.h"
#include "game/city/artifacts.h"
#include "game/city/out_city.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// The nodes are numbered from zero like the artifacts, so one index serves both.
Node ArtifactNode(const Node& panel, int artifact) { return panel[Cat("GemItem0 (", artifact, ")")]; }

}  // namespace

void OutCity::WireArtifacts() {
  const Node panel = fight["CityPanel/Artifact"];
  panel.button("Strong").OnClick([this] {
    // A first threshold only: StrengthenArtifacts works out the real cost, which is higher at
    // later levels. It does not save by itself, so this handler does; the one below relies on
    // StrengthenArtifactsAtOnce for that.
    if (Bag().Count(kArtifactFragment) < 2000) return void(ShowTip("数量不足"));
    StrengthenArtifacts(true);
    SaveGame(SaveReason::kCloudCopy);
    ShowArtifacts();
  });
  panel.button("StrongOneKey").OnClick([this] {
    StrengthenArtifactsAtOnce();
    ShowArtifacts();
  });
}

void OutCity::ShowArtifacts() {
  const Node panel = fight["CityPanel/Artifact"];
  const BasePlayer& player = CurrentBasePlayer();
  for (int artifact = 0; artifact < kArtifactCount; ++artifact) {
    const Node item = ArtifactNode(panel, artifact);
    const Button button = item.button("Button");
    const bool active = IsArtifactActive(player, artifact);
    button.text("Text").Set(active ? ActiveArtifactLabel(player) : "激活");
    // An active artifact can no longer be pressed, since activation happens once.
    button.SetInteractable(!active);
    button.OnClick([this, item, artifact] {
      // The name is read from the page at the moment of the press. Success redraws the whole page,
      // as activating the last artifact changes the label of the other active ones too.
      if (ActivateArtifact(artifact, item.text("Text (1)").value())) ShowArtifacts();
    });
  }
  panel.text("Fragments").Set(Cat("神器の碎片：", Bag().Count(kArtifactFragment)));
}

}  // namespace biluo
