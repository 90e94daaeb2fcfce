/*
 * Turns the objects built by the stages into the JSON of the scene document. Only what was set is
 * written, so an absent key leaves the value to the template or the reader.
 */
#include "maps/placed_object.h"

namespace heist {

using engine::Json;

Json toJson(engine::Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

// Returns the first match or null. The pointer leads into the components vector, so adding or
// removing a component invalidates it.
PlacedComponent* PlacedObject::component(std::string_view type) {
  for (PlacedComponent& c : components)
    if (c.type == type) return &c;
  return nullptr;
}

Json PlacedObject::document(int id, int parent, std::string_view renderer) const {
  Json o = Json::object();
  if (name) o["name"] = *name;
  if (!templateName.empty()) o["template"] = templateName;
  if (position) o["position"] = toJson(*position);
  if (rotation) o["rotation"] = toJson(*rotation);
  if (scale) o["scale"] = toJson(*scale);
  if (layer) o["layer"] = *layer;
  if (active) o["active"] = *active;
  if (!components.empty()) {
    Json comps = Json::array();
    for (const PlacedComponent& c : components) {
      Json comp = {{"type", c.type}};
      // Works on a copy, so the surface defaults reach the document but never the object itself.
      Json fields = c.fields;
      if (c.type == renderer) {
        if (surface && !(fields.is_object() && fields.contains("surface")))
          fields["surface"] = surface;
        if (groundShade && !(fields.is_object() && fields.contains("groundShade")))
          fields["groundShade"] = true;
      }
      if (!fields.is_null()) comp["fields"] = std::move(fields);
      comps.push_back(std::move(comp));
    }
    o["components"] = std::move(comps);
  }
  // Stages hand over an empty object when an entry has no overrides; it is left out.
  if (overrides.is_object() && !overrides.empty()) o["overrides"] = overrides;
  o["id"] = id;
  if (parent) o["parent"] = parent;
  return o;
}

}  // namespace heist
