// What must exist before a game can start. A feature that needs a shared document adds it in seeds.cpp.
#pragma once

#include <filesystem>

#include "backend/notice_draft.h"

namespace biluo {

// In the data folder. Players get the first; the second also holds the notice account's password.
inline constexpr char kClientSettingsFile[] = "client-settings.json";
inline constexpr char kOperatorSettingsFile[] = "operator-settings.json";

// Adds whatever is missing, at every start.
void Seed(Store& store, const std::filesystem::path& dataFolder);

// Draws every shared account a new password, and writes the settings files with them.
void ReseedPasswords(Store& store, const std::filesystem::path& dataFolder);

// Adds the missing documents of one area.
void SeedArea(Store& store, int area);

// The notice that an area starts with.
NoticeDraft WelcomeNotice();

// The number of the newest area.
int HighestArea(Store& store);

}  // namespace biluo
