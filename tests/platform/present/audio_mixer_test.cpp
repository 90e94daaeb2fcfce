// The mixer is pulled by hand here, as the device's thread would, so every level, length and
// pitch can be read back without a sound card; the device itself is opened on SDL's dummy
// driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/present/audio_device.h"
#include "platform/present/audio_mixer.h"

namespace engine {
namespace {

// With every sample at one level, a change in the output can come only from the mixer's gain,
// limiter or end of clip.
AudioClip constantClip(size_t samples, float level) {
  AudioClip c;
  c.name = "constant";
  c.samples.assign(samples, level);
  return c;
}

// Sample i holds i / n, so the value read tells where in the clip the mixer is.
AudioClip rampClip(size_t n) {
  AudioClip c;
  c.name = "ramp";
  for (size_t i = 0; i < n; ++i) c.samples.push_back(static_cast<float>(i) / static_cast<float>(n));
  return c;
}

std::vector<float> pull(AudioMixer& m, size_t frames) {
  std::vector<float> out(frames * AudioMixer::kChannels, 99.0f);  // mix() must overwrite
  m.mix(out.data(), frames);
  return out;
}

float left(const std::vector<float>& buf, size_t frame) {
  // Samples are interleaved, two to a frame, with left first: frame 3 is at index 6. The 2 here
  // and in soundingFrames() must agree with AudioMixer::kChannels.
  return buf[frame * 2];
}

// Frames until the mix goes silent for good (the buffer's length if it never does).
size_t soundingFrames(const std::vector<float>& buf) {
  // Remembers the last audible frame instead of stopping at the first silent one, so a zero at the
  // start, as in a ramp clip, does not end the count.
  size_t last = 0;
  for (size_t f = 0; f < buf.size() / 2; ++f)
    if (std::fabs(left(buf, f)) > 1e-6f) last = f + 1;
  return last;
}

TEST(AudioMixer, PitchResamplesAndSetsHowLongAOneShotSounds) {
  struct Case {
    float pitch;
    size_t frames;  // of a 1,000-sample clip
  };
  // A clip of 1,000 samples lasts 1000 / |pitch| frames, rounded up. At pitch 3, frame 333 still
  // reads sample 999, so 334 frames sound.
  for (Case c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 2000}, Case{-1, 1000}, Case{3, 334}}) {
    SCOPED_TRACE(c.pitch);
    AudioMixer m;
    AudioClip clip = constantClip(1000, 0.5f);
    // The braces hold volume, pitch and loop; the last argument is the start offset in seconds.
    m.voiceStarted(1, clip, {1, c.pitch, false}, 0);
    // Longer than the slowest case of 2,000 frames, so every voice ends within this one call and
    // must be gone from the count.
    auto buf = pull(m, 3000);
    EXPECT_EQ(soundingFrames(buf), c.frames);
    EXPECT_NEAR(left(buf, 10), 0.5f, 1e-6f);
    EXPECT_EQ(m.voiceCount(), 0u) << "a finished one-shot is dropped";
  }
}

TEST(AudioMixer, PitchReadsBetweenSamplesAndBackwardsWhenNegative) {
  AudioClip clip = rampClip(1000);
  AudioMixer forward;
  forward.voiceStarted(1, clip, {1, 0.5f, false}, 0);
  auto f = pull(forward, 8);
  // At pitch 0.5, frame 1 stands at position 0.5, between the values 0 and 0.001; frame 4 stands
  // at sample 2, which holds 0.002.
  EXPECT_NEAR(left(f, 1), 0.0005f, 1e-6f) << "half-way between samples 0 and 1";
  EXPECT_NEAR(left(f, 4), 0.002f, 1e-6f);

  AudioMixer backward;
  // With a negative pitch an offset of 0 means the last sample, 999, and frame 3 has stepped back
  // to 996.
  backward.voiceStarted(1, clip, {1, -1, false}, 0);
  auto b = pull(backward, 4);
  // (Levels this high pass through the limiter.)
  EXPECT_NEAR(left(b, 0), AudioMixer::limit(0.999f), 1e-6f) << "starts at the clip's end";
  EXPECT_NEAR(left(b, 3), AudioMixer::limit(0.996f), 1e-6f);

  // The device's own rate: a 22,050 Hz device steps two clip samples a frame.
  AudioMixer slowDevice(22050);
  slowDevice.voiceStarted(1, clip, {1, 1, false}, 0);
  // Frame 3 is therefore at sample 6, which holds 0.006.
  EXPECT_NEAR(left(pull(slowDevice, 4), 3), 0.006f, 1e-6f);
}

