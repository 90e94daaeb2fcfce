// A guard's beat: the points in turn round their middle, a chase when the player comes in
// sight with no wall between, and back to the beat when the player is far enough away.
#include "world/patrol.h"

#include "guards/follow.h"
#include "guards/guards_types.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "world_fixture.h"

namespace heist {
namespace {

class PatrolTest : public WorldFixture {
 protected:
  PatrolTest() {
    registerGuardsTypes(reg);
    player = world->createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({40, 0, 40});
    // The beat's corners, listed zigzag as a map's rows would give them.
    for (engine::Vec3 p : {engine::Vec3{0, 0, 10}, engine::Vec3{10, 0, 10}, engine::Vec3{0, 0, 0},
                           engine::Vec3{10, 0, 0}})
      world->createObject("Beat")->transform().setPosition(p);
    guard = world->createObject("Guard");
    guard->transform().setPosition({0, 0, 0});
    chaser = guard->addComponent<follow>();
    patrol = guard->addComponent<Patrol>();
    patrol->route = "Beat";
  }
  engine::Vec3 target() const { return chaser->FollwTransform->transform().position(); }

  engine::GameObject *player = nullptr, *guard = nullptr;
  follow* chaser = nullptr;
  Patrol* patrol = nullptr;
};

TEST_F(PatrolTest, TheBeatGoesRoundItsPointsNotAcrossThem) {
  frames(2);
  ASSERT_EQ(patrol->points.size(), 4u);
  std::vector<engine::Vec3> visited;
  for (int leg = 0; leg < 5; ++leg) {
    visited.push_back(target());
    guard->transform().setPosition(target());  // arrived
    frames(1);
  }
  for (size_t i = 1; i < visited.size(); ++i) {
    const engine::Vec3 d = visited[i] - visited[i - 1];
    EXPECT_NEAR(d.length(), 10, 1e-3) << "leg " << i << " follows a side, not a diagonal";
  }
  EXPECT_EQ(visited[4], visited[0]) << "and comes round again";
  EXPECT_FLOAT_EQ(chaser->speed, patrol->walkSpeed);
}

TEST_F(PatrolTest, ThePlayerInSightIsChasedUntilFarAwayAWallHidesHim) {
  struct Case {
    const char* what;
    engine::Vec3 at;
    bool wall, chased;
  } cases[] = {
      {"in sight", {5, 0, 0}, false, true},
      {"out of sight", {9, 0, 0}, false, false},
      {"behind a wall", {5, 0, 0}, true, false},
  };
  for (const Case& c : cases) {
    engine::GameObject* wall = nullptr;
    if (c.wall) {
      wall = world->createObject("Wall");
      wall->setLayer(patrol->geometryLayer);
      wall->transform().setPosition({2.5f, 1.5f, 0});
      wall->transform().setLocalScale({0.3f, 3, 4});
      wall->addComponent<engine::BoxCollider>();
    }
    guard->transform().setPosition({0, 0, 0});
    patrol->chasing = false;
    player->transform().setPosition(c.at);
    frames(2);
    EXPECT_EQ(patrol->chasing, c.chased) << c.what;
    EXPECT_EQ(chaser->FollwTransform.get() == player, c.chased) << c.what;
    if (c.chased) {
      EXPECT_FLOAT_EQ(chaser->speed, patrol->chaseSpeed) << c.what;
    }
    if (wall) world->destroy(wall);
    frames(1);
  }
  // The chase ends once the player is past the give-up distance.
  player->transform().setPosition({5, 0, 0});
  frames(2);
  ASSERT_TRUE(patrol->chasing);
  player->transform().setPosition({30, 0, 0});
  frames(2);
  EXPECT_FALSE(patrol->chasing);
  EXPECT_NE(chaser->FollwTransform.get(), player);
}

}  // namespace
}  // namespace heist
