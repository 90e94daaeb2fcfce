// The consent screen: shown until answered, skipped 0.1 s after the start on later launches;
// the answer is kept (1 accepted, 2 declined) and the menu opens.
#include "shell/game_initializer.h"

#include "menu_fixture.h"
#include "platform/kits/scene_loader.h"

namespace heist {
namespace {

class StartupTest : public fixture::MenuTest {
 protected:
  StartupTest() {
    builders["Startup"] = [this] {
      panel = obj("PrivacyPanel");
      panel->setActive(withPanelHidden ? false : true);
      if (withLoader) obj("Loader")->addComponent<engine::SceneLoader>();
      init = obj("Startup")->addComponent<GameInitializer>();
      init->privacypanel = panel;
    };
  }
  engine::GameObject* panel = nullptr;
  GameInitializer* init = nullptr;
  bool withLoader = true;
  bool withPanelHidden = true;
};

TEST_F(StartupTest, FirstLaunchShowsTheNoticeAndWaitsForAnAnswer) {
  load("Startup");
  seconds(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(w->activeSceneName(), "Startup");
  EXPECT_FALSE(w->prefs().hasKey("PrivacyPolicySet"));
}

class AnswerTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnswerTest, TheAnswerIsKeptAndTheMenuOpensThroughTheLoader) {
  load("Startup");
  frames(1);
  GetParam() ? init->Accept() : init->Decline();
  EXPECT_EQ(pref("PrivacyPolicySet"), GetParam() ? 1 : 2);
  EXPECT_NE(engine::SceneLoader::screen(w.world()), nullptr);  // the loading screen is up
  frames(5);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(AcceptOrDecline, AnswerTest, ::testing::Bool());

class LaterLaunchTest : public StartupTest, public ::testing::WithParamInterface<int> {};

TEST_P(LaterLaunchTest, HidesTheNoticeAndOpensTheMenuAfterATenthOfASecond) {
  setPref("PrivacyPolicySet", GetParam());
  withPanelHidden = false;  // the scene shows it; the start hides it
  load("Startup");
  frames(1);
  EXPECT_FALSE(panel->activeSelf());
  seconds(0.05);
  EXPECT_EQ(engine::SceneLoader::screen(w.world()), nullptr);
  seconds(0.3);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(AcceptedOrDeclined, LaterLaunchTest, ::testing::Values(1, 2));

// A value the game never writes is no answer: the notice asks again.
TEST_F(StartupTest, AnUnknownStoredAnswerAsksAgain) {
  setPref("PrivacyPolicySet", 5);
  withPanelHidden = true;
  load("Startup");
  seconds(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(w->activeSceneName(), "Startup");
}

TEST_F(StartupTest, WithoutALoaderTheMenuStillOpens) {
  withLoader = false;
  load("Startup");
  frames(1);
  init->Accept();
  frames(1);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
  EXPECT_TRUE(w->log().contains("no SceneLoader"));
}

}  // namespace
}  // namespace heist
