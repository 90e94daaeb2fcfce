/*
 * Builds UI objects in layers of helpers: makeRect creates the object and its RectTransform,
 * makeImage and makeText add a graphic to that same object, and makeButton combines an image with
 * a text child. Each helper returns the component it added last to its main object, so callers
 * reach the object through gameObject(). makeCanvas stands apart and creates the root that such
 * pieces can hang under.
 */
#include "platform/kits/kit_ui.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::kits {

namespace {
// Shared by makeCanvas and makeRect, so whatever these helpers create ends up on one layer.
constexpr int kUiLayer = 5;
}

GameObject* makeCanvas(World& world, const std::string& name, int sortingOrder,
                       GameObject* parent) {
  GameObject* o = world.createObject(name, parent);
  o->setLayer(kUiLayer);
  o->addComponent<RectTransform>();
  o->addComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

RectTransform* makeRect(World& world, const std::string& name, GameObject* parent, Vec2 anchorMin,
                        Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
  GameObject* o = world.createObject(name, parent);
  o->setLayer(kUiLayer);
  auto* rt = o->addComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = sizeDelta;
  rt->setAnchoredPosition(anchoredPosition);
  return rt;
}

Image* makeImage(World& world, const std::string& name, GameObject* parent, Vec2 anchorMin,
                 Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Color color,
                 const std::string& sprite) {
  RectTransform* rt =
      makeRect(world, name, parent, anchorMin, anchorMax, anchoredPosition, sizeDelta);
  auto* img = rt->gameObject().addComponent<Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

Text* makeText(World& world, const std::string& name, GameObject* parent, Vec2 anchorMin,
               Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, const std::string& text,
               int fontSize) {
  RectTransform* rt =
      makeRect(world, name, parent, anchorMin, anchorMax, anchoredPosition, sizeDelta);
  auto* t = rt->gameObject().addComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::white();
  return t;
}

Button* makeButton(World& world, const std::string& name, GameObject* parent, Vec2 anchoredPosition,
                   Vec2 size, const std::string& label) {
  // Both anchors sit at the parent's centre, so anchoredPosition is an offset from there;
  // InventoryScreen relies on this when it centres its rows.
  Image* bg = makeImage(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, anchoredPosition, size,
                        Color{0.22f, 0.24f, 0.30f, 1});
  auto* b = bg->gameObject().addComponent<Button>();
  b->targetGraphic = bg;
  // Anchors from 0 to 1 with no size of its own stretch the label over the whole button. The font
  // size is 45% of the height with the fraction cut off: a height of 80 gives 36, and 50 gives 22.
  makeText(world, "Text", &bg->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, label,
           static_cast<int>(size.y * 0.45f));
  return b;
}

}  // namespace engine::kits
