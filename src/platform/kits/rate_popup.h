// The "rate the game" dialog. Show() opens it when its own conditions hold: the player has
// not chosen "never" (or rated), and enough launches have passed (the "kits-rate-launches"
// setting, then "kits-rate-later-launches" more after each "later"). ForceShow() opens it
// regardless. "Rate" opens the store address (the "kits-store-address" setting) and stops
// further asks, "Later" postpones, "Never" stops asking. The state is kept in the settings
// store under "kitRateLaunches", "kitRateNextAt" and "kitRateNever".
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

class RatePopup : public Component {
 public:
  void Start() override;  // counts a launch

  bool conditionsMet() const;
  void Show();
  // Opens the dialog now, bypassing the conditions; `done` runs when it closes.
  void ForceShow(std::function<void()> done = {});
  void Rate();
  void Later();
  void Never();
  bool showing() const;
  GameObject* dialog() const { return dialog_.get(); }

 private:
  void open();
  void close();
  Ref<GameObject> dialog_;
  std::function<void()> done_;
};

}  // namespace engine
