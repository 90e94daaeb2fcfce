#include "platform/kits/scene_loader.h"
#include "kits_fixture.h"
#include "platform/kits/rate_popup.h"
#include "platform/nav/nav_mesh_surface.h"

namespace engine::testing {
namespace {

using SceneLoaderTest = KitsFixture;

// Bakes its navigation mesh as it wakes, as a level's setup does while its scene loads.
class BakeOnWake : public Component {
 public:
  void Awake() override { gameObject().getComponent<NavMeshSurface>()->bake(); }
};

void buildYard(World& w) {
  GameObject* setup = w.createObject("Setup");
  GameObject* ground = w.createObject("Ground", setup);
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>()->size = {20, 1, 20};
  setup->addComponent<NavMeshSurface>();
  setup->addComponent<BakeOnWake>();
}

TEST_F(SceneLoaderTest, TheBarRisesThroughTheLoadsStagesToFullAndTheScreenGoesAfterTheFirstFrame) {
  scenes.add("Yard", buildYard);
  using S = SceneLoadStage;
  struct Case {
    const char* scene;
    bool throughLoader;  // the loading screen a frame early, or a plain scene change
    std::vector<S> stages;
  } cases[] = {
      {"Other", true, {S::Reading, S::Building, S::Waking, S::FirstFrame, S::Done}},
      {"Yard", true, {S::Reading, S::Building, S::Waking, S::Baking, S::FirstFrame, S::Done}},
      {"Yard", false, {S::Reading, S::Building, S::Waking, S::Baking, S::FirstFrame, S::Done}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::string(c.throughLoader ? " through the loader" : " directly"));
    std::vector<S> seen;
    std::vector<float> bar;
    world->setSceneLoadPresenter([&] {
      seen.push_back(world->sceneLoad().stage);
      bar.push_back(world->sceneLoad().fraction);
      EXPECT_EQ(world->sceneLoad().scene, c.scene);
    });
    if (c.throughLoader) {
      obj("Room")->addComponent<SceneLoader>()->LoadScene(c.scene);
      LoadingScreen* screen = SceneLoader::screen(*world);
      ASSERT_NE(screen, nullptr);
      // Up at once, empty, before the frame that changes the scene.
      EXPECT_TRUE(world->sceneLoad().showing);
      EXPECT_EQ(world->sceneLoad().fraction, 0);
      EXPECT_EQ(screen->sceneName, c.scene);
    } else {
      ASSERT_TRUE(world->loadScene(c.scene));
    }
    // The change comes at the end of this frame, as it always has: no frame is added.
    world->step(1.0 / 60);
    EXPECT_EQ(world->activeSceneName(), c.scene);
    EXPECT_TRUE(world->sceneLoad().showing);  // the first frame is still to come
    world->step(1.0 / 60);
    EXPECT_FALSE(world->sceneLoad().showing);
    EXPECT_EQ(seen, c.stages);
    ASSERT_FALSE(bar.empty());
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_LT(bar[i - 1], bar[i]) << "stage " << i;
    EXPECT_EQ(bar.back(), 1.0f);
    if (c.throughLoader) {
      ASSERT_NE(SceneLoader::screen(*world), nullptr);
      EXPECT_FLOAT_EQ(SceneLoader::screen(*world)->progress, 1.0f);
      frames(2);
      EXPECT_EQ(SceneLoader::screen(*world), nullptr);
    }
    world->setSceneLoadPresenter({});
    ASSERT_TRUE(world->loadSceneNow("Level"));
    frames(2);
  }
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsLoggedAndTheScreenGoes) {
  auto* loader = obj("Room")->addComponent<SceneLoader>();
  loader->LoadScene("Nowhere");
  frames(2);
  EXPECT_EQ(world->activeSceneName(), "Level");
  EXPECT_FALSE(loader->loading());
  EXPECT_FALSE(world->sceneLoad().showing);  // no screen left standing over the scene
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
