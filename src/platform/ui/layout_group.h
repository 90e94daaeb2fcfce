// Places the active children of an object in a row or a column, in sibling order, with
// padding, spacing and an alignment; optionally grows the object to fit them.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/ui/text.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  HEIST_FIELDS(LayoutGroup);
  HEIST_FIELD(int, paddingLeft) = 0;
  HEIST_FIELD(int, paddingRight) = 0;
  HEIST_FIELD(int, paddingTop) = 0;
  HEIST_FIELD(int, paddingBottom) = 0;
  HEIST_FIELD(float, spacing) = 0;
  HEIST_FIELD(TextAnchor, childAlignment) = TextAnchor::UpperLeft;
  // Stretch every child across the group (the height of a row, the width of a column).
  HEIST_FIELD(bool, childControlCross) = false;
  // Size the group along its axis to hold its children (a scroll view's content).
  HEIST_FIELD(bool, fitContent) = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Places the children now (the UI system calls it once a frame).
  void arrange();

 protected:
  explicit LayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;  // 0 a row, 1 a column
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace engine
