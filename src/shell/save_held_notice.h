// A line over every screen while what the player has done waits in memory because the phone
// cannot save it (out of room, or its storage failing): cash from a rewarded ad, a sale, a
// won mission. The settings store tries again every frame and the line goes once they are
// saved; until then the player knows that closing the game loses them.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace heist {

class SaveHeldNotice : public engine::Component {
 public:
  HEIST_FIELDS(SaveHeldNotice);
  static constexpr const char* kWords =
      "Not saved yet: the phone cannot store your progress (is it full?). Keep the game open "
      "until this goes, or what you earned since is lost.";

  // the backing and its words, shown while held
  HEIST_FIELD(engine::Ref<engine::GameObject>, strip);

  void Awake() override;
  void LateUpdate() override;
};

// Puts the notice's own canvas in the world for the whole run (once).
void installSaveHeldNotice(engine::World& world);

}  // namespace heist
