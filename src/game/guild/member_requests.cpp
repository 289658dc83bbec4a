/*
 * Asks the backend for a member's save by role id and unpacks the reply into a fresh Player,
 * separate from the current player's record, yielding null whenever a step fails.
 */
#include "game/guild/member_requests.h"

#include <stdexcept>

#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/records/record_json.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

// Null when the text is not a packed player.
std::shared_ptr<Player> UnpackPlayer(const std::string& packed) {
  // Only runtime errors from unpacking or parsing count as a bad save; other exceptions pass
  // through to the caller.
  try {
    auto player = std::make_shared<Player>();
    ReadSavedPlayerJson(EncryptionCode::DecompressString(packed), *player);
    return player;
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

}  // namespace

Task<std::shared_ptr<Player>> ReadMemberSave(std::string roleId) {
  co_await RequestPause();
  const auto id = ParseInt(roleId);
  if (!id) co_return nullptr;
  LoginRole& login = *LoginRole::instance;
  const PPR wanted{.token = login.token, .roleId = *id};
  const auto reply = co_await Ask<PlayerData>(InitNet(login.getRoleURL, wanted), "");
  if (!reply) co_return nullptr;
  // Taken before the save is unpacked, so the clock is updated even when the reply holds no usable
  // player.
  login.GetTime(reply->time);
  auto player = HoldsDocument(*reply) ? UnpackPlayer(reply->playerData1) : nullptr;
  if (!player) ShowTip(Contains(reply->message, kTokenRefused) ? reply->message : "该玩家没有在服务器存档");
  co_return player;
}

}  // namespace biluo
