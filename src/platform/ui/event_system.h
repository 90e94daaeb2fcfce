// The event system: every frame it reads the mouse and the touches of world().input(),
// finds the topmost raycast target under each pointer and delivers enter/exit, down, up,
// click, begin drag, drag, end drag, drop and scroll to the handler components found there.
// It also holds the selected object. Touch takes precedence: while a finger is down the
// mouse does not press (a phone emulated on a desktop feeds both).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"

namespace engine {

class EventSystem : public Component {
 public:
  HEIST_FIELDS(EventSystem);
  // Pixels a pressed pointer must travel before a drag begins.
  HEIST_FIELD(float, dragThreshold) = 10;

  // The live event system of a world (the first active one), or none.
  static EventSystem* current(World& world);

  // Makes sure the interface's click has its source before the scene collects its sounds.
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  GameObject* selectedGameObject() const { return selected_.get(); }
  void setSelectedGameObject(GameObject* object) { selected_ = object; }
  void clearSelection() { selected_ = nullptr; }

  // Whether a pointer (-1 the mouse, else a finger id) is over a raycast target.
  bool isPointerOverGameObject(int pointerId = -1) const;
  // Reads the input and delivers this frame's events (Update calls it).
  void process();

 private:
  struct Pointer {
    int id = -1;
    bool seen = false;  // still present this frame
    bool pressed = false;
    bool eligibleForClick = false;
    Vec2 position;
    PointerEventData data;
    Ref<GameObject> hover;  // the enter handler's object
  };
  Pointer& pointer(int id);
  void move(Pointer& p, Vec2 position);
  void press(Pointer& p);
  void release(Pointer& p);
  void forget(Pointer& p);

  Ref<GameObject> selected_;
  std::vector<Pointer> pointers_;
};

}  // namespace engine
