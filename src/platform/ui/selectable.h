// The common part of buttons and toggles: interactable or not, the colour tint per state on a
// target graphic, selection by the event system on press, and the press that a player sees
// and hears: while held the element and everything on it darken and shrink a little (the
// window draws it so; `pressDepth` says how far), a click kicks it once more so that a quick
// tap shows too, and each click plays the interface's click sound. A disabled element does
// neither.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"

namespace engine {

class AudioSource;

struct ColorBlock {
  HEIST_FIELDS(ColorBlock);
  HEIST_FIELD(Color, normalColor) = Color::white();
  HEIST_FIELD(Color, highlightedColor){0.96f, 0.96f, 0.96f, 1};
  HEIST_FIELD(Color, pressedColor){0.78f, 0.78f, 0.78f, 1};
  HEIST_FIELD(Color, selectedColor){0.96f, 0.96f, 0.96f, 1};
  // Dimmed but opaque, so the words on a control that is switched off still read.
  HEIST_FIELD(Color, disabledColor){0.72f, 0.72f, 0.72f, 1};
  HEIST_FIELD(float, colorMultiplier) = 1;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  HEIST_FIELDS(Selectable);
  HEIST_FIELD(bool, interactable) = true;
  HEIST_FIELD(ColorBlock, colors);
  HEIST_FIELD(Ref<Graphic>, targetGraphic);  // the own object's graphic when not set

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

  // How far the element is pushed in: 0 at rest, 1 fully pressed. It follows the pointer in
  // about 0.06 s of real time (a paused level's menu presses too).
  float pressDepth() const { return pressDepth_; }
  // What the window draws at that depth, for the element and its children: the size factor
  // about the element's centre and the colour factor.
  static constexpr float kPressedScale = 0.93f;
  static constexpr float kPressedShade = 0.72f;
  float pressScale() const { return 1 - (1 - kPressedScale) * pressDepth_; }
  float pressShade() const { return 1 - (1 - kPressedShade) * pressDepth_; }

 protected:
  // A click went through: the press shows (even a tap shorter than a frame) and sounds.
  void clicked();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  float pressDepth_ = 0;
};

// The interface's click: one object that outlives scene loads ("InterfaceSound", made the
// first time a scene's event system wakes, so that a level's sound switch finds it among the
// scene's sources) plays "press" as a one-shot.
void playInterfaceClick(World& world);
AudioSource* interfaceSoundSource(World& world);

}  // namespace engine
