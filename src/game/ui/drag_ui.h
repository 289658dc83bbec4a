// The floating button, its quick menu, and the tools that the menu opens.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "game/core/records/item.h"

namespace biluo {

struct Monster;
struct Player;

class DragUI : public Component, public Singleton<DragUI> {
 public:
  // drag_ui.cpp
  void OnPointerDown(Vec2 pointer);
  void OnDrag(Vec2 pointer);
  void OnPointerUp(Vec2 pointer);
  // Records the button's place in the player; with `mouse` the button first goes to the pointer.
  void ResetLocal(bool mouse);
  // Puts the button where the player left it.
  void Restore();
  // Where it starts: in the room at the right of the bottom bar.
  static Vec2 Home();
  // After the canvas has changed width: the button keeps its distance from the nearer side.
  void FollowCanvasWidth(float previousWidth);
  // Applies and stores a width of the canvas.
  void Setresoulution(float width);

  // quick_eat.cpp
  // Plans a meal that refills the energy, and returns what it is worth. With `sure` the player is asked first.
  float QuickEatSure1(bool sure);
  static void QuickEatSure(Player& player, float sum, const std::vector<ItemPtr>& stacks,
                           const std::vector<int>& units);

  // gem_conversion.cpp
  // Opens the choice of element for the bag's gem of that name.
  static void ChangeStone(const std::string& stone);
  // Converts a gem to element 1 to 5 (metal, wood, water, fire, earth). With `use` it only returns the converted gem,
  // ready for a hole, or null when there is no such gem; without, it converts one in the bag for a talisman.
  static ItemPtr NewMethod(const ItemPtr& gem, int element, bool use);

  // monster_query.cpp
  // Shows a monster's drops and the player's chances against it. Without one, the first monster whose row holds
  // `nickname` or, when that is empty, the text typed into the panel.
  void QueryMonster(const Monster* monster, const std::string& nickname = "");

 private:
  void OnCreate() override;
  void MoveTo(Vec2 place) const;
  static bool Unmoved();
  void OpenMenu();
  void SetResolution();
  // gem_conversion.cpp
  static void ListGems();
  // quick_eat.cpp: the calculator of what the bag's food is worth on the battlefield.
  static void FightScore();

  bool click = false;    // the press has not become a drag
  Vec2 pointer_;         // where it was last seen
  bool placed_ = false;  // restored from the player, so that its place means something
};

}  // namespace biluo
