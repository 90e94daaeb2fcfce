/*
 * Keeps the list of carried items. Picking up hides the object under a holding point and adds an
 * entry; dropping removes the entry and sets the object down in front of the player. Each change
 * to the list raises revision_, by which a reader can tell that the list is different.
 */
#include "platform/kits/inventory_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/pickup.h"

namespace engine {

// Objects already due for destruction are passed over, since an item hung on one could be lost
// with it. Without a usable one, items hang on this object.
Transform& InventoryManager::holdParent() const {
  const auto& named = world().objectsNamed("ObjectInInventoryPosition");
  for (GameObject* o : named)
    if (!o->destroyRequested()) return o->transform();
  return transform();
}

bool InventoryManager::holds(const GameObject& item) const {
  for (const InventoryItem& i : items_)
    if (i.object.get() == &item) return true;
  return false;
}

bool InventoryManager::pickUp(GameObject& item) {
  if (item.destroyRequested() || !item.getComponent<Pickup>() || holds(item)) return false;
  // Must come before the item is moved: StopExamining restores the old parent and pose, which
  // would undo the lines below.
  if (auto* im = InteractionManager::instance.get(); im && im->examining()) im->StopExamining();
  item.transform().setParent(&holdParent(), false);
  item.transform().setLocalPosition(Vec3::zero());
  item.transform().setLocalRotation(Quat::identity());
  // Held items are hidden: their colliders leave the world and the look ray passes them.
  item.setActive(false);
  items_.push_back(InventoryItem{Ref<GameObject>(&item), item.name(), 1});
  ++revision_;
  return true;
}

bool InventoryManager::drop(std::string_view name) {
  // With several items of the same name, the one picked up first is dropped.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == name) return dropAt(i);
  return false;
}

bool InventoryManager::dropAt(size_t index) {
  if (index >= items_.size()) return false;
  // A copy, because erase invalidates references into the list.
  InventoryItem entry = items_[index];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  ++revision_;
  // Runs before the object is checked, so the marker takes the name even when the object is gone
  // and the result is false.
  if (auto* im = InteractionManager::instance.get())
    if (GameObject* marker = im->dropMarker.get()) marker->setName(entry.name);
  GameObject* obj = entry.object.get();
  if (!obj || obj->destroyRequested()) {
    world().log().once("drop-gone:" + entry.name, "kits",
                       "dropped \"" + entry.name + "\" whose object no longer exists");
    return false;
  }
  // In front of the player at the height of its feet, else in front of this object.
  Vec3 origin = transform().position();
  Vec3 forward = transform().forward();
  if (GameObject* p = world().findWithTag("Player")) {
    origin = p->transform().position();
    forward = p->transform().forward();
  }
  // Height is removed so that the drop distance is measured along the ground. A direction that
  // pointed straight up or down leaves nothing, and the fixed forward is used.
  forward.y = 0;
  forward = forward.normalized();
  if (forward.sqrMagnitude() == 0) forward = Vec3::forward();
  // Detached first, so the item no longer follows the holding point.
  obj->transform().setParent(nullptr, false);
  obj->transform().setPosition(origin + forward * dropDistance + Vec3{0, 0.3f, 0});
  obj->setActive(true);
  makeNoise(world(), obj->transform().position(), "drop", 6);  // a thud the guards may hear
  return true;
}

// Only the list is emptied: the objects stay hidden under the holding point, whereas
// DestroyAllItems destroys them too.
void InventoryManager::ResetInventory() {
  for (InventoryItem& i : items_) i.quantity = 0;
  items_.clear();
  ++revision_;
}

void InventoryManager::DestroyAllItems() {
  for (InventoryItem& i : items_)
    if (GameObject* o = i.object.get()) world().destroy(o);
  items_.clear();
  ++revision_;
}

}  // namespace engine
