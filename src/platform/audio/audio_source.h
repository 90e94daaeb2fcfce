// A sound emitter on an object: one main voice (play, stop, pause, resume, loop) and any
// number of overlapping one-shots. Time runs in real time at the source's pitch, so a clip
// of 1 s at pitch 2 plays for 0.5 s, and pausing the game (time scale 0) does not stop it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace engine {

class AudioSource : public Component {
 public:
  HEIST_FIELDS(AudioSource);
  HEIST_FIELD(std::string, clip);         // the main clip's name
  HEIST_FIELD(bool, playOnAwake) = true;  // play the clip when the source is enabled

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void play();
  // Plays a clip on top of whatever plays, at the source's volume times `volumeScale`.
  void playOneShot(std::string_view clipName, float volumeScale = 1);
  void stop();   // the main voice and every one-shot
  void pause();  // everything; isPlaying() reads false while paused
  void unPause();
  // True while the main voice or a one-shot sounds (not while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip.
  float time() const { return main_.active ? main_.position : 0; }

  float volume() const { return volume_; }
  void setVolume(float v);  // kept within [0, 1]
  float pitch() const { return pitch_; }
  void setPitch(float p);  // kept within [-3, 3]; time runs at |pitch|
  bool mute() const { return mute_; }
  void setMute(bool m);
  bool loop() const { return loop_; }
  void setLoop(bool l);

  // While held (a full-screen ad has the screen) the voices are silent and their clocks
  // stand still; unlike a pause, the game still reads them as playing.
  bool isHeld() const { return held_; }

  // Moves the voices on by `realSeconds` (the audio system calls it once a frame).
  void advance(float realSeconds);
  size_t voiceCount() const { return (main_.active ? 1 : 0) + shots_.size(); }

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float position = 0;  // seconds into the clip
    float scale = 1;
    bool active = false;
  };
  VoiceParams params(const Voice& v) const;
  void startVoice(Voice& v);
  void endVoice(Voice& v);
  friend class AudioSystem;
  // Tells a newly attached backend about the voices already sounding.
  void announceVoices(AudioBackend& backend) const;
  void setHeld(bool held);
  // Tells the backend to pause or resume every sounding voice.
  void tellPaused(bool paused);
  void changed();
  AudioBackend* backend() const;

  float volume_ = 1, pitch_ = 1;
  bool mute_ = false, loop_ = false, paused_ = false, held_ = false;
  Voice main_;
  std::vector<Voice> shots_;
};

}  // namespace engine
