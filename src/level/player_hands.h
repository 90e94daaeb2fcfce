// What the level controller's buttons ask of the player: the lock button's press, the
// flashlight, a swing of the mace or the knife. The player (world/) provides it; the level
// reaches the world's live player through this, never by the player's own type, so the level
// builds below the player.
#pragma once

#include "platform/engine/component.h"

namespace engine {
class World;
}

namespace heist {

class PlayerHands : public engine::Component {
 public:
  enum class Tool { Mace, Knife };

  // The lock button was pressed: the next object the look ray meets is activated.
  virtual void pressLockButton() = 0;
  // The level is left: the lock button is looked up again on the next frame.
  virtual void forgetLockButton() = 0;
  virtual void switchFlashlight(bool on) = 0;
  virtual void swing(Tool tool) = 0;

  // The world's live player (the first to start while none lived), or null.
  static PlayerHands* live(engine::World& world);

 protected:
  // Called by the player when it becomes the live one.
  void becomeLive();
};

}  // namespace heist
