#include "platform/kits/scene_loader.h"
#include "kits_fixture.h"
#include "platform/kits/rate_popup.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::testing {
namespace {

using SceneLoaderTest = KitsFixture;

TEST_F(SceneLoaderTest, TheLoadingScreenShowsTheSceneNameBeforeTheChangeAndGoesAfterIt) {
  auto* loader = obj("Room")->addComponent<SceneLoader>();
  loader->LoadScene("Other");
  ASSERT_TRUE(loader->loading());
  LoadingScreen* screen = SceneLoader::screen(*world);
  ASSERT_NE(screen, nullptr);
  auto* label =
      screen->transform().find("LoadingPanel/SceneName")->gameObject().getComponent<Text>();
  EXPECT_EQ(label->text, "Loading Other...");

  // The frame that draws the screen still shows the old scene; the change comes at its end.
  world->step(1.0 / 60);
  EXPECT_EQ(world->activeSceneName(), "Other");
  ASSERT_EQ(SceneLoader::screen(*world), screen);  // it outlives the old scene
  world->step(1.0 / 60);
  EXPECT_FLOAT_EQ(screen->progress, 1.0f);
  frames(2);
  EXPECT_EQ(SceneLoader::screen(*world), nullptr);
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsLoggedAndTheScreenGoes) {
  auto* loader = obj("Room")->addComponent<SceneLoader>();
  loader->LoadScene("Nowhere");
  frames(2);
  EXPECT_EQ(world->activeSceneName(), "Level");
  EXPECT_FALSE(loader->loading());
  EXPECT_TRUE(world->log().contains("kits: cannot load scene \"Nowhere\""));
}

TEST_F(SceneLoaderTest, TheRatePopupAsksAfterEnoughLaunchesAndStopsAfterNever) {
  auto launch = [&] {
    auto* p = world->createObject("Rate")->addComponent<RatePopup>();
    frames(1);  // Start counts the launch
    return p;
  };
  RatePopup* p = launch();
  p->Show();
  EXPECT_FALSE(p->showing());  // one launch of three
  bool done = false;
  p->ForceShow([&] { done = true; });
  EXPECT_TRUE(p->showing());
  p->Later();
  EXPECT_TRUE(done);
  EXPECT_FALSE(p->showing());

  // "later" on launch 1 waits five more launches.
  for (int i = 0; i < 4; ++i) launch();
  RatePopup* fifth = launch();  // launch 6
  fifth->Show();
  EXPECT_TRUE(fifth->showing());
  fifth->Rate();
  ASSERT_EQ(world->app().openedUrls().size(), 1u);
  EXPECT_EQ(world->app().openedUrls()[0], world->settings().getString("kits-store-address"));
  RatePopup* later = launch();
  later->Show();
  EXPECT_FALSE(later->showing());
}

}  // namespace
}  // namespace engine::testing
