#include "engine/services.h"
#include "game/core/current_player.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"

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
  if (change) UIManager::instance->SaveGame(false);
  UIManager::instance->tran["MuteBG/Stop"].SetActive(muted);
}

void LoginRole::MUTBG() { CurrentAudio().SetMuted(true); }

}  // namespace biluo
