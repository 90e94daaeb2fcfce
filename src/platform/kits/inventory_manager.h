// The player's held items, in pick-up order (on the object tagged "Int"). A held item's
// object is hidden and moved under the object named "ObjectInInventoryPosition"; dropping
// puts it back in the world in front of the player and names the drop marker after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;
class Transform;

struct InventoryItem {
  Ref<GameObject> object;  // the held item's object (a child of "ObjectInInventoryPosition")
  std::string name;        // the item's name: its object's name at pick-up
  int quantity = 1;
};

class InventoryManager : public Component {
 public:
  HEIST_FIELDS(InventoryManager);
  // how far in front of the player a dropped item lands, metres
  HEIST_FIELD(float, dropDistance) = 1.2f;

  const std::vector<InventoryItem>& items() const { return items_; }
  // What "use" on a pickup does; false if the object is not a pickup or is already held.
  bool pickUp(GameObject& item);
  // Drops the first held item of that name in front of the player and sets the
  // InteractionManager's drop marker name to it; false when no such item is held.
  bool drop(std::string_view name);
  bool dropAt(size_t index);
  // Empty list, all quantities zero (the item objects stay where they are).
  void ResetInventory();
  // Destroys every held item object and empties the list.
  void DestroyAllItems();

  bool holds(const GameObject& item) const;
  // Grows by one at every change, so screens know when to rebuild.
  int revision() const { return revision_; }
  // The parent of held items: "ObjectInInventoryPosition", or this object when there is none.
  Transform& holdParent() const;

 private:
  std::vector<InventoryItem> items_;
  int revision_ = 0;
};

}  // namespace engine
