// The inventory screen: a panel that lists the held items, each as a button with the item's
// icon and name; pressing one drops that item in front of the player. While it is open the
// player's controls are off. Tab or I (through the InteractionManager) opens and closes it.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;
class InventoryManager;

class InventoryScreen : public Component {
 public:
  HEIST_FIELDS(InventoryScreen);
  HEIST_FIELD(Ref<GameObject>, listRoot);  // the rows' parent; this object when unset
  HEIST_FIELD(float, rowHeight) = 90;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Open();
  void Close();
  void Toggle();
  // Drops the item of row `index` (what pressing the row does).
  void DropRow(int index);
  // The current rows, in inventory order.
  const std::vector<Ref<GameObject>>& rows() const { return rows_; }

 private:
  InventoryManager* inventory() const;
  void rebuild();
  void setPlayerControls(bool enabled);

  std::vector<Ref<GameObject>> rows_;
  int shownRevision_ = -1;
};

}  // namespace engine
