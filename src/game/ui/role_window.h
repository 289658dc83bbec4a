// The role window, the page "Role": the character sheet, the blessing page and the help pages, drawn from the player.
#pragma once

#include <string>

namespace biluo {

struct BasePlayer;
struct Player;

// Wires the window once the main screen is up.
void RegisterRoleWindow(Player& player);
// The switch between the window's pages; a name that is none shows "State". Features reach it through
// ShowRolePage of core/role_page.h.
void SelectRolePage(Player& player, const std::string& page);
// The detail of the piece worn in that slot, or a tip that the slot is empty.
void ShowWornEquipment(BasePlayer& player, int slot);
// The list of avatars that the player has, on the blessing page.
void ShowIconList();
void CopyPlayerId(const BasePlayer& player);
// Opens the promotion's link, which the settings give.
void OpenPromotion();

// The help pages (help_pages.cpp): shows one page of the help text, wires the questions, answers one.
void SelectHelpPage(int index);
void RegisterQuestions();
void ShowHelpTopic(int topic);

}  // namespace biluo
