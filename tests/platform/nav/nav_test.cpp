/*
 * Checks that baked navigation meshes match the colliders they come from and that agents walk them
 * properly, in a real world stepped 60 times a second. A test builds boxes or a triangle mesh
 * under a root object and puts a NavMeshSurface on that root. It then either asks the NavMesh for
 * paths and nearest points, or creates agents, runs a frame, gives them destinations and reads
 * back where they went. Expected values follow from the floor reaching 10 m each way, the wall's
 * footprint and the 0.4 m agent radius.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav_registry.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace engine::test {
namespace {

// Across the floor: the mesh lies up to a few centimetres above the colliders' surface.
float flat(Vec3 a, Vec3 b) {
  // Zeroing both heights leaves the ground distance: {3, 0.1, 4} against the origin gives exactly
  // 5.
  return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

// GoogleTest builds a new fixture for each test, so each starts with an empty world and has no
// floor until it calls setup().
class Nav : public ::testing::Test {
 protected:
  Nav() : world(navRegistry()) { world.log().setEcho(false); }

  // A 20 × 20 floor with its top at y = 0 under a setup root.
  GameObject* setup(const std::string& name) {
    GameObject* root = world.createObject(name);
    // The centre at -0.25 with a half height of 0.25 puts the top at 0. The floor ends at ±10 in x
    // and z, which the edge checks below depend on.
    box(root, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
    return root;
  }
  GameObject* box(GameObject* parent, const std::string& name, Vec3 pos, Vec3 size) {
    // The position is the box's centre, so one standing on the floor passes half its height as y:
    // 1.5 for a wall 3 m high.
    GameObject* o = world.createObject(name, parent);
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
    return o;
  }
  NavMeshAgent* agent(const std::string& name, Vec3 pos, float speed = 3.5f) {
    // Created without a parent, so switching a setup off leaves the agent active.
    GameObject* o = world.createObject(name);
    o->transform().setPosition(pos);
    auto* a = o->addComponent<NavMeshAgent>();
    a->speed = speed;
    a->radius = 0.4f;
    return a;
  }
  void frames(int n) {
    // 60 frames make one second of world time.
    for (int i = 0; i < n; ++i) world.step(1.0 / 60);
  }

  World world;
};

TEST_F(Nav, BakedWallIsSolidAndPathsGoRoundIt) {
  GameObject* root = setup("Setup");
  // The wall covers x from -0.5 to 0.5 and z from -6 to 6, which leaves 4 m of floor beyond each
  // end to walk round.
  box(root, "Wall", {0, 1.5f, 0}, {1, 3, 12});
  auto* surface = root->addComponent<NavMeshSurface>();
  NavMesh* mesh = surface->navMesh();
  ASSERT_NE(mesh, nullptr) << surface->lastError();
  EXPECT_GT(mesh->polygonCount(), 0);

  // Inside the wall is not floor: the nearest mesh point is outside its footprint.
  auto nearest = mesh->findNearest({0, 0, 0});
  ASSERT_TRUE(nearest);
  // Half the wall's thickness plus the agent radius: an agent's centre can come no nearer than 0.9
  // m to the wall's middle line.
  EXPECT_GE(std::fabs(nearest->x), 0.5f + 0.4f);
  EXPECT_NEAR(nearest->y, 0.0f, 0.2f);

  NavPath path = mesh->calculatePath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPath::Status::Complete);
  // A straight path has just its start and its end, so a third corner proves a bend.
  EXPECT_GT(path.corners.size(), 2u);
  // From (-5, 0) to the wall's end at (0, 6) is √61, about 7.8 m, so both legs come to about 15.6
  // m. The straight line would be 10 m.
  EXPECT_GT(path.length(), 2 * std::sqrt(25.0f + 36.0f) - 0.5f) << "round an end of the wall";
  EXPECT_NEAR(path.corners.back().x, 5.0f, 0.05f);
}

TEST_F(Nav, LowFurnitureIsAnObstacleNotAStep) {
  // A table 0.8 m high is twice the climb: paths go round it, never over its top.
  GameObject* root = setup("Setup");
  box(root, "Table", {0, 0.4f, 0}, {1.6f, 0.8f, 1.6f});
  auto* surface = root->addComponent<NavMeshSurface>();
  surface->agentRadius = 0.35f;
  surface->agentHeight = 1.8f;
  NavMesh* mesh = surface->navMesh();
  ASSERT_NE(mesh, nullptr) << surface->lastError();
  NavPath path = mesh->calculatePath({0, 0, -5}, {0, 0, 5});
  ASSERT_EQ(path.status, NavPath::Status::Complete);
  ASSERT_GT(path.corners.size(), 2u) << "round the table";
  // A corner on the table would have y near 0.8, while floor corners lie within centimetres of 0,
  // so 0.3 separates the two.
  for (Vec3 c : path.corners) EXPECT_LT(c.y, 0.3f) << "a corner on the table top";
}

TEST_F(Nav, UnreachablePointsGivePartialPathsAndBadInputAnError) {
  GameObject* root = setup("Setup");
  // A platform too high to climb onto, and a ring of walls that shuts a corner off.
  box(root, "Platform", {7, 1.0f, 7}, {4, 2, 4});
  auto* surface = root->addComponent<NavMeshSurface>();
  NavMesh* mesh = surface->navMesh();
  ASSERT_NE(mesh, nullptr);
  // The target is on top of the platform, 2 m up. The mesh has a point there but no way to it, so
  // the path ends short and is Partial rather than Invalid.
  NavPath up = mesh->calculatePath({-5, 0, -5}, {7, 2, 7});
  EXPECT_EQ(up.status, NavPath::Status::Partial);
  // The target is 90 m beyond the floor's edge, too far to be matched to a mesh point.
  NavPath off = mesh->calculatePath({0, 0, 0}, {100, 0, 0});
  EXPECT_EQ(off.status, NavPath::Status::Invalid) << "nothing of the mesh is near the target";

  GameObject* empty = world.createObject("Empty");
  auto* none = empty->addComponent<NavMeshSurface>();
  // With no collider below it there is nothing to bake. The failure has to show in four places:
  // the return value, the null mesh, lastError() and a log line naming the object.
  EXPECT_FALSE(none->bake());
  EXPECT_EQ(none->navMesh(), nullptr);
  EXPECT_FALSE(none->lastError().empty());
  EXPECT_TRUE(world.log().contains("nav: cannot bake Empty"));
}

TEST_F(Nav, HollowMeshBoxesAreSolidToo) {
  GameObject* root = world.createObject("Setup");
  auto* level = root->addComponent<MeshCollider>();
  level->addPlane({0, 0, 0}, {20, 20});
  level->addBox({0, 1.5f, 0}, {4, 3, 4});  // a pillar as bare triangles
  auto* surface = root->addComponent<NavMeshSurface>();
  NavMesh* mesh = surface->navMesh();
  ASSERT_NE(mesh, nullptr) << surface->lastError();
  // The nearest floor to the pillar's middle lies outside it.
  auto nearest = mesh->findNearest({0, 0, 0}, {1.5f, 0.5f, 1.5f});
  ASSERT_TRUE(nearest);
  // The pillar is square and the nearest floor may lie off any of its sides, so the larger of |x|
  // and |z| is compared: half the width, 2, plus 0.25 of clearance.
  EXPECT_GE(std::max(std::fabs(nearest->x), std::fabs(nearest->z)), 2.0f + 0.25f);
  // Open floor must still be found, or a mesh missing most of the floor could pass the check
  // above.
  EXPECT_TRUE(mesh->findNearest({6, 0, 6}, {0.5f, 0.5f, 0.5f}));
}

TEST_F(Nav, AgentWalksAroundTheWallToItsDestination) {
  GameObject* root = setup("Setup");
  box(root, "Wall", {0, 1.5f, 0}, {1, 3, 12});
  root->addComponent<NavMeshSurface>();
  NavMeshAgent* guard = agent("Guard", {-5, 0, 0});
  frames(1);
  ASSERT_TRUE(guard->setDestination({5, 0, 0}));
  EXPECT_NEAR(guard->destination().x, 5.0f, 0.05f);
  bool enteredWall = false;
  float firstRemaining = -1;
  // Allows 12 seconds at most. The way round is some 16 m, about 5 seconds at 3.5 m/s, so running
  // out of frames means the agent got stuck.
  for (int i = 0; i < 60 * 12 && guard->hasPath(); ++i) {
    frames(1);
    // Sampled after the first frame only, while nearly the whole route is still ahead.
    if (firstRemaining < 0) firstRemaining = guard->remainingDistance();
    Vec3 p = guard->transform().position();
    // This is the wall's bare footprint without the agent radius, so only the agent's centre
    // passing through the wall counts.
    if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f) enteredWall = true;
  }
  EXPECT_FALSE(enteredWall);
  EXPECT_FALSE(guard->hasPath()) << "arrived";
  EXPECT_LT(flat(guard->transform().position(), {5, 0, 0}), 0.2f);
  EXPECT_GT(firstRemaining, 12.0f) << "the remaining distance follows the path, not the line";
  EXPECT_EQ(guard->remainingDistance(), 0.0f);
}

TEST_F(Nav, SpeedChangesMidWayAndStopping) {
  setup("Setup")->addComponent<NavMeshSurface>();
  NavMeshAgent* slow = agent("Slow", {-8, 0, -3}, 1.0f);
  NavMeshAgent* steady = agent("Steady", {-8, 0, 3}, 1.0f);
  // At this acceleration 1 m/s is reached within a single frame, so distance covered is simply
  // speed times time.
  slow->acceleration = steady->acceleration = 100;
  frames(1);
  // The lanes are 6 m apart, so neither agent has to steer round the other and spoil the
  // distances.
  slow->setDestination({8, 0, -3});
  steady->setDestination({8, 0, 3});
  frames(60);
  float x0 = slow->transform().position().x;
  EXPECT_NEAR(x0, steady->transform().position().x, 0.1f);
  // No new destination is set: the changed speed must take effect on the path already being
  // walked.
  slow->speed = 4.0f;
  frames(60);
  float slowRun = slow->transform().position().x - x0;
  // Measuring both from the slow agent's x0 is sound because the two were just checked to be
  // within 0.1 m.
  float steadyRun = steady->transform().position().x - x0;
  EXPECT_NEAR(steadyRun, 1.0f, 0.15f);
  EXPECT_NEAR(slowRun, 4.0f, 0.4f);
  EXPECT_NEAR(slow->velocity().length(), 4.0f, 0.2f);

  steady->stop();
  // Ten frames let it come to rest before its position is noted.
  frames(10);
  float held = steady->transform().position().x;
  frames(30);
  EXPECT_NEAR(steady->transform().position().x, held, 0.01f);
  EXPECT_TRUE(steady->hasPath()) << "stopping keeps the destination";
  steady->resume();
  frames(30);
  EXPECT_GT(steady->transform().position().x, held + 0.3f);
}

TEST_F(Nav, DestinationMovedEveryFrameAndOffTheMesh) {
  setup("Setup")->addComponent<NavMeshSurface>();
  NavMeshAgent* chaser = agent("Chaser", {0, 0, -6}, 5.0f);
  frames(1);
  // The target walks a circle at 2 m/s; the chaser sets it as its destination every frame.
  Vec3 target;
  for (int i = 0; i < 60 * 6; ++i) {
    float t = i / 60.0f;
    // A radius of 4 m turning at half a radian per second gives the 2 m/s, well below the chaser's
    // 5.
    target = {4 * std::cos(t / 2), 0, 4 * std::sin(t / 2)};
    chaser->setDestination(target);
    frames(1);
  }
  EXPECT_LT(flat(chaser->destination(), target), 0.05f);
  EXPECT_LT(flat(chaser->transform().position(), target), 1.0f);

  // A point off the floor: it walks to the edge nearest to it and stops there.
  ASSERT_TRUE(chaser->setDestination({14, 0, 0}));
  EXPECT_LT(chaser->destination().x, 10.0f);
  frames(60 * 5);
  // The floor ends at x = 10 and an agent's centre stays one radius inside, so it stops near 9.6.
  EXPECT_NEAR(chaser->transform().position().x, 10.0f - 0.4f, 0.3f);
  EXPECT_FALSE(chaser->hasPath());
}

TEST_F(Nav, AgentsAvoidEachOther) {
  setup("Setup")->addComponent<NavMeshSurface>();
  NavMeshAgent* a = agent("A", {-6, 0, 0});
  NavMeshAgent* b = agent("B", {6, 0, 0});
  frames(1);
  // Both walk the line z = 0 toward each other's start, so without avoidance they would meet head
  // on at a distance near 0.
  a->setDestination({6, 0, 0});
  b->setDestination({-6, 0, 0});
  float closest = 100;
  for (int i = 0; i < 60 * 8; ++i) {
    frames(1);
    closest = std::min(closest, distance(a->transform().position(), b->transform().position()));
  }
  // Two radii make 0.8 m, so the bound tolerates brushing past but not walking through.
  EXPECT_GT(closest, 0.6f) << "they pass each other rather than through";
  EXPECT_LT(flat(a->transform().position(), {6, 0, 0}), 0.5f);
}

TEST_F(Nav, RebakesWhenASetupIsSwitchedOnAndWarps) {
  GameObject* first = setup("First");
  first->addComponent<NavMeshSurface>();
  GameObject* second = setup("Second");
  box(second, "Wall", {0, 1.5f, 0}, {1, 3, 12});
  second->addComponent<NavMeshSurface>();
  // The two floors lie in the same place, so the second setup is switched off before the first
  // frame, leaving one active surface.
  second->setActive(false);
  NavMeshAgent* guard = agent("Guard", {-5, 0, 0});
  frames(1);
  NavSystem& nav = world.system<NavSystem>();
  EXPECT_EQ(nav.activeSurface(), first->getComponent<NavMeshSurface>());
  EXPECT_NEAR(nav.navMesh()->calculatePath({-5, 0, 0}, {5, 0, 0}).length(), 10.0f, 0.1f);

  // The first goes off before the second comes on, so the two are not active together.
  first->setActive(false);
  second->setActive(true);
  frames(1);
  EXPECT_EQ(nav.activeSurface(), second->getComponent<NavMeshSurface>());
  EXPECT_GT(nav.navMesh()->calculatePath({-5, 0, 0}, {5, 0, 0}).length(), 12.0f);

  // Moving the object by code warps the agent there.
  guard->transform().setPosition({3, 0, 3});
  frames(1);
  EXPECT_LT(flat(guard->transform().position(), {3, 0, 3}), 0.05f);
  EXPECT_TRUE(guard->isOnNavMesh());
  // The point given is half a metre above the floor, and the agent must land on the mesh with y
  // back near 0.
  EXPECT_TRUE(guard->warp({-3, 0.5f, -3}));
  EXPECT_LT(flat(guard->transform().position(), {-3, 0, -3}), 0.05f);
  EXPECT_NEAR(guard->transform().position().y, 0.0f, 0.15f);
}

TEST_F(Nav, AgentWakingWithItsSetupSeesTheWholeSetup) {
  // The agent comes before the wall among the setup's children: switching the setup on wakes
  // the agent, which asks for the mesh before the wall is active. The wall is still baked.
  GameObject* root = setup("Setup");
  GameObject* guard = world.createObject("Guard", root);
  guard->transform().setPosition({-5, 0, 0});
  guard->addComponent<NavMeshAgent>()->radius = 0.4f;
  box(root, "Wall", {0, 1.5f, 0}, {1, 3, 12});
  root->addComponent<NavMeshSurface>();
  // Everything was added while the setup was active, so it goes off for a frame first. Switching
  // it on again is the moment under test.
  root->setActive(false);
  frames(1);
  root->setActive(true);
  frames(1);
  NavMesh* mesh = world.system<NavSystem>().navMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->calculatePath({-5, 0, 0}, {5, 0, 0}).length(), 12.0f) << "round the wall";
}

TEST_F(Nav, SwitchedOffAndOnUnchangedKeepsItsMeshAChangeRebakes) {
  GameObject* root = setup("Setup");
  auto* surface = root->addComponent<NavMeshSurface>();
  ASSERT_NE(surface->navMesh(), nullptr);
  // The generation tells bakes apart: the same number means the mesh was kept, another number
  // means it was baked again.
  const unsigned first = surface->generation();
  root->setActive(false);
  root->setActive(true);
  ASSERT_NE(surface->navMesh(), nullptr);
  EXPECT_EQ(surface->generation(), first) << "nothing changed below it: no second bake";

  root->setActive(false);
  // Added while the root is off, so the change has to be noticed when the root comes back on.
  box(root, "Wall", {0, 1.5f, 0}, {1, 3, 12});
  root->setActive(true);
  NavMesh* mesh = surface->navMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_NE(surface->generation(), first);
  EXPECT_GT(mesh->calculatePath({-5, 0, 0}, {5, 0, 0}).length(), 12.0f) << "round the new wall";
}

}  // namespace
}  // namespace engine::test
