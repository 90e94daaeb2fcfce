/*
 * Checks, for a scripted run, that a finger can use the controls on the screen: none leaves it,
 * meets a partial-screen ad, shares pixels with another reachable control or is too small. Both
 * checks start from pressableControls, which refreshes the layout and collects candidates, and
 * then drop those whose visibleRect is empty. The rest are compared as rectangles, and offenders
 * gather as text so that one failure can name several. screenCommand sets the size the layout
 * works from, so it has to come before the checks it is meant to affect.
 */
#include "app/commands_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/commands_readability.h"
#include "app/script_runner.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace heist {

namespace {

using Args = std::vector<Token>;

// The objects a finger can press: active, on a canvas, with a click, press or drag handler.
std::vector<engine::GameObject*> pressableControls(engine::World& world) {
  // Rectangles read after this call come from a fresh layout, so the checks need none of their
  // own. The returned pointers are borrowed from the world and must not be kept past a change to
  // its objects.
  world.system<engine::UiSystem>().layout();
  std::vector<engine::GameObject*> out;
  for (const auto& o : world.objects()) {
    engine::GameObject& g = *o;
    if (!g.activeInHierarchy() || !g.getComponent<engine::RectTransform>()) continue;
    if (!engine::canvasOf(g)) continue;
    if (engine::hasHandler<engine::IPointerClickHandler>(g) ||
        engine::hasHandler<engine::IPointerDownHandler>(g) ||
        engine::hasHandler<engine::IDragHandler>(g))
      out.push_back(&g);
  }
  return out;
}

// The part of a control that shows: its rectangle clipped by every masking parent (a scroll
// view's viewport); empty when it is scrolled out of sight.
engine::Rect visibleRect(engine::GameObject& g) {
  // The rectangle is read without a null check, so g must have a RectTransform; pressableControls
  // lets nothing else through. The walk below starts at the parent, so a mask on g itself does not
  // clip it.
  engine::Rect rect = g.getComponent<engine::RectTransform>()->worldRect();
  for (engine::Transform* t = g.transform().parent(); t; t = t->parent()) {
    engine::GameObject& p = t->gameObject();
    if (!p.getComponent<engine::RectMask2D>() && !p.getComponent<engine::Mask>()) continue;
    if (engine::RectTransform* clip = p.getComponent<engine::RectTransform>())
      rect = rect.intersect(clip->worldRect());
  }
  return rect;
}

// The comparisons are strict, so rectangles that only touch do not overlap: a control starting at
// y 50 is clear of a banner covering 0 to 50.
bool overlaps(const engine::Rect& a, const engine::sdk::AdRect& b) {
  return a.x < b.x + b.w && b.x < a.xMax() && a.y < b.y + b.h && b.y < a.yMax();
}

std::string describe(const engine::Rect& r) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "(" + n(r.x) + "," + n(r.y) + ")-(" + n(r.xMax()) + "," + n(r.yMax()) + ")";
}

// Lists up to five offenders, then how many more there are.
StepResult failWith(const std::string& what, const std::vector<std::string>& offenders) {
  std::string message = "expected " + what + ", got";
  for (size_t i = 0; i < offenders.size() && i < 5; ++i) message += (i ? "; " : " ") + offenders[i];
  if (offenders.size() > 5) message += "; and " + std::to_string(offenders.size() - 5) + " more";
  return StepResult::failed(message);
}

StepResult screenCommand(ScriptRunner& r, const Args& a) {
  float size[2] = {0, 0};
  if (a.size() != 2) return StepResult::badLine("expected: screen WIDTH HEIGHT");
  // Both numbers are parsed before the world is touched, so a bad HEIGHT leaves the old size in
  // place.
  for (int i = 0; i < 2; ++i) {
    const std::string& t = a[i].text;
    int v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // The end pointer check refuses trailing characters: "800px" parses as 800 but stops at the p.
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || v < 160 || v > 8192)
      return StepResult::badLine("expected pixels from 160 to 8192, got \"" + t + "\"");
    size[i] = static_cast<float>(v);
  }
  r.world().input().setScreenSize({size[0], size[1]});
  // Laying out here lets the next command see the new size without a frame being played first.
  r.world().system<engine::UiSystem>().layout();
  return StepResult::ok();
}

