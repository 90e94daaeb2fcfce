/*
 * Turns what the player looks at into actions. Each frame Update casts the look ray first and
 * stores the result in lookedAt_, then lets the keys act on it, and sets the icons last so that
 * they show the outcome. Examining borrows an item: its parent and local pose are stored, it is
 * hung in front of the player, and the player's controls are off until StopExamining puts
 * everything back. Use picks up items through the InventoryManager and activates locks.
 */
#include "platform/kits/interaction_manager.h"

#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/back_key_stack.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/inventory_screen.h"
#include "platform/kits/lock_activator.h"
#include "platform/kits/pickup.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

void InteractionManager::Awake() {
  if (!instance) instance = this;
}

void InteractionManager::Start() {
  if (!dropMarker) dropMarker = &gameObject();
}

void InteractionManager::OnDestroy() {
  // A second manager that never got the slot must not empty it for the one that did.
  if (instance.get() == this) instance.reset();
}

FirstPersonController* InteractionManager::player() const {
  GameObject* p = world().findWithTag("Player");
  return p ? p->getComponent<FirstPersonController>() : nullptr;
}

void InteractionManager::refreshLook() {
  // Cleared first, so every early return below means that nothing is looked at.
  lookedAt_.reset();
  FirstPersonController* fp = player();
  if (!fp || !fp->isActiveAndEnabled()) return;
  Transform* eye = fp->head();
  if (!eye) eye = &fp->transform();
  PhysicsWorld& physics = world().system<PhysicsWorld>();
  // The ray starts inside the player's own capsule: a hit on the player or what it carries
  // (an examined item) is stepped over and the ray goes on from just past it.
  Vec3 origin = eye->position();
  Vec3 dir = eye->forward();
  float left = fp->reach;
  // Four casts at most, so a player made of many colliders cannot hold the loop for long.
  for (int i = 0; i < 4 && left > 0; ++i) {
    std::optional<RaycastHit> hit = physics.raycast(origin, dir, left);
    if (!hit || !hit->gameObject) return;
    GameObject* o = hit->gameObject;
    if (o == &fp->gameObject() || o->transform().isChildOf(fp->transform())) {
      // The extra 0.01 puts the next origin beyond the surface just hit. With a reach of 2.2 and a
      // hit at 0.30, the ray goes on from 0.31 with 1.89 left, so the total reach stays the same.
      float step = hit->distance + 0.01f;
      origin += dir * step;
      left -= step;
      continue;
    }
    // A collider on a child of the item counts as the item.
    for (Transform* t = &o->transform(); t; t = t->parent()) {
      GameObject& g = t->gameObject();
      if (g.getComponent<Pickup>() || g.getComponent<LockActivator>()) {
        lookedAt_ = &g;
        return;
      }
    }
    return;  // the nearest solid thing blocks the view
  }
}

void InteractionManager::Update() {
  refreshLook();
  // While a lock, the inventory screen or a menu holds the player's controls, the keys belong
  // to that screen; only an examined item still listens.
  Input& in = world().input();
  FirstPersonController* fp = player();
  // Examining also switches the controls off, so it is excluded here; otherwise the keys that end
  // it would not be heard.
  if (fp && !fp->controlsEnabled() && !examining()) {
    auto* screen = world().findObjectOfType<InventoryScreen>();  // open screens only
    // The return below matters here: going on to ToggleInventory with the same key press would
    // open the screen again.
    if (screen && (in.getKeyDown("tab") || in.getKeyDown("i"))) screen->Close();
    updateIcons();
    return;
  }
  bool overUi = false;
  if (EventSystem* es = EventSystem::current(world())) overUi = es->isPointerOverGameObject();
  // A click on the interface must not also use the thing behind it. On a phone, mouse clicks are
  // left out entirely. The E key works in either case.
  if (in.getKeyDown("e") || (!world().app().isMobile() && in.getMouseButtonDown(0) && !overUi))
    Use();
  if (in.getKeyDown("f")) Examine();
  if (in.getKeyDown("tab") || in.getKeyDown("i")) ToggleInventory();
  if (examining()) turnExamined();
  updateIcons();
}

