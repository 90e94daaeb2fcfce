// Ticks three objective marks from the inventory when a control of the scene asks it to.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/kits/inventory_manager.h"

namespace engine {
class GameObject;
}

namespace heist {

class objective : public engine::Component {
 public:
  HEIST_FIELDS(objective);
  HEIST_FIELD(engine::Ref<engine::GameObject>, ob1);
  HEIST_FIELD(engine::Ref<engine::GameObject>, ob2);
  HEIST_FIELD(engine::Ref<engine::GameObject>, ob3);
  // of the object tagged "Int"
  HEIST_FIELD(engine::Ref<engine::InventoryManager>, inventoryManagerScript);

  void Start() override;
  // The tick rule for the current "Mission", with this object as the checker.
  void CheckObjective();
};

}  // namespace heist
