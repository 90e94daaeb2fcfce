#include "locks/lp_lockpicking.h"

#include "lock_fixture.h"

namespace heist::testing {
namespace {

class PinLockTest : public LockFixture {
 protected:
  PinLockTest() {
    root = overlay("PinLock");
    lock = root->addComponent<LPLockpicking>();
    lock->cylinder = element("Cylinder", root, {0, 0}, {300, 300});
    lock->lockpick = element("Pick", root, {0, -100}, {20, 200});
    element("Lockpick", &lock->lockpick->gameObject(), {0, 0}, {20, 200});
    lock->green = &element("Green", root, {200, 0}, {20, 20})->gameObject();
    lock->red = &element("Red", root, {230, 0}, {20, 20})->gameObject();
    lock->rotateSound = "rotate";
    lock->clickSound = "click";
    lock->winSound = "win";
    element("ButtonRotate", root, {-300, 0}, {100, 100});
    element("MobileColorIndicator", root, {-300, 120}, {40, 40});
  }
  float pickZ() const { return lock->lockpick->transform().localEulerAngles().z; }
  float cylinderZ() const { return lock->cylinder->transform().localEulerAngles().z; }

  GameObject* root = nullptr;
  LPLockpicking* lock = nullptr;
};

TEST_F(PinLockTest, PointerSetsThePickAndTheLamps) {
  open(root);
  EXPECT_FALSE(world.find("ButtonRotate"));  // hidden with a keyboard
  EXPECT_GE(lock->sweetspotAngle, 0);
  EXPECT_LE(lock->sweetspotAngle, 179);
  EXPECT_EQ(lock->sweetspotAngle, std::floor(lock->sweetspotAngle));
  lock->sweetspotAngle = 100;
  struct Case {
    float x, z;
    bool in;
  } cases[] = {{0, 165, false}, {960, 90, true}, {1920, 25, false}, {770, 107.8125f, true}};
  for (const Case& c : cases) {
    world.input().setMousePosition({c.x, 300});
    frame();
    EXPECT_NEAR(pickZ(), c.z, 1e-2f) << c.x;
    EXPECT_EQ(lock->inSweetspot, c.in) << c.x;
    frame();  // the lamps show the state of the frame before
    EXPECT_EQ(lock->green->activeSelf(), c.in);
    EXPECT_EQ(lock->red->activeSelf(), !c.in);
  }
}

TEST_F(PinLockTest, TurningInTheWindowOpensAfter33Seconds) {
  open(root);
  lock->sweetspotAngle = 90;
  world.input().setMousePosition({960, 300});
  world.input().setKey("a", true);
  seconds(32.5f);
  EXPECT_FALSE(lock->isUnlocked);
  EXPECT_GT(cylinderZ(), 320);
  seconds(1.0f);
  ASSERT_TRUE(lock->isUnlocked);
  EXPECT_EQ(animator->currentState(), "Win");
  EXPECT_EQ(activator->count("Win"), 0);  // asked for after deactivateDelay
  // Opened: input is ignored.
  float z = cylinderZ();
  seconds(0.5f);
  EXPECT_EQ(cylinderZ(), z);
  seconds(0.6f);
  EXPECT_EQ(activator->count("Win"), 1);
  EXPECT_FALSE(levelSource->isPaused());  // a win by play resumes the level's sounds
}

TEST_F(PinLockTest, ForcingHoldsTheCylinderAndReleasingSpringsBack) {
  lock->shake = {lock->cylinder};
  lock->red->addComponent<engine::Image>();
  const Vec3 at0 = lock->cylinder->transform().localPosition();
  open(root);
  lock->sweetspotAngle = 150;
  world.input().setMousePosition({960, 300});  // 90 degrees: outside the window
  world.input().setKey("a", true);
  seconds(3);
  EXPECT_LT(cylinderZ(), 1.5f);
  Vec3 shake = lock->lockpick->transform().find("Lockpick")->localPosition();
  EXPECT_GE(shake.x, -3);
  EXPECT_LE(shake.x, 2);
  // Forced off the spot the lock rattles within its reach and the red lamp flashes.
  const Vec3 at = lock->cylinder->transform().localPosition();
  EXPECT_GT(std::abs(at.x) + std::abs(at.y), 0.01f);
  EXPECT_LE(std::abs(at.x), lock->shakePixels + 1e-3f);
  auto* lamp = lock->red->getComponent<engine::Image>();
  bool dim = false, lit = false;
  for (int i = 0; i < 20; ++i) {
    seconds(0.05f);
    (lamp->color == Color::white() ? lit : dim) = true;
  }
  EXPECT_TRUE(dim && lit);
  // Turn in the window for a while, then release: it springs back most of the way.
  lock->sweetspotAngle = 90;
  seconds(3);
  EXPECT_NEAR(cylinderZ(), 30, 1.5f);
  world.input().setKey("a", false);
  seconds(0.5f);
  EXPECT_LT(cylinderZ(), 0.5f);
  EXPECT_EQ(lock->lockpick->transform().find("Lockpick")->localPosition(), Vec3::zero());
  EXPECT_FALSE(root->getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(lock->cylinder->transform().localPosition(), at0);
  EXPECT_EQ(lamp->color, Color::white());
}

TEST_F(PinLockTest, PhoneSteersWithTheFirstTouchAndTheOnScreenControl) {
  world.app().setPlatform(Application::Platform::Phone);
  open(root);
  EXPECT_TRUE(world.find("ButtonRotate"));  // the on-screen control stays
  lock->sweetspotAngle = 90;
  world.input().setMousePosition({0, 0});
  frame();
  float before = pickZ();
  world.input().touchDown(0, {960, 300});
  world.input().touchDown(1, {1900, 300});  // a second finger does not steer
  frame();
  EXPECT_NEAR(pickZ(), 90, 1e-2f);
  EXPECT_NE(before, pickZ());
  world.input().setKey("a", true);  // keys do nothing on a phone
  seconds(1);
  EXPECT_LT(cylinderZ(), 0.1f);
  lock->StartRotate();
  seconds(1);
  EXPECT_NEAR(cylinderZ(), 10, 0.5f);
  lock->StopRotate();
  world.input().touchUp(0, {960, 300});
  world.input().touchUp(1, {1900, 300});
  seconds(1);
  EXPECT_NEAR(pickZ(), 90, 1e-2f);  // no finger: the pick keeps its angle
  EXPECT_LT(cylinderZ(), 0.1f);
}

TEST_F(PinLockTest, PhoneTheFingerOnTurnDoesNotSteerTheOtherDoes) {
  world.app().setPlatform(Application::Platform::Phone);
  open(root);
  lock->sweetspotAngle = 45;
  frame();
  world.input().touchDown(0, {660, 540});  // on TURN first
  lock->StartRotate();
  frame();
  const float held = pickZ();
  world.input().touchDown(1, {1440, 300});  // then the steering finger
  frame();
  EXPECT_NEAR(pickZ(), 45, 1e-2f);
  EXPECT_TRUE(lock->inSweetspot);
  world.input().touchMove(0, {600, 500});  // the turning finger slides: the pick stays
  frame();
  EXPECT_NEAR(pickZ(), 45, 1e-2f);
  EXPECT_NE(held, 45);
  world.input().touchUp(1, {1440, 300});
  frame();
  world.input().touchMove(0, {100, 500});
  frame();
  EXPECT_NEAR(pickZ(), 45, 1e-2f);  // the TURN finger never takes over
  lock->StopRotate();
  world.input().touchUp(0, {100, 500});
}

TEST_F(PinLockTest, ACylinderReleasedPastHalfATurnSpringsBackDown) {
  // Turned for 18 s, released and pressed again: it must not open at once.
  open(root);
  lock->sweetspotAngle = 90;
  world.input().setMousePosition({960, 300});
  world.input().setKey("a", true);
  seconds(20.0f);
  ASSERT_GT(cylinderZ(), 190);
  world.input().setKey("a", false);
  frame();
  frame();
  EXPECT_LT(cylinderZ(), 190);
  world.input().setKey("a", true);
  frame();
  EXPECT_FALSE(lock->isUnlocked);
  world.input().setKey("a", false);
  seconds(1);
  EXPECT_LT(cylinderZ(), 1);
  EXPECT_FALSE(lock->isUnlocked);
}

TEST_F(PinLockTest, ClosingLeavesTheLevelPaused) {
  open(root);
  seconds(0.4f);
  EXPECT_TRUE(levelSource->isPaused());
  EXPECT_FALSE(root->getComponent<AudioSource>()->isPaused());  // its own stays usable
  lock->Deactivate();
  EXPECT_EQ(animator->currentState(), "Deactivate");
  seconds(1.1f);
  EXPECT_EQ(activator->calls, std::vector<std::string>{"DeactivateObject"});
  EXPECT_TRUE(levelSource->isPaused());
}

}  // namespace
}  // namespace heist::testing
