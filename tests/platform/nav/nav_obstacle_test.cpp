// Doors that close the navigation mesh: a floor split by a wall along x = 0 with a 2 m gap
// at z in [-1, 1], and a thin door box in the gap that the bake leaves out (it moves: a
// kinematic body) but whose footprint the agents must respect while it is switched on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nav_registry.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace engine::test {
namespace {

constexpr float kDoorHalf = 0.075f;  // the door is 0.15 m thick, its faces at x = ±0.075
const Vec3 kWest{-5, 0, 0}, kEast{5, 0, 0};

class NavDoor : public ::testing::Test {
 protected:
  NavDoor() : world(navRegistry()) {
    world.log().setEcho(false);
    root = world.createObject("Setup");
    box("Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
    box("WallSouth", {0, 1.5f, -5.5f}, {0.5f, 3, 9});
    box("WallNorth", {0, 1.5f, 5.5f}, {0.5f, 3, 9});
  }

  GameObject* box(const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* o = world.createObject(name, root);
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
    return o;
  }
  // The door as a level builds it: a scaled box whose collider and obstacle are unit boxes.
  GameObject* door(bool active = true) {
    GameObject* d = world.createObject("Door", root);
    d->transform().setPosition({0, 1, 0});
    d->transform().setLocalScale({2 * kDoorHalf, 2, 2});
    d->addComponent<BoxCollider>();
    auto* body = d->addComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    d->addComponent<NavMeshObstacle>();
    d->setActive(active);
    return d;
  }
  NavMeshSurface* bake() {
    auto* s = root->addComponent<NavMeshSurface>();
    EXPECT_NE(s->navMesh(), nullptr) << s->lastError();
    return s;
  }
  NavMeshAgent* agent(Vec3 pos) {
    GameObject* o = world.createObject("Guard");
    o->transform().setPosition(pos);
    auto* a = o->addComponent<NavMeshAgent>();
    a->radius = 0.4f;
    return a;
  }
  float x(const NavMeshAgent* a) const { return a->transform().position().x; }

  // Chases `target` for `seconds` (setting it every frame, as a guard does); the x range
  // the agent covered.
  struct Span {
    float lo = 1e9f, hi = -1e9f;
  };
  Span chase(NavMeshAgent* a, Vec3 target, float seconds) {
    Span s;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      a->setDestination(target);
      world.step(1.0 / 60);
      s.lo = std::min(s.lo, x(a));
      s.hi = std::max(s.hi, x(a));
    }
    return s;
  }

