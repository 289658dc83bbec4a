/*
 * Picks the background track and keeps the audio, the saved mute choice and the canvas's mute mark
 * in step.
 */
#include "game/online/music.h"

#include "engine/services.h"
#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"

namespace biluo {

void MusicPlayer::Play(const std::string& name) {
  if (name == clip_) return;
  // Any other name leaves `clip_` as it was, and that track is played.
  if (name == "Normal" || name == "Battle") clip_ = name;
  CurrentAudio().Play(clip_);
}

void MusicPlayer::Mute(bool change) {
  bool& muted = CurrentBasePlayer().log.music;
  // Flips what is heard, not what is saved, so after MuteForNow a change unmutes.
  if (change) muted = !CurrentAudio().muted();
  CurrentAudio().SetMuted(muted);
  if (change) SaveGame();
  Canvas()["MuteBG/Stop"].SetActive(muted);
}

void MusicPlayer::MuteForNow() { CurrentAudio().SetMuted(true); }

}  // namespace biluo
