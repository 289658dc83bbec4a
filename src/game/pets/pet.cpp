/*
 * Connects the window's buttons to its pages and keeps one of the four panels visible at a time.
 * Three pages open through methods that prepare their content; the assist page is just shown.
 */
#include "game/pets/pet.h"

namespace biluo {

REGISTER_COMPONENT(Pet);

void Pet::OnCreate() {
  node().button("GameObject/Button").OnClick([this] { EaPetFignt(false); });
  node().button("GameObject/Button (1)").OnClick([this] { PetCall(); });
  node().button("GameObject/Button (2)").OnClick([this] { PetBody(); });
  node().button("GameObject/Button (3)").OnClick([this] { OpenPanel("PetZhuZhan"); });
  node().button("PetPeiYang/Button (5)").OnClick([this] { EaPetFignt(true); });
  WireSummoning();
  WireList();
  WireTempering();
}

// Compares by text, and a name that matches none of the four hides them all.
void Pet::OpenPanel(std::string_view name) const {
  for (const char* panel : {"PetPeiYang", "PetCall", "PetBody", "PetZhuZhan"}) node()[panel].SetActive(panel == name);
}

}  // namespace biluo
