/*
 * Runs the mixer from SDL's audio thread and plugs it into the world as the audio backend. open()
 * tries the wanted driver, then the dummy, and connects the world only once a device exists.
 * close() undoes this in reverse and can be called repeatedly, so open() and the destructor both
 * use it; the world must still exist when it runs.
 */
#include "platform/present/audio_device.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A frame is two 4-byte floats, so 4096 bytes make 512 frames.
  size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * AudioMixer::kChannels);
  device->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

bool AudioDevice::openDriver(const char* driver, const AudioDeviceOptions& options,
                             std::string& error) {
  // A named driver overrides SDL_AUDIODRIVER from the environment for this one start.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  int status = SDL_InitSubSystem(SDL_INIT_AUDIO);
  // Reset before the status check, so the override is lifted after a failed start too.
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (status != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = options.sampleRate > 0 ? options.sampleRate : 44100;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = static_cast<Uint16>(options.bufferFrames > 0 ? options.bufferFrames : 1024);
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  // SDL converts format and channels for us; a different rate is taken as the device's own.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = SDL_GetError();
    // device_ is 0 here, so close() would not balance the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer_.setDeviceRate(have.freq);
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  return true;
}

bool AudioDevice::open(World& world, const AudioDeviceOptions& options) {
  close();
  std::string error;
  const char* wanted = options.driver.empty() ? nullptr : options.driver.c_str();
  if (!openDriver(wanted, options, error)) {
    world.log().warn("audio", "no sound device (" + error + "); using the dummy driver, silent");
    if (!openDriver("dummy", options, error)) {
      world.log().error("audio", "not even the dummy audio driver opens: " + error);
      return false;
    }
  }
  world_ = &world;
  world.system<AudioSystem>().setBackend(&mixer_);
  // SDL opens devices paused; the callback starts only now, with the backend in place.
  SDL_PauseAudioDevice(device_, 0);
  world.log().info("audio", "sound through " + driver_);
  return true;
}

void AudioDevice::close() {
  if (world_) {
    // Another backend may have been set since, and that one must stay.
    if (auto* audio = world_->findSystem<AudioSystem>(); audio && audio->backend() == &mixer_)
      audio->setBackend(nullptr);
    world_ = nullptr;
  }
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Cleared last: the model no longer starts voices here and the callback has ended.
  mixer_.clear();
  driver_.clear();
}

}  // namespace engine
