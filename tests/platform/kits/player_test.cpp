/*
 * Drives the first person controller through keys, mouse, touches and direct calls, then measures
 * where the body and head end up after a known number of frames. Distances are taken over one
 * second, so metres travelled can be compared directly with the controller's speed settings. Many
 * tests first turn the view to yaw 180, which makes forward -Z and right -X, and the signs of the
 * differences follow from that. The last test uses the same level to place icons on a minimap.
 */
#include <algorithm>
#include <cmath>

#include "kits_fixture.h"
#include "platform/kits/minimap.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {
namespace {

using PlayerTest = KitsFixture;

TEST_F(PlayerTest, WalksRunsAndCrouchesAtItsSpeedsOnTheController) {
  Transform& body = world->findWithTag("Player")->transform();
  player().setView(180, 0);  // away from the laptop in front, toward open floor
  struct Case {
    const char* what;
    const char* key;
    float speed;
  };
  for (Case c :
       {Case{"walk", "", player().walkSpeed}, Case{"run", "left shift", player().runSpeed}}) {
    SCOPED_TRACE(c.what);
    if (*c.key) world->input().setKey(c.key, true);
    world->input().setKey("w", true);
    Vec3 before = body.position();
    seconds(1);
    world->input().setKey("w", false);
    if (*c.key) world->input().setKey(c.key, false);
    // Forward is -Z here, so z falls and the start minus the end is the distance walked. Over one
    // second that equals the speed; the tolerance leaves room for getting up to speed.
    EXPECT_NEAR(before.z - body.position().z, c.speed, 0.15f);
    EXPECT_NEAR(body.position().x - before.x, 0, 0.02f);
  }
  player().ToggleCrouch();
  // The scripted move stands in for the keys and stays in force until it is set back to zero, so
  // it has to be cleared before anything else is measured.
  player().setScriptedMove({1, 0});  // strafing right
  Vec3 before = body.position();
  seconds(1);
  player().setScriptedMove({});
  EXPECT_NEAR(before.x - body.position().x, player().crouchSpeed, 0.1f);  // facing -Z, right is -X
  EXPECT_LT(player().head()->localPosition().y, player().standingHeadHeight);
}

// The head bobs while walking, higher when running and lower when crouching, and comes back
// to its height when the body stops.
TEST_F(PlayerTest, TheHeadBobsWithTheStepsAndSettlesWhenTheBodyStops) {
  player().setView(180, 0);
  Transform& head = *player().head();
  // Returns the head's travel from lowest to highest point over 60 single frames of walking
  // forward. The keys are released at the end, so the caller must let the head settle before it
  // measures again.
  auto swing = [&](const char* key) {
    if (*key) world->input().setKey(key, true);
    world->input().setKey("w", true);
    seconds(0.3);  // into the stride
    // Start values far outside any head height, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
      seconds(1.0 / 60);
      lo = std::min(lo, head.localPosition().y);
      hi = std::max(hi, head.localPosition().y);
    }
    world->input().setKey("w", false);
    if (*key) world->input().setKey(key, false);
    return hi - lo;
  };
  float walk = swing("");
  EXPECT_GT(walk, player().headBob);  // up and down by about the bob each way
  EXPECT_LT(walk, player().headBob * 3);
  seconds(1);
  EXPECT_NEAR(head.localPosition().y, player().standingHeadHeight, 1e-3f);
  // The walk went toward -Z; the run goes back toward +Z, which keeps the body near the middle of
  // a floor that reaches 20 m each way.
  player().setView(0, 0);
  float run = swing("left shift");
  EXPECT_GT(run, walk);
  seconds(1);
  player().ToggleCrouch();
  // The head must be down at its crouching height before sampling starts, or the way down would
  // count as part of the swing.
  seconds(1);
  player().setView(180, 0);
  float crouch = swing("");
  EXPECT_LT(crouch, walk);
}

TEST_F(PlayerTest, CrouchingShrinksTheCapsuleAndStandsUpOnlyWithHeadroom) {
  GameObject* body = world->findWithTag("Player");
  auto* cc = body->getComponent<CharacterController>();
  ASSERT_NE(cc, nullptr);
  float standing = cc->height;
  float standingCenter = cc->center.y;
  player().ToggleCrouch();
  EXPECT_TRUE(player().crouching());
  EXPECT_NEAR(cc->height, player().crouchingHeight, 1e-4f);
  // The feet stay where they were: the centre drops by half the height lost.
  EXPECT_NEAR(cc->center.y, standingCenter - (standing - player().crouchingHeight) / 2, 1e-4f);

  // A low ceiling just above the crouched head keeps the player down.
  Vec3 p = body->transform().position();
  GameObject* ceiling = world->createObject("Ceiling");
  // The slab is 0.2 thick and centred 0.3 above the top of the crouched capsule, so its underside
  // is 0.2 above it: room to stay crouched, too little to stand.
  ceiling->transform().setPosition({p.x, p.y + cc->center.y + cc->height / 2 + 0.3f, p.z});
  ceiling->addComponent<BoxCollider>()->size = {3, 0.2f, 3};
  // Six frames with the new box in the world before the controller is asked to look for headroom.
  seconds(0.1f);
  player().ToggleCrouch();
  EXPECT_TRUE(player().crouching());
  EXPECT_NEAR(cc->height, player().crouchingHeight, 1e-4f);

  world->destroy(ceiling);
  seconds(0.1f);
  player().ToggleCrouch();
  EXPECT_FALSE(player().crouching());
  EXPECT_NEAR(cc->height, standing, 1e-4f);
}