TEST(AudioMixer, OffsetLoopAndStop) {
  AudioClip second = rampClip(44100);
  AudioMixer offset;
  // Half a second at 44,100 samples a second is sample 22,050, whose value in this clip is 0.5.
  offset.voiceStarted(1, second, {1, 1, false}, 0.5f);
  EXPECT_NEAR(left(pull(offset, 1), 0), 0.5f, 1e-6f) << "starts half a second in";

  AudioClip clip = rampClip(1000);
  AudioMixer m;
  m.voiceStarted(1, clip, {1, 1, true}, 0);
  auto buf = pull(m, 1500);
  EXPECT_NEAR(left(buf, 250), 0.25f, 1e-6f);
  // Frame 1200 reads sample 1200 - 1000 = 200. After all 1,500 frames the voice stands at sample
  // 500, where the next part picks it up.
  EXPECT_NEAR(left(buf, 1200), 0.2f, 1e-6f) << "wrapped to the start";
  EXPECT_EQ(m.voiceCount(), 1u) << "a looping voice keeps going";

  // Turning the loop off lets it run to the end of the clip and stop there.
  m.voiceChanged(1, {1, 1, false});
  // The change of loop keeps the place at sample 500, so 500 samples are left to sound and the
  // rest of the buffer is silent.
  buf = pull(m, 1000);
  EXPECT_EQ(soundingFrames(buf), 500u);
  EXPECT_EQ(m.voiceCount(), 0u);

  m.voiceStarted(2, clip, {1, 1, true}, 0);
  // The voice goes at once, without a mix() in between. The calls with id 7 must neither fail nor
  // create a voice.
  m.voiceStopped(2);
  m.voiceStopped(7);  // unknown ids are ignored
  m.voiceChanged(7, {});
  m.voicePaused(7, true);
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_EQ(soundingFrames(pull(m, 100)), 0u);
}

TEST(AudioMixer, PauseHoldsThePlaceAndVolumeRampsWithoutAJump) {
  AudioClip clip = rampClip(1000);
  AudioMixer m;
  m.voiceStarted(1, clip, {1, 1, false}, 0);
  // Moves the voice on to sample 100. The 300 silent frames pulled during the pause must not
  // advance it, so it resumes at 0.1.
  pull(m, 100);
  m.voicePaused(1, true);
  EXPECT_EQ(soundingFrames(pull(m, 300)), 0u);
  m.voicePaused(1, false);
  EXPECT_NEAR(left(pull(m, 1), 0), 0.1f, 1e-6f) << "resumes where it paused";

  AudioMixer v;
  AudioClip flat = constantClip(44100, 0.5f);
  v.voiceStarted(1, flat, {1, 1, true}, 0);
  // Lets the voice settle at its full level first, so that the change below has something to ramp
  // down from.
  pull(v, 64);
  v.voiceChanged(1, {0, 1, true});  // muted
  // The change of volume is spread over the next mix() call, whatever is pulled in it: here frame
  // 0 is near 0.5 and frame 63 reaches 0.
  auto ramp = pull(v, 64);
  EXPECT_GT(left(ramp, 0), 0.45f) << "no click: the first frame is still near full level";
  EXPECT_NEAR(left(ramp, 63), 0.0f, 1e-6f);
  for (size_t f = 1; f < 64; ++f) EXPECT_LE(left(ramp, f), left(ramp, f - 1));
  EXPECT_EQ(soundingFrames(pull(v, 64)), 0u) << "silent from the next buffer on";
  // Muting sets the gain to 0 but does not end the voice, so it can be heard again later.
  EXPECT_EQ(v.voiceCount(), 1u) << "a muted voice still runs";
}

