#include "game/battle/realm/soar_fight.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/battle/realm/realm_fight.h"
#include "game/battle/realm/realm_rewards.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"

namespace biluo {

REGISTER_COMPONENT(SoarFight);

void SoarFight::OnCreate() {
  node().button("OneKey").OnClick([] { ShowTip(kOneSweepADay); });
  LogPanel().button("MonAtt").OnClick([this] {
    if (!ShowStats()) ShowTip("未知错误");
  });
}

void SoarFight::Open(const std::string& tab) {
  nowsele = tab;
  const RealmLadder& ladder = LadderOf(tab);
  const MMOrpg& progress = CurrentPlayer().mo;
  const std::vector<int>& cleared = progress.*ladder.cleared;
  node().text("Title").Set(ladder.title);
  node().text("Progress").Set(Cat("已通关 ", cleared.size(), " 关\n首通可得灵石*", ladder.spiritStones));

  const std::vector<Monster> listed = ListedOpponents(ladder, progress);
  for (int index = 0; index < kRealmListSlots; ++index) {
    const Button slot = node().button(Cat("NormalLevelItem", index));
    slot.SetActive(HasIndex(listed, index));
    if (!slot.active()) continue;
    const Monster& opponent = listed[index];
    slot.text("Text").Set(opponent.nickName);
    slot.text("Text (1)").Set(Cat("怪物等级：", opponent.level));
    slot.image("Portrait").SetPicture(MonsterPortrait(opponent.nickName));
    slot.SetSelected(!Has(cleared, ToInt(opponent.level)));
    slot.OnClick([this, opponent] { StartFight(opponent); });
  }
  node().Show();
}

void SoarFight::StartFight(const Monster& opponent) {
  Player& player = CurrentPlayer();
  monster = opponent;
  FightResult result = RealmFight(player, *monster, kStageRules);
  if (result.won) WinRealmStage(player, LadderOf(nowsele), ToInt(monster->level), result.log);
  EndFight(nowsele, std::move(result));
}

void SoarFight::ClearSoar() { SweepRealm(CurrentPlayer()); }

}  // namespace biluo