TEST_F(PlayerTest, ControlsOffStopsMovingAndLookingAndLookAtFacesAPoint) {
  Transform& body = world->findWithTag("Player")->transform();
  player().setControlsEnabled(false);
  world->input().setKey("w", true);
  world->input().addMouseDelta({100, 0});
  Vec3 before = body.position();
  seconds(0.5);
  world->input().setKey("w", false);
  EXPECT_NEAR((body.position() - before).length(), 0, 0.01f);
  // The 100 pixels of mouse travel were given while the controls were off, so the yaw has to be
  // where it started.
  EXPECT_NEAR(player().yaw(), 0, 1e-3f);
  player().setControlsEnabled(true);

  player().lookAt(player().head()->position() + Vec3{1, 1, 0});  // right and 45° up
  EXPECT_NEAR(player().yaw(), 90, 0.01f);
  // Looking up is a negative pitch. A target 1 to the right and 1 up gives yaw 90, pitch -45 and a
  // forward of (0.707, 0.707, 0).
  EXPECT_NEAR(player().pitch(), -45, 0.01f);
  Vec3 f = player().head()->forward();
  EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(f.y, std::sqrt(0.5f), 1e-3f);
}

TEST_F(PlayerTest, OnAPhoneTheLeftHalfIsTheStickAndTheRightHalfLooks) {
  world->app().setPlatform(Application::Platform::Phone);
  player().setView(180, 0);
  Transform& body = world->findWithTag("Player")->transform();
  Input& in = world->input();
  in.touchDown(1, {300, 300});
  frames(1);
  // The stick is measured from where the finger came down, so a move of exactly stickRadius upward
  // is full deflection whatever the starting point.
  in.touchMove(1, {300, 300 + player().stickRadius});  // full forward
  Vec3 before = body.position();
  seconds(1);
  EXPECT_NEAR(before.z - body.position().z, player().walkSpeed, 0.2f);
  in.touchUp(1, {300, 420});
  frames(1);

  in.touchDown(2, {1500, 500});
  frames(1);
  in.touchMove(2, {1600, 500});
  frames(1);
  // The finger moved 100 pixels to the right, and the turn is that distance times both scales,
  // added to the yaw of 180.
  EXPECT_NEAR(player().yaw(), 180 + 100 * player().touchLookScale * player().lookSensitivity,
              0.01f);
}

TEST_F(PlayerTest, TheMinimapPlacesIconsAtTheirTargetsSeenFromAbove) {
  GameObject* map = world->createObject("Map");
  auto* rt = map->addComponent<RectTransform>();
  rt->sizeDelta = {300, 300};
  auto* minimap = map->addComponent<Minimap>();
  // The map is 300 pixels wide, so 30 m across gives the 10 pixels. The ring, 3 m east of a player
  // at the origin, would sit 30 pixels right of the centre.
  minimap->worldSize = 30;  // 10 pixels a metre
  minimap->follow = world->findWithTag("Player");
  GameObject* icon = world->createObject("RingIcon", map);
  icon->addComponent<RectTransform>();
  auto* item = world->createObject("RingMapItem")->addComponent<MapItem>();
  item->target = obj("Ring");
  item->icon = icon;
  world->createObject("Far")->transform().setPosition({500, 0, 0});
  auto* far = world->createObject("FarItem")->addComponent<MapItem>();
  far->target = obj("Far");
  GameObject* farIcon = world->createObject("FarIcon", map);
  farIcon->addComponent<RectTransform>();
  far->icon = farIcon;
  frames(1);
  Vec3 p = world->findWithTag("Player")->transform().position();
  Vec2 a = icon->getComponent<RectTransform>()->anchoredPosition();
  EXPECT_NEAR(a.x, (3 - p.x) * 10, 0.5f);
  EXPECT_NEAR(a.y, (3 - p.z) * 10, 0.5f);
  // At 500 m the icon would be thousands of pixels out; it is held at the map's edge, half of 300
  // from the centre.
  EXPECT_NEAR(farIcon->getComponent<RectTransform>()->anchoredPosition().x, 150, 0.5f);  // pinned
}

}  // namespace
}  // namespace engine::testing
