// The cave's Set tab. What shapes the character is saved with it; the rest is kept in the key-value store.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace biluo {

class SettingsTab {
 public:
  explicit SettingsTab(const Component& cave) : cave_(cave) {}

  // Wires the rows, once the tab is made.
  void Register();
  // At every opening: shows the saved values.
  void Open();

 private:
  void SetLogSwitch(bool on);
  void SetSVIP(bool on);
  void ConfirmSetting(const std::string& text);
  void RegisterRemakeFilter() const;
  void SelectAll(bool on) const;

  const Component& cave_;
  int openings_ = 0;  // openings of the tab, and the confirmations shown there
};

// Lays the screen out at the stored width, which the main screen installs; without one the width is only stored.
using ScreenWidthApplier = void (*)();
void SetScreenWidthApplier(ScreenWidthApplier apply);

// The field of a row of the settings, for TypedCount of core/typed_count.h.
InputField SettingField(const Node& cave, std::string_view row);
// A toggle of the remaking filter.
Toggle RemakeToggle(const Node& cave, int number);

}  // namespace biluo
