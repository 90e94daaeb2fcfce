#include "app/commands_readability.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_overlay_canvas.h"
#include "app/contrast.h"
#include "app/script_runner.h"
#include "platform/engine/settings.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_draw_list.h"
#ifndef HEIST_NO_PRESENT
#include "platform/present/font.h"
#include "platform/present/picture_library.h"
#endif

namespace heist {

namespace {

using Args = std::vector<Token>;
using engine::Color;
using engine::UiDrawItem;

// The pictures' own pixels, drawn from their definitions the first time a check needs them.
// Without the window's library a picture counts as a white shape tinted by its colour.
class PictureProbe {
 public:
  explicit PictureProbe(engine::World& world) : world_(world) {}

  // The colour a drawn image puts at a screen point (its tint times its pixel there).
  Color at(const UiDrawItem& item, engine::Vec2 p) {
    Color c = item.color;
    const engine::Rect& r = item.rect;
    if (r.width <= 0 || r.height <= 0) return Color::clear();
    const float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
    if (u > item.fillAmount) return Color::clear();
    if (item.sprite.empty()) return c;
#ifdef HEIST_NO_PRESENT
    (void)v;  // without the window's library a picture is its tint alone
#else
    load();
    if (const engine::Bitmap* pic = pictures_.find(item.sprite)) {
      const int x =
          std::clamp(static_cast<int>(u * static_cast<float>(pic->width)), 0, pic->width - 1);
      // Rows run from the picture's top; the screen's y runs up.
      const int y = std::clamp(static_cast<int>((1 - v) * static_cast<float>(pic->height)), 0,
                               pic->height - 1);
      const std::uint8_t* px = pic->at(x, y);
      c.r *= static_cast<float>(px[0]) / 255;
      c.g *= static_cast<float>(px[1]) / 255;
      c.b *= static_cast<float>(px[2]) / 255;
      c.a *= static_cast<float>(px[3]) / 255;
    }
#endif
    return c;
  }

 private:
#ifndef HEIST_NO_PRESENT
  void load() {
    if (loaded_) return;
    loaded_ = true;
    const engine::Settings& s = world_.settings();
    if (!s.isDeclared("assets-dir")) return;
    std::string error;
    if (!pictures_.loadFolder(std::filesystem::path(s.getString("assets-dir")) / "pictures", error))
      world_.log().once("runner:pictures", "runner", "pictures for the contrast check: " + error);
  }
  engine::PictureLibrary pictures_;
  bool loaded_ = false;
#endif
  engine::World& world_;
};

// Where a text's words land: laid out by the window's own font at its drawn size in its
// rectangle, as the window draws them. Without the window's library there is no font.
class InkProbe {
 public:
  explicit InkProbe(engine::World& world) : world_(world) {}
  bool available() {
#ifdef HEIST_NO_PRESENT
    return false;
#else
    if (!tried_) {
      tried_ = true;
      std::string error;
      if (!font_.load(HEIST_FONT_FILE, error))
        world_.log().once("runner:font", "runner", "no font for the text fit check: " + error);
    }
    return font_.loaded();
#endif
  }
  // The bounds of the words' ink, on the screen; empty when nothing is drawn.
  engine::Rect ink(const UiDrawItem& t) {
#ifdef HEIST_NO_PRESENT
    (void)t;
    return {};
#else
    if (!available()) return {};
    using engine::TextAnchor;
    const auto a = t.alignment;
    const engine::TextAlignH h =
        a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft
            ? engine::TextAlignH::Left
        : a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight
            ? engine::TextAlignH::Right
            : engine::TextAlignH::Center;
    const engine::TextAlignV v =
        a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight
            ? engine::TextAlignV::Top
        : a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight
            ? engine::TextAlignV::Bottom
            : engine::TextAlignV::Middle;
    font_.layout(t.text, t.fontSize, {t.rect.x, t.rect.y, t.rect.width, t.rect.height}, h, v, true,
                 quads_);
    if (quads_.empty()) return {};
    float x0 = quads_[0].x0, y0 = quads_[0].y0, x1 = quads_[0].x1, y1 = quads_[0].y1;
    for (const engine::GlyphQuad& g : quads_) {
      x0 = std::min(x0, g.x0);
      y0 = std::min(y0, g.y0);
      x1 = std::max(x1, g.x1);
      y1 = std::max(y1, g.y1);
    }
    return {x0, y0, x1 - x0, y1 - y0};
#endif
  }

