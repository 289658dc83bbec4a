// The two pages of the partner's cave tab: the cave itself, and its martial soul, which holds nothing yet.
#include <array>

#include "engine/component.h"
#include "engine/strings.h"

namespace biluo {

class PartnerCavePages : public Component {
 public:
  // Shows the page `state` + "Panel", "DongFu" or "Martialsoul", and hides the other.
  void SelectionTopFunction(const std::string& state) {
    for (const char* page : kPages) node()[Cat(page, "Panel")].SetActive(page == state);
  }

 private:
  static constexpr std::array kPages = {"DongFu", "Martialsoul"};

  void OnCreate() override {
    for (const char* page : kPages) {
      node().button(Cat("TopFunction/", page)).OnClick([this, page] { SelectionTopFunction(page); });
    }
  }
};

REGISTER_COMPONENT(PartnerCavePages);

}  // namespace biluo
