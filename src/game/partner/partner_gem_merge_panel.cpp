// The cave's row of gem merges, one button for each level that can be merged.
#include "engine/component.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_gem_merge.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

class PartnerGemMerge : public Component {
  void OnCreate() override {
    for (int level = 1; level <= kMergeButtons; ++level) {
      node().button(Cat("Button_0", level - 1)).OnClick([level] { Merge(level); });
    }
  }

  static void Merge(int level) {
    PartnerWindow& window = *PartnerWindow::instance;
    const ScopedMessageHost speak{window};
    // A missing next level refuses before anything is taken, and saves nothing, since nothing changed.
    if (const auto refusal = CheckMergeGem(window.bag(), level)) return void(ShowRefusal(*refusal));
    const bool merged = MergeGem(window.bag(), PartnerWindow::partner(), level, [&window](const MergedGems& made) {
      window.ShowToast(Cat("合成成功，得到", made.count, "个", GetQualityColor(made.gem)));
    });
    if (!merged) ShowTip(kNothingToMerge);
    SavePartner(window.bag(), CurrentPlayer());
  }
};

}  // namespace

REGISTER_COMPONENT(PartnerGemMerge);

}  // namespace biluo
