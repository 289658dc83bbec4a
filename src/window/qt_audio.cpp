/*
 * Track and mute changes restart a single-shot timer, and Follow then acts on whatever state holds
 * when it runs out. A new track drops the old sound at once, so a sound that still exists in
 * Follow is already the right one.
 */
#include "window/qt_audio.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

#include "engine/engine.h"
#include "engine/errors.h"

namespace biluo {

QtAudio::QtAudio() {
  settled_.setSingleShot(true);
  settled_.setInterval(std::chrono::milliseconds(100));
  settled_.callOnTimeout([this] { Follow(); });
}

QtAudio::~QtAudio() = default;

void QtAudio::TrackChanged() {
  music_.reset();
  settled_.start();
}

void QtAudio::Follow() {
  if (muted() || track().empty()) return music_.reset();
  if (music_ || noDevice_) return;
  // Remembered, so a missing device is logged once.
  noDevice_ = QMediaDevices::audioOutputs().isEmpty();
  if (noDevice_) return Log("no sound device: the game goes on without music");
  music_ = std::make_unique<QSoundEffect>();
  music_->setSource(QUrl::fromLocalFile(QString::fromStdString(Engine::Current().assets().MusicFile(track()))));
  music_->setLoopCount(QSoundEffect::Infinite);
  music_->play();
}

}  // namespace biluo