  World world;
  GameObject* root = nullptr;
};

TEST_F(NavDoor, ClosedDoorHoldsAChaserUntilItIsHiddenAndAgainWhenShown) {
  GameObject* d = door();
  bake();
  NavMeshAgent* guard = agent(kWest);
  world.step(1.0 / 60);

  // Shut: it walks up to the door and waits there, never reaching into it.
  Span shut = chase(guard, kEast, 6);
  EXPECT_LT(shut.hi, -kDoorHalf) << "crossed the closed door";
  EXPECT_GT(x(guard), -kDoorHalf - 1.2f) << "stopped short of the door";
  EXPECT_LT(std::fabs(guard->transform().position().z), 1.0f) << "waits in the doorway";

  // Hidden (the lock was won): it comes through within a few seconds.
  d->setActive(false);
  Span open = chase(guard, kEast, 4);
  EXPECT_GT(open.hi, 4.5f);

  // Shown again from the other side: it holds on the east.
  d->setActive(true);
  Span again = chase(guard, kWest, 6);
  EXPECT_GT(again.lo, kDoorHalf) << "crossed the door shut again";
  EXPECT_LT(x(guard), kDoorHalf + 1.2f);
}

TEST_F(NavDoor, DoorSwitchedOffBeforeTheBakeIsOpenAndClosesWhenSwitchedOn) {
  GameObject* d = door(/*active=*/false);
  NavMeshSurface* surface = bake();
  EXPECT_GT(surface->navMesh()->obstaclePolygonCount(0), 0) << "its polygons exist already";
  NavMeshAgent* guard = agent(kWest);
  world.step(1.0 / 60);
  EXPECT_GT(chase(guard, kEast, 5).hi, 4.5f) << "open from the start";

  d->setActive(true);
  EXPECT_GT(chase(guard, kWest, 6).lo, kDoorHalf) << "shut once switched on";
}

TEST_F(NavDoor, ToolsSeeDoorsOpenAgentQueriesSeeThemShut) {
  GameObject* d = door();
  NavMeshSurface* surface = bake();
  NavMesh* mesh = surface->navMesh();
  ASSERT_EQ(mesh->obstacleCount(), 1);
  EXPECT_TRUE(mesh->obstacleClosed(0));

  NavPath tool = mesh->calculatePath(kWest, kEast);
  EXPECT_EQ(tool.status, NavPath::Status::Complete);
  EXPECT_NEAR(tool.length(), 10.0f, 0.3f) << "straight through the doorway";
  NavPath honoured = mesh->calculatePath(kWest, kEast, NavPassage::OpenOnly);
  EXPECT_EQ(honoured.status, NavPath::Status::Partial);
  ASSERT_FALSE(honoured.corners.empty());
  EXPECT_LT(honoured.corners.back().x, -kDoorHalf);
  // The nearest open point to the door's middle lies outside it.
  auto nearest = mesh->findNearest({0, 0, 0}, {2, 1, 2}, NavPassage::OpenOnly);
  ASSERT_TRUE(nearest);
  EXPECT_GT(std::fabs(nearest->x), kDoorHalf + 0.4f);

  d->setActive(false);
  EXPECT_FALSE(mesh->obstacleClosed(0));
  EXPECT_EQ(mesh->calculatePath(kWest, kEast, NavPassage::OpenOnly).status,
            NavPath::Status::Complete);
}

TEST_F(NavDoor, RebakesMapTheDoorsAgainAndKeepTheirState) {
  GameObject* open = door(/*active=*/false);
  NavMeshSurface* surface = bake();
  // A second doorway, cut after the first bake, with a shut door in it.
  world.destroy(world.find("Setup/WallNorth"));
  world.step(1.0 / 60);
  box("WallNorthA", {0, 1.5f, 3}, {0.5f, 3, 4});
  box("WallNorthB", {0, 1.5f, 8.5f}, {0.5f, 3, 3});
  GameObject* shut = door();
  shut->transform().setPosition({0, 1, 6});
  EXPECT_TRUE(surface->bakePending()) << "a door the bake has not seen asks for one";
  ASSERT_NE(surface->navMesh(), nullptr);
  EXPECT_EQ(surface->navMesh()->obstacleCount(), 2);

  // Switched on again: a new bake, with each door as it is now.
  root->setActive(false);
  root->setActive(true);
  NavMesh* mesh = surface->navMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->obstacleCount(), 2);
  // Through the open door at z = 0, and never through the shut one at z = 6.
  NavPath south = mesh->calculatePath({-5, 0, 0}, {5, 0, 0}, NavPassage::OpenOnly);
  EXPECT_EQ(south.status, NavPath::Status::Complete);
  NavPath north = mesh->calculatePath({-5, 0, 6}, {5, 0, 6}, NavPassage::OpenOnly);
  EXPECT_EQ(north.status, NavPath::Status::Complete);
  EXPECT_GT(north.length(), 12.0f) << "round by the open door";

  // Each door's switch reaches only its own polygons.
  open->setActive(true);
  shut->setActive(false);
  north = mesh->calculatePath({-5, 0, 6}, {5, 0, 6}, NavPassage::OpenOnly);
  EXPECT_EQ(north.status, NavPath::Status::Complete);
  EXPECT_NEAR(north.length(), 10.0f, 0.3f);
  south = mesh->calculatePath({-5, 0, 0}, {5, 0, 0}, NavPassage::OpenOnly);
  EXPECT_EQ(south.status, NavPath::Status::Complete);
  EXPECT_GT(south.length(), 12.0f);
}

}  // namespace
}  // namespace engine::test
