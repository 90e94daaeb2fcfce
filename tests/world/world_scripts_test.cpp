// The orbiting showcase camera and the frame-time display.
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/gui_labels.h"
#include "world/fps_display.h"
#include "world/orbiting_camera.h"
#include "world_fixture.h"

namespace heist {
namespace {

// Runs an orbiting camera and a smoothed frame-time readout inside a simulated world and compares
// the results with hand-computed values. The timed tests place objects, add the component and step
// the world with `frames`, so they go through the normal update path. The readout's formatting and
// sizing are checked as plain static calls, and its drawing by calling `OnGUI` directly and
// reading the labels the GUI system collected.
class WorldScriptsTest : public WorldFixture {};

TEST_F(WorldScriptsTest, TheOrbitKeepsItsDistanceAndHeightAndKeepsLookingAtTheFocus) {
  engine::GameObject* focus = world->createObject("House");
  focus->transform().setPosition({5, 1, -3});
  engine::GameObject* camera = world->createObject("Camera");
  camera->transform().setPosition({5, 6, 9});
  camera->transform().lookAt(focus->transform().position());
  auto* orbit = camera->addComponent<OrbitingCamera>();
  orbit->focus = focus;
  const engine::Vec3 pivot = focus->transform().position();
  // The offset is (0, 5, 12), so the distance is 13. It must be measured before any frame runs,
  // since the orbit moves the camera.
  const float distance = (camera->transform().position() - pivot).length();
  frames(60 * 4);  // 80 degrees at 20 degrees a second
  const engine::Vec3 at = camera->transform().position();
  EXPECT_NEAR((at - pivot).length(), distance, 1e-3);
  EXPECT_NEAR(at.y, 6, 1e-4);
  const engine::Vec3 toFocus = (pivot - at).normalized();
  EXPECT_GT(engine::dot(camera->transform().forward(), toFocus), 0.9999f);
  // The angle turned about the vertical: 80 degrees.
  const engine::Vec3 from{0, 0, 12}, now = at - pivot;
  // Height is dropped from both vectors so only the turn about the vertical counts. `acos` yields
  // 0 to 180 degrees without a sign, so this checks the amount of turn and not its direction.
  const float turned =
      std::acos(engine::dot(from.normalized(), engine::Vec3{now.x, 0, now.z}.normalized()));
  EXPECT_NEAR(turned * engine::kRad2Deg, 80, 0.1);
}

TEST_F(WorldScriptsTest, TheFrameTimeIsAnAverageThatIgnoresPausesAndSettles) {
  auto* fps = world->createObject("FPS")->addComponent<FPSDisplay>();
  frames(1);
  EXPECT_NEAR(fps->deltaTime, 0.1f / 60, 1e-6) << "a tenth of the first frame";
  EXPECT_EQ(FPSDisplay::label(fps->deltaTime), "1.7 ms (600 fps)");
  // With scaled time at zero, only an average fed by unscaled time can keep climbing towards 1/60.
  world->time().timeScale = 0;  // paused
  frames(120);
  // Closing a tenth of the gap per frame leaves 0.9^121 of it, about 3 millionths, well inside the
  // tolerance.
  EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 1e-4);
  EXPECT_EQ(FPSDisplay::label(fps->deltaTime), "16.7 ms (60 fps)");
}

TEST_F(WorldScriptsTest, TheLabelsNumbersAndSizes) {
  struct Case {
    float dt;
    const char* text;
  } labels[] = {{1.0f / 60, "16.7 ms (60 fps)"},
                {0.0125f, "12.5 ms (80 fps)"},
                {0.1f, "100.0 ms (10 fps)"},
                {1.0f / 144, "6.9 ms (144 fps)"},
                {0, "0.0 ms (0 fps)"}};
  // The zero case pins that no division by zero reaches the text.
  for (const Case& c : labels) EXPECT_EQ(FPSDisplay::label(c.dt), c.text) << c.dt;
  struct Size {
    int h, rect, font;
  } sizes[] = {{1080, 21, 216}, {720, 14, 144}, {49, 0, 9}};
  // The expected values fit 2 percent and a fifth of the height, truncated: 1080 gives 21.6 and
  // 216, 49 gives 0.98 and 9.8.
  for (const Size& s : sizes) {
    EXPECT_EQ(FPSDisplay::rectHeight(s.h), s.rect) << s.h;
    EXPECT_EQ(FPSDisplay::fontSize(s.h), s.font) << s.h;
  }
}

TEST_F(WorldScriptsTest, TheLabelIsDrawnTopLeftInDarkBlue) {
  world->input().setScreenSize({1920, 1080});
  auto* fps = world->createObject("FPS")->addComponent<FPSDisplay>();
  // No frame is run after this, so the averaging can't alter the value before it is drawn.
  fps->deltaTime = 0.02f;
  fps->OnGUI();
  const auto& labels = world->system<engine::GuiLabels>().labels();
  // Stops the test here if the count is wrong, because the lines below index the first label.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "20.0 ms (50 fps)");
  EXPECT_EQ(labels[0].rect.x, 0);
  EXPECT_EQ(labels[0].rect.y, 0);
  EXPECT_EQ(labels[0].rect.width, 1920);
  EXPECT_EQ(labels[0].rect.height, 21);
  EXPECT_EQ(labels[0].fontSize, 216);
  EXPECT_EQ(labels[0].color, (engine::Color{0, 0, 0.5f, 1}));
  EXPECT_EQ(labels[0].alignment, engine::TextAnchor::UpperLeft);
}

}  // namespace
}  // namespace heist
