// The lock kit's activator on a lockable object. "ActivateObject" switches the player's
// controls off and opens the lock's minigame object (sending it "Activate" with this
// activator as the argument and playing its animator's "Activate" state); "Win" marks the
// lock open and runs the win events; "Lose" runs the lose events; "DeactivateObject" only
// closes. All three give the controls back and hide the minigame. Once won, "ActivateObject"
// runs the win events at once. Each can run after a delay (winAfter and the others: an
// invoke of the operation, so it shows as pending). While the overlay is open it is on top
// of the back key's stack: the back key closes it first, unless one of the three waits.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

class LockActivator : public Component {
 public:
  HEIST_FIELDS(LockActivator);
  HEIST_FIELD(Ref<GameObject>, minigame);  // the minigame overlay object it switches on
  HEIST_FIELD(Event, winEvents);
  HEIST_FIELD(Event, loseEvents);
  HEIST_FIELD(bool, won) = false;

  void ActivateObject();
  void Win();
  void Lose();
  void DeactivateObject();
  // The minigame's ending: Win, Lose or DeactivateObject after `delay` seconds.
  void winAfter(float delay) { invoke(kWin, delay); }
  void loseAfter(float delay) { invoke(kLose, delay); }
  void deactivateObjectAfter(float delay) { invoke(kDeactivateObject, delay); }

  // Whether this activator currently holds the player's controls.
  bool open() const { return open_; }

 private:
  void setPlayerControls(bool enabled);
  void hideMinigame();
  void holdBackKey(GameObject& game);

  // The operations' registered names, which the delayed forms invoke.
  static constexpr const char* kWin = "Win";
  static constexpr const char* kLose = "Lose";
  static constexpr const char* kDeactivateObject = "DeactivateObject";

  bool open_ = false;
};

}  // namespace engine
