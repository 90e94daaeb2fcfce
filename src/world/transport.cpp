#include "world/transport.h"

#include "level/inter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "world/house_loot.h"

namespace heist {

void transport::Awake() {
  instance = this;
}

void transport::Start() {
  startRoutine(collectIcons());
}

engine::Routine transport::collectIcons() {
  co_await engine::WaitForSeconds{0.01f};
  Iconbutton.clear();
  if (iconparents) {
    engine::Transform& parent = iconparents->transform();
    for (size_t k = 0; k < parent.childCount(); ++k)
      Iconbutton.emplace_back(parent.child(k)->gameObject().getComponent<engine::IconItem>());
  }
  co_await engine::WaitForSeconds{0.01f};
  engine::Ref<transport> self(this);
  for (auto& icon : Iconbutton) {
    if (!icon) continue;
    engine::Button* button = icon->button();
    if (!button) continue;  // an icon without a button cannot be used for travel
    const int index = static_cast<int>(icon->transform().siblingIndex());
    button->onClick.addListener([self, index] {
      if (self) self->transpoter(index);
    });
  }
}

void transport::transpoter(int index) {
  if (transportpanel) transportpanel->setActive(true);
  i = index;
  if (!question) return;
  // The question names the place when the scene names it ("Travel to the Blue house?").
  const bool named = index >= 0 && static_cast<size_t>(index) < placeNames.size() &&
                     !placeNames[static_cast<size_t>(index)].empty();
  question->text = named ? "Travel to the " + placeNames[static_cast<size_t>(index)] + "?"
                         : std::string("Travel to this place?");
  if (!named) return;
  if (auto* loot = world().findObjectOfType<HouseLoot>())
    if (std::string left = loot->leftLine(placeNames[static_cast<size_t>(index)]); !left.empty())
      question->text += " (" + left + ")";
}

void transport::Yes_transport() {
  engine::World& w = world();
  // The level controller registers 1.1 s into the scene (and again after every restart),
  // while the map can be opened from the first frame: until it has, the player is the
  // object tagged "Player", as the controller itself finds it.
  inter* level = inter::instance.get();
  engine::GameObject* player = level ? level->player.get() : nullptr;
  if (!player) player = w.findWithTag("Player");
  if (!player) {
    w.log().once("transport.player", "world", "travel: the level has no player");
    return;
  }
  // A place the map has no item for: nothing moves and the panel stays open.
  if (i < 0 || static_cast<size_t>(i) >= mapItems.size() || !mapItems[i]) {
    w.log().once("transport.index", "world",
                 "travel: no map item " + std::to_string(i) + " for the chosen icon");
    return;
  }
  engine::Transform* target = mapItems[i]->targetTransform();
  if (!target) return;
  const engine::Vec3 to = target->position();
  // Only the position changes; the controller is told so it does not carry the old place on.
  if (auto* fpc = player->getComponent<engine::FirstPersonController>())
    fpc->teleport(to);
  else
    player->transform().setPosition(to);
  if (transportpanel) transportpanel->setActive(false);
  // A player who has travelled has left the way from the start behind.
  for (auto& o : travelHides)
    if (o) o->setActive(false);
}

}  // namespace heist
