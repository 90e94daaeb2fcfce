// A watchman's beat: the points in turn round their middle, walked while his senses have
// noticed nothing; a chase once they see the player, and back to the beat after a search.
#include "world/patrol.h"

#include <algorithm>

#include "guards/follow.h"
#include "guards/guard_senses.h"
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
    makeGuard();
  }
  // A watchman at the origin facing +Z who has noticed nothing (a new one each call).
  void makeGuard() {
    if (guard) world->destroy(guard);
    guard = world->createObject("Guard");
    guard->transform().setPosition({0, 0, 0});
    chaser = guard->addComponent<follow>();
    patrol = guard->addComponent<Patrol>();
    patrol->route = "Beat";
  }
  engine::Vec3 target() const { return chaser->FollwTransform->transform().position(); }
  GuardSenses* senses() const { return guard->getComponent<GuardSenses>(); }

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

// The watchman sees with the house guards' senses: a player ahead of him in the open is
// noticed, looked at and then chased at his chase speed; one behind him, or behind a wall, is
// not. The senses, not a flat distance, decide.
TEST_F(PatrolTest, ThePlayerHeSeesIsChasedOneBehindHimOrAWallIsNot) {
  struct Case {
    const char* what;
    engine::Vec3 at;
    bool wall, chased;
  } cases[] = {
      {"ahead in the open", {0, 0, 5}, false, true},
      {"behind him", {0, 0, -5}, false, false},
      {"ahead behind a wall", {0, 0, 5}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeGuard();
    engine::GameObject* wall = nullptr;
    if (c.wall) {
      wall = world->createObject("Wall");
      wall->transform().setPosition({0, 1.5f, 2.5f});
      wall->addComponent<engine::BoxCollider>()->size = {6, 3, 0.3f};
    }
    player->transform().setPosition(c.at);
    seconds(6);
    EXPECT_EQ(patrol->chasing, c.chased);
    EXPECT_EQ(chaser->FollwTransform.get() == player, c.chased);
    if (c.chased) {
      EXPECT_FLOAT_EQ(chaser->speed, patrol->chaseSpeed);
    } else {
      EXPECT_EQ(senses()->state, GuardSenses::State::Unaware);
      EXPECT_TRUE(std::find(patrol->points.begin(), patrol->points.end(), chaser->FollwTransform) !=
                  patrol->points.end())
          << "still on his beat";
    }
    if (wall) world->destroy(wall);
    player->transform().setPosition({40, 0, 40});
    frames(1);
  }
}

// Out of his sight long enough, the watchman loses the player, searches where he last saw
// him, gives up and goes back to his beat, more watchful than before.
TEST_F(PatrolTest, AfterLosingThePlayerHeSearchesAndGoesBackToHisBeatMoreWatchful) {
  player->transform().setPosition({0, 0, 5});
  seconds(6);
  ASSERT_TRUE(patrol->chasing);
  engine::GameObject* wall = world->createObject("Wall");
  wall->transform().setPosition({0, 1.5f, 2.5f});
  wall->addComponent<engine::BoxCollider>()->size = {6, 3, 0.3f};
  const SenseTuning& t = senses()->tuning();
  seconds(t.loseSeconds + 0.5);
  EXPECT_FALSE(patrol->chasing);
  EXPECT_EQ(senses()->state, GuardSenses::State::Searching);
  seconds(t.lookSeconds + 4);
  EXPECT_EQ(senses()->state, GuardSenses::State::Unaware);
  EXPECT_TRUE(senses()->watchful);
  EXPECT_NE(chaser->FollwTransform.get(), player);
  EXPECT_FLOAT_EQ(chaser->speed, patrol->walkSpeed) << "back on his beat";
}

}  // namespace
}  // namespace heist
