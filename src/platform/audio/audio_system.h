// The world's audio: the live sources (a maintained list: the sources of active objects,
// enabled), their clocks, and the backend that makes the sound.
#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace engine {

class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}

  // Every enabled source on an active object, oldest first. Kept up to date as sources are
  // enabled and disabled, so reading it costs nothing.
  const std::vector<AudioSource*>& sources() const { return sources_; }
  // The same as weak references, written into `out` (its storage is reused).
  void collectSources(std::vector<Ref<AudioSource>>& out) const;

  // A backend attached while sources play hears about their voices at once (a sound started
  // before the window opened is not left silent).
  void setBackend(AudioBackend* backend);
  AudioBackend* backend() const { return backend_; }
  VoiceId nextVoiceId() { return ++lastVoice_; }

  void add(AudioSource* s);
  void remove(AudioSource* s);
  // Audio time is real time: the unscaled step moves every voice. While the world is
  // suspended (a full-screen ad has the screen) every source is held silent, as a phone
  // stops a game's sound when an ad takes the app.
  void lateStep(float dt, float unscaledDt) override;

 private:
  World& world_;
  std::vector<AudioSource*> sources_;
  AudioBackend* backend_ = nullptr;
  VoiceId lastVoice_ = 0;
  bool held_ = false;
};

}  // namespace engine
