// From the loaded scene to a playable main screen.
#include "engine/services.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/battle/start_battle.h"
#include "game/cave/other.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/save_texts.h"
#include "game/items/knapsack.h"
#include "game/items/shop.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/progression/increment.h"
#include "game/progression/meridians.h"
#include "game/progression/player_vip.h"
#include "game/progression/technique_page.h"
#include "game/ui/new_game.h"
#include "game/ui/role_window.h"
#include "game/ui/titles.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

// A player id of exactly this length is copied to log.id before getDATA runs.
constexpr int kLocalIdLength = 10;

// Only an adopted cloud copy can be damaged here, since the file is checked as it is read.
SavedGame LoadSavedGame() {
  // Not a new game over it: the start stops, and saves nothing.
  if (const std::string& notice = PlayerInfo::UnreadableNotice(); !notice.empty()) throw std::runtime_error(notice);
  // A game already decoded from these same texts is taken over, which spares a second decoding.
  const SaveTexts texts{PlayerInfo::player, PlayerInfo::equipment, PlayerInfo::bag};
  if (auto game = TakeDecodedSave(texts)) return std::move(*game);
  // Reads PlayerInfo anew at each call, so that the second attempt sees what FallBackToFile put
  // there.
  const auto decode = [] { return DecodeSave({PlayerInfo::player, PlayerInfo::equipment, PlayerInfo::bag}); };
  if (auto game = decode()) return std::move(*game);
  PlayerInfo::FallBackToFile();
  // If the file does not decode either, value() throws and the start ends here, before a new game
  // can take its place.
  return decode().value();
}

// A float loses small amounts against a huge one, so the surplus is kept as tickets.
void ConvertSurplusYuanbao(Player& player, Knapsack& bag) {
  constexpr float kAboveLevel = 440, kSurplusFrom = 3.5e8f, kPrice = 2.5e8f;
  constexpr int kTickets = 25'000, kMostRounds = 100, kReason = 121;
  if (player.level <= kAboveLevel) return;
  // With 6e8 YB the first round leaves 3.5e8, which still qualifies, and the second leaves 1e8:
  // two rounds, 50,000 tickets. The limit on rounds bounds the loop for huge amounts; the rest
  // waits for the next start.
  for (int round = 0; round < kMostRounds && player.YB >= kSurplusFrom; ++round) {
    // The tickets come first, so a bag that refuses them ends the exchange before that round is
    // paid for.
    if (!bag.AddItem(UIManager::GetItem("6001339", 1), true, kTickets, 1)) return;
    player.AddYB(-kPrice, kReason);
  }
}

// Only empty lists are filled, so a save with entries passes through unchanged. An empty skillList
// also resets alreadySkill, to five copies of the basic skill.
void FillEmptyLists(MMOrpg& mo) {
  if (mo.skillList.empty()) {
    Skill basic;
    basic.nickName = "基本剑术";
    basic.use = true;
    mo.alreadySkill.assign(5, basic);
    mo.skillList.push_back(basic);
  }
  if (mo.vvn.empty()) {
    // Gives 50, 55 and so on up to 995, which is 190 entries.
    for (int step = 50; step <= 995; step += 5) mo.vvn.push_back(step);
  }
}

// The older, integer score turned negative when it overflowed.
void WidenFightScore(Active& activity) {
  // The old score is zeroed as it is read, so a later start finds 0 and leaves fff alone. A
  // negative score becomes 2e9, close to the largest int.
  const int score = std::exchange(activity.fightScore, 0);
  if (score != 0) activity.fff = score > 0 ? static_cast<float>(score) : 2e9f;
}

void CancelAutomaticLogin() {
  ShowRollTip("已经取消自动登陆");
  KeyValues().SetString("ACCOUNTING", "");
  KeyValues().SetString("PASSWORDING", "");
  SaveGame();
}

}  // namespace

void UIManager::NewMethod2() {
  KeyValues().SetInt("SERVER", LoginRole::instance->pdd.areaId);
  // Must be set before CreateGame, because Enter uses gnt.
  gnt = GetNetTime::instance;
  VivazEvud::SetResolution();
  Activitys::instance->GS(false);
  tran["StartGame/SureNickname/RandomSelectName"].Hide();
  CreateGame();

  const Button area = tran.button("Top/Button");
  area.SetInteractable(!VivazEvud::TestVersion());
  area.OnClick([this] { CClose(); });

  // From here on the player exists: CreateGame has set it, whether loaded or new.
  Player& player = CurrentPlayer();
  ConvertSurplusYuanbao(player, *knapsack);
  FillEmptyLists(player.mo);
  player.Cmax();
  NewMethod1();  // the title list
  // Has to follow CreateGame, which for a loaded game reaches CheckVersion through Enter, and that
  // is where oldversion is read.
  RepairHighLevelSave();
  tran.button("StartGame/SelectServer/Sure").OnClick(CancelAutomaticLogin);
}

void UIManager::CreateGame() {
  Loadconfig->Init();
  SavedGame saved = LoadSavedGame();
  // Both flags are worked out before saved.player is moved from below. A save marked as reset
  // counts as a new game: its player is dropped for a fresh one, and its bag lists are not taken
  // over.
  rese = saved.player && saved.player->reset;
  newgame = !saved.player || rese;
  Player& player = SetCurrentPlayer(newgame ? std::make_unique<Player>() : std::move(saved.player));
  if (!rese) {
    knapsack->equipmentList = std::move(saved.equipment);
    knapsack->itemList = std::move(saved.items);
  }
  if (newgame) StartNewGame();

  if (Length(player.id) == kLocalIdLength) player.log.id = player.id;
  LoginRole::instance->getDATA(player);
  if (newgame) {
    LoadConfig::LoadSkill(true);
    // A new game stops at CG2 and does not go through Enter here; a loaded one goes on to it.
    return CG2();
  }

  // A throwaway item, made only to carry the saved icon path to ChangeIcon.
  Item avatar;
  avatar.smalltype = player.iconpath;
  Increment::ChangeIcon(&avatar, true);
  LoadConfig::LoadSkill(false);
  InitTechniquePages(false);
  Enter();
}

void UIManager::CG2() {
  Player& player = CurrentPlayer();
  const std::string now = LoginRole::instance->nowtime.Format(kMinutePattern);
  // A new character has been away for no time, and its first day already counts as signed in.
  player.log.exittime = player.log.birthtime = now;
  player.log.signlist.push_back(now);
  player.nickName = "村里的希望";
  player.critTime = 1.5f;
  player.hpAbsorb = 0;
  ShowBlackBG(true);
  Increment::ChangeIcon(nullptr, true);
  nextenergy = 0;
  InitTechniquePages(true);
}

void UIManager::Enter() {
  Player& player = CurrentPlayer();
  ShowRollTip("正在进入 碧落大陆");
  player.InitArt();
  UpdateVIP(player);
  knapsack->Register();
  shop->Register();
  RegisterRoleWindow(player);
  RegisterTopFunction();

  ShowRollTip("正在计算离线收益");
  WidenFightScore(player.activity);
  ShowRollTip("初始化完毕");
  gnt->DecryptTimer();

  StartBattle::instance->Register();
  Other::instance->Register();
  RegisterDownFunction();
  nextenergy = 0;
  Meridians::instance->Init();
  Activitys::instance->Init();
  // Comes last, on a screen that is wired up, and ends with a save. A save made earlier in this
  // method would stamp log.version, and the old version would be lost to the migration.
  CheckVersion();
}

}  // namespace biluo
