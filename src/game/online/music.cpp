#include "engine/services.h"
#include "game/core/current_player.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"

namespace biluo {

void LoginRole::PlayMusicByName(const std::string& name) {
  if (name == clip_) return;
  if (name == "Normal" || name == "Battle") clip_ = name;
  CurrentAudio().Play(clip_);
}

void LoginRole::MuteMusic(bool change) {
  bool& muted = CurrentPlayer().log.music;
  if (change) muted = !CurrentAudio().muted();
  CurrentAudio().SetMuted(muted);
  if (change) SaveGame();
  Canvas()["MuteBG/Stop"].SetActive(muted);
}

void LoginRole::MUTBG() { CurrentAudio().SetMuted(true); }

}  // namespace biluo
