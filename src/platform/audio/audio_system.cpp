/*
 * Tracks the live sources and passes on to them the backend, the held state and the passing of
 * time. lateStep() settles the held state before any voice advances.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace engine {

void AudioSystem::setBackend(AudioBackend* backend) {
  backend_ = backend;
  if (!backend_) return;
  for (AudioSource* s : sources_) s->announceVoices(*backend_);
}

void AudioSystem::collectSources(std::vector<Ref<AudioSource>>& out) const {
  out.clear();
  out.reserve(sources_.size());
  for (AudioSource* s : sources_) out.emplace_back(s);
}

void AudioSystem::add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
  // lateStep() reports only changes of the held state, so a source joining mid-suspension must be
  // told here.
  s->setHeld(held_);
}

void AudioSystem::remove(AudioSource* s) {
  s->setHeld(false);
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it != sources_.end()) sources_.erase(it);  // keeps the order: oldest first
}

void AudioSystem::lateStep(float, float unscaledDt) {
  if (world_.suspended() != held_) {
    held_ = world_.suspended();
    for (AudioSource* s : sources_) s->setHeld(held_);
  }
  if (held_) return;
  // The size is read again on each turn, so a source appended during advance() does not break the
  // loop.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->advance(unscaledDt);
}

}  // namespace engine
