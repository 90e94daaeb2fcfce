// Trigger overlaps for every pair of shapes a level uses: a trigger enters once when another
// collider goes in deeper than a touch, stays silent while it moves about inside, exits
// once when their faces only touch, and enters again; and the cheap overlap test that
// decides a touching pair agrees with Bullet's penetration solver wherever the two can
// differ by more than a box's rounded edge.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <random>

#include "physics_fixture.h"
#include "platform/physics/shape_overlap.h"

namespace engine::test {
namespace {

using TriggerShapes = PhysicsTest;
using Log = std::vector<std::string>;

enum class Kind {
  Sphere,
  Box,
  UprightCapsule,
  LyingCapsule,
  TurnedBox,
  Body,
  Controller,
  Mesh,
  TriggerBox
};

struct Shape {
  const char* name;
  Kind kind;
  float reach;  // how far it reaches along +x and -x from its position
};

const Shape kShapes[] = {
    {"sphere", Kind::Sphere, 0.5f},
    {"box", Kind::Box, 0.5f},
    {"upright capsule", Kind::UprightCapsule, 0.3f},
    {"lying capsule", Kind::LyingCapsule, 1.0f},
    {"box turned 45 degrees", Kind::TurnedBox, std::sqrt(0.5f)},
    {"sphere on a kinematic body", Kind::Body, 0.5f},
    {"character controller", Kind::Controller, 0.5f},
    {"mesh box", Kind::Mesh, 0.5f},
    {"trigger box", Kind::TriggerBox, 0.5f},
};

GameObject* make(World& world, const char* name, Kind kind, bool trigger) {
  GameObject* o = world.createObject(name);
  Collider* c = nullptr;
  switch (kind) {
    case Kind::Sphere:
    case Kind::Body:
      c = o->addComponent<SphereCollider>();
      if (kind == Kind::Body) o->addComponent<Rigidbody>()->isKinematic = true;
      break;
    case Kind::Box:
    case Kind::TriggerBox:
      c = o->addComponent<BoxCollider>();
      trigger = trigger || kind == Kind::TriggerBox;
      break;
    case Kind::TurnedBox:
      o->transform().setRotation(Quat::euler(0, 45, 0));
      c = o->addComponent<BoxCollider>();
      break;
    case Kind::UprightCapsule:
    case Kind::LyingCapsule: {
      auto* cap = o->addComponent<CapsuleCollider>();
      cap->radius = 0.3f;
      cap->height = 2;
      cap->direction = kind == Kind::LyingCapsule ? 0 : 1;
      c = cap;
      break;
    }
    case Kind::Controller:
      c = o->addComponent<CharacterController>();
      break;
    case Kind::Mesh: {
      auto* m = o->addComponent<MeshCollider>();
      m->addBox({0, 0, 0}, {1, 1, 1});
      c = m;
      break;
    }
  }
  c->isTrigger = trigger;
  return o;
}

TEST_F(TriggerShapes, EnterStayAndExitForEveryPairOfShapes) {
  const Shape triggers[] = {kShapes[0], kShapes[1], kShapes[2], kShapes[3], kShapes[4]};
  for (const Shape& t : triggers) {
    for (const Shape& m : kShapes) {
      SCOPED_TRACE(std::string("trigger ") + t.name + ", mover " + m.name);
      GameObject* zone = make(world, "Zone", t.kind, true);
      auto* zoneLog = zone->addComponent<Recorder>();
      GameObject* mover = make(world, "Mover", m.kind, false);
      auto* moverLog = mover->addComponent<Recorder>();
      const float touching = t.reach + m.reach;
      auto at = [&](float x, int n) {
        mover->transform().setPosition({x, 0, 0});
        steps(n);
      };
      at(5, 2);
      EXPECT_EQ(zoneLog->events, Log{});
      at(touching - 0.05f, 2);
      EXPECT_EQ(zoneLog->events, (Log{"enter:Mover"}));
      EXPECT_EQ(moverLog->events, (Log{"enter:Zone"}));
      at(touching - 0.3f, 2);  // deeper: still inside, nothing new
      at(touching - 0.02f, 2);
      EXPECT_EQ(zoneLog->events, (Log{"enter:Mover"}));
      at(touching, 2);  // faces touching are not inside each other
      EXPECT_EQ(zoneLog->events, (Log{"enter:Mover", "exit:Mover"}));
      EXPECT_EQ(moverLog->events, (Log{"enter:Zone", "exit:Zone"}));
      at(touching + 0.01f, 2);
      at(touching - 0.05f, 2);
      EXPECT_EQ(zoneLog->events, (Log{"enter:Mover", "exit:Mover", "enter:Mover"}));
      world.destroy(zone);
      world.destroy(mover);
      steps(1);
    }
  }
}

// Random poses of every pair of simple shapes: where Bullet's solver finds them deeper than
// a box's rounded edge (its margin) apart or inside each other, the cheap test agrees.
TEST(ShapeOverlap, AgreesWithThePenetrationSolverOutsideTheRoundedEdges) {
  btSphereShape sphere(0.4f);
  btBoxShape box(btVector3(0.5f, 0.2f, 0.8f));
  box.setMargin(0.04f);
  btCapsuleShape capsule(0.3f, 1.2f);
  btCapsuleShapeX lying(0.25f, 0.8f);
  const btConvexShape* shapes[] = {&sphere, &box, &capsule, &lying};
  const char* names[] = {"sphere", "box", "capsule", "lying capsule"};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-1.6f, 1.6f), turn(-3.2f, 3.2f);
  auto pose = [&] {
    btTransform t;
    t.setOrigin(btVector3(place(random), place(random), place(random)));
    t.setRotation(btQuaternion(turn(random), turn(random), turn(random)));
    return t;
  };
  constexpr float kBand = 0.05f;  // the box's margin and a little
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      SCOPED_TRACE(std::string(names[i]) + " against " + names[j]);
      int decided = 0;
      for (int n = 0; n < 3000; ++n) {
        const btTransform ta = pose(), tb = pose();
        // The narrow phase's own pair detector, margins and penetration solver included.
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector detector(shapes[i], shapes[j], &simplex, &epa);
        btDiscreteCollisionDetectorInterface::ClosestPointInput in;
        in.m_transformA = ta;
        in.m_transformB = tb;
        btPointCollector out;
        detector.getClosestPoints(in, out, nullptr);
        if (!out.m_hasResult) continue;
        const float distance = static_cast<float>(out.m_distance);  // negative: the depth
        if (std::fabs(distance + 1e-3f) < kBand) continue;
        const std::optional<bool> cheap = primitivesOverlap(*shapes[i], ta, *shapes[j], tb, 1e-3f);
        ASSERT_TRUE(cheap.has_value());
        ASSERT_EQ(*cheap, distance < -1e-3f) << "distance " << distance << " at pose " << n;
        ++decided;
      }
      EXPECT_GT(decided, 1000);
    }
  btConvexHullShape hull;
  EXPECT_FALSE(
      primitivesOverlap(hull, btTransform::getIdentity(), sphere, btTransform::getIdentity(), 0)
          .has_value())
      << "a shape it does not know is left to the exact test";
}

}  // namespace
}  // namespace engine::test
