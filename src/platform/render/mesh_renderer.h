// A primitive mesh drawn with one material. The material's colour is the shader property
// "_Color"; a per-renderer property block can override it without touching the material,
// so many renderers may share one look and still be tinted one by one.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

// Wedge: a unit box cut on its diagonal (full bottom and back, a slope rising to the back).
// Torus: a ring lying flat, 1 across and 0.25 thick (a ring, a bangle, a wheel, a dial).
// Cone: a narrowing cylinder, wide at its foot (y -1), a small flat tip at its top (y 1).
enum class MeshKind { Box, Plane, Cylinder, Sphere, Capsule, Wedge, Torus, Cone };

// The picture a mesh's surface shows under its colour (Plain: a faint grain only).
enum class Surface {
  Plain,
  Wood,
  Tiles,
  Carpet,
  Wallpaper,
  Brick,
  Plaster,
  Grass,
  Road,
  Pavement,
  Metal,
  Fabric
};

class MeshRenderer;

// The material of one renderer, seen through a handle: only the main colour is a property.
// "_Color" (and its alias "color") is known; other names read as white and writes to them
// are ignored.
class Material {
 public:
  explicit Material(Color& color) : color_(&color) {}
  bool hasProperty(std::string_view property) const;
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, Color value);
  Color color() const { return *color_; }

 private:
  Color* color_;
};

// Property overrides that a renderer applies over its material when drawing.
class MaterialPropertyBlock {
 public:
  void setColor(int propertyId, Color value);
  bool hasColor(int propertyId) const;
  Color getColor(int propertyId) const;  // white when not set
  void clear() { hasColor_ = false; }
  bool isEmpty() const { return !hasColor_; }

 private:
  bool hasColor_ = false;
  Color color_ = Color::white();
};

class MeshRenderer : public Component {
 public:
  HEIST_FIELDS(MeshRenderer);
  HEIST_FIELD(MeshKind, mesh) = MeshKind::Box;
  HEIST_FIELD(Color, color) = Color::white();  // the material's "_Color" as the scene sets it
  HEIST_FIELD(Surface, surface) = Surface::Plain;
  // Darken the foot of the mesh where it meets the floor (walls, furniture).
  HEIST_FIELD(bool, groundShade) = false;
  // Drawn at its own colour whatever the light: a lamp's bulb, a lit screen.
  HEIST_FIELD(bool, emissive) = false;

  // The number that stands for a shader property name ("_Color" is 1; unknown names 0).
  static int propertyToID(std::string_view property);

  Material material() { return Material(color); }
  void setPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& getPropertyBlock() const { return block_; }
  void clearPropertyBlock() { block_.clear(); }
  // The colour the window draws: the block's "_Color" when set, else the material's.
  Color drawnColor() const;
  // Drawn at all: enabled and on an active object.
  bool visible() const { return isActiveAndEnabled(); }

  // Local-space bounds of the mesh before the transform (unit primitives).
  static Vec3 localHalfExtents(MeshKind kind);

 private:
  MaterialPropertyBlock block_;
};

}  // namespace engine
