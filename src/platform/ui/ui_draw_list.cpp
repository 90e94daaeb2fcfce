#include "platform/ui/ui_draw_list.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace engine {

void UiDrawList::walk(const GameObject& o, const Rect* clip, float scale, float smallest,
                      const Squeeze& outer) {
  RectTransform* rt = o.getComponent<RectTransform>();
  const Mask* mask = nullptr;
  bool rectMask = false;
  Squeeze sq = outer;
  for (auto& c : o.components()) {
    if (!c->enabled() || c->destroyRequested()) continue;
    if (auto* m = dynamic_cast<const Mask*>(c.get())) mask = m;
    if (dynamic_cast<const RectMask2D*>(c.get())) rectMask = true;
    if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && rt && s->pressDepth() > 0) {
      // Shrinks about the element's own centre, inside whatever squeezes its parents.
      const float k = s->pressScale();
      const Vec2 centre = rt->worldRect().center();
      const Vec2 t{centre.x * (1 - k), centre.y * (1 - k)};
      sq.k = k * outer.k;
      sq.t = {t.x * outer.k + outer.t.x, t.y * outer.k + outer.t.y};
      sq.shade = outer.shade * s->pressShade();
    }
  }
  const bool squeezed = sq.k != 1 || sq.shade != 1;
  if (rt) {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->enabled() || g->destroyRequested()) continue;
      if (mask && !mask->showMaskGraphic) continue;
      if (used_ == items_.size()) items_.emplace_back();
      UiDrawItem& item = items_[used_++];
      item.object = &o;
      item.corners = rt->worldCorners();
      item.rect = rt->worldRect();
      item.color = g->drawColor();
      if (squeezed) {
        for (Vec3& corner : item.corners) {
          const Vec2 p = sq.apply(Vec2{corner.x, corner.y});
          corner.x = p.x;
          corner.y = p.y;
        }
        item.rect = sq.apply(item.rect);
        item.color.r *= sq.shade;
        item.color.g *= sq.shade;
        item.color.b *= sq.shade;
      }
      item.clipped = clip != nullptr;
      item.clip = clip ? *clip : Rect{};
      if (auto* img = dynamic_cast<const Image*>(g)) {
        item.kind = UiDrawItem::Kind::Image;
        item.sprite = img->sprite;
        item.fillAmount = img->type == ImageType::Filled ? img->fillAmount : 1.0f;
        item.text.clear();
      } else if (auto* txt = dynamic_cast<const Text*>(g)) {
        item.kind = UiDrawItem::Kind::Text;
        item.text = txt->text;
        // A text grows and shrinks with its element (a panel scaled to 0 shows no words);
        // the canvas's own scale is part of the object's. The screen's smallest readable
        // size holds at the element's own scale, so a panel growing in still starts small.
        const float shown = o.transform().lossyScale().y;
        const float least = scale > 0 ? smallest * shown / scale : 0;
        item.fontSize = std::max(static_cast<float>(txt->fontSize) * shown, least) * sq.k;
        item.alignment = txt->alignment;
        item.sprite.clear();
        if (txt->shadow.a > 0 && !txt->text.empty()) {
          // The shadow goes first, under the words: this item becomes it, moved down and
          // right, and the words follow. (Copied before the storage may grow.)
          const UiDrawItem words = item;
          if (used_ == items_.size()) items_.emplace_back();
          items_[used_++] = words;
          UiDrawItem& under = items_[used_ - 2];
          const float off = words.fontSize / 16;
          under.rect.x += off;
          under.rect.y -= off;
          under.color = txt->shadow;
          under.color.a *= words.color.a;
        }
      } else {
        item.kind = UiDrawItem::Kind::Image;  // another graphic draws as its rectangle
        item.sprite.clear();
        item.text.clear();
      }
    }
  }
  Rect childClip;
  const Rect* next = clip;
  if ((mask || rectMask) && rt) {
    const Rect own = squeezed ? sq.apply(rt->worldRect()) : rt->worldRect();
    childClip = clip ? clip->intersect(own) : own;
    next = &childClip;
  }
  for (Transform* t : o.transform().children())
    if (t->gameObject().activeSelf()) walk(t->gameObject(), next, scale, smallest, sq);
}

void UiDrawList::build(const Canvas& canvas) {
  used_ = 0;
  if (canvas.isActiveAndEnabled())
    walk(canvas.gameObject(), nullptr, canvas.scaleFactor(), canvas.smallestTextPixels(),
         Squeeze{});
  items_.resize(used_);
}

void UiDrawList::build(World& world) {
  UiSystem& ui = world.system<UiSystem>();
  ui.layout();
  used_ = 0;
  for (Canvas* c : ui.rootCanvases())
    walk(c->gameObject(), nullptr, c->scaleFactor(), c->smallestTextPixels(), Squeeze{});
  items_.resize(used_);
}

}  // namespace engine
