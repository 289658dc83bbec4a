/*
 * Gathers what the loaded guild gives the current player into one GuildBonus of plain values. It
 * reads the window's document and posts and changes neither, so the result reflects the last read
 * or write and has to be fetched again after another.
 */
#include "game/guild/guild_bonus.h"

#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/guild/gang_join.h"

namespace biluo {

std::optional<GuildBonus> CurrentGuildBonus() {
  const GangJoin* window = GangJoin::instance;
  // The window may not exist yet, and its document is empty after a failed read, so both are
  // tested before use. HasCurrentPlayer must hold before CurrentBasePlayer is called below.
  if (!window || !window->jg || !window->gang || !HasCurrentPlayer()) return std::nullopt;
  const Gang& gang = *window->gang;
  const GangBuild& built = gang.gangBuild;
  const std::string& id = CurrentBasePlayer().id;
  return GuildBonus{.name = gang.gangNickname,
                    .buildings = {.Attack = built.Attack,
                                  .Defence = built.Defence,
                                  .HP = built.HP,
                                  .EXP = built.EXP,
                                  .Money = built.Money,
                                  .Hitrate = built.Hitrate,
                                  .Dodge = built.Dodge,
                                  .Crit = built.Crit,
                                  .CritValue = built.CritValue,
                                  .Reduce = built.Reduce,
                                  .FinalValue = built.FinalValue,
                                  .NoDie = built.NoDie,
                                  .GreenFire = built.GreenFire,
                                  .BattleCry = built.BattleCry},
                    .master = window->IsMaster(),
                    .postFactor = PostFactor(window->posts, id),
                    .postLine = PostStatusLine(window->posts, id, gang.gangNickname),
                    .copyLV = gang.copyLV};
}

}  // namespace biluo
