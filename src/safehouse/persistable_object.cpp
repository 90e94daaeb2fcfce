/*
 * Stores a component's local transform as three values in a fixed order. Load must read in the
 * order Save writes, or every value after the mismatch comes out wrong.
 */
#include "safehouse/persistable_object.h"

#include "platform/engine/transform.h"

namespace heist::safehouse {

void PersistableObject::Save(GameDataWriter& writer) {
  writer.Write(transform().localPosition());
  writer.Write(transform().localRotation());
  writer.Write(transform().localScale());
}

void PersistableObject::Load(GameDataReader& reader) {
  engine::Vec3 position = reader.ReadVector3();
  engine::Quat rotation = reader.ReadQuaternion();
  engine::Vec3 scale = reader.ReadVector3();
  transform().setLocalPosition(position);
  transform().setLocalRotation(rotation);
  transform().setLocalScale(scale);
}

}  // namespace heist::safehouse
