/*
 * Each LateUpdate asks the ad service for the ads on screen and lays them, in order, onto a pool
 * of pieces that are made on demand and hidden when not needed. A piece belongs to no particular
 * ad: the same slot may carry a banner in one frame and a close box in the next. Both branches
 * therefore set position, colours, press blocking, words and font size every time. Pieces are
 * children of the one overlay object that ensure creates, which outlives scene changes.
 */
#include "ads/ad_overlay_canvas.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/world.h"
#include "platform/sdk/ad_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace heist {

using engine::sdk::AdFormat;

namespace {

constexpr const char* kObjectName = "AdOverlay";

// Sixteen characters hold any 32-bit int (at most 11, as in -2147483648). to_chars writes no
// terminator, so the digits are appended by range.
void appendNumber(std::string& out, int n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// The words on an ad, written into a kept string (a full-screen ad's countdown changes them
// while it shows; a string that has room allocates nothing).
void caption(const engine::sdk::AdOverlay& o, std::string& out) {
  out.clear();
  switch (o.format) {
    case AdFormat::AppOpen:
      out += "App-open ad";
      break;
    case AdFormat::Interstitial:
      out += "Interstitial ad";
      // With 3 seconds left and no close box this reads "Interstitial ad - 3"; once the box is
      // visible the number is dropped.
      if (!o.closeVisible) {
        out += " - ";
        appendNumber(out, o.secondsLeft);
      }
      break;
    case AdFormat::Rewarded:
      if (o.secondsLeft > 0) {
        out += "Rewarded ad - reward in ";
        appendNumber(out, o.secondsLeft);
      } else {
        out += "Rewarded ad - reward earned";
      }
      break;
    case AdFormat::Banner:
      out += "Banner ad";
      break;
    case AdFormat::Mrec:
      out += "MREC ad";
      break;
  }
  // Reached with an empty string only when the format matches none of the cases above.
  if (out.empty()) out += "Ad";
  // A full-screen ad says when it is not personalised (the player declined).
  if (o.fullScreen && !o.personalised) out += "\n(not personalised)";
}

// Turns a rectangle in screen units into anchors, which are fractions of the parent. With
// sizeDelta and position at zero the anchors alone fix the size, so the canvas scale plays no
// part. On a 1080 by 1920 screen, a rectangle at (0, 0) of 1080 by 192 gets anchors (0, 0) to (1,
// 0.1). Both screen sides must be above zero, which LateUpdate checks first.
void place(engine::RectTransform& rt, const engine::sdk::AdRect& r, engine::Vec2 screen) {
  rt.anchorMin = {r.x / screen.x, r.y / screen.y};
  rt.anchorMax = {(r.x + r.w) / screen.x, (r.y + r.h) / screen.y};
  rt.sizeDelta = {0, 0};
  rt.setAnchoredPosition({0, 0});
}

}  // namespace

AdOverlayCanvas* AdOverlayCanvas::ensure(engine::World& world) {
  if (auto* existing = world.findObjectOfType<AdOverlayCanvas>(true)) return existing;
  engine::GameObject* root = world.createObject(kObjectName);
  root->setLayer(5);
  root->addComponent<engine::RectTransform>();
  root->addComponent<engine::Canvas>()->sortingOrder = 1000;  // above every screen
  world.dontDestroyOnLoad(root);
  return root->addComponent<AdOverlayCanvas>();
}

// Grows the pool until the index exists. Growing may move the vector's storage, so a reference
// from an earlier call must not be used after a later one.
AdOverlayCanvas::Piece& AdOverlayCanvas::piece(size_t index) {
  while (pieces_.size() <= index) {
    engine::GameObject* o = world().createObject("AdPiece", &gameObject());
    o->setLayer(5);
    o->addComponent<engine::RectTransform>();
    Piece p;
    p.object = o;
    p.image = o->addComponent<engine::Image>();
    engine::GameObject* label = world().createObject("Label", o);
    label->setLayer(5);
    auto* lrt = label->addComponent<engine::RectTransform>();
    // Anchored to the parent's corners, so the label follows its piece whenever place resizes it.
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    lrt->sizeDelta = {0, 0};
    p.text = label->addComponent<engine::Text>();
    p.text->alignment = engine::TextAnchor::MiddleCenter;
    pieces_.push_back(p);
  }
  return pieces_[index];
}

void AdOverlayCanvas::LateUpdate() {
  auto* ads = world().findSystem<engine::sdk::AdService>();
  const engine::Vec2 screen = world().input().screenSize();
  size_t used = 0;
  // Without a service or a usable screen size, used stays 0 and the last loop hides every piece.
  if (ads && screen.x > 0 && screen.y > 0) {
    ads->overlays(screen, overlays_);
    for (const engine::sdk::AdOverlay& o : overlays_) {
      Piece& p = piece(used++);
      if (!p.object || !p.image || !p.text) continue;
      p.object->setActive(true);
      place(*p.object->getComponent<engine::RectTransform>(), o.rect, screen);
      p.image->color = o.fullScreen ? engine::Color{0.08f, 0.08f, 0.1f, 1}
                                    : engine::Color{0.85f, 0.85f, 0.82f, 1};
      p.image->raycastTarget = o.fullScreen;  // nothing below a full-screen ad takes a press
      caption(o, caption_);
      if (p.text->text != caption_) p.text->text = caption_;
      p.text->fontSize = o.fullScreen ? 64 : 28;
      p.text->color = o.fullScreen ? engine::Color::white() : engine::Color{0.1f, 0.1f, 0.1f, 1};
      if (o.fullScreen && o.closeVisible) {
        // This call may reallocate pieces_, leaving p dangling, so all work on p has to be
        // finished before it.
        Piece& close = piece(used++);
        if (!close.object || !close.image || !close.text) continue;
        close.object->setActive(true);
        place(*close.object->getComponent<engine::RectTransform>(), o.close, screen);
        close.image->color = {0.9f, 0.9f, 0.9f, 1};
        close.image->raycastTarget = true;
        close.text->text = "X";
        // The cross fills half its box, however large the box is on this screen.
        const auto* canvas = gameObject().getComponent<engine::Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // The box height is in screen units and the font size in canvas units, hence the division.
        // A box 96 high at scale 2 gives 24, which appears 48 high.
        close.text->fontSize = static_cast<int>(std::lround(o.close.h * 0.5f / scale));
        close.text->color = {0.1f, 0.1f, 0.1f, 1};
      }
    }
  }
  // If a full-screen ad with its close box used two pieces and now a lone banner uses one, piece 1
  // is switched off here and kept for later.
  for (size_t i = used; i < pieces_.size(); ++i)
    if (pieces_[i].object && pieces_[i].object->activeSelf()) pieces_[i].object->setActive(false);
}

}  // namespace heist
