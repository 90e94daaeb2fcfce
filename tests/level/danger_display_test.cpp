// The display's danger feedback: the edge glow and the alert mark while a guard runs after the
// player (not while one strolls toward them, nor once the chase has ended), and the ALARM!
// card for its moment when an alarm sounds.
#include "level/danger_display.h"

#include "guards/follow.h"
#include "level_fixture.h"
#include "platform/engine/noise_board.h"
#include "platform/ui/image.h"

namespace heist {
namespace {

class DangerTest : public fixture::LevelTest {
 protected:
  void SetUp() override {
    player = obj("Player", nullptr, "Player");
    guard = obj("Guard")->addComponent<follow>();
    guard->FollwTransform = player;
    guard->speed = 0;
    engine::GameObject* hud = obj("HUD2");
    glow = obj("EdgeGlow", hud)->addComponent<engine::Image>();
    mark = obj("AlertMark", hud);
    card = obj("AlarmCard", hud);
    display = hud->addComponent<DangerDisplay>();
    display->edgeGlow = glow;
    display->alertMark = mark;
    display->alarmCard = card;
    frames(2);
  }
  engine::GameObject *player = nullptr, *mark = nullptr, *card = nullptr;
  follow* guard = nullptr;
  engine::Image* glow = nullptr;
  DangerDisplay* display = nullptr;
};

TEST_F(DangerTest, GlowAndMarkOnlyWhileAGuardRunsAfterThePlayer) {
  struct Step {
    const char* what;
    float speed;
    bool caught;
    bool chased;
  };
  const Step steps[] = {
      {"standing", 0, false, false},
      {"strolling toward the player", 1.3f, false, false},
      {"running after the player", 3.5f, false, true},
      {"the catch has happened", 3.5f, true, false},
  };
  for (const Step& s : steps) {
    guard->speed = s.speed;
    guard->on = s.caught;
    seconds(0.5);
    EXPECT_EQ(display->chased(), s.chased) << s.what;
    EXPECT_EQ(mark->activeSelf(), s.chased) << s.what;
    if (s.chased)
      EXPECT_GT(glow->color.a, 0.3f) << s.what;
    else
      EXPECT_LT(glow->color.a, 0.01f) << s.what;
  }
  // A guard after someone else is no danger to the player.
  guard->on = false;
  guard->FollwTransform = obj("Decoy");
  seconds(0.5);
  EXPECT_FALSE(mark->activeSelf());
}

TEST_F(DangerTest, AnAlarmShowsItsCardForAMoment) {
  engine::makeNoise(w.world(), {0, 0, 0}, "walk", 5);
  frames(2);
  EXPECT_FALSE(card->activeSelf()) << "a step is no alarm";
  engine::makeNoise(w.world(), {0, 0, 0}, "alarm", 30);
  frames(1);
  EXPECT_TRUE(card->activeSelf());
  seconds(display->cardSeconds - 0.2);
  EXPECT_TRUE(card->activeSelf());
  seconds(0.4);
  EXPECT_FALSE(card->activeSelf());
}

}  // namespace
}  // namespace heist
