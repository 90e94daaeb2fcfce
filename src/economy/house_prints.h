// One house for sale: its ownership key, price, the barrier in front of it, its door's
// animator and its edit-mode entry object.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

struct HousePrints {
  HEIST_FIELDS(HousePrints);
  HEIST_FIELD(std::string, name);  // the ownership key
  HEIST_FIELD(int, index) = 0;     // the house's position (kept for the scene, not consulted)
  HEIST_FIELD(int, price) = 0;     // 0: owned from the start
  HEIST_FIELD(engine::Ref<engine::GameObject>, collider);  // the barrier, there while not owned
  HEIST_FIELD(engine::Ref<engine::Animator>, anim);        // enabled while owned
  HEIST_FIELD(engine::Ref<engine::GameObject>, editCube);  // carries the edit-mode entry zone
  HEIST_FIELD(bool, isUnlocked) = false;
};

}  // namespace heist
