// The guards' small level with what the senses need: a guard with its `follow` and its
// senses at the origin facing +Z, the player with a head, a controller and a visibility,
// and helpers for walls, doors and lights.
#pragma once

#include <string>

#include "guards/guard_round.h"
#include "guards/guard_senses.h"
#include "guards/player_noise.h"
#include "guards/player_visibility.h"
#include "guards_fixture.h"
#include "platform/kits/first_person_controller.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace heist::test {

class SensesTest : public GuardsTest {
 protected:
  SensesTest() {
    // The player as the game has it: feet at the origin, a capsule of 1.8 m around 0.9 m, a
    // head at 1.6 m, a controller to crouch with, its visibility.
    auto* cc = player->getComponent<engine::CharacterController>();
    cc->radius = 0.35f;
    cc->height = 1.8f;
    cc->center = {0, 0.9f, 0};
    engine::GameObject* head = world.createObject("Head", player);
    head->transform().setLocalPosition({0, 1.6f, 0});
    controller = player->addComponent<engine::FirstPersonController>();
    visibility = player->addComponent<PlayerVisibility>();
    player->transform().setPosition({0, 0, 30});  // out of everyone's way until a test places it
  }

  // A guard at `at` facing +Z, with its catch volume, its `follow` and its senses.
  GuardSenses* senseGuard(const std::string& name, engine::Vec3 at, float yawDegrees = 0,
                          const std::string& route = "") {
    engine::GameObject* g = guardObject(name, at, 3.5f);
    g->transform().setRotation(engine::Quat::euler(0, yawDegrees, 0));
    auto* f = g->addComponent<follow>();
    f->speed = 0;
    f->busted = caption;
    f->failpanel = failpanel;
    if (!route.empty()) g->addComponent<GuardRound>()->route = route;
    auto* s = g->addComponent<GuardSenses>();
    g->setActive(true);
    return s;
  }

  // A wall (or a door, or furniture) of the level: under its navigation surface, so a bake
  // after it is made keeps the guards out of it.
  engine::GameObject* wall(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    engine::GameObject* w = world.createObject(name, world.find("Level"));
    w->transform().setPosition(centre);
    w->addComponent<engine::BoxCollider>()->size = size;
    return w;
  }

  // The scene's light: a sun (or a moon) and an ambient light.
  void daylight() { sun(1.0f, {0.38f, 0.40f, 0.45f, 1}); }
  void night() { sun(0.0f, {0.06f, 0.07f, 0.1f, 1}); }
  void sun(float intensity, engine::Color ambient) {
    engine::GameObject* s = world.createObject("Sun");
    s->transform().setRotation(engine::Quat::euler(50, 30, 0));
    auto* l = s->addComponent<engine::Light>();
    l->type = engine::LightType::Directional;
    l->intensity = intensity;
    engine::GameObject* env = world.createObject("Environment");
    env->addComponent<engine::RenderSettings>()->ambientLight = ambient;
  }
  engine::Light* spot(engine::GameObject* parent, engine::Vec3 local, float pitch, float range,
                      float angle, float intensity) {
    engine::GameObject* o = world.createObject("Torch", parent);
    o->transform().setLocalPosition(local);
    o->transform().setLocalRotation(engine::Quat::euler(pitch, 0, 0));
    auto* l = o->addComponent<engine::Light>();
    l->type = engine::LightType::Spot;
    l->range = range;
    l->spotAngle = angle;
    l->intensity = intensity;
    return l;
  }

  void placePlayer(engine::Vec3 at) {
    controller->teleport(at);
    frames(1);
  }

  engine::FirstPersonController* controller = nullptr;
  PlayerVisibility* visibility = nullptr;
};

}  // namespace heist::test
