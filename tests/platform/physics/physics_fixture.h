// A world with the physics types registered, and helpers to build small scenes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine::test {

// Writes every contact callback it receives as "enter:Name", "exit:Name", "hit:Tag".
class Recorder : public Component {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override {
    events.push_back("enter:" + other.gameObject().name());
  }
  void OnTriggerExit(Collider& other) override {
    events.push_back("exit:" + other.gameObject().name());
  }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("hit:" + c.gameObject->tag());
    // Overwritten by each collision, so it holds the normal of the latest one only.
    lastNormal = c.normal;
  }
  Vec3 lastNormal;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : world(makeRegistry()) { world.log().setEcho(false); }

  static const TypeRegistry& makeRegistry() {
    // Filled once, on the first call, and shared by every test after it; being static, the
    // function needs no finished fixture and can run in the constructor's initialiser list.
    static TypeRegistry registry = [] {
      TypeRegistry r;
      registerPhysicsTypes(r);
      return r;
    }();
    return registry;
  }

  PhysicsWorld& physics() { return world.system<PhysicsWorld>(); }

  // The position is the box's centre and the size goes to the collider, not to the transform's
  // scale.
  GameObject* box(const std::string& name, Vec3 pos, Vec3 size, int layer = 0,
                  bool trigger = false) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(pos);
    o->setLayer(layer);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }

  GameObject* floor(float top = 0) {
    // The slab is 1 thick and centred on its position, so half a unit down puts its upper face at
    // top: for 0 it spans -1 to 0.
    GameObject* f = box("Floor", {0, top - 0.5f, 0}, {40, 1, 40});
    f->setTag("Floor");
    return f;
  }

  // Frames of one fixed step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(0.02);
  }
  // Adding 0.5 before the cast rounds to the nearest step, so a quotient just under a whole number
  // loses none: 3 seconds give 150 steps.
  void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }

  World world;
};

}  // namespace engine::test
