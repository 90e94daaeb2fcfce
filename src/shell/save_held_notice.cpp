#include "shell/save_held_notice.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace heist {

namespace {

constexpr int kLayerUi = 5;
// Over every screen, under the ads' own canvas (which covers everything while an ad shows).
constexpr int kSortingOrder = 990;

}  // namespace

void installSaveHeldNotice(engine::World& world) {
  if (world.findObjectOfType<SaveHeldNotice>(true)) return;
  engine::GameObject* root = world.createObject("SaveHeldNotice");
  root->setLayer(kLayerUi);
  root->addComponent<engine::RectTransform>();
  root->addComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  world.dontDestroyOnLoad(root);
  root->addComponent<SaveHeldNotice>();
}

void SaveHeldNotice::Awake() {
  engine::World& w = world();
  engine::GameObject* o = w.createObject("Strip", &gameObject());
  o->setLayer(kLayerUi);
  auto* rt = o->addComponent<engine::RectTransform>();
  // Top middle, just below the banner, between the countdown and the pause button: it may
  // cover a panel's title for as long as it matters more.
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->sizeDelta = {1300, 100};
  rt->setAnchoredPosition({0, -190});
  auto* backing = o->addComponent<engine::Image>();
  backing->color = {0.23f, 0.08f, 0.08f, 1};
  backing->raycastTarget = false;  // the game's buttons below still take presses
  engine::GameObject* label = w.createObject("Words", o);
  label->setLayer(kLayerUi);
  auto* lrt = label->addComponent<engine::RectTransform>();
  lrt->anchorMin = {0, 0};
  lrt->anchorMax = {1, 1};
  lrt->sizeDelta = {-40, 0};
  auto* text = label->addComponent<engine::Text>();
  text->text = kWords;
  text->fontSize = 34;
  text->color = engine::Color::white();
  text->alignment = engine::TextAnchor::MiddleCenter;
  o->setActive(false);
  strip = o;
}

// After the frame's writes: shown while some of them wait for a store that cannot take them.
void SaveHeldNotice::LateUpdate() {
  const engine::PrefsStore& prefs = world().prefs();
  const bool held = prefs.writesHeld() && prefs.hasPendingWrites();
  if (strip && strip->activeSelf() != held) strip->setActive(held);
}

}  // namespace heist
