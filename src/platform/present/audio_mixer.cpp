/*
 * Keeps a list of voices that the model's calls edit by id and that mix() walks once per buffer,
 * with mutex_ held on both sides. applyLocked turns volume, pitch and loop into a voice's playing
 * state, mixVoice advances and adds one voice, and mix() drops the finished ones and limits the
 * sum. Voices point into the clip's samples without copying them, so the samples must stay in
 * place until the voice is stopped or cleared.
 */
#include "platform/present/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace engine {

namespace {
constexpr float kKnee = 0.8f;  // the limiter leaves everything below this untouched
}

AudioMixer::AudioMixer(int deviceRate) : deviceRate_(deviceRate > 0 ? deviceRate : 44100) {
  voices_.reserve(64);
}

float AudioMixer::limit(float x) {
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  // Continuous with slope 1 at the knee, never reaching 1 for any sum of real voices.
  float u = (a - kKnee) / (1 - kKnee);
  // An input of 1.0 gives u = 1 and comes out as 0.9; 1.8 gives u = 5 and about 0.967.
  float y = kKnee + (1 - kKnee) * u / (1 + u);
  return x < 0 ? -y : y;
}

AudioMixer::Voice* AudioMixer::findLocked(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::applyLocked(Voice& v, const VoiceParams& p) {
  v.volume = std::isfinite(p.volume) ? std::max(0.0f, p.volume) : 0.0f;
  float pitch = std::isfinite(p.pitch) ? p.pitch : 1.0f;
  bool reverse = pitch < 0;
  if (reverse != v.reverse) {
    // Keep the same place in the clip when the direction flips.
    v.position =
        std::clamp(static_cast<double>(v.count) - v.position, 0.0, static_cast<double>(v.count));
    v.reverse = reverse;
  }
  // A 22050 Hz clip at pitch 2 on a 44100 Hz device steps by 1. Pitch 0 steps by 0, so the voice
  // stays at its place and does not end.
  v.step = std::fabs(pitch) * static_cast<double>(v.clipRate) / deviceRate_;
  v.loop = p.loop;
}

void AudioMixer::voiceStarted(VoiceId id, const AudioClip& clip, const VoiceParams& params,
                              float offset) {
  std::lock_guard lock(mutex_);
  // An id already in the list restarts its voice instead of adding a second one.
  Voice* v = findLocked(id);
  if (!v) v = &voices_.emplace_back();
  *v = Voice{};
  v->id = id;
  v->samples = clip.samples.data();
  v->count = clip.samples.size();
  v->clipRate = clip.sampleRate > 0 ? clip.sampleRate : AudioClip::kSampleRate;
  applyLocked(*v, params);
  // Set after applyLocked, which for a negative pitch has just moved the fresh position from 0 to
  // count.
  double start = std::isfinite(offset) ? std::max(0.0f, offset) * v->clipRate : 0.0;
  v->position = start;  // in playing order: from the far end when reversed
  v->gain = v->volume;  // a new voice starts at its level, no fade-in
}

void AudioMixer::voiceStopped(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::voicePaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = findLocked(id)) v->paused = paused;
}

void AudioMixer::voiceChanged(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = findLocked(id)) applyLocked(*v, params);
}

void AudioMixer::clear() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void AudioMixer::setDeviceRate(int rate) {
  if (rate <= 0) return;
  std::lock_guard lock(mutex_);
  // Needs the old deviceRate_, so it runs before the assignment: going from 44100 to 48000, a step
  // of 1 becomes 0.91875.
  for (Voice& v : voices_) v.step *= static_cast<double>(deviceRate_) / rate;
  deviceRate_ = rate;
}

void AudioMixer::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

std::uint64_t AudioMixer::framesMixed() const {
  std::lock_guard lock(mutex_);
  return framesMixed_;
}

bool AudioMixer::mixVoice(Voice& v, float* out, size_t frames) {
  // An empty looping voice stays listed but silent; going on would take fmod by zero.
  if (v.count == 0) return v.loop;
  const auto count = static_cast<double>(v.count);
  const float target = v.volume * master_;
  const float start = v.gain;
  const float ramp = frames > 0 ? (target - start) / static_cast<float>(frames) : 0;
  double pos = v.position;
  for (size_t f = 0; f < frames; ++f) {
    if (pos >= count) {
      if (!v.loop) {
        v.position = pos;
        v.gain = target;
        return false;
      }
      // fmod rather than one subtraction, as a large step can pass a short clip several times: 250
      // in a clip of 100 becomes 50.
      pos = std::fmod(pos, count);
    }
    // Position 2.25 blends sample 2 with a quarter of the way to sample 3. Reversed in a clip of
    // 10, it blends samples 7 and 6.
    auto i = static_cast<size_t>(pos);
    auto frac = static_cast<float>(pos - static_cast<double>(i));
    // Looping voices interpolate across the seam; a voice played once fades to silence.
    size_t j = i + 1 < v.count ? i + 1 : (v.loop ? 0 : i);
    float a, b;
    if (v.reverse) {
      a = v.samples[v.count - 1 - i];
      b = v.samples[v.count - 1 - j];
    } else {
      a = v.samples[i];
      b = v.samples[j];
    }
    float s = (a + (b - a) * frac) * (start + ramp * static_cast<float>(f + 1));
    out[2 * f] += s;
    out[2 * f + 1] += s;
    pos += v.step;
  }
  v.position = pos;
  v.gain = target;
  return v.loop || pos < count;
}

void AudioMixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    // A paused voice is neither advanced nor dropped, so it resumes where it stopped.
    if (v.paused || mixVoice(v, out, frames)) {
      ++i;
      continue;
    }
    // The next voice slides into slot i, so i is not advanced.
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = 0; i < frames * kChannels; ++i) out[i] = limit(out[i]);
  framesMixed_ += frames;
}

}  // namespace engine
