/*
 * Keeps a root canvas stretched over the screen. Enabling a canvas registers it with the UiSystem
 * and fits it at once; fitting takes the scale from scaleFactor and writes size, position,
 * rotation and scale to the object's own transform. A nested canvas skips the fitting, so its own
 * layout stands.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void Canvas::Awake() {
  if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void Canvas::OnEnable() {
  world().system<UiSystem>().addCanvas(this);
  fitScreen();
}
void Canvas::OnDisable() {
  world().system<UiSystem>().removeCanvas(this);
}
void Canvas::OnDestroy() {
  world().system<UiSystem>().removeCanvas(this);
}

float Canvas::scaleFactor() const {
  Vec2 screen = world().input().screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  // Blending the logarithms gives a weighted geometric mean: a 1920×2160 screen against 1920×1080
  // has lw 0 and lh 1, so a match of 0.5 yields 2^0.5, about 1.41.
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(lw + (lh - lw) * m);
}

float Canvas::smallestTextPixels() const {
  return kSmallestTextSp * world().input().screenDpi() / 160;
}

bool Canvas::isRootCanvas() const {
  const std::uint64_t now = world().structureGeneration();
  // The walk up the parents is repeated only after the structure generation changes.
  if (now == rootFoundAt_) return root_;
  rootFoundAt_ = now;
  root_ = true;
  for (Transform* p = transform().parent(); p && root_; p = p->parent())
    if (p->gameObject().getComponent<Canvas>()) root_ = false;
  return root_;
}

RectTransform& Canvas::rectTransform() const {
  RectTransform* rt = gameObject().getComponent<RectTransform>();
  if (!rt) rt = gameObject().addComponent<RectTransform>();
  return *rt;
}

void Canvas::fitScreen() {
  if (!isRootCanvas()) return;
  Vec2 screen = world().input().screenSize();
  float s = scaleFactor();
  RectTransform& rt = rectTransform();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  // Size times scale must equal the screen: 1280×720 gives s = 2/3 and a size of 1920×1080.
  rt.sizeDelta = {screen.x / s, screen.y / s};
  Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  if (!(transform().position() == centre)) transform().setPosition(centre);
  if (!(transform().rotation() == Quat::identity())) transform().setRotation(Quat::identity());
  Vec3 scale{s, s, s};
  if (!(transform().localScale() == scale)) transform().setLocalScale(scale);
  rt.sync();
}

Canvas* canvasOf(const GameObject& object) {
  return object.getComponentInParent<Canvas>();
}

Canvas* rootCanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  // No early exit, so the outermost canvas wins; null when there is none.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
