/*
 * Keeps a list of row buttons in step with the inventory for as long as the screen's object is
 * active. Opening and closing only switch that object on or off; enabling it takes the player's
 * controls, builds the rows and registers with the back key stack, and disabling it undoes the
 * hold on both. While active, each update compares the inventory's revision with the one last
 * drawn and rebuilds on a difference. A press on a row goes through DropRow to the inventory, and
 * the changed revision then brings the new list.
 */
#include "platform/kits/inventory_screen.h"

#include "platform/kits/back_key_stack.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/kit_ui.h"
#include "platform/kits/pickup.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

InventoryManager* InventoryScreen::inventory() const {
  GameObject* o = world().findWithTag("Int");
  return o ? o->getComponent<InventoryManager>() : nullptr;
}

void InventoryScreen::setPlayerControls(bool enabled) {
  if (GameObject* p = world().findWithTag("Player"))
    if (auto* fp = p->getComponent<FirstPersonController>()) fp->setControlsEnabled(enabled);
}

void InventoryScreen::OnEnable() {
  setPlayerControls(false);
  rebuild();
  // Open, the screen is on top: the back key closes it.
  Ref<InventoryScreen> self(this);
  world().system<BackKeyStack>().open(*this, [self] {
    if (self) self->Close();
  });
}

void InventoryScreen::OnDisable() {
  // The stack is looked up and may be absent here, so the controls are given back whether or not
  // it is found.
  if (auto* stack = world().findSystem<BackKeyStack>()) stack->close(*this);
  setPlayerControls(true);
}

void InventoryScreen::Update() {
  InventoryManager* im = inventory();
  if (im && im->revision() != shownRevision_) rebuild();
}

void InventoryScreen::Open() {
  gameObject().setActive(true);
}
void InventoryScreen::Close() {
  gameObject().setActive(false);
}
void InventoryScreen::Toggle() {
  gameObject().setActive(!gameObject().activeSelf());
}

void InventoryScreen::DropRow(int index) {
  if (InventoryManager* im = inventory(); im && index >= 0) im->dropAt(static_cast<size_t>(index));
}

void InventoryScreen::rebuild() {
  for (auto& r : rows_)
    if (GameObject* o = r.get()) world().destroy(o);
  rows_.clear();
  InventoryManager* im = inventory();
  // Recorded before the rows are made, so Update stays quiet until the next change; -1 marks that
  // no inventory was found.
  shownRevision_ = im ? im->revision() : -1;
  if (!im) return;
  GameObject* parent = listRoot ? listRoot.get() : &gameObject();
  const auto& items = im->items();
  for (size_t i = 0; i < items.size(); ++i) {
    // Centres the rows on the parent, first item on top: with a height of 90 and three items the
    // rows sit at y 90, 0 and -90.
    float y = -rowHeight * (static_cast<float>(i) + 0.5f) +
              rowHeight * static_cast<float>(items.size()) * 0.5f;
    Button* row = kits::makeButton(world(), "Item" + std::to_string(i), parent, {0, y},
                                   {700, rowHeight - 10}, items[i].name);
    GameObject* obj = items[i].object.get();
    auto* pickup = obj ? obj->getComponent<Pickup>() : nullptr;
    kits::makeImage(world(), "Icon", &row->gameObject(), {0, 0.5f}, {0, 0.5f}, {45, 0},
                    {rowHeight - 20, rowHeight - 20}, Color::white(),
                    pickup ? pickup->iconName : "");
    // The row keeps its position, not its item, so the rows must be rebuilt after any change to
    // the order or number of items.
    int index = static_cast<int>(i);
    row->onClick.addListener([this, index] { DropRow(index); });
    rows_.emplace_back(&row->gameObject());
  }
}

}  // namespace engine
