#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void UiSystem::addCanvas(Canvas* c) {
  // A second add changes nothing, so a canvas keeps its first position, which raycasts use to
  // break ties between equal sorting orders.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::removeCanvas(Canvas* c) {
  std::erase(canvases_, c);
}
void UiSystem::addGraphic(Graphic* g) {
  if (std::find(graphics_.begin(), graphics_.end(), g) == graphics_.end()) graphics_.push_back(g);
}
void UiSystem::removeGraphic(Graphic* g) {
  std::erase(graphics_, g);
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
  // Stability keeps canvases of equal order in the order they were added.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiSystem::layout() {
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled()) c->fitScreen();
  for (LayoutGroup* g : layoutGroups_)
    if (g->isActiveAndEnabled()) g->arrange();
  // Only what is on screen is laid out every frame: a rectangle switched off is laid out
  // again as it comes on (RectTransform::OnEnable). Most rectangles of a level are its locks'
  // overlays, off until a lock is opened.
  for (Component* c : world_.componentsOfType(std::type_index(typeid(RectTransform))))
    if (!c->destroyRequested() && c->gameObject().activeInHierarchy())
      static_cast<RectTransform*>(c)->sync();
}

bool UiSystem::place(Candidate& c, Vec2 p) const {
  GameObject& self = c.hit.graphic->gameObject();
  // Sibling indices (plus one) from the graphic's object up; reversed below into root-first
  // order. An object draws its own graphics (0, then the component's index) before its
  // children (sibling index + 1).
  std::array<std::uint32_t, 24> up{};
  int n = 0;
  int componentIndex = 0;
  for (auto& comp : self.components()) {
    if (comp.get() == c.hit.graphic) break;
    ++componentIndex;
  }
  // Example: component 2 of an object with sibling index 1, whose parent has index 0 under a
  // topmost canvas, fills `up` with 2, 0, 2, 1 and the canvas's own entry. Reversed, the key is
  // canvas, 1, 2, 0, 2. A child of that object has at least 1 where this key has its 0, so it
  // sorts above.
  up[n++] = static_cast<std::uint32_t>(componentIndex);
  up[n++] = 0;
  Canvas* root = nullptr;
  for (const Transform* t = &self.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    for (auto& comp : o.components()) {
      Component* x = comp.get();
      if (!x->enabled() || x->destroyRequested()) continue;
      // Overwritten on the way up, so the outermost enabled canvas wins over a nested one.
      if (auto* cv = dynamic_cast<Canvas*>(x)) root = cv;
      // A mask clips its children: the point must fall inside it too.
      if (&o != &self && (dynamic_cast<Mask*>(x) || dynamic_cast<RectMask2D*>(x))) {
        RectTransform* rt = o.getComponent<RectTransform>();
        if (rt && !rt->containsScreenPoint(p)) return false;
      }
    }
    // Stops at 23 entries, so the key fits its 24 slots. Ancestors further up add no index but are
    // still checked for canvases and masks.
    if (n < static_cast<int>(up.size()) - 1)
      up[n++] = static_cast<std::uint32_t>(t->siblingIndex()) + 1;
  }
  if (!root || !root->isActiveAndEnabled()) return false;
  auto it = std::find(canvases_.begin(), canvases_.end(), root);
  c.hit.canvasOrder = root->sortingOrder;
  c.key[0] = static_cast<std::uint32_t>(it - canvases_.begin());
  // Root first; the root canvas's own sibling index (up[n - 1]) is not part of the order.
  c.keyLength = 1;
  for (int k = n - 2; k >= 0; --k)
    c.key[static_cast<size_t>(c.keyLength++)] = up[static_cast<size_t>(k)];
  return true;
}

void UiSystem::raycastAll(Vec2 p, std::vector<UiRaycastHit>& out) {
  out.clear();
  candidates_.clear();
  for (Graphic* g : graphics_) {
    if (!g->raycastTarget || !g->enabled() || g->destroyRequested()) continue;
    if (!g->gameObject().activeInHierarchy()) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->containsScreenPoint(p)) continue;
    Candidate c;
    c.hit.graphic = g;
    if (place(c, p)) candidates_.push_back(c);
  }
  // Topmost first: the higher canvas order, then what draws later (deeper, later siblings).
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    if (a.hit.canvasOrder != b.hit.canvasOrder) return a.hit.canvasOrder > b.hit.canvasOrder;
    // b is passed first, so the greater key, which draws later, comes to the front.
    return std::lexicographical_compare(b.key.begin(), b.key.begin() + b.keyLength, a.key.begin(),
                                        a.key.begin() + a.keyLength);
  });
  // Counts down from the number of hits: three hits get depths 3, 2 and 1, topmost first.
  int depth = static_cast<int>(candidates_.size());
  for (Candidate& c : candidates_) {
    c.hit.depth = depth--;
    out.push_back(c.hit);
  }
}

GameObject* UiSystem::raycast(Vec2 p) {
  raycastAll(p, scratch_);
  return scratch_.empty() ? nullptr : &scratch_.front().graphic->gameObject();
}

}  // namespace engine
