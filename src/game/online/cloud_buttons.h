// The two cloud buttons of the settings panel, which act only on a second press in a row. The panel wires them:
//
//   CloudButtons& cloud = LoginRole::instance->cloudButtons;
//   panel.button("SaveToCloud").OnClick([&cloud] { cloud.SaveToCloud(); });
#pragma once

#include <string>

namespace biluo {

class CloudButtons {
 public:
  // The panel's other recording buttons call this with their names, which starts the count again.
  void LogSelection(std::string button) { previousExitState = std::move(button); }

  void ReadToCloud();
  void SaveToCloud();

  // The upload that the player asked for has been accepted: says so, and the next press asks again.
  void ConfirmUpload();

 private:
  bool IsSecondPress(const std::string& button);

  std::string previousExitState = "a";  // the recording button that was pressed last
};

}  // namespace biluo
