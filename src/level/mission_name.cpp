/*
 * Copies a map title into a text each time the panel is switched on.
 */
#include "level/mission_name.h"

#include "platform/data/level_map_setup.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace heist {

void MissionName::Awake() {
  if (!text) text = gameObject().getComponent<engine::Text>();
}

void MissionName::OnEnable() {
  engine::Text* t = text.get();
  if (!t) return;
  // The first compiled setup with a non-empty title wins; later ones are not looked at.
  for (engine::LevelMapSetup* s : world().findObjectsOfType<engine::LevelMapSetup>())
    if (s->compiled() && !s->title().empty()) {
      t->text = s->title();
      return;
    }
}

}  // namespace heist