 private:
  engine::World& world_;
#ifndef HEIST_NO_PRESENT
  engine::Font font_;
  std::vector<engine::GlyphQuad> quads_;
  bool tried_ = false;
#endif
};

struct ShownText {
  size_t index;
  engine::Vec2 centre;
};

bool inside(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

// Every text a player can see, by its index in the draw list.
std::vector<ShownText> visibleTexts(engine::World& world, const engine::UiDrawList& list,
                                    PictureProbe& probe) {
  const engine::Vec2 screen = world.input().screenSize();
  const engine::Rect screenRect{0, 0, screen.x, screen.y};
  const auto& items = list.items();
  std::vector<ShownText> out;
  for (size_t i = 0; i < items.size(); ++i) {
    const UiDrawItem& t = items[i];
    if (t.kind != UiDrawItem::Kind::Text || t.text.empty() || t.color.a <= 0.01f) continue;
    if (t.fontSize <= 0.5f || t.rect.width <= 0.5f || t.rect.height <= 0.5f) continue;
    // An ad's own words are the advertiser's, not the game's.
    if (t.object && t.object->getComponentInParent<AdOverlayCanvas>()) continue;
    // A shadow is drawn just before its words, as a text of the same object.
    if (i + 1 < items.size() && items[i + 1].kind == UiDrawItem::Kind::Text &&
        items[i + 1].object == t.object)
      continue;
    const engine::Vec2 centre = t.rect.center();
    if (!screenRect.contains(centre) || (t.clipped && !t.clip.contains(centre))) continue;
    bool hidden = false;
    for (size_t j = i + 1; j < items.size() && !hidden; ++j) {
      const UiDrawItem& over = items[j];
      if (over.kind != UiDrawItem::Kind::Image || !inside(over.rect, t.rect)) continue;
      if (over.clipped && !over.clip.contains(centre)) continue;
      hidden = probe.at(over, centre).a >= 0.99f;
    }
    if (!hidden) out.push_back({i, centre});
  }
  return out;
}

std::string describe(const UiDrawItem& t) {
  std::string words = t.text.substr(0, 24);
  for (char& c : words)
    if (c == '\n') c = ' ';
  return (t.object ? t.object->path() : std::string("?")) + " \"" + words + "\"";
}

StepResult failWith(const std::string& what, const std::vector<std::string>& offenders) {
  std::string message = "expected " + what + ", got";
  for (size_t i = 0; i < offenders.size() && i < 5; ++i) message += (i ? "; " : " ") + offenders[i];
  if (offenders.size() > 5) message += "; and " + std::to_string(offenders.size() - 5) + " more";
  return StepResult::failed(message);
}

std::optional<double> positiveNumber(const Args& a) {
  if (a.size() != 1) return std::nullopt;
  const std::string& t = a[0].text;
  double v = 0;
  auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !(v > 0)) return std::nullopt;
  return v;
}

std::string rounded(double v, int decimals) {
  const double k = std::pow(10.0, decimals);
  std::string s = std::to_string(std::lround(v * k));
  if (decimals == 0) return s;
  while (s.size() <= static_cast<size_t>(decimals)) s.insert(0, "0");
  s.insert(s.size() - static_cast<size_t>(decimals), ".");
  return s;
}

// What a text's words must stay inside: the screen and the picture it stands on
// (the topmost one drawn before it under its centre that mostly hides the world there).
engine::Rect roomOf(engine::World& world, const engine::UiDrawList& list, const ShownText& s,
                    PictureProbe& probe, std::string& on) {
  const engine::Vec2 screen = world.input().screenSize();
  const auto& items = list.items();
  engine::Rect room{0, 0, screen.x, screen.y};
  for (size_t j = s.index; j-- > 0;) {
    const UiDrawItem& under = items[j];
    if (under.kind != UiDrawItem::Kind::Image || !under.rect.contains(s.centre)) continue;
    if (under.clipped && !under.clip.contains(s.centre)) continue;
    if (probe.at(under, s.centre).a < 0.5f) continue;
    on = under.object ? " on " + under.object->path() : std::string();
    return room.intersect(under.rect);
  }
  on.clear();
  return room;
}

// A picture over the whole screen that shows (a modal panel's dim).
bool coversScreen(engine::World& world, const UiDrawItem& item, PictureProbe& probe) {
  const engine::Vec2 screen = world.input().screenSize();
  const engine::Rect whole{0, 0, screen.x, screen.y};
  return item.kind == UiDrawItem::Kind::Image && inside(item.rect, whole) &&
         probe.at(item, whole.center()).a > 0.05f;
}

// Each drawn item's layer: the number of pictures over the whole screen drawn before it.
std::vector<int> layersOf(engine::World& world, const engine::UiDrawList& list,
                          PictureProbe& probe) {
  std::vector<int> out;
  int layer = 0;
  for (const UiDrawItem& item : list.items()) {
    if (coversScreen(world, item, probe)) ++layer;
    out.push_back(layer);
  }
  return out;
}

// The first opaque picture drawn after a text that covers part of its words (a row over a
// panel's subtitle), or null. A picture over the whole screen (a modal panel's dim) starts a
// layer above the text: what comes after it is not the text's own screen.
const UiDrawItem* cutterOf(engine::World& world, const engine::UiDrawList& list, size_t index,
                           const engine::Rect& words, PictureProbe& probe, float slack) {
  const engine::Vec2 screen = world.input().screenSize();
  const engine::Rect whole{0, 0, screen.x, screen.y};
  const auto& items = list.items();
  for (size_t j = index + 1; j < items.size(); ++j) {
    const UiDrawItem& over = items[j];
    if (over.kind != UiDrawItem::Kind::Image) continue;
    if (inside(over.rect, whole)) {
      if (coversScreen(world, over, probe)) return nullptr;
      continue;
    }
    engine::Rect shown = over.rect;
    if (over.clipped) shown = shown.intersect(over.clip);
    const engine::Rect both = shown.intersect(words);
    if (both.width <= slack || both.height <= slack || inside(shown, words)) continue;
    if (probe.at(over, both.center()).a >= 0.9f) return &over;
  }
  return nullptr;
}

}  // namespace

void addReadabilityCommands(ScriptRunner& runner) {
  auto probe = std::make_shared<PictureProbe>(runner.world());
  auto list = std::make_shared<engine::UiDrawList>();
  auto ink = std::make_shared<InkProbe>(runner.world());
  runner.addExpectation(
      "texts-fit", "expect texts-fit",
      [probe, list, ink](ScriptRunner& r, const Args& a) -> StepResult {
        if (!a.empty()) return StepResult::badLine("expected: expect texts-fit");
        // Without the window's font the words' extent is unknown: nothing to judge.
        if (!ink->available()) return StepResult::passed();
        list->build(r.world());
        std::vector<std::string> offenders;
        for (const ShownText& s : visibleTexts(r.world(), *list, *probe)) {
          const UiDrawItem& t = list->items()[s.index];
          // A scroll view's mask cuts its rows at its edges on purpose: what it lets show is
          // judged.
          engine::Rect words = ink->ink(t);
          if (t.clipped) words = words.intersect(t.clip);
          if (words.width <= 0 || words.height <= 0) continue;
          std::string on;
          const engine::Rect room = roomOf(r.world(), *list, s, *probe, on);
          // A pixel of rounding; the ink of a glyph may reach a little past its line.
          const float slack = 1 + t.fontSize / 16;
          const float out = std::max({room.x - words.x, room.y - words.y,
                                      words.xMax() - room.xMax(), words.yMax() - room.yMax()});
          if (out > slack) {
            offenders.push_back(describe(t) + " " + rounded(out, 0) + " px out" + on);
          } else if (const UiDrawItem* cut =
                         cutterOf(r.world(), *list, s.index, words, *probe, slack)) {
            offenders.push_back(describe(t) + " cut by " +
                                (cut->object ? cut->object->path() : std::string("a picture")));
          }
        }
        if (!offenders.empty())
          return failWith(
              "every visible text's words inside the screen and the picture they stand "
              "on, and none cut by a picture drawn over them",
              offenders);
        return StepResult::passed();
      });
  runner.addExpectation(
      "texts-apart", "expect texts-apart",
      [probe, list, ink](ScriptRunner& r, const Args& a) -> StepResult {
        if (!a.empty()) return StepResult::badLine("expected: expect texts-apart");
        if (!ink->available()) return StepResult::passed();
        list->build(r.world());
        struct Inked {
          const UiDrawItem* text;
          engine::Rect words;
          int layer;
        };
        std::vector<Inked> inked;
        const std::vector<int> layers = layersOf(r.world(), *list, *probe);
        for (const ShownText& s : visibleTexts(r.world(), *list, *probe)) {
          const UiDrawItem& t = list->items()[s.index];
          engine::Rect words = ink->ink(t);
          if (t.clipped) words = words.intersect(t.clip);
          if (words.width > 0 && words.height > 0) inked.push_back({&t, words, layers[s.index]});
        }
        std::vector<std::string> offenders;
        // Two texts' words of one layer closer than a fifth of their size read as one ("HeldEach").
        for (size_t i = 0; i < inked.size(); ++i)
          for (size_t j = i + 1; j < inked.size(); ++j) {
            if (inked[i].layer != inked[j].layer) continue;
            const float gap = std::min(inked[i].text->fontSize, inked[j].text->fontSize) / 5;
            auto grown = [gap](engine::Rect r) {
              return engine::Rect{r.x - gap / 2, r.y - gap / 2, r.width + gap, r.height + gap};
            };
            const engine::Rect both = grown(inked[i].words).intersect(grown(inked[j].words));
            if (both.width > 0 && both.height > 0)
              offenders.push_back(describe(*inked[i].text) + " runs into " +
                                  describe(*inked[j].text));
          }
        if (!offenders.empty())
          return failWith("the visible texts' words apart from one another", offenders);
        return StepResult::passed();
      });
  runner.addExpectation(
      "texts-at-least", "expect texts-at-least PIXELS",
      [probe, list](ScriptRunner& r, const Args& a) -> StepResult {
        const auto least = positiveNumber(a);
        if (!least) return StepResult::badLine("expected: expect texts-at-least PIXELS");
        list->build(r.world());
        std::vector<std::string> offenders;
        for (const ShownText& s : visibleTexts(r.world(), *list, *probe)) {
          const UiDrawItem& t = list->items()[s.index];
          // Half a pixel is the rounding of a scaled size.
          if (t.fontSize + 0.5 < *least)
            offenders.push_back(describe(t) + " " + rounded(t.fontSize, 1) + " px");
        }
        if (!offenders.empty())
          return failWith("every visible text at least " + a[0].text + " px", offenders);
        return StepResult::passed();
      });
  // How many visible texts read WORDS: one Close where a panel stands over another, say.
  runner.addExpectation(
      "shown-text", "expect shown-text \"WORDS\" COUNT",
      [probe, list](ScriptRunner& r, const Args& a) -> StepResult {
        int want = -1;
        if (a.size() == 2) {
          const std::string& t = a[1].text;
          auto res = std::from_chars(t.data(), t.data() + t.size(), want);
          if (res.ec != std::errc() || res.ptr != t.data() + t.size()) want = -1;
        }
        if (want < 0) return StepResult::badLine("expected: expect shown-text \"WORDS\" COUNT");
        list->build(r.world());
        std::vector<std::string> seen;
        for (const ShownText& s : visibleTexts(r.world(), *list, *probe)) {
          const UiDrawItem& t = list->items()[s.index];
          if (t.text == a[0].text) seen.push_back(describe(t));
        }
        if (static_cast<int>(seen.size()) == want) return StepResult::passed();
        std::string message = "expected " + a[1].text + " visible \"" + a[0].text + "\", got " +
                              std::to_string(seen.size());
        for (size_t i = 0; i < seen.size() && i < 5; ++i) message += (i ? "; " : ": ") + seen[i];
        return StepResult::failed(message);
      });
  runner.addExpectation(
      "contrast-at-least", "expect contrast-at-least RATIO",
      [probe, list](ScriptRunner& r, const Args& a) -> StepResult {
        const auto least = positiveNumber(a);
        if (!least || *least > 21)
          return StepResult::badLine("expected: expect contrast-at-least RATIO (1 to 21)");
        list->build(r.world());
        const auto& items = list->items();
        std::vector<std::string> offenders;
        for (const ShownText& s : visibleTexts(r.world(), *list, *probe)) {
          const UiDrawItem& t = items[s.index];
          Backdrop behind;
          for (size_t j = 0; j < s.index; ++j) {
            const UiDrawItem& under = items[j];
            if (under.kind != UiDrawItem::Kind::Image || !under.rect.contains(s.centre)) continue;
            if (under.clipped && !under.clip.contains(s.centre)) continue;
            behind.cover(probe->at(under, s.centre));
          }
          if (!behind.known()) continue;
          const float ratio = behind.worstContrast(t.color);
          if (ratio + 0.005 < *least)
            offenders.push_back(describe(t) + " " + rounded(ratio, 2) + ":1");
        }
        if (!offenders.empty())
          return failWith("every visible text at a contrast of " + a[0].text + ":1 or more",
                          offenders);
        return StepResult::passed();
      });
}

}  // namespace heist
