/*
 * Maps shader property names to ids and settles which colour a mesh is drawn with. The one known
 * id guards the named reads and writes of both Material and the property block. A Material writes
 * straight into the renderer's colour, while a block is kept apart and wins in drawnColor until
 * cleared.
 */
#include "platform/render/mesh_renderer.h"

namespace engine {

namespace {
constexpr int kColorId = 1;
}

bool Material::hasProperty(std::string_view property) const {
  return MeshRenderer::propertyToID(property) == kColorId;
}

Color Material::getColor(std::string_view property) const {
  return hasProperty(property) ? *color_ : Color::white();
}

void Material::setColor(std::string_view property, Color value) {
  // Writes through a pointer to the colour given at construction, so the handle must not outlive
  // its renderer.
  if (hasProperty(property)) *color_ = value;
}

void MaterialPropertyBlock::setColor(int propertyId, Color value) {
  if (propertyId != kColorId) return;
  hasColor_ = true;
  color_ = value;
}

bool MaterialPropertyBlock::hasColor(int propertyId) const {
  return propertyId == kColorId && hasColor_;
}

Color MaterialPropertyBlock::getColor(int propertyId) const {
  return hasColor(propertyId) ? color_ : Color::white();
}

int MeshRenderer::propertyToID(std::string_view property) {
  return property == "_Color" || property == "color" ? kColorId : 0;
}

Color MeshRenderer::drawnColor() const {
  return block_.hasColor(kColorId) ? block_.getColor(kColorId) : color;
}

Vec3 MeshRenderer::localHalfExtents(MeshKind kind) {
  switch (kind) {
    case MeshKind::Plane:
      // Half of a flat 10 x 10 sheet, hence no height.
      return {5, 0, 5};
    case MeshKind::Capsule:
    case MeshKind::Cylinder:
    case MeshKind::Cone:
      return {0.5f, 1, 0.5f};
    case MeshKind::Torus:
      return {0.5f, 0.125f, 0.5f};
    case MeshKind::Box:
    case MeshKind::Sphere:
    case MeshKind::Wedge:
      break;
  }
  return {0.5f, 0.5f, 0.5f};
}

}  // namespace engine
