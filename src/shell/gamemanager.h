// The mission records: whether each mission is open and how many stars its last win earned,
// kept under "OwnLevel<n>" and "star<n>" in the settings store, and whether it was won
// unseen (a Ghost), under "ghost<n>". One live instance survives
// every scene change; copies in later scenes remove their own object.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class gamemanager : public engine::Component {
 public:
  HEIST_FIELDS(gamemanager);
  static inline engine::InstanceSlot<gamemanager> instance;

  HEIST_FIELD(std::string, ownLevel) = "OwnLevel";
  HEIST_FIELD(std::string, levelStar) = "star";
  // "ghost<n>" = 1 once mission n was won without any guard going past suspicion.
  HEIST_FIELD(std::string, levelGhost) = "ghost";
  // The first-person kit's interaction object (tag "Int"), found at the first start.
  HEIST_FIELD(engine::Ref<engine::GameObject>, intertaction);

  void Awake() override;
  void Start() override;

  void setOwnLevel(int levelNumber, int val);
  int getOwnLevel(int levelNumber) const;
  void setStars(int levelNumber, int starNumbers);
  int getLevelStar(int levelNumber) const;
  // A Ghost, once earned, stays: a later win that was seen does not take it away.
  void setGhost(int levelNumber);
  bool getGhost(int levelNumber) const;

 private:
  bool copy_ = false;  // a later scene's copy, removing itself
};

}  // namespace heist