TEST(AudioMixer, OverlappingVoicesSumInBothChannelsAndNeverClip) {
  AudioClip clip = constantClip(1000, 0.2f);
  AudioMixer m;
  m.voiceStarted(1, clip, {1, 1, false}, 0);
  m.voiceStarted(2, clip, {0.5f, 1, false}, 0);
  auto buf = pull(m, 10);
  // 0.2 at full volume plus 0.2 at half volume is 0.3, low enough for the limiter to leave alone.
  EXPECT_NEAR(left(buf, 5), 0.3f, 1e-6f);
  EXPECT_EQ(buf[5 * 2], buf[5 * 2 + 1]) << "plain stereo: both channels alike";

  AudioClip loud = constantClip(1000, 0.9f);
  AudioMixer many;
  // Twelve voices at 0.9 add up to 10.8, far above full scale, so it is the limiter that must hold
  // each sample below 1.
  for (VoiceId id = 1; id <= 12; ++id) many.voiceStarted(id, loud, {1, 1, false}, 0);
  for (float s : pull(many, 100)) {
    EXPECT_LT(s, 1.0f);
    EXPECT_GT(s, 0.9f);
  }

  // The limiter: untouched below the knee, odd, rising, below 1 above it.
  EXPECT_EQ(AudioMixer::limit(0.5f), 0.5f);
  EXPECT_EQ(AudioMixer::limit(-0.7f), -0.7f);
  float previous = 0;
  for (float x = 0.0f; x < 20.0f; x += 0.05f) {
    float y = AudioMixer::limit(x);
    // Equal neighbours are allowed, as the curve flattens towards 1 and close inputs can round to
    // the same float.
    EXPECT_GE(y, previous);
    EXPECT_LT(y, 1.0f);
    EXPECT_EQ(AudioMixer::limit(-x), -y);
    previous = y;
  }
}

TEST(AudioMixer, BadParametersGiveSilenceNotNoise) {
  AudioClip clip = constantClip(100, 0.5f);
  AudioClip empty;
  AudioMixer m;
  m.voiceStarted(1, clip, {std::nanf(""), 1, false}, 0);
  m.voiceStarted(2, clip, {-3, 1, false}, 0);
  // A looping voice with no samples has no length to wrap by, so it must give silence and still
  // let mix() return.
  m.voiceStarted(3, empty, {1, 1, true}, 0);
  m.voiceStarted(4, clip, {1, 1, false}, 10.0f);  // past the end
  auto buf = pull(m, 50);
  // The exact comparison also catches a NaN that leaks through from the first voice, because NaN
  // equals nothing.
  for (float s : buf) EXPECT_EQ(s, 0.0f);
}

// The audio model drives the mixer: what the sources do is what is heard.
struct MixerWithWorld : ::testing::Test {
  // The types must be registered before the world is built from the registry, so the world is held
  // by pointer and made in SetUp().
  TypeRegistry registry;
  std::unique_ptr<World> world;
  AudioMixer mixer;
  void SetUp() override {
    registerEngineTypes(registry);
    registerAudioTypes(registry);
    world = std::make_unique<World>(registry);
    world->log().setEcho(false);
    auto beep = std::make_shared<AudioClip>(constantClip(4410, 0.25f));  // 0.1 s
    // Sources find their clip by name, so the name "constant" set by constantClip() has to be
    // replaced before the clip is added.
    beep->name = "beep";
    world->system<AudioLibrary>().add(beep);
    world->system<AudioSystem>().setBackend(&mixer);
  }
  void TearDown() override {
    // Detaches the mixer before the world goes, so that sources ending with the world no longer
    // report to it. Left to the members' own destruction, the mixer would go first, as it is
    // declared last.
    world->system<AudioSystem>().setBackend(nullptr);
    world.reset();
  }
  AudioSource* source() {
    auto* s = world->createObject("speaker")->addComponent<AudioSource>();
    // Only the explicit play calls may start a voice, or the exact voice counts in the tests would
    // be off.
    s->playOnAwake = false;
    s->clip = "beep";
    return s;
  }
};

