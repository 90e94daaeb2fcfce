// The ad-break countdown: its two-digit display, the first request T + 1 s after activation
// and then every T + 3 s, the stop on deactivation and the fresh start on reactivation, the
// single request in the menu, and "removeAds" silencing the requests but not the numbers.
#include "ads/inter_ad_counter.h"

#include <algorithm>

#include "placements_world.h"
#include "platform/ui/text.h"

namespace heist {
namespace {

constexpr int kLength = 15;

class CounterTest : public fixture::PlacementsTest {
 protected:
  // A countdown of `length` seconds made in `scene` as a scene file makes it, active.
  InterADCounter* counterIn(const std::string& scene, int length = kLength) {
    load(scene);
    w->beginBatch();
    engine::GameObject* o = obj("AdCountdown");
    text = obj("Seconds", o)->addComponent<engine::Text>();
    counter = o->addComponent<InterADCounter>();
    counter->counterValue = length;
    counter->counterText = text;
    w->endBatch();
    return counter;
  }
  InterADCounter* counter = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(CounterTest, CountsDownInTwoDigitsAndAsksEveryEighteenSeconds) {
  liveController();
  counterIn("CareerMode");
  const double start = now();
  EXPECT_EQ(counter->tempCount, kLength);
  // Half a second into each second: 15, 14, … 10, 09, … 01, 00.
  for (int k = 0; k <= kLength; ++k) {
    play(start + k + 0.5 - now());
    EXPECT_EQ(text->text, InterADCounter::display(kLength - k)) << "second " << k;
  }
  EXPECT_EQ(text->text, "00");
  // Three rounds of T + 3 s; the fourth starts again from the full length.
  play(start + 3 * (kLength + 3) + 0.5 - now());
  EXPECT_EQ(text->text, "15");
  ASSERT_EQ(interstitials, 3);
  EXPECT_NEAR(shownAt[0] - start, kLength + 1, 0.1);
  EXPECT_NEAR(shownAt[1] - shownAt[0], kLength + 3, 0.1);
  EXPECT_NEAR(shownAt[2] - shownAt[1], kLength + 3, 0.1);
}

TEST_F(CounterTest, DisplayKeepsTwoDigits) {
  const std::pair<int, const char*> cases[] = {{15, "15"}, {10, "10"}, {9, "09"},
                                               {1, "01"},  {0, "00"},  {-3, "00"}};
  for (auto [seconds, shown] : cases) EXPECT_EQ(InterADCounter::display(seconds), shown);
}

TEST_F(CounterTest, DeactivationStopsItAndActivationStartsAtTheFullLength) {
  liveController();
  counterIn("CareerMode");
  play(10);
  EXPECT_EQ(text->text, "05");
  counter->gameObject().setActive(false);
  play(30);
  EXPECT_EQ(interstitials, 0);
  counter->gameObject().setActive(true);
  const double back = now();
  play(0.5);
  EXPECT_EQ(text->text, "15");
  EXPECT_EQ(counter->counterValue, kLength);
  play(20);
  ASSERT_EQ(interstitials, 1);
  EXPECT_NEAR(shownAt[0] - back, kLength + 1, 0.1);
}

struct SceneCase {
  const char* scene;
  int requests;  // in the first minute
};

class CounterSceneTest : public CounterTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(CounterSceneTest, InTheMenuItAsksOnceAndStops) {
  liveController();
  counterIn(GetParam().scene);
  play(60);
  EXPECT_EQ(interstitials, GetParam().requests);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CounterSceneTest,
                         ::testing::Values(SceneCase{"Main Menu", 1}, SceneCase{"MainMenu", 1},
                                           SceneCase{"CareerMode", 3}, SceneCase{"Other", 3}),
                         [](const auto& info) {
                           std::string n = info.param.scene;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST_F(CounterTest, RemoveAdsSilencesTheRequestsButNotTheNumbers) {
  liveController();
  w->prefs().setInt("removeAds", 1);
  counterIn("CareerMode");
  play(7.5);
  EXPECT_EQ(text->text, "08");
  play(40);
  EXPECT_EQ(interstitials, 0);
  EXPECT_EQ(text->text, "04");  // 47.5 s in: 11.5 s into the third round
}

TEST_F(CounterTest, WithoutATextItStillAsks) {
  liveController();
  counterIn("CareerMode")->counterText = {};
  play(17);
  EXPECT_EQ(interstitials, 1);
}

}  // namespace
}  // namespace heist
