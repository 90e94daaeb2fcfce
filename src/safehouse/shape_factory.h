// Makes furniture pieces from its template array; a template's position in the array is the
// shapeId of the furniture file. A piece is created at the placement's snapped drop point
// under the furniture parent and named after its template with a counter (Sofa7), so names
// are unique and the placement can find a selected piece by its name.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "safehouse/shape.h"

namespace heist::safehouse {

class ShapeFactory : public engine::Component {
 public:
  HEIST_FIELDS(ShapeFactory);
  // the templates (kept switched off in the scene)
  HEIST_FIELD(std::vector<engine::Ref<Shape>>, shapes);
  HEIST_FIELD(std::vector<engine::Color>, materials);  // kept with the factory, read by nothing
  HEIST_FIELD(int, index) = 0;                         // template of the last GetRandom
  HEIST_FIELD(int, i) = 0;                             // naming counter, grows with every Get

  // Whether `shapeId` names a template.
  bool hasTemplate(int shapeId) const;
  // A new piece of template `shapeId`, or null (logged) when there is no such template.
  Shape* Get(int shapeId, int materialID = 0);
  // The piece the placement has chosen (its `findex`); nothing in it is random.
  Shape* GetRandom();
};

}  // namespace heist::safehouse