TEST_F(MixerWithWorld, SourcesPlayMuteStopAndOneShotsOverlap) {
  AudioSource* s = source();
  s->setLoop(true);
  s->play();
  s->playOneShot("beep", 0.5f);
  s->playOneShot("beep", 0.5f);
  // One looping voice and two one-shots. A one-shot lasts 4,410 frames and the test pulls far
  // fewer, so none runs out before stop().
  EXPECT_EQ(mixer.voiceCount(), 3u);
  EXPECT_NEAR(left(pull(mixer, 10), 5), 0.25f + 2 * 0.125f, 1e-5f);

  s->setMute(true);
  // The first pull after a change of volume carries the ramp; the level is measured in the one
  // after it.
  pull(mixer, 10);
  EXPECT_EQ(soundingFrames(pull(mixer, 10)), 0u);
  s->setMute(false);
  s->setVolume(0.5f);
  pull(mixer, 10);
  // The source's volume scales its running one-shots too: 0.25 * 0.5 plus twice 0.125 * 0.5 makes
  // 0.25.
  EXPECT_NEAR(left(pull(mixer, 10), 5), 0.125f + 2 * 0.0625f, 1e-5f);

  s->pause();
  EXPECT_EQ(soundingFrames(pull(mixer, 10)), 0u);
  s->unPause();
  EXPECT_GT(soundingFrames(pull(mixer, 10)), 0u);

  s->stop();
  // stop() ends the one-shots along with the looping voice.
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(soundingFrames(pull(mixer, 10)), 0u);
}

TEST_F(MixerWithWorld, DestroyedOrDisabledSourcesFallSilent) {
  AudioSource* a = source();
  AudioSource* b = source();
  a->setLoop(true);
  b->setLoop(true);
  a->play();
  b->play();
  EXPECT_EQ(mixer.voiceCount(), 2u);
  a->gameObject().setActive(false);
  // Deactivating the object drops its voice straight away, while the destroyed one is checked
  // after a step.
  EXPECT_EQ(mixer.voiceCount(), 1u);
  world->destroy(&b->gameObject());
  world->step(0.01);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioDevice, PlaysThroughTheDummyDriverAndFallsBackToItOnce) {
  TypeRegistry registry;
  registerEngineTypes(registry);
  registerAudioTypes(registry);
  World world(registry);
  world.log().setEcho(false);
  struct Case {
    const char* driver;
    bool fellBack;
  };
  for (Case c : {Case{"dummy", false}, Case{"no-such-driver", true}}) {
    SCOPED_TRACE(c.driver);
    // Both cases share one world, so the log is emptied to keep a message from one case out of the
    // next.
    world.log().clear();
    AudioDevice device;
    ASSERT_TRUE(device.open(world, {c.driver, 44100, 512}));
    // True in both cases: the first asks for the dummy driver, the second names one that cannot be
    // opened and ends up on it. Only the log message tells them apart.
    EXPECT_TRUE(device.usingDummy());
    EXPECT_EQ(world.system<AudioSystem>().backend(), &device.mixer());
    EXPECT_EQ(world.log().contains("no sound device"), c.fellBack);
    // The dummy device pulls the mixer on its own thread at the real rate.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls until the device's thread has mixed something and gives up after 5 seconds, so a quick
    // start costs little and a stuck device fails the check below instead of hanging.
    while (device.mixer().framesMixed() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(device.mixer().framesMixed(), 0u);
    // The world outlives the device here, so closing must also clear the world's pointer to the
    // device's mixer.
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(world.system<AudioSystem>().backend(), nullptr);
  }
}

}  // namespace
}  // namespace engine
