// The kit's interaction object (beside the InventoryManager on the object tagged "Int"): every
// frame it casts the player's look ray, finds the pickup or usable object within reach,
// keeps the heads-up display's icons in step ("InteractMouseIcon" while something can be
// used, "UnDockKeyIcon" while an item is being examined, the "ZoomExamineHint" text) and
// handles use (E, a click, or the use button), examine (F, or the examine button) and the
// inventory key (Tab or I).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class FirstPersonController;
class GameObject;
class Image;
class Text;

class InteractionManager : public Component {
 public:
  HEIST_FIELDS(InteractionManager);
  static inline InstanceSlot<InteractionManager> instance;  // one live instance
  HEIST_FIELD(Ref<GameObject>, dropMarker);                 // at Start: its own object

  HEIST_FIELD(std::string, examineHint) = "Press F to examine";
  // On a touch screen, where no finger examines an item, the hint says this (nothing by
  // default).
  HEIST_FIELD(std::string, examineHintTouch);
  HEIST_FIELD(float, examineTurnSpeed) = 0.3f;  // degrees per pixel of pointer drag while examining

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The pickup or usable under the look ray within reach, or null.
  GameObject* lookedAt() const { return lookedAt_.get(); }
  // Casts the look ray now (Update does it every frame).
  void refreshLook();

  // Controls (the use, examine and inventory buttons) and what their keys do.
  void Use();
  void Examine();
  void ToggleInventory();
  bool examining() const { return static_cast<bool>(examined_); }
  // Puts the examined item back where it was.
  void StopExamining();

 private:
  FirstPersonController* player() const;
  void updateIcons();
  void turnExamined();

  Ref<GameObject> lookedAt_;
  Ref<GameObject> examined_;
  Ref<GameObject> examinedParent_;  // none: it lay at the scene's root
  Vec3 examinedLocalPos_;
  Quat examinedLocalRot_;
  Ref<Image> interactIcon_, undockIcon_;
  Ref<Text> examineText_;
};

}  // namespace engine
