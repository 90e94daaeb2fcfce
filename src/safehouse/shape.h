// A placed piece of furniture: made from one of the furniture factory's templates, it falls
// and settles under physics for 1 s after it comes into being and then stays put; touching
// anything but the floor raises `collide` for 0.3 s. Its colour is saved with it.
#pragma once

#include <climits>
#include <string>

#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "safehouse/persistable_object.h"

namespace heist::safehouse {

class Shape : public PersistableObject {
 public:
  HEIST_FIELDS(Shape);
  static constexpr int kUnsetShapeId = INT_MIN;
  static constexpr float kSettleSeconds = 1.0f;
  static constexpr float kContactSeconds = 0.3f;

  // The engine's number for the shader colour "_Color", and the one override block every
  // piece shares.
  static int ColorPropertyID;
  static engine::MaterialPropertyBlock _sharedPropertyBlock;

  HEIST_FIELD(int, _shapeID) = kUnsetShapeId;
  HEIST_FIELD(engine::Color, _color) = engine::Color::clear();
  HEIST_FIELD(int, MaterialID) = 0;
  HEIST_FIELD(std::string, mm);  // the furniture item it stands for (its stock key)
  HEIST_FIELD(bool, collide) = false;
  HEIST_FIELD(engine::Ref<engine::MeshRenderer>, renderer);
  HEIST_FIELD(engine::Ref<engine::Rigidbody>, rb);

  int ShapeID() const { return _shapeID; }
  // Accepted once, and never the unset marker; otherwise logged and ignored.
  void ShapeID(int value);
  void SetMaterial(engine::Color material, int materialID);
  void SetColor(engine::Color color);

  void Save(GameDataWriter& writer) override;
  void Load(GameDataReader& reader) override;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Hands the piece back to physics (a nudge) or holds it where it is.
  void setPhysics(bool moving);

 private:
  engine::Routine settle();
  engine::Routine contact();
};

}  // namespace heist::safehouse
