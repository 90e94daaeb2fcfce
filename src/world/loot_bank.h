// Free mode's exit zone: the player walking in with loot banks every held item under its
// loot count key (one more "Laptop", …), gives the items up and opens the exit panel, which
// tells what was banked and offers the way back to the menu. Walking in empty-handed opens
// the panel too; a caught player banks nothing. What is banked stays taken from its house
// (HouseLoot) until the next day.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace heist {

class LootBank : public engine::Component {
 public:
  HEIST_FIELDS(LootBank);
  HEIST_FIELD(engine::Ref<engine::GameObject>, panel);  // the exit panel
  HEIST_FIELD(engine::Ref<engine::Text>, report);       // "Banked: Laptop, Tv"
  HEIST_FIELD(engine::Ref<engine::AudioSource>, bankSound);
  HEIST_FIELD(int, banked) = 0;  // items banked in this visit to the scene

  void OnTriggerEnter(engine::Collider& other) override;

  // Banks what the player holds; returns the report line.
  std::string Bank();
  // Control: closes the panel and lets the player roam on.
  void Stay();
};

}  // namespace heist