void InteractionManager::Use() {
  if (examining()) {
    // Using the examined item takes it.
    GameObject* item = examined_.get();
    // The item goes back to its old place before it is picked up, so if no inventory takes it, it
    // is left where it was found.
    StopExamining();
    if (item)
      if (GameObject* inv = world().findWithTag("Int"))
        if (auto* im = inv->getComponent<InventoryManager>()) im->pickUp(*item);
    return;
  }
  GameObject* target = lookedAt();
  if (!target) return;
  // Tested before the lock, so an object with both components is picked up.
  if (target->getComponent<Pickup>()) {
    GameObject* inv = world().findWithTag("Int");
    // This object's own manager is used only when nothing is tagged "Int". A tagged object without
    // the component leads to the log line.
    auto* im =
        inv ? inv->getComponent<InventoryManager>() : gameObject().getComponent<InventoryManager>();
    if (im)
      im->pickUp(*target);
    else
      world().log().once("no-inventory", "kits",
                         "use: no InventoryManager on the object tagged \"Int\"");
  } else if (auto* lock = target->getComponent<LockActivator>()) {
    lock->ActivateObject();
  }
}

void InteractionManager::Examine() {
  if (examining()) {
    StopExamining();
    return;
  }
  GameObject* target = lookedAt();
  auto* pickup = target ? target->getComponent<Pickup>() : nullptr;
  FirstPersonController* fp = player();
  if (!pickup || !pickup->canExamine || !fp) return;
  GameObject* spot = world().find("ObjectPickupLocation");
  Transform* hold = spot ? &spot->transform() : fp->head();
  if (!hold) return;
  // Parent and local pose must be stored before setParent and setLocalPosition change them.
  Transform* parent = target->transform().parent();
  examinedParent_ = parent ? &parent->gameObject() : nullptr;
  examinedLocalPos_ = target->transform().localPosition();
  examinedLocalRot_ = target->transform().localRotation();
  examined_ = target;
  target->transform().setParent(hold, false);
  target->transform().setLocalPosition(Vec3::zero());
  fp->setControlsEnabled(false);
  // The item held up to the eye is on top: the back key puts it back first.
  Ref<InteractionManager> self(this);
  world().system<BackKeyStack>().open(*this, [self] {
    if (self) self->StopExamining();
  });
}

// Also callable when nothing is examined; the controls are then still switched on.
void InteractionManager::StopExamining() {
  if (auto* stack = world().findSystem<BackKeyStack>()) stack->close(*this);
  GameObject* item = examined_.get();
  examined_.reset();
  // Done before the item is checked, so the player gets the controls back even if the item was
  // destroyed in the hand.
  if (FirstPersonController* fp = player()) fp->setControlsEnabled(true);
  if (!item) return;
  GameObject* parent = examinedParent_.get();
  // Without a parent the item returns to the scene's root. The stored pose is local, so an item
  // from a drawer that has moved meanwhile returns to its place in the drawer.
  item->transform().setParent(parent ? &parent->transform() : nullptr, false);
  item->transform().setLocalPosition(examinedLocalPos_);
  item->transform().setLocalRotation(examinedLocalRot_);
}

void InteractionManager::turnExamined() {
  GameObject* item = examined_.get();
  if (!item) return;
  Input& in = world().input();
  Vec2 d = in.mouseDelta();
  // A first touch replaces the mouse movement instead of adding to it.
  if (in.touchCount() > 0) d = in.touch(0).deltaPosition;
  if (d.sqrMagnitude() == 0) return;
  // World axes keep the drag directions the same however far the item has already turned. At 0.3
  // degrees per pixel, a drag of 100 pixels turns it by 30 degrees.
  item->transform().rotate(Vec3::up(), -d.x * examineTurnSpeed, Space::World);
  item->transform().rotate(Vec3::right(), d.y * examineTurnSpeed, Space::World);
}

void InteractionManager::ToggleInventory() {
  // The true includes inactive screens; a closed one could not be found and opened otherwise.
  auto* screen = world().findObjectOfType<InventoryScreen>(true);
  if (screen) screen->Toggle();
}

void InteractionManager::updateIcons() {
  // Each reference is looked up by name until it is found and then kept; if its object goes away,
  // the search starts again.
  if (!interactIcon_)
    if (GameObject* o = world().find("InteractMouseIcon")) interactIcon_ = o->getComponent<Image>();
  if (!undockIcon_)
    if (GameObject* o = world().find("UnDockKeyIcon")) undockIcon_ = o->getComponent<Image>();
  if (!examineText_)
    if (GameObject* o = world().find("ZoomExamineHint"))
      examineText_ = o->getComponentInChildren<Text>(true);
  GameObject* target = lookedAt();
  if (Image* i = interactIcon_.get()) i->setEnabled(target != nullptr && !examining());
  if (Image* i = undockIcon_.get()) i->setEnabled(examining());
  if (Text* t = examineText_.get()) {
    auto* p = target ? target->getComponent<Pickup>() : nullptr;
    const std::string& hint = world().app().isMobile() ? examineHintTouch : examineHint;
    t->text = (p && p->canExamine && !examining()) ? hint : std::string();
  }
}

}  // namespace engine
