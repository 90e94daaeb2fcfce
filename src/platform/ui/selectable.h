// The common part of buttons and toggles: interactable or not, the colour tint per state on a
// target graphic, and selection by the event system on press.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the own object's graphic when not set

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  // Interactable and on an active object, enabled.
  bool isInteractable() const { return interactable && isActiveAndEnabled(); }
  SelectionState state() const;
  bool isPressed() const { return pressed_; }
  // Makes this the event system's selected object.
  void Select();
  // Puts the state's tint on the target graphic.
  void applyTint();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
