#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void UiSystem::addCanvas(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::removeCanvas(Canvas* c) {
  std::erase(canvases_, c);
}
void UiSystem::addLayoutGroup(LayoutGroup* g) {
  if (std::find(layoutGroups_.begin(), layoutGroups_.end(), g) == layoutGroups_.end())
    layoutGroups_.push_back(g);
}
void UiSystem::removeLayoutGroup(LayoutGroup* g) {
  std::erase(layoutGroups_, g);
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiSystem::layout() {
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled()) c->fitScreen();
  for (LayoutGroup* g : layoutGroups_)
    if (g->isActiveAndEnabled()) g->arrange();
  for (Component* c : world_.componentsOfType(std::type_index(typeid(RectTransform))))
    if (!c->destroyRequested()) static_cast<RectTransform*>(c)->sync();
}

void UiSystem::walk(GameObject& o, const Rect* clip, Vec2 p, int order, int& depth,
                    std::vector<RaycastHit>& out) {
  RectTransform* rt = nullptr;
  bool clips = false;
  for (auto& c : o.components()) {
    Component* comp = c.get();
    if (comp->destroyRequested()) continue;
    if (auto* r = dynamic_cast<RectTransform*>(comp))
      rt = r;
    else if (comp->enabled() && (dynamic_cast<Mask*>(comp) || dynamic_cast<RectMask2D*>(comp)))
      clips = true;
  }
  if (rt && (!clip || clip->contains(p))) {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || !g->raycastTarget || g->destroyRequested()) continue;
      ++depth;
      if (rt->containsScreenPoint(p)) out.push_back({g, order, depth});
    }
  }
  Rect childClip;
  const Rect* next = clip;
  if (clips && rt) {
    childClip = clip ? clip->intersect(rt->worldRect()) : rt->worldRect();
    next = &childClip;
    // A clipped-away subtree cannot be hit: skip it whole.
    if (!childClip.contains(p)) return;
  }
  for (Transform* t : o.transform().children()) {
    GameObject& child = t->gameObject();
    if (child.activeSelf()) walk(child, next, p, order, depth, out);
  }
}

void UiSystem::raycastAll(Vec2 p, std::vector<RaycastHit>& out) {
  out.clear();
  int depth = 0;
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    walk(c->gameObject(), nullptr, p, c->sortingOrder, depth, out);
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder > b.canvasOrder;
    return a.depth > b.depth;
  });
}

GameObject* UiSystem::raycast(Vec2 p) {
  raycastAll(p, scratch_);
  return scratch_.empty() ? nullptr : &scratch_.front().graphic->gameObject();
}

}  // namespace engine
