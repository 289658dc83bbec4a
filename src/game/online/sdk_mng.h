// The bridge to the app layer that hosts the game on a phone. It lives on the persistent "sdk" node.
#pragma once

#include <functional>
#include <optional>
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
  // When a damaged secrets file was set aside and the identifier went with it: the name the file was kept under.
  static std::string LostDeviceFile();
  // The identifier as it can still be read from that file.
  static std::optional<std::string> FormerDeviceId();
  // Takes it back. False when it could not be stored.
  static bool KeepDeviceId(const std::string& id);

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
