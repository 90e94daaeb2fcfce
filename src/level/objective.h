// Ticks three objective marks from the inventory when a control of the scene asks it to.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/kits/inventory_manager.h"

namespace engine {
class GameObject;
}

namespace heist {

class objective : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ob1, ob2, ob3;
  engine::Ref<engine::InventoryManager> inventoryManagerScript;  // of the object tagged "Int"

  void Start() override;
  // The tick rule for the current "Mission", with this object as the checker.
  void CheckObjective();
};

}  // namespace heist
