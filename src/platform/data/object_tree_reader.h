// Reads the "objects" array of a scene or template file into the world through the type
// registry. Errors name the file, the JSON path and what was expected.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

class TemplateLibrary;

struct TreeReadResult {
  bool ok = false;
  std::string error;               // "file: /objects/2/components/0/fields/speed: expected …"
  GameObject* root = nullptr;      // the first object without a parent (templates)
  std::vector<GameObject*> roots;  // every top-level object made
};

// Builds the objects of `doc` under `parent` (null: the active scene's root). Template
// references are copied through `templates` (may be null when none are used); `depth`
// counts the template copies this tree is inside, whose nesting is limited.
TreeReadResult readObjectTree(World& world, const Json& doc, const std::string& fileName,
                              GameObject* parent, TemplateLibrary* templates, int depth = 0);

}  // namespace engine
