/*
 * Copies named object trees into the world, parsing each file once and keeping the document in a
 * cache. instantiate loads the document and has readObjectTree build it, and that reader calls
 * instantiate again for templates inside templates, passing the depth along. applyOverrides then
 * changes a finished copy and never the cached document, so other copies are unaffected.
 */
#include "platform/data/template_library.h"

#include "platform/data/object_tree_reader.h"
#include "platform/data/scene_files.h"

namespace engine {

const Json* TemplateLibrary::load(const std::string& name, std::string& error) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return &it->second;
  // A template name is a plain file name inside the folder, never a path.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    error = "\"" + name + "\" is not a template name";
    return nullptr;
  }
  Json doc;
  if (!readJsonFile(folder_ / (name + ".json"), doc, error)) return nullptr;
  // The pointer must stay valid while nested templates are loaded during the read of this one.
  // Elements of an unordered_map keep their address when it grows, which another container might
  // not ensure. Failed reads are not stored, so a later call tries the file again.
  return &cache_.emplace(name, std::move(doc)).first->second;
}

bool TemplateLibrary::exists(const std::string& name) const {
  // Nothing is parsed here, so true does not promise that the template will load.
  return cache_.count(name) || std::filesystem::exists(folder_ / (name + ".json"));
}

GameObject* TemplateLibrary::instantiate(const std::string& name, GameObject* parent,
                                         std::string& error, int depth) {
  // Depths 0 to 8 are accepted. A template containing itself ends here at 9 instead of recursing
  // without end.
  if (depth > 8) {
    error = "templates nest more than 8 deep at \"" + name + "\"";
    return nullptr;
  }
  const Json* doc = load(name, error);
  if (!doc) return nullptr;
  TreeReadResult r =
      readObjectTree(world_, *doc, "templates/" + name + ".json", parent, this, depth);
  if (!r.ok) {
    error = r.error;
    return nullptr;
  }
  // The reader accepts any number of top-level objects, so the rule of exactly one is kept here,
  // and the surplus or empty tree is removed.
  if (r.roots.size() != 1) {
    for (GameObject* g : r.roots) world_.destroy(g);
    error = "templates/" + name + ".json: a template has exactly one object without a parent";
    return nullptr;
  }
  return r.root;
}

GameObject* TemplateLibrary::instantiate(const std::string& name, GameObject* parent, Vec3 position,
                                         std::string& error) {
  GameObject* g = instantiate(name, parent, error);
  if (g) g->transform().setPosition(position);
  return g;
}

bool TemplateLibrary::applyOverrides(GameObject& root, const Json& overrides,
                                     const std::string& where, LoadContext& ctx,
                                     std::string& error) {
  if (!overrides.is_object()) {
    error = where + ": expected {\"path below the root\": {\"Type\": {fields}}}";
    return false;
  }
  // Changes are applied as they are read and not undone on failure; the tree reader destroys the
  // whole tree in that case.
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string p = where + "/" + it.key();
    GameObject* target = &root;
    // An empty key means the copy's root itself; other keys are looked up from it.
    if (!it.key().empty()) {
      Transform* t = root.transform().find(it.key());
      if (!t) {
        error = p + ": the template has no object at \"" + it.key() + "\"";
        return false;
      }
      target = &t->gameObject();
    }
    if (!it.value().is_object()) {
      error = p + ": expected {\"Type\": {fields}}";
      return false;
    }
    for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
      // "active" is taken as the object's own switch before component names are tried, so it needs
      // true or false, not a set of fields.
      if (ct.key() == "active") {
        if (!ct.value().is_boolean()) {
          error = p + "/active: expected true/false";
          return false;
        }
        target->setActive(ct.value().get<bool>());
        continue;
      }
      Component* c = target->getComponent(ct.key());
      if (!c) {
        error = p + "/" + ct.key() + ": " + target->name() + " has no component " + ct.key();
        return false;
      }
      if (!world_.registry().readFields(*c, ct.value(), ctx, p + "/" + ct.key(), error))
        return false;
    }
  }
  return true;
}

}  // namespace engine
