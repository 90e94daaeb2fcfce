// The sound device: an SDL audio output (stereo floats) fed by our mixer, attached to the
// world's audio model as its backend. Where no sound device can be opened (a server, CI) it
// falls back to SDL's dummy driver, which runs the mixer at the real rate and discards the
// sound, and says so once in the log.
//
//   AudioDevice device;
//   device.open(world, {});   // world's AudioSystem now plays through the mixer
//   ...
//   device.close();           // before the world's clips go away
#pragma once

#include <SDL.h>

#include <string>

#include "platform/present/audio_mixer.h"

namespace engine {

class World;

struct AudioDeviceOptions {
  std::string driver;  // an SDL audio driver by name; empty: SDL's choice
  int sampleRate = 44100;
  int bufferFrames = 1024;
};

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice() { close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the device (or the dummy one) and makes the mixer the world's audio backend.
  // False only when not even the dummy driver opens; the game then runs silent.
  bool open(World& world, const AudioDeviceOptions& options);
  // Detaches from the world, stops the device and drops every voice.
  void close();
  bool isOpen() const { return device_ != 0; }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driver_; }
  bool usingDummy() const { return driver_ == "dummy"; }
  AudioMixer& mixer() { return mixer_; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  bool openDriver(const char* driver, const AudioDeviceOptions& options, std::string& error);

  World* world_ = nullptr;
  AudioMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  std::string driver_;
};

}  // namespace engine
