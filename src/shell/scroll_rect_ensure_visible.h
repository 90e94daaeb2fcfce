// Scrolls the mission list so that a button sits in the middle of the visible area, and makes
// that button pulse between full size and 0.9 of it until something ends the pulse. A button
// with a child "Pulse" (its number's badge) pulses that child instead, so the list's rows
// keep one width.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace heist {

class ScrollRectEnsureVisible : public engine::Component {
 public:
  HEIST_FIELDS(ScrollRectEnsureVisible);
  static inline engine::InstanceSlot<ScrollRectEnsureVisible> instance;

  static constexpr float kPulseScale = 0.9f;
  static constexpr float kPulseSeconds = 0.8f;

  // The visible area; when unset, the first mask below this object (inactive ones too),
  // else the first rectangle mask.
  HEIST_FIELD(engine::Ref<engine::RectTransform>, maskTransform);
  HEIST_FIELD(engine::Ref<engine::ScrollRect>, mScrollRect);
  HEIST_FIELD(engine::Ref<engine::RectTransform>, mScrollTransform);
  HEIST_FIELD(engine::Ref<engine::RectTransform>, mContent);
  // the button (or its "Pulse" child) pulsing now
  HEIST_FIELD(engine::Ref<engine::RectTransform>, anim);

  void Awake() override;
  void OnDestroy() override;

  void CenterOnItem(engine::RectTransform& target);
  // The centre of `target`'s rectangle at its local position, in world space.
  static engine::Vec3 GetWidgetWorldPoint(const engine::RectTransform& target);
  static engine::Vec3 GetWorldPointInWidget(const engine::RectTransform& target,
                                            engine::Vec3 worldPoint);
};

}  // namespace heist
