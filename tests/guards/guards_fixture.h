// A small level for the guards: a floor with a navigation mesh, a player capsule, the two
// heads-up display objects, a caption, a failure panel and a few audio sources.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "guards/ai_locomotion.h"
#include "guards/follow.h"
#include "guards/guards_types.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace heist::test {

// Built on the first call and then shared by the worlds of all fixtures in the process. Being a
// function-local static, it outlives any world that a test creates, and the const reference keeps
// tests from changing it for one another.
inline const engine::TypeRegistry& guardsRegistry() {
  static engine::TypeRegistry r = [] {
    engine::TypeRegistry t;
    engine::registerPhysicsTypes(t);
    engine::registerNavTypes(t);
    engine::registerUiTypes(t);
    engine::registerAudioTypes(t);
    engine::registerAnimTypes(t);
    registerGuardsTypes(t);
    return t;
  }();
  return r;
}

class GuardsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // Runs before the constructor body or SetUp of a derived fixture, so those can already use
  // `player`, `caption` and the other pointers.
  GuardsTest() : world(guardsRegistry()) {
    world.log().setEcho(false);
    auto tone = std::make_shared<engine::AudioClip>();
    tone->name = "tone";
    tone->samples.assign(engine::AudioClip::kSampleRate, 0.0f);
    world.system<engine::AudioLibrary>().add(tone);
    engine::GameObject* level = world.createObject("Level");
    engine::GameObject* floor = world.createObject("Floor", level);
    // The box is 0.5 high and centred at -0.25, so its top lies at y = 0, the height at which
    // guards are placed. It reaches 20 m from the origin along x and z.
    floor->transform().setPosition({0, -0.25f, 0});
    floor->addComponent<engine::BoxCollider>()->size = {40, 0.5f, 40};
    // Sits on the floor's parent, so level geometry added later belongs under "Level" too.
    level->addComponent<engine::NavMeshSurface>();

    player = world.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0, 1, 10});
    auto* cc = player->addComponent<engine::CharacterController>();
    cc->radius = 0.4f;
    cc->height = 2;

    hud = world.createObject("HUD");
    hud->setTag("Con");
    hud2 = world.createObject("HUD2");
    hud2->setTag("Con2");
    failpanel = world.createObject("FailPanel");
    failpanel->setActive(false);

    engine::GameObject* cap = world.createObject("Busted");
    cap->addComponent<engine::RectTransform>();
    caption = cap->addComponent<engine::Text>();
    caption->text = "BUSTED";
    cap->setActive(false);

    music = sound("Music", true);
    failSound = sound("Fail", false);
  }

  // With playOnAwake off, `playing` alone decides whether the source starts here. Looping keeps a
  // started source sounding until something stops it.
  engine::AudioSource* sound(const std::string& name, bool playing) {
    engine::GameObject* o = world.createObject(name);
    auto* s = o->addComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip = "tone";
    s->setLoop(true);
    if (playing) s->play();
    return s;
  }

  // A guard standing on the floor: agent, catch trigger around it.
  engine::GameObject* guardObject(const std::string& name, engine::Vec3 at, float agentSpeed) {
    // Handed back inactive: the caller adds its own components, fills in their fields and then
    // calls setActive(true).
    engine::GameObject* g = world.createObject(name);
    g->setActive(false);  // wakes once every piece is on
    g->transform().setPosition(at);
    auto* agent = g->addComponent<engine::NavMeshAgent>();
    agent->speed = agentSpeed;
    agent->radius = 0.4f;
    // Centred 1 m up with radius 0.8, the sphere spans heights 0.2 to 1.8 and reaches 0.4 m beyond
    // the agent's own radius.
    auto* trigger = g->addComponent<engine::SphereCollider>();
    trigger->radius = 0.8f;
    trigger->center = {0, 1, 0};
    trigger->isTrigger = true;
    return g;
  }

  AiLocomotion* aiGuard(const std::string& name, engine::Vec3 at, float agentSpeed = 3.5f) {
    engine::GameObject* g = guardObject(name, at, agentSpeed);
    auto* animator = g->addComponent<engine::Animator>();
    animator->states = {{"Walk", 1.0f, true, ""}};
    animator->parameters = {{"Blend", engine::AnimatorParameterType::Float, 0}};
    auto* ai = g->addComponent<AiLocomotion>();
    ai->busted = caption;
    ai->canvas = hud;
    ai->failpanel = failpanel;
    g->setActive(true);
    return ai;
  }

  follow* followGuard(const std::string& name, engine::Vec3 at, float speed) {
    // `speed` goes to the follow component only; the agent starts at 3.5 whatever the caller
    // passes.
    engine::GameObject* g = guardObject(name, at, 3.5f);
    auto* f = g->addComponent<follow>();
    f->speed = speed;
    f->busted = caption;
    f->failpanel = failpanel;
    f->Failsound = failSound;
    g->setActive(true);
    return f;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // Adding a half rounds to the nearest frame. Without it, a quotient such as 0.5 / kFrame landing
  // just under 30 would be cut to 29.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  // Steps until `done` holds (at most `limit` seconds); the game time it took.
  template <class Fn>
  double until(Fn done, double limit) {
    // `done` is tested before each step, so a condition that already holds returns 0 without
    // stepping. The limit is measured on the game clock, so call this only while that clock runs.
    const double start = world.time().time;
    while (!done() && world.time().time - start < limit) world.step(kFrame);
    // A result below `limit` means the condition was met in time, which is what callers assert.
    return world.time().time - start;
  }

  // Owns the objects and components; the raw pointers below only borrow from it.
  engine::World world;
  engine::GameObject* player = nullptr;
  engine::GameObject* hud = nullptr;
  engine::GameObject* hud2 = nullptr;
  engine::GameObject* failpanel = nullptr;
  engine::Text* caption = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* failSound = nullptr;
};

// Both points are copies, so flattening them leaves the caller's values alone. From {3, 1, 4} to
// the origin gives 5, with the height ignored.
inline float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  a.y = b.y = 0;
  return (a - b).length();
}

}  // namespace heist::test
