/*
 * Fills the panel on which a sect is previewed and confirmed. Opening it previews the first sect,
 * and pressing another button previews that one: its growth bars, its text and a join action that
 * carries its index. Nothing is joined until the confirm button hands that index to JoinSect.
 */
#include "game/progression/sect_choice.h"

#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/progression/sect.h"

namespace biluo {
namespace {

struct SectCard {
  std::string_view button, text;
};

// The order matters: the index is cast to `Art` on joining, and the growth comes from table row
// index + 1.
constexpr SectCard kSects[] = {{"Gold", "主属性-金\n命中、暴击成长较高\n「少林」"},
                               {"Wood", "主属性-木\n攻击、防御、生命成长较高\n「星宿」"},
                               {"Water", "主属性-水\n攻击、暴击成长较高\n「天山」"},
                               {"Fire", "主属性-火\n防御、生命成长较高\n「明教」"},
                               {"Soil", "主属性-土\n命中、闪避、暴击成长较高\n「慕容」"},
                               {"All", "主属性-金木水火土\n各项成长都一般\n「丐帮」"}};

// The growth that fills each bar: attack, defence, hit points, hit, dodge, crit and crit resistance.
constexpr float kFullGrowth[] = {30, 17, 80, 17, 6, 0.1f, 0.08f};
// Bar 0 reads column 10 and bar 6 column 16, so the seven columns must lie side by side in the
// order of `kFullGrowth`.
constexpr int kFirstGrowthColumn = 10;

}  // namespace

REGISTER_COMPONENT(SectChoice);

void SectChoice::ChangeArt(int prop) {
  node().Show();
  SelectArt(0, prop);
  for (int index = 0; index < SizeOf(kSects); ++index) {
    node()["SelectArt"].button(kSects[index].button).OnClick([this, index, prop] { SelectArt(index, prop); });
  }
}

void SectChoice::SelectArt(int index, int prop) {
  const SectEntry entry = prop == 0 ? SectEntry::FirstChoice : SectEntry::Change;
  // Runs at each preview of a first choice. Repeating it changes nothing more, because the flags
  // are only raised.
  if (entry == SectEntry::FirstChoice) TeachStartingSkills(CurrentBasePlayer());

  node()["SelectArt"][kSects[index].button].SelectAlone();
  const TableRow growth = Tables().sectTable.Row(index + 1);
  for (int bar = 0; bar < SizeOf(kFullGrowth); ++bar) {
    // The fill is a share of the full growth: an attack growth of 15 against 30 fills half the
    // bar.
    node()
        .image(Cat("GameObject/MapProgress (", bar + 1, ")/Image"))
        .SetFill(growth.Float(kFirstGrowthColumn + bar) / kFullGrowth[bar]);
  }
  node().text("SureJoin/Tip&Introduce").Set(Cat(kSects[index].text, "\n\n<color=red>你确定要加入么</color>"));
  node().button("SureJoin/Sure").OnClick([this, index, entry] {
    node().Hide();
    JoinSect(CurrentPlayer(), static_cast<Art>(index), entry);
  });
}

}  // namespace biluo
