// The game's music. Like the session, it outlives a scene: it lives on the persistent "sdk" node.
#pragma once

#include <string>

#include "engine/component.h"

namespace biluo {

class MusicPlayer : public Component, public Singleton<MusicPlayer> {
 public:
  // "Normal" or "Battle"; the track that is playing goes on undisturbed.
  void Play(const std::string& name);
  // Flips the mute and saves it or, without `change`, applies the saved choice.
  void Mute(bool change);
  // Mutes without touching the saved choice.
  void MuteForNow();

 private:
  std::string clip_ = "Battle";
};

}  // namespace biluo
