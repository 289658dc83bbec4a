// The typed confirmation that guards a step which cannot be undone.
#pragma once

#include <functional>
#include <string>

namespace biluo {

struct PhraseDialog {
  std::string title, phrase, confirmLabel;
};

// The answer to a confirmation with nothing typed.
inline constexpr char kThinkAgainTip[] = "再考虑一下吧";

// Opens the dialog with an empty field. `confirm` judges what was typed, at every press of the button.
void AskForPhrase(const PhraseDialog& texts, std::function<void(const std::string& typed)> confirm);

}  // namespace biluo
