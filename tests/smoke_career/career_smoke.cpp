// The career's windowed screenshots: plays a script in a real window (under Xvfb in CI) from
// the start-up scene, with two expectations on the pictures it took:
//   expect shot-varied FILE        not one flat colour
//   expect shot-widget FILE PATH   the widget's image colour shows near its left edge
//   expect shot-rich FILE          many colours, none covering most of the picture
//
//   career_smoke SCRIPT DATA_DIR

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "app/commands_present.h"
#include "app/game.h"
#include "app/runner_setup.h"
#include "app/script_runner.h"
#include "platform/present/bitmap.h"
#include "platform/present/game_window.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "smoke/smoke_driver.h"

namespace {

using heist::ScriptRunner;
using heist::StepResult;
using heist::Token;

StepResult readShot(ScriptRunner& r, const Token& file, engine::Bitmap& img) {
  std::string error;
  if (!engine::readPng(r.dataDir() / file.text, img, error))
    return StepResult::failed("a screenshot " + file.text + ", got: " + error);
  return StepResult::ok();
}

StepResult varied(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 1) return StepResult::badLine("usage: expect shot-varied FILE");
  engine::Bitmap img;
  if (StepResult s = readShot(r, a[0], img); s.kind != StepResult::Kind::Ok) return s;
  std::set<int> colours;
  for (int y = 0; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4) {
      const std::uint8_t* p = img.at(x, y);
      colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
  if (colours.size() < 3)
    return StepResult::failed(a[0].text + " in several colours, got " +
                              std::to_string(colours.size()));
  return StepResult::passed();
}

StepResult widget(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 2) return StepResult::badLine("usage: expect shot-widget FILE PATH");
  engine::Bitmap img;
  if (StepResult s = readShot(r, a[0], img); s.kind != StepResult::Kind::Ok) return s;
  std::string error;
  engine::GameObject* o = r.resolvePath(a[1].text, error);
  if (!o) return StepResult::failed(error);
  auto* rt = o->getComponent<engine::RectTransform>();
  auto* image = o->getComponent<engine::Image>();
  if (!rt || !image) return StepResult::failed(a[1].text + " with a rectangle and an image");
  engine::Rect rect = rt->worldRect();
  // Screen pixels count from the bottom; the picture's rows from the top. Away from the
  // centre, where a label may sit.
  int x = std::clamp(static_cast<int>(rect.x + rect.width * 0.08f), 0, img.width - 1);
  int y =
      std::clamp(img.height - 1 - static_cast<int>(rect.y + rect.height * 0.5f), 0, img.height - 1);
  const std::uint8_t* p = img.at(x, y);
  engine::Color want = image->drawColor();
  const float w[3] = {want.r, want.g, want.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - static_cast<int>(w[i] * 255 + 0.5f)) > 28)
      return StepResult::failed(a[1].text + "'s colour at (" + std::to_string(x) + ", " +
                                std::to_string(y) + "), got (" + std::to_string(p[0]) + ", " +
                                std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")");
  return StepResult::passed();
}

// Rich: many colours (on a 4-bit-per-channel grid) and no one colour over most of the
// picture, so a screen drawn as a few flat boxes fails.
StepResult rich(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 1) return StepResult::badLine("usage: expect shot-rich FILE");
  engine::Bitmap img;
  if (StepResult s = readShot(r, a[0], img); s.kind != StepResult::Kind::Ok) return s;
  std::map<int, int> counts;
  int total = 0;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      const std::uint8_t* p = img.at(x, y);
      ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
      ++total;
    }
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  const double share = total ? static_cast<double>(most) / total : 1;
  constexpr size_t kMinColours = 24;
  constexpr double kMaxShare = 0.75;
  if (counts.size() < kMinColours || share > kMaxShare)
    return StepResult::failed(a[0].text + " rich (at least " + std::to_string(kMinColours) +
                              " colours, none over " + std::to_string(kMaxShare) + "), got " +
                              std::to_string(counts.size()) + " colours, the commonest over " +
                              std::to_string(share));
  return StepResult::passed();
}

}  // namespace

int main(int argc, char** argv) {
  return heist::smoke::runDriver(argc, argv, "career_smoke", "", [](heist::ScriptRunner& runner) {
    runner.addExpectation("shot-varied", "shot-varied FILE", varied);
    runner.addExpectation("shot-widget", "shot-widget FILE PATH", widget);
    runner.addExpectation("shot-rich", "shot-rich FILE", rich);
  });
}
