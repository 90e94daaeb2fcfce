// The consent screen: shown on the first launch until answered, skipped 0.1 s after the start
// on later launches; both answers record the same key and open the menu.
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

TEST_P(AnswerTest, EitherAnswerRecordsTheKeyAndOpensTheMenuThroughTheLoader) {
  load("Startup");
  frames(1);
  GetParam() ? init->Accept() : init->Decline();
  EXPECT_EQ(pref("PrivacyPolicySet"), 1);
  EXPECT_NE(engine::SceneLoader::screen(w.world()), nullptr);  // the loading screen is up
  frames(5);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(AcceptOrDecline, AnswerTest, ::testing::Bool());

TEST_F(StartupTest, LaterLaunchHidesTheNoticeAndOpensTheMenuAfterATenthOfASecond) {
  setPref("PrivacyPolicySet", 1);
  withPanelHidden = false;  // the scene shows it; the start hides it
  load("Startup");
  frames(1);
  EXPECT_FALSE(panel->activeSelf());
  seconds(0.05);
  EXPECT_EQ(engine::SceneLoader::screen(w.world()), nullptr);
  seconds(0.3);
  EXPECT_EQ(w->activeSceneName(), "MainMenu");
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
