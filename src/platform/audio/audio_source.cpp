/*
 * Keeps the state and clock of a source's voices and mirrors each change to the backend, if one is
 * attached. Starting a voice gives it an id that later pause, change and stop calls use; the
 * per-frame advance moves positions and ends voices that run out. Pause and hold are separate
 * flags, and a voice is silenced while either is set.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

AudioBackend* AudioSource::backend() const {
  return world().system<AudioSystem>().backend();
}

void AudioSource::OnEnable() {
  // Registration comes before playing, and both ways out stop the voices before unregistering.
  world().system<AudioSystem>().add(this);
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::OnDisable() {
  stop();
  world().system<AudioSystem>().remove(this);
}

void AudioSource::OnDestroy() {
  stop();
  world().system<AudioSystem>().remove(this);
}

// Looping is decided by address, so pass the stored voice, not a copy: a copy of the main voice
// would never loop. Volume 0.5 with a scale of 2 gives 1.
VoiceParams AudioSource::params(const Voice& v) const {
  return {mute_ ? 0.0f : volume_ * v.scale, pitch_, loop_ && &v == &main_};
}

void AudioSource::startVoice(Voice& v) {
  v.id = world().system<AudioSystem>().nextVoiceId();
  v.active = true;
  if (AudioBackend* b = backend()) {
    // The clip must be set by now. A voice begun during a pause or hold is announced first and
    // then paused, so it waits at its offset.
    b->voiceStarted(v.id, *v.clip, params(v), v.position);
    if (paused_ || held_) b->voicePaused(v.id, true);
  }
}

void AudioSource::announceVoices(AudioBackend& b) const {
  auto announce = [&](const Voice& v) {
    if (!v.active || !v.clip) return;
    b.voiceStarted(v.id, *v.clip, params(v), v.position);
    if (paused_ || held_) b.voicePaused(v.id, true);
  };
  announce(main_);
  for (const Voice& v : shots_) announce(v);
}

void AudioSource::endVoice(Voice& v) {
  if (!v.active) return;
  v.active = false;
  // The backend may use the clip until it hears of the stop, so the reference is dropped only
  // afterwards.
  if (AudioBackend* b = backend()) b->voiceStopped(v.id);
  v.clip.reset();
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  auto c = world().system<AudioLibrary>().find(clip);
  if (!c) {
    world().log().once("audio:clip:" + clip, "audio",
                       gameObject().name() + ": no clip named \"" + clip + "\"");
    return;
  }
  // Reached only once the new clip is found, so an unknown name leaves the current sound running.
  endVoice(main_);
  bool wasPaused = paused_;
  paused_ = false;
  // The old main voice has ended and the new one has not started, so this resumes just the
  // one-shots.
  if (wasPaused && !held_) tellPaused(false);  // the one-shots sound again
  main_.clip = std::move(c);
  main_.position = 0;
  main_.scale = 1;
  startVoice(main_);
}

void AudioSource::playOneShot(std::string_view name, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  auto c = world().system<AudioLibrary>().find(name);
  if (!c) {
    world().log().once("audio:clip:" + std::string(name), "audio",
                       gameObject().name() + ": no clip named \"" + std::string(name) + "\"");
    return;
  }
  Voice v;
  v.clip = std::move(c);
  v.scale = std::max(0.0f, volumeScale);
  shots_.push_back(std::move(v));
  startVoice(shots_.back());
}

// Clears the pause as well, but leaves a hold in place.
void AudioSource::stop() {
  endVoice(main_);
  for (Voice& s : shots_) endVoice(s);
  shots_.clear();
  paused_ = false;
}

void AudioSource::tellPaused(bool paused) {
  AudioBackend* b = backend();
  if (!b) return;
  if (main_.active) b->voicePaused(main_.id, paused);
  for (Voice& s : shots_)
    if (s.active) b->voicePaused(s.id, paused);
}

void AudioSource::pause() {
  if (paused_) return;
  paused_ = true;
  // Under a hold the backend's voices are already paused, so only the flag changes; releasing the
  // hold later checks it.
  if (!held_) tellPaused(true);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  if (!held_) tellPaused(false);
}

void AudioSource::setHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  if (!paused_) tellPaused(held);
}

bool AudioSource::isPlaying() const {
  return !paused_ && (main_.active || !shots_.empty());
}

void AudioSource::changed() {
  AudioBackend* b = backend();
  if (!b) return;
  if (main_.active) b->voiceChanged(main_.id, params(main_));
  // No active check is needed, because ended one-shots are erased in the same call that ends them.
  for (Voice& s : shots_) b->voiceChanged(s.id, params(s));
}

void AudioSource::setVolume(float v) {
  // NaN is caught first because clamp would let it through, and it would then never compare equal
  // to the stored value.
  float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  if (clamped == volume_) return;
  volume_ = clamped;
  changed();
}

void AudioSource::setPitch(float p) {
  float clamped = std::isnan(p) ? 1.0f : std::clamp(p, -3.0f, 3.0f);
  if (clamped == pitch_) return;
  pitch_ = clamped;
  changed();
}

void AudioSource::setMute(bool m) {
  if (m == mute_) return;
  mute_ = m;
  changed();
}

void AudioSource::setLoop(bool l) {
  if (l == loop_) return;
  loop_ = l;
  changed();
}

void AudioSource::advance(float realSeconds) {
  if (paused_ || held_ || realSeconds <= 0) return;
  // A negative pitch still moves the clock forwards; at pitch 0 it stands still.
  float step = realSeconds * std::fabs(pitch_);
  if (main_.active) {
    float len = main_.clip->length();
    main_.position += step;
    if (main_.position >= len) {
      // Wrapping keeps the overshoot: in a 1 s clip, 0.9 plus a step of 0.3 lands at 0.2. An empty
      // clip ends even when looping, since fmod by zero gives NaN.
      if (loop_ && len > 0)
        main_.position = std::fmod(main_.position, len);
      else
        endVoice(main_);
    }
  }
  for (Voice& s : shots_) {
    s.position += step;
    if (s.position >= s.clip->length()) endVoice(s);
  }
  // Erased after the loop, so the vector does not shift while it is being walked.
  std::erase_if(shots_, [](const Voice& v) { return !v.active; });
}

}  // namespace engine
