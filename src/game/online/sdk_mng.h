// The bridge to the app layer that hosts the game on a phone. It lives on the persistent "sdk" node.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"

namespace biluo {

class SdkMng : public Component {
 public:
  using EnterCallback = std::function<void(const std::string&)>;

  static inline SdkMng* Instance = nullptr;

  // Makes this the bridge, unless there is one.
  void Init();

  // Made at the first start and kept among the secrets, since account and password derive from it.
  static std::string getDevideId();
  // Six characters that tell devices apart and may be seen by anyone: those at the identifier's even positions, from
  // which the password takes nothing.
  static std::string DeviceMark();

  // With `tip` the game asks first, unless the host does.
  void BtnQuitClick(bool tip);
  void ReqQuitGame();
  // The host's login, before the main scene is activated.
  void ReqEnterGame(EnterCallback callback);

  // The host's answers.
  void RespQuitGame(const std::string& info);
  void RespEnterGame(const std::string& answer);

  std::string RequestReadClipboard();
  void RequestWriteClipboard(const std::string& text);

 private:
  void OnDestroy() override;

  EnterCallback delEnter;
  bool isLogining = false;
};

}  // namespace biluo
