// A world with the UI, audio, animation and lock types, a 1920x1080 screen, a canvas, an
// event system, and stand-ins for the lockable object's activator (the kit's, recording what
// it is asked) and the level controller's sound list.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "locks/level_sounds.h"
#include "locks/locks_types.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/kits/lock_activator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"
#include "shell/gamemanager.h"
#include "shell/shell_types.h"

namespace heist::testing {

using namespace engine;

// The kit's activator, recording what the minigames ask of it; it hides the overlay as the
// kit's does, and nothing else (no controls, no events).
class FakeActivator : public LockActivator {
 public:
  std::vector<std::string> calls;
  std::vector<double> times;
  void record(const char* op) {
    calls.push_back(op);
    times.push_back(world().time().time);
  }
  void Win() {
    record("Win");
    if (minigame) minigame->setActive(false);
  }
  void Lose() {
    record("Lose");
    if (minigame) minigame->setActive(false);
  }
  void DeactivateObject() {
    record("DeactivateObject");
    if (minigame) minigame->setActive(false);
  }
  int count(const std::string& op) const {
    int n = 0;
    for (auto& c : calls) n += c == op;
    return n;
  }
};

// An animator's states of these names (1 s each, staying at the end).
inline std::vector<AnimatorState> animatorStates(std::initializer_list<const char*> names) {
  std::vector<AnimatorState> out;
  for (const char* n : names) {
    AnimatorState s;
    s.name = n;
    out.push_back(s);
  }
  return out;
}

class FakeLevel : public Component {
 public:
  std::vector<Ref<AudioSource>> soundAudio;
};

inline TypeRegistry& lockRegistry() {
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerEngineTypes(reg);
    registerUiTypes(reg);
    registerAudioTypes(reg);
    registerAnimTypes(reg);
    reg.component<FakeActivator>("LockActivator")
        .op("Win", &FakeActivator::Win)
        .op("Lose", &FakeActivator::Lose)
        .op("DeactivateObject", &FakeActivator::DeactivateObject);
    reg.component<FakeLevel>("inter").field("soundAudio", &FakeLevel::soundAudio);
    // The level's sounds reach the overlays as the level's own hook gives them.
    reg.installHook(heist::LevelSounds{[](engine::World& w) {
      FakeLevel* level = w.findObjectOfType<FakeLevel>();
      return level ? level->soundAudio : std::vector<Ref<AudioSource>>{};
    }});
    registerShellTypes(reg);
    registerLocksTypes(reg);
    return reg;
  }();
  return r;
}

class LockFixture : public ::testing::Test {
 protected:
  LockFixture() : world(lockRegistry()) {
    world.log().setEcho(false);
    world.random().seed(1234);
    world.input().setScreenSize({1920, 1080});
    canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>();
    world.createObject("EventSystem")->addComponent<EventSystem>();
    for (const char* name : {"rotate", "click", "win", "dial", "lose", "reset"}) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->samples.assign(4410, 0.1f);  // 0.1 s
      world.system<AudioLibrary>().add(clip);
    }
    // A level with one playing source.
    GameObject* level = world.createObject("Level");
    levelSource = level->addComponent<AudioSource>();
    levelSource->clip = "rotate";
    levelSource->setLoop(true);
    levelSource->play();
    world.createObject("Controller")
        ->addComponent<FakeLevel>()
        ->soundAudio.emplace_back(levelSource);
  }

  RectTransform* element(const std::string& name, GameObject* parent, Vec2 anchored, Vec2 size,
                         Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = world.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(anchored);
    o->addComponent<Image>();
    return rt;
  }

  // An overlay root over the whole canvas, inactive, with its audio source and animator,
  // opened by an activator on a separate lockable object.
  GameObject* overlay(const std::string& name) {
    GameObject* o = world.createObject(name, canvas);
    o->setActive(false);
    auto* rt = o->addComponent<RectTransform>();
    rt->sizeDelta = {1920, 1080};
    o->addComponent<AudioSource>()->playOnAwake = false;
    animator = o->addComponent<Animator>();
    animator->states = animatorStates({"Idle", "Activate", "Win", "Fail", "Deactivate"});
    activator = world.createObject("Door")->addComponent<FakeActivator>();
    activator->minigame = o;
    return o;
  }

  // What the lock kit does on "ActivateObject".
  void open(GameObject* o) {
    o->setActive(true);
    o->sendMessage("Activate", Value(Ref<Component>(activator)));
  }

  void frame(float dt = 1.0f / 60) { world.step(dt); }
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) frame();
  }

  World world;
  GameObject* canvas = nullptr;
  AudioSource* levelSource = nullptr;
  FakeActivator* activator = nullptr;
  Animator* animator = nullptr;
};

}  // namespace heist::testing
