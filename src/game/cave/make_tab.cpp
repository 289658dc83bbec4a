/*
 * Wires the controls of the Make tab at each opening: the dropdowns that describe an order, the
 * buttons that preview or make it, and the notices of the other entries. The dropdown positions
 * are turned into a MakingOrder, which making.h's functions carry out, while the cave component
 * runs the making as a sequence.
 */
#include "game/cave/make_tab.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/making.h"
#include "game/cave/settings_tab.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/typed_count.h"

namespace biluo {
namespace {

constexpr float kSectArtifactLevel = 160;

// Positions count from 0, levels and grades from 1: the third level entry and the second cloth
// give level 30 and grade 2.
MakingOrder OrderOf(const Dropdown& level, const Dropdown& type, const Dropdown& material) {
  return {.slot = type.value(),
          .level = (level.value() + 1) * kMakingLevelStep,
          .grade = material.value() + 1,
          .material = material.options().at(material.value())};
}

// The material dropdown lists the cloths, then their conversions.
void CallMat(int option) {
  // Positions 0 to 4 are plain cloths and need no action here; position 5 converts grade 1 and
  // position 9 grade 5.
  if (option >= kClothGrades) AskToConvertCloth(option - kClothGrades + 1);
}

}  // namespace

void MakeTab::Open() {
  CloseSelectEquipment(false, false);
  MakeEquipment();
  ComposeGems();
  ComposeMat();
  ReMake();
  MakeGod();
  MakeSuit();
  ArtifactChange();
}

void MakeTab::MakeEquipment() {
  const Node tab = node()["Make"];
  const Dropdown level = tab.dropdown("Level"), type = tab.dropdown("Type"), material = tab.dropdown("Material");

  std::vector<std::string> levels, materials;
  // A highest level of 57 lists 10 to 50, so the position alone is enough for OrderOf to work out
  // the level.
  for (int step = kMakingLevelStep; step <= HighestMakingLevel(); step += kMakingLevelStep)
    levels.push_back(Cat(step, "级"));
  // The plain names must come first and both runs must keep the order of grades, because CallMat
  // and OrderOf rely on the position.
  for (const char* use : {"", "兑换玄星石"}) {
    for (int grade = 1; grade <= kClothGrades; ++grade) materials.push_back(ClothName(grade) + use);
  }
  level.SetOptions(levels);
  level.Set(SizeOf(levels) - 1);
  type.Set(0);
  material.SetOptions(materials);
  material.Set(0);
  material.OnChange(CallMat);

  // Both handlers hold the dropdowns and read them at the click, so the order follows the player's
  // latest choice.
  tab.button("View").OnClick([=] { PreviewPiece(OrderOf(level, type, material)); });
  tab.button("Make").OnClick([=, this] {
    if (RequireRoomForPiece()) cave_.Start(MakeEquipment(level, type, material));
  });
}

// The batch size is typed on the Set tab, not here, and is read when the making starts.
Sequence MakeTab::MakeEquipment(Dropdown level, Dropdown type, Dropdown material) {
  return MakePieces(OrderOf(level, type, material), TypedCount(SettingField(node(), "MakeEquipment")));
}

void MakeTab::ComposeGems() const {
  node().button("Make/GemCompose").OnClick([] {
    ShowTip(
        "宝石合成已经取消，升级或者兑换可以把背包中的宝石<color=red>全部分解</color>，"
        "再点击<color=red>洞府》奇遇》宝石商人</color>进行操作。\n分解宝石将返还<color=red>100%积分</color>");
  });
}

void MakeTab::ComposeMat() const {
  node().button("Make/OtherCompose").OnClick([] { ShowTip("暂未开放"); });
}

void MakeTab::ArtifactChange() const {
  node().button("Make/ArtifactChange").OnClick([this] {
    // The piece list is closed before the level is tested, so it goes away even for a player below
    // 160.
    DecomposeButton(false);
    CloseSelectEquipment(false, false);
    if (CurrentBasePlayer().level < kSectArtifactLevel) return ShowRollTip("制作门派神器需要160级");
    node()["Make/BuyGodEquipment"].Show();
  });
}

}  // namespace biluo
