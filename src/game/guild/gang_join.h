// The guild window, the page "Role/Gang". It holds the guild document of the player's area group as last read or
// written, with the posts drawn from it, and every guild rule reaches the document through it.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "game/core/records/gang.h"
#include "game/guild/guild_posts.h"

namespace biluo {

struct Player;

class GangJoin : public Component, public Singleton<GangJoin> {
 public:
  std::optional<Gang> gang;  // none before the first read, and after a read or write that failed
  GuildPosts posts;
  bool jg = false;         // the player has an entry in the loaded document
  bool op = true;          // false after a donation in this run: the shop then asks for a restart
  int atd = 1;             // minutes after midnight in which donating and buying are refused
  bool reading = false;    // a read of the document is under way
  float savedVersion = 0;  // the version that wrote the loaded save, without its dots (InheritGX)

  // The membership refresh: run whenever the window may be shown.
  void IsJoin();
  // Shows one tab; a name that is none shows "Sign".
  void SelectNode(const std::string& tab);
  // The summary of the loaded guild.
  void UpdatePanel();
  // After a read or a write: the membership flag, the derived values, the summary.
  void NumPepole();
  // After a re-read: shows whether the player is a member.
  void NewMethod4();
  bool IsMaster() const;
  // A member whose standing is above 0.
  bool IsElite() const;

  // The tab buttons.
  void Member();
  void Builds();
  void Practice() { SelectNode("Practice"); }
  void Set();
  void Join();
  void Shop();
  void Help();
  void AddGroup();

  // Builds the shop's shelf; a count of 0 buys all that the quota allows.
  void GangShop(int buyCount);
  void TypedShopCount(const std::string& typed);

  // The guild boss's page, its level chosen on the settings page, and what its buttons start (gang_boss.cpp).
  int cCyc = 0;  // the member's rounds on the boss when the latest attack started
  void Boss();
  void ChangBossLV(const std::string& typed);
  Sequence OpenBoss(int level);
  // Notes the member's rounds as an attack starts.
  void NoteCycleCount();
  // After the fight view: what the attack added to the member's rounds.
  Sequence QueryMy();
  Sequence GetFightInfo();
  Sequence GetReward();

  // Reads the document again, then shows whether the player is a member.
  Sequence IsJoinIE();
  // Reads, then joins the player unless the document already lists him.
  Sequence AddGangGroup();

 private:
  void OnCreate() override;
  void ShowMembers();
  Sequence MemberInfo(std::string memberId);
  void StartReRead();
  void WireBoss();
  void SetUpBoss();
  std::string bossIntroduction_;  // kept for the skill toggle
};

// The window, which exists with the main screen.
GangJoin& GuildWindow();
// Runs a guild sequence on the backend client, which outlives every page, so that leaving the window does not cut a
// write in half.
void StartGuildSequence(Sequence sequence);

}  // namespace biluo
