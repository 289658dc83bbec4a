/*
 * Keeps the device identifier among the secrets and carries quit, login and clipboard requests
 * between the game and its host app. A login takes two steps: the request parks its callback in
 * delEnter and sets isLogining, and the host's later answer clears the flag and spends the
 * callback. Quitting through a host also ends only when its answer arrives, while without one the
 * game quits directly.
 */
#include "game/online/sdk_mng.h"

#include <random>

#include "engine/errors.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/numbers.h"
#include "engine/services.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"

namespace biluo {
namespace {

constexpr char kDeviceKey[] = "deviceUniqueIdentifier";
constexpr size_t kDeviceIdLength = 32;
constexpr int kHostRefusedLogin = 1;

// Account and password take seven digits each from the codes of the first characters. Codes of two digits make
// that eight characters, where codes of three would make it six.
std::string NewDeviceId() {
  std::random_device entropy;  // not the game's dice, which a seed makes predictable
  // Both bounds are included: 33 is "!" and 99 is "c", so a character is always printable and
  // never a space.
  std::uniform_int_distribution<int> code(33, 99);
  std::string id(kDeviceIdLength, ' ');
  for (char& letter : id) letter = static_cast<char>(code(entropy));
  return id;
}

}  // namespace

void SdkMng::Init() {
  if (Instance) return;
  Instance = this;
  KeepAcrossScenes(node());
}

void SdkMng::OnDestroy() {
  // A duplicate that Init turned away must not clear the pointer to the real bridge.
  if (Instance == this) Instance = nullptr;
}

std::string SdkMng::getDevideId() {
  if (Secrets().GetString(kDeviceKey).empty() && !Secrets().SetString(kDeviceKey, NewDeviceId())) {
    Log("the device identifier could not be stored: the next start will log in to another role");
  }
  return Secrets().GetString(kDeviceKey);
}

std::string SdkMng::DeviceMark() {
  constexpr size_t kMarkLength = 6;
  const std::string id = getDevideId();
  std::string mark;
  for (size_t position = 0; position < id.size() && mark.size() < kMarkLength; position += 2) mark += id[position];
  return mark;
}

// Once getDevideId has stored a new identifier this returns an empty name, so ask here before
// anything asks for the identifier.
std::string SdkMng::LostDeviceFile() { return Secrets().HasKey(kDeviceKey) ? "" : Secrets().SetAsideAs(); }

std::optional<std::string> SdkMng::FormerDeviceId() {
  const std::string keptAs = LostDeviceFile();
  if (keptAs.empty()) return std::nullopt;
  try {
    const auto damaged = ReadFile(Secrets().file().parent_path() / keptAs);
    auto id = damaged ? FindMemberText(*damaged, kDeviceKey) : std::nullopt;
    return id && !id->empty() ? id : std::nullopt;
  } catch (const FileError& error) {
    Log(error.what());
    return std::nullopt;
  }
}

bool SdkMng::KeepDeviceId(const std::string& id) { return Secrets().SetString(kDeviceKey, id); }

void SdkMng::BtnQuitClick(bool tip) {
  if (!tip || GameConfig::androidHaveSdk()) return ReqQuitGame();
  // The whole game's question, also when the partner's window is in front.
  ShowMainConfirm("退出将放弃当前副本和秘境\n是否要退出", [] { Instance->ReqQuitGame(); });
}

void SdkMng::ReqQuitGame() {
  if (!GameConfig::androidHaveSdk()) return Quit();
  CurrentHost().Call("QuitGame", {""});
}

void SdkMng::RespQuitGame(const std::string&) { Quit(); }

void SdkMng::ReqEnterGame(EnterCallback callback) {
  if (!callback) callback = [](const std::string&) {};
  const bool android = GameConfig::androidHaveSdk();
  // Completes before returning to the caller, with an empty answer.
  if (!android && !GameConfig::isIos()) return callback("");
  // A second request while one is pending replaces the callback, so only the latest one runs.
  delEnter = std::move(callback);
  // The old value tells whether a login is already under way, so the host is not asked twice.
  const bool asked = std::exchange(isLogining, true);
  if (android && !asked) CurrentHost().Call("ReqLogin", {" "});
}

void SdkMng::RespEnterGame(const std::string& answer) {
  // Cleared before the answer is parsed: after an unreadable one the game can ask the host again.
  isLogining = false;
  bool enter = GameConfig::isIos();
  if (GameConfig::isAndroid()) {
    const auto code = ParseInt(answer);
    if (!code) return;
    enter = *code != kHostRefusedLogin;
  }
  // Taken out before it runs, so a repeated answer finds nothing to call and the callback may
  // itself request a new login.
  const EnterCallback callback = std::exchange(delEnter, {});
  if (enter && callback) callback(answer);
}

std::string SdkMng::RequestReadClipboard() {
  try {
    std::string text = CurrentDevice().Clipboard();
    // On Android the device's clipboard only decides whether there is text; the text itself comes
    // from the host.
    if (GameConfig::isAndroid()) text = text.empty() ? "剪贴板是空的" : CurrentHost().Call("RequestReadClipboard", {});
    return text.empty() ? "log" : text;
  } catch (const std::exception&) {
    return {};
  }
}

void SdkMng::RequestWriteClipboard(const std::string& text) {
  if (GameConfig::isIos()) return;
  if (GameConfig::isAndroid()) {
    CurrentHost().Call("RequestWriteClipboard", {text});
  } else {
    CurrentDevice().SetClipboard(text);
  }
}

}  // namespace biluo
