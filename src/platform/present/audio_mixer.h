// Our own software mixer: the voices the audio model starts, summed into interleaved stereo
// floats for the sound device. Each voice is resampled to the device rate by its pitch
// (linear interpolation; a negative pitch reads the clip backwards), scaled by its volume
// (ramped over one buffer so changes do not click), paused, looped or played once; the sum
// passes a soft limiter so overlapping sounds never clip.
//
// The model calls the AudioBackend side on the main thread; the device calls mix() on its
// own thread. A mutex guards the voice list; neither side allocates in steady state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class AudioMixer : public AudioBackend {
 public:
  static constexpr int kChannels = 2;

  explicit AudioMixer(int deviceRate = 44100);

  void voiceStarted(VoiceId id, const AudioClip& clip, const VoiceParams& params,
                    float offset) override;
  void voiceStopped(VoiceId id) override;
  void voicePaused(VoiceId id, bool paused) override;
  void voiceChanged(VoiceId id, const VoiceParams& params) override;

  // Writes `frames` stereo frames (2 * frames floats, left then right) of the current mix.
  void mix(float* out, size_t frames);
  // Drops every voice (the device closes or the clips go away).
  void clear();

  void setDeviceRate(int rate);
  int deviceRate() const { return deviceRate_; }
  void setMasterVolume(float volume);
  // Voices still sounding or paused; a one-shot that reached its end is dropped.
  size_t voiceCount() const;
  std::uint64_t framesMixed() const;

  // The limiter on its own: identity below the knee, then bending smoothly towards ±1.
  static float limit(float x);

 private:
  struct Voice {
    VoiceId id = 0;
    const float* samples = nullptr;
    size_t count = 0;
    double position = 0;  // in clip samples, counted from the end when the pitch is negative
    double step = 1;      // clip samples per device frame
    float gain = 0;       // the gain reached at the end of the last buffer
    float volume = 1;
    int clipRate = 44100;
    bool reverse = false;
    bool loop = false;
    bool paused = false;
  };
  Voice* findLocked(VoiceId id);
  void applyLocked(Voice& v, const VoiceParams& p);
  // Adds the voice into `out`; false once a voice played once has reached its end.
  bool mixVoice(Voice& v, float* out, size_t frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  int deviceRate_;
  float master_ = 1;
  std::uint64_t framesMixed_ = 0;
};

}  // namespace engine
