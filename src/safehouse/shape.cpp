/*
 * Gives a furniture piece its set-once template number, its tint, its saved form and its short
 * physics phase. Awake gathers the renderer and body and starts the wait after which the body is
 * held still. Load goes through SetColor, so a restored colour is also drawn.
 */
#include "safehouse/shape.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace heist::safehouse {

int Shape::ColorPropertyID = engine::MeshRenderer::propertyToID("_Color");
engine::MaterialPropertyBlock Shape::_sharedPropertyBlock;

void Shape::ShapeID(int value) {
  // After ShapeID(3) every further call is refused, even another 3.
  if (_shapeID != kUnsetShapeId || value == kUnsetShapeId) {
    world().log().dev("[Shape] Not allowed to change _shapeId.");
    return;
  }
  _shapeID = value;
}

void Shape::SetMaterial(engine::Color material, int materialID) {
  if (renderer) renderer->color = material;
  MaterialID = materialID;
}

void Shape::SetColor(engine::Color color) {
  _color = color;
  if (!renderer) return;
  // A piece that was never coloured keeps the colour 0, 0, 0, 0; tinting it with that would
  // draw it black and see-through after every load, so it keeps its material's look.
  if (color == engine::Color::clear()) {
    renderer->clearPropertyBlock();
    return;
  }
  _sharedPropertyBlock.setColor(ColorPropertyID, color);
  renderer->setPropertyBlock(_sharedPropertyBlock);
}

void Shape::Save(GameDataWriter& writer) {
  PersistableObject::Save(writer);
  writer.Write(_color);
}

void Shape::Load(GameDataReader& reader) {
  // The transform comes first in the data, so the base class must read before the colour does.
  PersistableObject::Load(reader);
  SetColor(reader.ReadColor());
}

void Shape::Awake() {
  if (!renderer) renderer = gameObject().getComponent<engine::MeshRenderer>();
  rb = gameObject().getComponent<engine::Rigidbody>();
  startRoutine(settle());
}

void Shape::setPhysics(bool moving) {
  // A kinematic body is not moved by forces or gravity, which is what holds the piece in place.
  if (rb) rb->isKinematic = !moving;
}

engine::Routine Shape::settle() {
  co_await engine::WaitForSeconds{kSettleSeconds};
  setPhysics(false);
}

void Shape::OnCollisionEnter(const engine::Collision& collision) {
  // Resting on the floor must not count as touching something.
  if (!collision.gameObject || collision.gameObject->compareTag("Floor")) return;
  collide = true;
  startRoutine(contact());
}

engine::Routine Shape::contact() {
  co_await engine::WaitForSeconds{kContactSeconds};
  collide = false;
}

}  // namespace heist::safehouse
