
#include "game/core/records/base_role.h"
#include "game/core/records/item.h"
// Joining a sect, and what a change of sect carries along.
#pragma once

namespace biluo {

struct BasePlayer;
struct Player;

enum class SectEntry { FirstChoice, Change };

// The skills that every disciple starts with. What was learned from books stays.
void TeachStartingSkills(BasePlayer& player);

// Joins the sect, tells the player and saves.
void JoinSect(Player& player, Art sect, SectEntry entry);

// A new gem of the same kind and level for the element of a sect. Null for 丐帮, and when the item table has no such
// gem.
ItemPtr GemOfElement(const Item& gem, Art sect);

// Rebuilds the artifact, hidden weapon, mount and fashion at their levels.
void SpeInit(BasePlayer& player);

// Puts the basic skill into all five fight slots.
void ResetSkill(BasePlayer& player);

}  // namespace biluo
