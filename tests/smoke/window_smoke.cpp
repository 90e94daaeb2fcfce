// The windowed smoke test: plays a script in a real window (under Xvfb in CI) with extra
// expectations that read the screenshots it took while the scene is still live:
//   expect picture-varied FILE          not one flat colour
//   expect picture-widget FILE PATH     the widget's rectangle shows its image colour
//   expect picture-text FILE PATH       glyphs in the text's colour inside its rectangle
//   expect picture-object FILE PATH     the object is drawn where the camera sees it, in its hue
//   expect picture-sky FILE             the top of the picture is the sky gradient
//
//   window_smoke SCRIPT DATA_DIR

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include "app/commands_present.h"
#include "app/game.h"
#include "app/runner_setup.h"
#include "app/script_runner.h"
#include "platform/present/bitmap.h"
#include "platform/present/game_window.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "smoke/smoke_driver.h"

namespace {

using heist::ScriptRunner;
using heist::StepResult;
using heist::Token;

// Channels from 0 to 255 as read from a picture. Engine colours are fractions of 1, so the widget
// and text checks scale them by 255 before comparing.
struct Rgb {
  int r, g, b;
};

std::string describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Screen pixels have their origin at the bottom left; the picture's rows start at the top.
Rgb pixel(const engine::Bitmap& img, engine::Vec2 screen) {
  int x = std::clamp(static_cast<int>(screen.x), 0, img.width - 1);
  // Flips the row: in a picture 720 high, screen y 0 reads row 719 and y 719 reads row 0. Clamping
  // makes a point outside the picture read the nearest edge pixel, so a caller that cares must
  // test the bounds itself.
  int y = std::clamp(img.height - 1 - static_cast<int>(screen.y), 0, img.height - 1);
  const std::uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}

// Index of the strongest channel: 0 red, 1 green, 2 blue. Ties go to the earlier one, so a pure
// grey counts as red. Only the order matters, so 0 to 255 values and fractions can be compared
// through it.
int dominant(float r, float g, float b) {
  return r >= g && r >= b ? 0 : g >= b ? 1 : 2;
}

// Shared start of the checks. `want` counts the words after the expectation's name, and the first
// is a file inside the data folder. A wrong count is reported as a bad script line, an unreadable
// picture as a failed expectation. `fail` is set only when this returns false, and the caller then
// returns it.
bool load(ScriptRunner& r, const std::vector<Token>& args, size_t want, engine::Bitmap& out,
          StepResult& fail) {
  if (args.size() != want) {
    fail = StepResult::badLine("wrong number of words");
    return false;
  }
  std::string error;
  if (!engine::readPng(r.dataDir() / args[0].text, out, error)) {
    fail = StepResult::failed("a screenshot, got: " + error);
    return false;
  }
  return true;
}

// Each check reads a saved picture but takes positions and colours from the scene as it is now. A
// script must therefore run it before the scene moves on from the moment of the screenshot.
void addPictureExpectations(ScriptRunner& runner) {
  runner.addExpectation(
      "picture-varied", "picture-varied FILE", [](ScriptRunner& r, const std::vector<Token>& a) {
        engine::Bitmap img;
        StepResult fail;
        if (!load(r, a, 1, img, fail)) return fail;
        std::map<int, int> counts;
        // Every third pixel in both directions, about a ninth of the picture, is enough to judge
        // its colours.
        for (int y = 0; y < img.height; y += 3)
          for (int x = 0; x < img.width; x += 3) {
            const std::uint8_t* p = img.at(x, y);
            // Keeps the top four bits of each channel, so slight shading falls into one bucket.
            // For example (255, 128, 16) becomes 15, 8 and 1, which gives the key 3969.
            ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
          }
        int total = 0, big = 0;
        for (auto& [c, n] : counts) total += n;
        for (auto& [c, n] : counts) big += n * 100 >= total;  // colours covering 1 % or more
        // Stray pixels do not count as a second colour: of 1000 samples a colour needs at least
        // 10. A picture without samples gives 0 and fails too.
        if (big < 2)
          return StepResult::failed("a picture of several colours, got " + std::to_string(big));
        return StepResult::passed();
      });
  runner.addExpectation(
      "picture-widget", "picture-widget FILE PATH",
      [](ScriptRunner& r, const std::vector<Token>& a) {
        engine::Bitmap img;
        StepResult fail;
        if (!load(r, a, 2, img, fail)) return fail;
        std::string error;
        engine::GameObject* o = r.resolvePath(a[1].text, error);
        if (!o) return StepResult::failed(error);
        auto* rt = o->getComponent<engine::RectTransform>();
        auto* image = o->getComponent<engine::Image>();
        if (!rt || !image) return StepResult::failed(a[1].text + " with a rectangle and an image");
        // The rectangle's world coordinates are used directly as screen pixels, with no camera in
        // between.
        engine::Rect rect = rt->worldRect();
        // Away from the centre, where a label may sit.
        engine::Vec2 probe{rect.x + rect.width * 0.12f, rect.y + rect.height * 0.5f};
        Rgb got = pixel(img, probe);
        engine::Color want = image->drawColor();
        auto near = [](int g, float w) {
          // Allows 24 steps of difference per channel: a wanted 0.5 rounds to 128 and accepts 104
          // to 152.
          return std::abs(g - static_cast<int>(std::lround(w * 255))) <= 24;
        };
        if (!near(got.r, want.r) || !near(got.g, want.g) || !near(got.b, want.b))
          return StepResult::failed(
              a[1].text + "'s colour at (" + std::to_string(static_cast<int>(probe.x)) + ", " +
              std::to_string(static_cast<int>(probe.y)) + "), got " + describe(got));
        return StepResult::passed();
      });
  runner.addExpectation(
      "picture-text", "picture-text FILE PATH", [](ScriptRunner& r, const std::vector<Token>& a) {
        engine::Bitmap img;
        StepResult fail;
        if (!load(r, a, 2, img, fail)) return fail;
        std::string error;
        engine::GameObject* o = r.resolvePath(a[1].text, error);
        if (!o) return StepResult::failed(error);
        auto* rt = o->getComponent<engine::RectTransform>();
        auto* text = o->getComponent<engine::Text>();
        if (!rt || !text) return StepResult::failed(a[1].text + " with a rectangle and a text");
        engine::Rect rect = rt->worldRect();
        engine::Color want = text->drawColor();
        // Glyphs cover part of the box, never all of it: a filled box is not text.
        int inked = 0, total = 0;
        // Visits the box pixel by pixel. Where it reaches past the picture, pixel() repeats edge
        // pixels, and these count towards the total as well.
        for (float y = rect.y; y < rect.y + rect.height; y += 1)
          for (float x = rect.x; x < rect.x + rect.width; x += 1) {
            Rgb got = pixel(img, {x, y});
            ++total;
            // A pixel counts as ink only when all three channels are close. Blended glyph edges
            // may miss, which the low lower limit below allows for.
            inked += std::abs(got.r - static_cast<int>(want.r * 255)) <= 24 &&
                     std::abs(got.g - static_cast<int>(want.g * 255)) <= 24 &&
                     std::abs(got.b - static_cast<int>(want.b * 255)) <= 24;
          }
        // Whole-number forms of the two limits: in a box of 10000 pixels, fewer than 50 inked or
        // more than 5000 fails. A box without area has no pixels and fails as well.
        if (total == 0 || inked * 200 < total || inked * 2 > total)
          return StepResult::failed(a[1].text + "'s glyphs on 0.5 to 50 % of its box, got " +
                                    std::to_string(inked) + " of " + std::to_string(total) +
                                    " pixels");
        return StepResult::passed();
      });
  runner.addExpectation(
      "picture-object", "picture-object FILE PATH",
      [](ScriptRunner& r, const std::vector<Token>& a) {
        engine::Bitmap img;
        StepResult fail;
        if (!load(r, a, 2, img, fail)) return fail;
        std::string error;
        engine::GameObject* o = r.resolvePath(a[1].text, error);
        if (!o) return StepResult::failed(error);
        auto* mr = o->getComponent<engine::MeshRenderer>();
        engine::Camera* cam = engine::Camera::main(r.world());
        if (!mr || !cam)
          return StepResult::failed("a mesh renderer on " + a[1].text + " and a main camera");
        // Projecting onto a screen of the picture's own size makes the result a pixel position in
        // that picture.
        engine::Vec2 screen{static_cast<float>(img.width), static_cast<float>(img.height)};
        engine::Vec3 at = cam->worldToScreenPoint(o->transform().position(), screen);
        // A point behind the camera can still project to a plausible x and y, so depth is tested
        // as well. Without the bounds test, pixel() would clamp and judge an edge pixel for an
        // object out of view.
        if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y)
          return StepResult::failed(a[1].text + " in view");
        Rgb got = pixel(img, {at.x, at.y});
        engine::Color c = mr->drawnColor();
        // Only the strongest channel is compared, because lighting can change the brightness of
        // the drawn colour. The one pixel at the object's position decides, so something of
        // another hue in front of it makes the check fail.
        if (dominant(static_cast<float>(got.r), static_cast<float>(got.g),
                     static_cast<float>(got.b)) != dominant(c.r, c.g, c.b))
          return StepResult::failed(
              a[1].text + "'s hue at (" + std::to_string(static_cast<int>(at.x)) + ", " +
              std::to_string(static_cast<int>(at.y)) + "), got " + describe(got));
        return StepResult::passed();
      });
  runner.addExpectation(
      "picture-sky", "picture-sky FILE", [](ScriptRunner& r, const std::vector<Token>& a) {
        engine::Bitmap img;
        StepResult fail;
        if (!load(r, a, 1, img, fail)) return fail;
        // Two below the height lands on the second row from the top, in the middle column.
        Rgb top = pixel(img, {img.width * 0.5f, img.height - 2.0f});
        // Blue must lead red by more than 20: with red at 100, blue 121 passes and 120 does not.
        // Green is not looked at.
        if (!(top.b > top.r + 20))
          return StepResult::failed("a blue sky at the top, got " + describe(top));
        return StepResult::passed();
      });
}

}  // namespace

// Starts straight in the "Demo" scene rather than the start-up scene. The expectations are added
// before the script is read, so its lines can use them.
int main(int argc, char** argv) {
  return heist::smoke::runDriver(argc, argv, "window_smoke", "Demo", addPictureExpectations);
}
