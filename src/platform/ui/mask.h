// Clipping: the children of an object with a mask are drawn and hit only inside its
// rectangle. A Mask clips by its own graphic (drawn only when showMaskGraphic is set); a
// RectMask2D clips by its rectangle and draws nothing itself.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace engine {

class Mask : public Component {
 public:
  HEIST_FIELDS(Mask);
  HEIST_FIELD(bool, showMaskGraphic) = true;
};

class RectMask2D : public Component {};

}  // namespace engine
