// The guild free-for-all: players sign up during the week into one of three factions; on Saturday the first reader
// computes the battle from the shared document of the account "SanGUO" and writes it once; then participants claim,
// anyone worships the winner weekly, and stakes on the winner are settled at the claim.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/core/refusal.h"
#include "protocol/documents.h"

namespace biluo {

struct BasePlayer;
struct Player;

inline constexpr std::array<std::string_view, 3> kFactions = {"炸天帮", "云岚宗", "唐门"};
inline constexpr int kMeleeLevel = 255;
inline constexpr int kMeleeSignIns = 14;  // more than this many days
inline constexpr char kSaturdayTip[] = "每周六为比赛时间，无法报名、膜拜和领取奖励";

// The faction of that number, 1 to 3.
SanGuo& Faction(ZhaTianBang& document, int number);
const SanGuo& Faction(const ZhaTianBang& document, int number);
bool IsMatchDay(DateTime now);

// The number of the faction that lists the role id, zha first; none when none does.
std::optional<int> FactionOf(const ZhaTianBang& document, const std::string& roleId);
// The faction a new member joins: at random while the factions hold two or fewer, then the weakest by power.
int AssignFaction(const ZhaTianBang& document);
// A power as the document keeps it: a test build's a hundredth, and very large ones squeezed.
float StoredPower(float power, bool testBuild);

// The sign-up's check of the fresh copy, and its change for the current player.
std::optional<Refusal> CheckSignUp(const ZhaTianBang& document, DateTime now, const std::string& roleId);
void SignUp(ZhaTianBang& document);

// Whether the document holds anybody to fight.
bool HasEntrants(const ZhaTianBang& document);
// Computes the week's battle in the document, without randomness: the ranked lists, the histories, the log.
void ComputeBattle(ZhaTianBang& document);
// What the upload writes: the battle's copy, marked as written, with the factions emptied.
void CloseWeek(ZhaTianBang& document);

// The winner of the latest battle.
std::string LatestWinner(const ZhaTianBang& document);
std::string RewardKey(const ZhaTianBang& document);
// 1 in `first`, 2 in `second`, 3 in `third`.
std::optional<int> RankOf(const ZhaTianBang& document, const std::string& roleId);
// The player's own entry of the ranked lists.
const SanGuoPerson* RankedEntry(const ZhaTianBang& document, const std::string& roleId);

std::string EntrantsText(const ZhaTianBang& document);
std::string ResultText(const ZhaTianBang& document);
// The entrants (not on Saturday) or the result ranking (on Saturday).
std::string ListText(const ZhaTianBang& document, bool matchDay, const std::string& roleId);
// The battle log, with the player's own lines marked.
std::string BattleLogText(const ZhaTianBang& document, const std::string& nickName);

// Checks of the event's own actions, on the panel's copy.
std::optional<Refusal> CheckWorship(const ZhaTianBang& document, const BasePlayer& player, DateTime now);
std::optional<Refusal> CheckClaim(const ZhaTianBang& document, const BasePlayer& player, DateTime now,
                                  const std::string& roleId);
std::optional<Refusal> CheckStake(const ZhaTianBang& document, const BasePlayer& player, DateTime now,
                                  const std::string& roleId, int amount);

// Worships the winner: 20 龙纹黑金 and 500 demon coins. Returns the tip.
std::string Worship(const ZhaTianBang& document, Player& player);
// Settles the claim of a participant of that rank, with his stake; returns the summary.
std::string SettleClaim(const ZhaTianBang& document, Player& player, int rank, int score);
// Pays and records a stake on the slot of that label.
void PlaceStake(BasePlayer& player, int amount, const std::string& slotLabel);

}  // namespace biluo
