#pragma once

#include <algorithm>

#include "backend/backend.h"
#include "backend/operator.h"
#include "drive/headless_game.h"
#include "engine/containers.h"
#include "engine/date_time.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/cave/god_equipment.h"
#include "game/city/artifacts.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/guild_document.h"
#include "game/items/knapsack.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_gems.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_tables.h"
#include "game/partner/partner_window.h"
#include "game/ui/ui_manager.h"

namespace biluo {

inline constexpr char kVeteransGuild[] = "GangAccount2";
inline constexpr TimeSpan kVeteransAge = TimeSpan::Days(30);
inline constexpr int kVeteransGodLevel = 260;

// Lists the character as the master of its area group's guild, beside a member of some standing.
inline void JoinVeteransGuild(HeadlessGame& game, int level) {
  Player& hero = CurrentPlayer();
  Operator commands = game.backend().Operate();
  Gang gang = Getgangdata(commands.ShowDocument(kVeteransGuild, 1)).value_or(Gang{});
  if (gang.gangId.empty()) gang = {.gangNickname = "青云帮", .gangId = "G000000001"};
  if (gang.gangGoldCurrent < 1e13) gang.gangGoldCurrent = 1e13;
  if (!FindMember(gang, "100009")) {
    gang.gangNumberList.push_back({.nickname = "白泽", .id = "100009", .level = 300, .contribution = 40, .allCon = 90});
  }
  if (!FindMember(gang, hero.id)) gang.gangNumberList.push_back(NewMember(hero, 1));
  GangGroup& member = *FindMember(gang, hero.id);
  member.contribution = member.allCon = level * 10;
  commands.ReplaceDocument(kVeteransGuild, 1, ToJson(gang));
  commands.PublishNotice(1, Cat(R"({"guildMasters":")", hero.id, R"("})"));
  hero.gang = gang.gangId;
  hero.gangnickname = gang.gangNickname;
  hero.log.gx = level * 10;
}

// Gives the character a partner of about its progress: its level, rank and VIP, enhanced pieces worn with gems in
// them, and a bag of pieces and stacks, packed into the save as the game packs them.
inline void GiveVeteranPartner(int level, int kinds) {
  Player& hero = CurrentPlayer();
  PlayerCopy& partner = hero.pc;
  partner = PlayerCopy();
  InitPartner(partner, hero.nickName, 1000, "2026/01/01/10:00:00");
  while (partner.level < level && ExpRow(partner.level + 1)) ++partner.level;
  if (const std::optional<TableRow> next = ExpRow(partner.level)) partner.maxExp = next->Float(1);
  partner.exp = partner.maxExp / 2;
  partner.lingshi = partner.gold = static_cast<float>(level) * level * level;
  partner.vip = std::min(level / 100, 6);
  while (partner.joblv < level / 50 && JobRow(partner.joblv + 1)) ++partner.joblv;
  const PartnerTables tables = PartnerTables::Load();
  for (int climbed = 0; climbed < level && tables.FindMonster(partner.normalLV + 1); ++climbed) ++partner.normalLV;
  partner.autoMapBattle = partner.normalLV;
  partner.signlist = {"2026/01/01", "2026/01/02"};

  PartnerBag bag;
  int pieceLevel = std::max(10, level / 10 * 10);
  while (pieceLevel > 10 && !EquipmentRow(pieceLevel)) pieceLevel -= 10;
  for (int rolled = 0; rolled < 40; ++rolled) {
    Equipment2 piece;
    if (!CreatEquipment(piece, partner, pieceLevel, "老手", DateTime())) break;
    const int slot = GetEquipIndex(piece) - 1;
    if (slot >= 0 && slot < SizeOf(partner.equipList) && partner.equipList[slot].area.empty()) {
      partner.equipList[slot] = piece;
    } else if (rolled % 2 == 0) {
      bag.equipmentlist.push_back(piece);
    }
  }
  for (int& strength : partner.strongList) {
    while (strength < level / 20 && StrengthenRow(strength + 1)) ++strength;
  }
  const auto& templates = Tables().itemlist;
  for (int kind = 0; kind < kinds / 5 && !templates.empty(); ++kind) {
    AddLibraryProp(bag, partner, templates[RandomIndex(SizeOf(templates))].id, RandomInt(1, level * 3));
  }
  for (int slot = 0; slot < 4; ++slot) OneKeySet(bag, partner, slot);
  UpdateATT(partner, 0);
  hero.equipmentLoad = PackEquipment(bag.equipmentlist);
  hero.bagLoad = PackItems(bag.itemlist);
}

// Starts the game from the save of a character of that level, in a sect, with funds and `kinds` kinds of item, the
// master of a guild (which a character below the guild's level loses at its first look) and with a partner of its
// progress. Above level 1 it is a month old and has signed in on twenty days, and its tower floor and combat power are
// those of its level: from level 500 on they open the outer city.
inline void StartVeteran(HeadlessGame& game, int level, int kinds) {
  game.NewGame();
  if (level > 1) {
    game.Stop();
    game.Sleep(static_cast<double>(kVeteransAge.seconds));
    game.Start();
    game.Dismiss();
    std::vector<std::string> signs;
    for (int day = 20; day > 0; --day) signs.push_back((game.Clock() - TimeSpan::Days(day)).Format(kDayPattern));
    CurrentPlayer().log.signlist = signs;
    CurrentPlayer().sky = level * 3;
    constexpr int kCaps[] = {59, 89, 119, 149, 179, 209, 239, 255, 299, 349, 399, 449, 499};
    game.Set("level", Cat(level));
    if (const auto* next = Tables().FindLevel(level + 1)) CurrentPlayer().maxExp = next->level;
    game.Set("rb", Cat(std::ranges::count_if(kCaps, [=](int cap) { return level > cap; })));
    game.Set("art", "2");
    for (const char* fund : {"gold", "YB", "exp", "lingshi", "k2b"}) game.Set(fund, Cat(level * level * level));

    // From the god tiers on, a full set of the last tier, blessed and enhanced as its level allows.
    if (level >= kVeteransGodLevel) {
      for (int slot = 0; slot < Slot::kMainCount; ++slot) {
        Equipment& worn = CurrentPlayer().equipmentlist[slot];
        worn.organ = std::min(level / 7, 100);
        worn.intensifyLV = std::min(level / 25, 20);
        SucceedGodPiece(worn, GodCandidate({.tableLevel = 350, .pieceLevel = 255, .costFactor = 8}, slot));
      }
    }

    const auto& library = Tables().library;
    for (int kind = 0; kind < kinds; ++kind) {
      // The count is drawn before the kind, which keeps the veteran's bag as it has always been.
      const int count = RandomInt(1, level * 3);
      Bag().Give({NewItemById(library.begin()[RandomIndex(SizeOf(library))].first), count});
    }
  }
  JoinVeteransGuild(game, level);
  GiveVeteranPartner(level, kinds);
  SaveGame();
  game.Start();
  game.Dismiss();
}

// A late-game veteran of level 500 that heads a guild of three and has a partner of level 120, with a sword on
// and gems and a gem conversion charm in the partner's bag. `kinds` as for StartVeteran.
inline void StartVeteranWithGuildAndPartner(HeadlessGame& game, int kinds = 40) {
  constexpr char kGuildAccount[] = "GangAccount2";  // the guild of the first area group
  Gang guild{.gangNickname = "青云帮", .gangGoldCurrent = 5e13, .gangIcon = "3", .gangId = "G000000001"};
  guild.gangNumberList.push_back({.nickname = "白泽", .id = "100009", .level = 480, .allCon = 1200});
  guild.gangNumberList.push_back({.nickname = "青鸾", .id = "100012", .level = 455, .allCon = 860});
  for (GangGroup& member : guild.gangNumberList) {
    member.aAttack = (game.Clock() - TimeSpan::Hours(3)).Format(kMinutePattern);
  }
  Operator commands = game.backend().Operate();
  commands.ReplaceDocument(kGuildAccount, 1, ToJson(guild));
  commands.PublishNotice(1, R"({"guildMasters":"100001"})");

  StartVeteran(game, 500, kinds);
  // Made a week and a bit ago, and signed in today too, as the guild and the activities ask.
  CurrentPlayer().log.signlist = {(game.Clock() - TimeSpan::Hours(200)).Format(kMinutePattern),
                                  game.Clock().Format(kMinutePattern)};
  CurrentPlayer().exp = CurrentPlayer().maxExp / 3;
  SaveGame();
  game.Start();
  game.Dismiss();
  for (const char* tap : {"DownFunction/Role", "UpFunction/FunctionBar_Role/Button (5)"}) {
    game.Press(tap);
    game.Wait(1);
  }
  // StartVeteran lists the character already; the window offers to join only when the list does not.
  if (!Contains(game.Tip(), "恭喜你加入本帮") && game.Find("Role/Gang/Content/GangList/Join").shown()) {
    game.Press("Role/Gang/Content/GangList/Join");
    game.Wait(1);
  }
  game.Dismiss();

  game.Press("DownFunction/Partner");
  PlayerCopy& partner = CurrentPlayer().pc;
  partner.level = 120;
  Equipment2& sword = partner.equipList[0];
  sword.id = "a1";
  sword.area = "长剑";
  sword.nick = "青锋剑";
  sword.level = 100;
  sword.baseAttack = sword.attack = 3600;
  sword.ce = 7200;
  for (const char* id : {"90101", "90201", "90301", "70201"})
    AddLibraryProp(PartnerWindow::instance->bag(), partner, id, 6);
  PartnerWindow::instance->MoveAside();
  game.Press("DownFunction/Fight");
  game.Dismiss();
}

// The veteran of StartVeteranWithGuildAndPartner as a player of many months holds it, all of it saved: the partner's
// bag full of pieces and holding every partner item, and the outer city's records, with the ten artifacts active and
// strengthened, the dream realms' floors, the dragon's wishes, the forge's gem score, nobility and the collections.
inline void StartVeteranOfManyMonths(HeadlessGame& game, int kinds = 40) {
  StartVeteranWithGuildAndPartner(game, kinds);
  Player& player = CurrentPlayer();
  PlayerCopy& partner = player.pc;
  PartnerBag& partnerBag = PartnerWindow::instance->bag();
  for (const Item2& item : Tables().itemlist) AddLibraryProp(partnerBag, partner, item.id, RandomInt(1, 600));
  Equipment2 piece = partner.equipList[0];
  for (int copy = 0; std::ssize(partnerBag.equipmentlist) < partner.maxBag; ++copy) {
    piece.id = Cat("b", copy);
    piece.level = 80 + copy % 40;
    partnerBag.equipmentlist.push_back(piece);
  }

  for (int artifact = 0; artifact < kArtifactCount; ++artifact) {
    if (!IsArtifactActive(player, artifact)) player.YY += Cat("-", artifact, "-");
  }
  player.sY = 2600;
  player.vipscore = 6.2e6;
  LogSetting& log = player.log;
  log.maxzbHJ = 412, log.maxexpHJ = 388, log.maxgoldHJ = 395, log.maxybHJ = 301, log.maxvipHJ = 276;
  log.curzbHJ = 37, log.curexpHJ = 21, log.curgoldHJ = 18, log.curybHJ = 9, log.curvipHJ = 4;
  log.lzIndex = 7;
  log.lzxy = 36;
  log.gemstoneScore = 845'000;
  log.clearYB = 52'000;
  log.canClick = false;
  player.answerScore = player.CountHJ();
  XianJieAtt& realm = player.xo;
  realm.AllGold = 8'400, realm.AllYB = 3.1e9f, realm.AllMB = 2.2e9f;
  realm.goldIndex = 9, realm.ybIndex = 8, realm.mbIndex = 7;
  realm.CuGold = 260, realm.CuYB = 4.5e7f, realm.CuMB = 1.9e7f;
  realm.xjC = 140;
  realm.vip = 4;
  for (size_t slot = 0; slot < realm.holyatt2.size(); slot += 2) realm.holyatt2[slot] = XianJieAtt::kOwned;
  for (size_t slot = 0; slot < realm.sacraments2.size(); slot += 3) realm.sacraments2[slot] = XianJieAtt::kOwned;
  for (size_t slot = 0; slot < realm.petHelp.size(); slot += 2) realm.petHelp[slot] = XianJieAtt::kOwned;
  for (size_t slot = 0; slot < realm.fireInfinite.size(); slot += 2) realm.fireInfinite[slot] = XianJieAtt::kOwned;
  std::ranges::fill(realm.szZhuLing, true);
  SavePartner(partnerBag, player);
}

}  // namespace biluo
