// Shows, hides or toggles an object from a control (a lock's win event opening a door).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

class ObjectSwitch : public Component {
 public:
  HEIST_FIELDS(ObjectSwitch);
  HEIST_FIELD(Ref<GameObject>, target);  // this object when unset

  void Show();
  void Hide();
  void Toggle();

 private:
  GameObject* subject() const;
};

}  // namespace engine
