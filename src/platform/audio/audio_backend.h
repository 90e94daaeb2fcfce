// What makes the sound: the window's audio device implements this. The model tells it about
// every voice it starts, stops, pauses or changes; headless there is none and the model
// keeps time itself.
#pragma once

#include <cstdint>

namespace engine {

struct AudioClip;
using VoiceId = std::uint64_t;

struct VoiceParams {
  float volume = 1;  // effective: mute, the source's volume and a one-shot's scale applied
  float pitch = 1;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // `clip` stays alive until the voice is stopped; `offset` is seconds into the clip.
  virtual void voiceStarted(VoiceId id, const AudioClip& clip, const VoiceParams& params,
                            float offset) = 0;
  virtual void voiceStopped(VoiceId id) = 0;
  virtual void voicePaused(VoiceId id, bool paused) = 0;
  virtual void voiceChanged(VoiceId id, const VoiceParams& params) = 0;
};

}  // namespace engine
