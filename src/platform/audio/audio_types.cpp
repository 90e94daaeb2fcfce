/*
 * Makes AudioSource usable by name through the type registry: volume, pitch, mute and loop are
 * bound to getter and setter pairs rather than to raw members, so a write by name takes the same
 * path as a write from code.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/type_registry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& r) {
  r.component<AudioSource>("AudioSource")
      .fields()
      .property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); },
          [](AudioSource& s, const float& v) { s.setVolume(v); })
      .property<float>(
          "pitch", [](const AudioSource& s) { return s.pitch(); },
          [](AudioSource& s, const float& v) { s.setPitch(v); })
      .property<bool>(
          "mute", [](const AudioSource& s) { return s.mute(); },
          [](AudioSource& s, const bool& v) { s.setMute(v); })
      .property<bool>(
          "loop", [](const AudioSource& s) { return s.loop(); },
          [](AudioSource& s, const bool& v) { s.setLoop(v); })
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop)
      .op("Pause", &AudioSource::pause)
      .op("UnPause", &AudioSource::unPause)
      .op("PlayOneShot", ArgKind::Text, [](AudioSource& s, const Value& v) {
        // A value that yields no string plays nothing. No volumeScale is passed, so the clip
        // sounds at the source's own volume.
        if (auto name = v.as<std::string>()) s.playOneShot(*name);
      });
}

}  // namespace engine
