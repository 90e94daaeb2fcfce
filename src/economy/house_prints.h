// One house for sale: its ownership key, price, the barrier in front of it, its door's
// animator and its edit-mode entry object.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

struct HousePrints {
  std::string name;  // the ownership key
  int index = 0;     // the house's position (kept for the scene, not consulted)
  int price = 0;     // 0: owned from the start
  engine::Ref<engine::GameObject> collider;  // the barrier, there while not owned
  engine::Ref<engine::Animator> anim;        // enabled while owned
  engine::Ref<engine::GameObject> editCube;  // carries the edit-mode entry zone
  bool isUnlocked = false;
};

}  // namespace heist
