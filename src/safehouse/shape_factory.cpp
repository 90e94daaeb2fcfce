/*
 * Copies a template into the scene, taking parent and position from CubePlacer, and marks the copy
 * with its template number. GetRandom is the same path with the placer's findex as the number.
 */
#include "safehouse/shape_factory.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "safehouse/cube_placer.h"

namespace heist::safehouse {

bool ShapeFactory::hasTemplate(int shapeId) const {
  return shapeId >= 0 && static_cast<size_t>(shapeId) < shapes.size() &&
         shapes[static_cast<size_t>(shapeId)];
}

Shape* ShapeFactory::Get(int shapeId, int /*materialID*/) {
  if (!hasTemplate(shapeId)) {
    // The id is part of the log key, so each missing template is reported separately.
    world().log().once("safehouse:template" + std::to_string(shapeId), "safehouse",
                       "the furniture factory has no template " + std::to_string(shapeId));
    return nullptr;
  }
  const Shape& original = *shapes[static_cast<size_t>(shapeId)];
  CubePlacer* placer = CubePlacer::instance.get();
  // Without a placer the piece gets no parent and starts at the origin.
  engine::GameObject* parent = placer && placer->parent ? placer->parent.get() : nullptr;
  engine::Vec3 at = placer ? placer->finalPosition : engine::Vec3{};
  engine::GameObject* copy = world().instantiate(original.gameObject(), parent, at);
  copy->transform().setRotation(engine::Quat::identity());
  // The templates are switched off, so the copy has to be switched on.
  copy->setActive(true);
  // Counting comes before naming: the first copy of Sofa is Sofa1.
  ++i;
  copy->setName(original.gameObject().name() + std::to_string(i));
  if (placer) placer->is_on = true;
  Shape* shape = copy->getComponent<Shape>();
  if (shape) shape->ShapeID(shapeId);
  return shape;
}

Shape* ShapeFactory::GetRandom() {
  index = CubePlacer::instance ? CubePlacer::instance->findex : 0;
  return Get(index, 0);
}

}  // namespace heist::safehouse
