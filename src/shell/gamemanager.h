// The mission records: whether each mission is open and how many stars its last win earned,
// kept under "OwnLevel<n>" and "star<n>" in the settings store. One live instance survives
// every scene change; copies in later scenes remove their own object.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class gamemanager : public engine::Component {
 public:
  static engine::Ref<gamemanager> instance;

  std::string ownLevel = "OwnLevel";
  std::string levelStar = "star";
  // The first-person kit's interaction object (tag "Int"), found at the first start.
  engine::Ref<engine::GameObject> intertaction;

  void Awake() override;
  void Start() override;

  void setOwnLevel(int levelNumber, int val);
  int getOwnLevel(int levelNumber) const;
  void setStars(int levelNumber, int starNumbers);
  int getLevelStar(int levelNumber) const;

 private:
  bool copy_ = false;  // a later scene's copy, removing itself
};

}  // namespace heist
