// One object of a compiled map as the stages build it: its name, its template when it is a
// copy of one, its transform, its surface picture and its components. The map compiler
// writes the stages' objects as one scene document at the end, for the tree reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/type_registry.h"

namespace heist {

struct PlacedComponent {
  std::string type;               // the registered type name
  engine::Json fields = nullptr;  // "name": value; null when the component sets none
};

struct PlacedObject {
  std::optional<std::string> name;  // a template copy without one keeps the template's
  std::string templateName;         // empty: an object of the map's own
  std::optional<engine::Vec3> position, rotation, scale;  // local; rotation in degrees
  std::optional<int> layer;
  std::optional<bool> active;
  // The surface picture of its mesh renderers, and whether they darken where they meet the
  // floor; a renderer field the map sets itself wins.
  const char* surface = nullptr;
  bool groundShade = false;
  std::vector<PlacedComponent> components;
  engine::Json overrides = nullptr;  // a template copy's "Path": {"Type": {"field": value}}

  PlacedComponent* component(std::string_view type);
  // The object as the scene document writes it, with its id and its parent's (0: none);
  // `renderer` is the mesh renderer's registered name, which takes the surface.
  engine::Json document(int id, int parent, std::string_view renderer) const;
};

engine::Json toJson(engine::Vec3 v);

}  // namespace heist