// An object holds itself, and a null inner is held by nothing, so a raycast result can be passed
// in unchecked.
bool holds(const engine::GameObject& outer, const engine::GameObject* inner) {
  for (const engine::Transform* t = inner ? &inner->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

// Controls a finger reaches: the topmost target at the middle of what shows of each is the
// control or a part of it (a control under a modal panel's dim is not).
std::vector<std::pair<engine::GameObject*, engine::Rect>> reachableControls(
    engine::World& world, const std::vector<engine::GameObject*>& controls) {
  std::vector<std::pair<engine::GameObject*, engine::Rect>> out;
  auto& ui = world.system<engine::UiSystem>();
  for (engine::GameObject* g : controls) {
    const engine::Rect rect = visibleRect(*g);
    if (rect.width <= 0 || rect.height <= 0) continue;
    // The ray goes through the middle of the clipped rectangle, so a half-scrolled row is tested
    // where it shows. A hit on a child, such as a button's label, counts for the control; a hit on
    // its parent does not.
    if (holds(*g, ui.raycast(rect.center()))) out.push_back({g, rect});
  }
  return out;
}

StepResult expectControlsClear(ScriptRunner& r, const Args& a) {
  if (!a.empty()) return StepResult::badLine("expected: expect controls-clear");
  engine::World& world = r.world();
  const engine::Vec2 screen = world.input().screenSize();
  std::vector<engine::sdk::AdOverlay> ads;
  // A full-screen ad would meet every control on the screen, so only the smaller ones are
  // compared.
  for (auto& o : world.system<engine::sdk::AdService>().overlays(screen))
    if (!o.fullScreen) ads.push_back(o);
  std::vector<std::string> offenders;
  // Half a pixel of rounding at the screen's edges is not a control off screen.
  const float slack = 0.5f;
  for (engine::GameObject* g : pressableControls(world)) {
    const engine::Rect rect = visibleRect(*g);
    if (rect.width <= 0 || rect.height <= 0) continue;
    if (rect.x < -slack || rect.y < -slack || rect.xMax() > screen.x + slack ||
        rect.yMax() > screen.y + slack)
      offenders.push_back(g->path() + " " + describe(rect) + " leaves the screen");
    for (auto& ad : ads)
      if (overlaps(rect, ad.rect))
        offenders.push_back(g->path() + " " + describe(rect) + " meets the " +
                            std::string(engine::sdk::formatName(ad.format)));
  }
  // Two controls a finger reaches that share pixels: a press there may go to either.
  const auto reachable = reachableControls(world, pressableControls(world));
  for (size_t i = 0; i < reachable.size(); ++i)
    for (size_t j = i + 1; j < reachable.size(); ++j) {
      const auto& [g, a1] = reachable[i];
      const auto& [h, a2] = reachable[j];
      // A control inside another, such as a button in a draggable list, shares its pixels by
      // design.
      if (holds(*g, h) || holds(*h, g)) continue;
      // An overlap must exceed one pixel both ways: spans 0 to 100 and 99.5 to 200 share half a
      // pixel and pass.
      const engine::Rect both = a1.intersect(a2);
      if (both.width > 1 && both.height > 1)
        offenders.push_back(g->path() + " " + describe(a1) + " meets " + h->path() + " " +
                            describe(a2));
    }
  if (!offenders.empty())
    return failWith("every control clear of the ads, of the other controls and inside the screen",
                    offenders);
  return StepResult::passed();
}

StepResult expectControlsAtLeast(ScriptRunner& r, const Args& a) {
  // Zero stands for every bad argument: a wrong count, text that is not a whole number, or a value
  // below one all end in the same usage message.
  int least = 0;
  if (a.size() == 1) {
    const std::string& t = a[0].text;
    auto res = std::from_chars(t.data(), t.data() + t.size(), least);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) least = 0;
  }
  if (least <= 0) return StepResult::badLine("expected: expect controls-at-least PIXELS");
  std::vector<std::string> offenders;
  for (engine::GameObject* g : pressableControls(r.world())) {
    engine::Canvas* canvas = engine::rootCanvasOf(*g);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Rect shown = visibleRect(*g);
    if (shown.width <= 0 || shown.height <= 0) continue;
    // A control half scrolled out of sight is still its full size under the finger.
    const engine::Rect rect = g->getComponent<engine::RectTransform>()->worldRect();
    // Dividing by the canvas scale turns screen pixels into reference pixels: 44 on screen at
    // scale 0.5 is 88.
    const float side = std::min(rect.width, rect.height) / (scale > 0 ? scale : 1.0f);
    // With a least of 88, a side of 87.5 passes, while 87.4 fails and is reported as 87.
    if (side + 0.5f < static_cast<float>(least))
      offenders.push_back(g->path() + " " + std::to_string(static_cast<int>(std::lround(side))));
  }
  if (!offenders.empty())
    return failWith("every control at least " + a[0].text + " reference pixels a side", offenders);
  return StepResult::passed();
}

}  // namespace

void addLayoutCommands(ScriptRunner& runner) {
  runner.addCommand("screen", "screen WIDTH HEIGHT", screenCommand);
  runner.addExpectation("controls-clear", "expect controls-clear", expectControlsClear);
  runner.addExpectation("controls-at-least", "expect controls-at-least PIXELS",
                        expectControlsAtLeast);
  // The readability checks take a reference to the runner's world at this point, so that world
  // must already exist and outlive their use.
  addReadabilityCommands(runner);
}

}  // namespace heist
