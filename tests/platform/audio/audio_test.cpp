/*
 * Exercises playback of sounds on a world stepped by hand, and the building of clips from JSON
 * definitions. The playback tests start voices on an AudioSource, advance real time with run(),
 * then read the source, the AudioSystem listing or the calls noted by a fake backend. Sources name
 * their clip by text and the world's AudioLibrary supplies it, so a clip has to be in the library
 * before it can sound. The synthesizer tests call synthesizeClip() directly, and the last test
 * loads the game's own sound folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {
namespace {

// The first call builds the registry and later calls return the same one, so the types are
// registered once however many worlds the tests make.
TypeRegistry& registry() {
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerEngineTypes(reg);
    registerAudioTypes(reg);
    return reg;
  }();
  return r;
}

// The sample count alone sets the length: 0.25 s gives a quarter of kSampleRate samples. The
// playback tests read clocks and voices, not the sound itself, so zeros are enough.
std::shared_ptr<AudioClip> silentClip(const std::string& name, float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.assign(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.0f);
  return c;
}

// GoogleTest constructs the fixture anew for each test, so sources, log lines and the state of the
// clock never carry over from one test to the next.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : world(registry()) {
    // Turns off the echo only; the lines are still kept, and the missing-clip test counts them.
    world.log().setEcho(false);
    AudioLibrary& lib = world.system<AudioLibrary>();
    lib.add(silentClip("one", 1.0f));
    lib.add(silentClip("short", 0.25f));
  }
  // Each call makes a new object, so a test can hold several independent sources. Play on awake is
  // switched off so that nothing sounds before the test calls play().
  AudioSource* source(const std::string& clip = "one") {
    auto* s = world.createObject("speaker")->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    return s;
  }
  // Runs frames of `dt` real seconds for `seconds`.
  void run(double seconds, double dt = 0.05) {
    // Rounded, not truncated: 0.3 / 0.05 comes out just below 6 in doubles, and a plain cast would
    // run five frames instead of six.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) world.step(dt);
  }
  World world;
};

TEST_F(AudioTest, VolumeAndPitchAreKeptInRange) {
  AudioSource* s = source();
  struct Case {
    float set, volume;
  } cases[] = {{0.5f, 0.5f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  // NAN needs its own case because comparisons with it are false, so a plain clamp would let it
  // through; here it has to become 0. The last case shows that a valid volume still takes effect
  // afterwards.
  for (const Case& c : cases) {
    s->setVolume(c.set);
    EXPECT_EQ(s->volume(), c.volume) << c.set;
  }
  s->setPitch(9);
  EXPECT_EQ(s->pitch(), 3.0f);
}

// How long a 1 s clip plays at each pitch, in real time.
TEST_F(AudioTest, IsPlayingFollowsTheClipLengthAtItsPitch) {
  // A clip lasts its length divided by the size of the pitch: 1 s at pitch 2 ends after 0.5 s, at
  // 0.5 after 2 s, and at -1 after 1 s. The two times lie 0.1 s, or two frames, on either side of
  // that end.
  struct Case {
    float pitch;
    double stillPlayingAt, silentAt;
  } cases[] = {{1.0f, 0.9, 1.1}, {2.0f, 0.4, 0.6}, {0.5f, 1.9, 2.1}, {-1.0f, 0.9, 1.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource* s = source();
    s->setPitch(c.pitch);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    run(c.stillPlayingAt);
    EXPECT_TRUE(s->isPlaying());
    run(c.silentAt - c.stillPlayingAt);
    EXPECT_FALSE(s->isPlaying());
  }
}

TEST_F(AudioTest, PauseHoldsTheClockAndGameTimeDoesNotMatter) {
  AudioSource* s = source();
  world.time().timeScale = 0;  // a paused game still plays its sounds
  s->play();
  run(0.5);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  run(5);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  // The 5 s spent paused do not count: 0.5 s had played before, so the clip stands at 0.9 s after
  // this run and passes its end at 1.1 s in the next.
  run(0.4);
  EXPECT_TRUE(s->isPlaying());
  run(0.2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsEverything) {
  AudioSource* s = source();
  // The first shot ends at 0.25 s; the second starts at 0.1 s and ends at 0.35 s. At 0.3 s one
  // voice is therefore left.
  s->playOneShot("short");
  run(0.1);
  s->playOneShot("short");
  EXPECT_EQ(s->voiceCount(), 2u);
  run(0.2);  // the first has ended, the second still sounds
  EXPECT_EQ(s->voiceCount(), 1u);
  EXPECT_TRUE(s->isPlaying());
  s->play();
  // Has to end both the clip just started by play() and the one-shot that still has 0.05 s to go.
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->voiceCount(), 0u);
}

TEST_F(AudioTest, LoopingPlayOnAwakeAndMissingClips) {
  auto* s = world.createObject("loop")->addComponent<AudioSource>();
  s->clip = "short";
  s->setLoop(true);
  // The clip was assigned after addComponent(), so the source is enabled a second time, now with
  // something to play.
  s->setEnabled(false);
  s->setEnabled(true);  // enabling plays it: play on awake is on by default
  // Two seconds are eight lengths of the clip, so only looping can keep it playing.
  run(2);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().setActive(false);  // a disabled source stops
  EXPECT_FALSE(s->isPlaying());

  AudioSource* bad = source("nope");
  bad->play();
  // A second attempt at the same missing clip must not add a second log line, as the count below
  // checks.
  bad->play();
  EXPECT_FALSE(bad->isPlaying());
  int lines = 0;
  for (auto& l : world.log().lines())
    lines += l.find("no clip named \"nope\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AudioTest, TheListingHoldsEnabledSourcesOfActiveObjects) {
  AudioSystem& audio = world.system<AudioSystem>();
  AudioSource* a = source();
  AudioSource* b = source();
  AudioSource* c = source();
  EXPECT_EQ(audio.sources(), (std::vector<AudioSource*>{a, b, c}));
  b->gameObject().setActive(false);
  c->setEnabled(false);
  EXPECT_EQ(audio.sources(), (std::vector<AudioSource*>{a}));
  b->gameObject().setActive(true);
  world.destroy(&a->gameObject());
  // Destruction takes effect at the end of a frame, so a step must run before the listing is read
  // again. The third source is still disabled, which leaves only the reactivated one.
  world.step(0.01);
  std::vector<Ref<AudioSource>> refs;
  audio.collectSources(refs);
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0].get(), b);
}

// A backend hears about every voice.
class FakeBackend : public AudioBackend {
 public:
  // The calls received, in order and as text. Voice ids are left out, so tests compare the kind of
  // call, the clip and the volume.
  std::vector<std::string> log;
  void voiceStarted(VoiceId, const AudioClip& clip, const VoiceParams& p, float) override {
    // std::to_string writes six decimals, so the first four characters of 0.500000 give "0.50".
    log.push_back("start " + clip.name + " " + std::to_string(p.volume).substr(0, 4));
  }
  void voiceStopped(VoiceId) override { log.push_back("stop"); }
  void voicePaused(VoiceId, bool paused) override { log.push_back(paused ? "pause" : "resume"); }
  void voiceChanged(VoiceId, const VoiceParams& p) override {
    log.push_back("volume " + std::to_string(p.volume).substr(0, 4));
  }
};

TEST_F(AudioTest, TheBackendIsToldOfStartsPausesChangesAndStops) {
  FakeBackend backend;
  world.system<AudioSystem>().setBackend(&backend);
  AudioSource* s = source();
  s->setVolume(0.5f);
  s->play();
  // Muting reaches the backend as a change to volume 0, not as a pause or a stop; the voice goes
  // on.
  s->setMute(true);
  s->pause();
  s->unPause();
  // Runs past the end of the 1 s clip, so the final "stop" comes from the clip ending and not from
  // a call to stop().
  run(1.1);
  EXPECT_EQ(backend.log,
            (std::vector<std::string>{"start one 0.50", "volume 0.00", "pause", "resume", "stop"}));
  // The backend is a local and is destroyed before the fixture's world, so the system must let go
  // of it first.
  world.system<AudioSystem>().setBackend(nullptr);
}

// A full-screen ad holds every sound: silent, its clock standing, still "playing" to the game,
// and a sound started meanwhile waits for the ad to close.
TEST_F(AudioTest, AFullScreenAdHoldsEverySoundUntilItCloses) {
  FakeBackend backend;
  world.system<AudioSystem>().setBackend(&backend);
  AudioSource* music = source();
  AudioSource* paused = source();
  music->play();
  paused->play();
  paused->pause();
  run(0.2);
  // Drops the starts and the first pause, so the counts below cover only what happens from the ad
  // on.
  backend.log.clear();

  world.setSuspended(true);
  run(0.5);
  EXPECT_EQ(backend.log, (std::vector<std::string>{"pause"}));  // the paused one stays paused
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->isHeld());
  EXPECT_NEAR(music->time(), 0.2f, 1e-3f);
  AudioSource* late = source("short");
  late->play();  // started under the ad
  EXPECT_EQ(backend.log.back(), "pause");
  paused->unPause();  // the game unpauses it under the ad: still silent
  // The three entries are the pause of the music, then the start and the pause of the late sound;
  // unpausing under the ad adds none.
  EXPECT_EQ(backend.log.size(), 3u);

  world.setSuspended(false);
  run(0.05);
  EXPECT_FALSE(music->isHeld());
  // The music, the late sound and the source unpaused under the ad all resume together.
  EXPECT_EQ(std::count(backend.log.begin(), backend.log.end(), "resume"), 3);
  EXPECT_NEAR(music->time(), 0.25f, 1e-3f);
  // With the frame above, the 0.25 s clip has now had 0.35 s of running clock.
  run(0.3);
  EXPECT_FALSE(late->isPlaying());  // its clock ran only after the ad
  world.system<AudioSystem>().setBackend(nullptr);
}

TEST_F(AudioTest, ABackendAttachedLateHearsTheVoicesAlreadySounding) {
  AudioSource* s = source();
  s->setVolume(0.5f);
  s->play();
  s->pause();
  FakeBackend backend;  // the window opens after the scene's first sounds
  // Attaching replays the present state: a start with the current volume for the voice, then a
  // pause because it is paused.
  world.system<AudioSystem>().setBackend(&backend);
  EXPECT_EQ(backend.log, (std::vector<std::string>{"start one 0.50", "pause"}));
  world.system<AudioSystem>().setBackend(nullptr);
}

TEST(SoundSynth, PartsPlayInSequenceOrAtTheirOwnTime) {
  // The tone fills 0 to 0.5 s and the silence follows it to 0.75 s, while the noise has its own
  // "at" and starts at 1.0 s.
  nlohmann::json def = nlohmann::json::parse(R"({"name": "x", "parts": [
      {"kind": "tone", "frequency": 100, "duration": 0.5, "attack": 0, "release": 0},
      {"kind": "silence", "duration": 0.25},
      {"kind": "noise", "duration": 0.1, "at": 1.0, "repeat": 2, "gap": 0.1}]})");
  std::string error;
  auto clip = synthesizeClip(def, "/sounds/0", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 1.3f, 1e-3f);  // the repeated noise ends at 1.0 + 0.1 + 0.1 + 0.1
  // A 100 Hz tone crosses zero about 100 times in half a second.
  int crossings = 0;
  // Looks only at the first half second, where the tone is: 50 periods with two sign changes each.
  // The tolerance of 2 allows for the edges.
  for (size_t i = 1; i < AudioClip::kSampleRate / 2; ++i)
    crossings += (clip->samples[i - 1] < 0) != (clip->samples[i] < 0);
  EXPECT_NEAR(crossings, 100, 2);
  // Covers the noise as well as the tone, and a NaN sample would fail it too.
  for (float s : clip->samples) ASSERT_LE(std::fabs(s), 1.0f);
}

// The place in each message starts with the "/sounds/0" handed in by the caller, and the
// synthesizer adds the rest of the path.
TEST(SoundSynth, BadDefinitionsNameThePlaceAndWhatWasExpected) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"parts": [{"kind": "tone", "duration": 1}]})", "/sounds/0/name"},
      {R"({"name": "a", "parts": []})", "/sounds/0/parts: expected a non-empty"},
      {R"({"name": "a", "parts": [{"kind": "bell", "duration": 1}]})", "/sounds/0/parts/0/kind"},
      {R"({"name": "a", "parts": [{"kind": "tone"}]})", "/sounds/0/parts/0/duration"},
      {R"({"name": "a", "parts": [{"kind": "tone", "duration": 1, "frequency": -5}]})",
       "/sounds/0/parts/0/frequency: expected a number"},
      {R"({"name": "a", "parts": [{"kind": "sweep", "duration": 1, "wave": "round"}]})",
       "/sounds/0/parts/0/wave"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(synthesizeClip(nlohmann::json::parse(c.json), "/sounds/0", error));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave " << error;
  }
}

// Every sound the game's screens and levels play has a definition that builds.
TEST(SoundAssets, EveryNamedSoundIsDefined) {
  // A world of its own instead of the fixture's, so the library holds no silent test clips that
  // could stand in for a missing definition.
  World world(registry());
  world.log().setEcho(false);
  AudioLibrary& lib = world.system<AudioLibrary>();
  std::string error;
  ASSERT_TRUE(lib.loadFolder(std::string(HEIST_SOURCE_DIR) + "/assets/sounds", error)) << error;
  for (const char* name : {"click", "button", "interaction", "rotate", "lockpick_click", "dial",
                           "reset", "safe_click", "safe_rotate", "lock_win", "lock_lose", "win",
                           "fail", "siren", "busted", "glass", "coin", "unlock"}) {
    auto clip = lib.find(name);
    ASSERT_TRUE(clip) << name;
    // A definition that builds but yields next to no samples fails here.
    EXPECT_GT(clip->length(), 0.005f) << name;
  }
}

}  // namespace
}  // namespace engine
