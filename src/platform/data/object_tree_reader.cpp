/*
 * Builds a tree of game objects from a JSON document in one pass, then settles the references
 * between them. Each entry is created, recorded under its id, placed, given components and
 * overrides, and last switched on or off. Work queued while fields are read runs after the loop,
 * when all ids are known. Any error destroys the top-level objects made so far, and their children
 * with them, so a caller gets a whole tree or none. Template entries go through TemplateLibrary,
 * which calls back into this reader one level deeper.
 */
#include "platform/data/object_tree_reader.h"

#include <fmt/format.h>

#include <unordered_map>
#include <unordered_set>

#include "platform/data/template_library.h"
#include "platform/engine/json_text.h"

namespace engine {

namespace {

// A key missing from this list is refused before the entry is read, so support for a new key must
// be added here too.
const std::unordered_set<std::string> kObjectKeys = {
    "id",       "name",     "tag",   "layer",      "active",   "parent",
    "position", "rotation", "scale", "components", "template", "overrides"};
const std::unordered_set<std::string> kComponentKeys = {"type", "enabled", "fields"};

// The dumped text keeps the kinds apart: the number 5 gives 5, while the text "5" keeps its
// quotes, so both may be used in one file.
std::string idKey(const Json& id) {
  return id.dump();
}

// False has two meanings: the key is absent and error is untouched, or the value is bad and error
// is set. Callers must therefore look at error as well as the result.
template <class T>
bool readTransformValue(const Json& entry, const char* key, T& out, LoadContext& ctx,
                        std::string& error) {
  if (!entry.contains(key)) return false;
  std::string e;
  if (!FieldCodec<T>::read(entry[key], out, ctx, e)) {
    error = std::string(key) + ": " + e;
    return false;
  }
  return true;
}

// The result belongs to the caller, so the roots made before an exception can still be found and
// destroyed there.
TreeReadResult readTree(World& world, const Json& doc, const std::string& file, GameObject* parent,
                        TemplateLibrary* templates, int depth, TreeReadResult& result) {
  auto fail = [&](const std::string& where, const std::string& what) {
    result.error = fmt::format("{}: {}: {}", file, where, what);
    for (GameObject* r : result.roots) world.destroy(r);
    result.roots.clear();
    result.root = nullptr;
    return result;
  };
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return fail("/", "expected an object {\"objects\": [ … ]}");
  // "settings" and "comment" are let through without being read here; a misspelt key is reported
  // instead of passing unnoticed.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "settings" && it.key() != "comment")
      return fail("/" + it.key(), "unknown key (expected \"objects\")");

  const TypeRegistry& reg = world.registry();
  std::unordered_map<std::string, GameObject*> ids;
  LoadContext ctx(reg);
  // The ids belong to this read alone. A template's inner ids are not visible to the scene that
  // copies it, nor the scene's ids to the template.
  ctx.objectById = [&ids](const Json& id) -> GameObject* {
    auto it = ids.find(idKey(id));
    return it == ids.end() ? nullptr : it->second;
  };
  // Runs parallel to ctx.fixups and remembers where each was queued. If a component raises the
  // count from 3 to 5, entries 3 and 4 both get its path, so a late failure can still name its
  // place.
  std::vector<std::string> fixupPaths;
  auto tagFixups = [&](const std::string& path) {
    while (fixupPaths.size() < ctx.fixups.size()) fixupPaths.push_back(path);
  };

  // The guard below closes the batch on every way out, early returns and exceptions included.
  world.beginBatch();
  struct BatchEnd {
    World& w;
    ~BatchEnd() { w.endBatch(); }
  } batchEnd{world};

  const Json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& e = objects[i];
    std::string path = "/objects/" + std::to_string(i);
    if (!e.is_object()) return fail(path, "expected an object");
    for (auto it = e.begin(); it != e.end(); ++it)
      if (!kObjectKeys.count(it.key()))
        return fail(path + "/" + it.key(), "unknown key of an object");
    if (!e.contains("id") || !(e["id"].is_number_integer() || e["id"].is_string()))
      return fail(path + "/id", "expected a whole number or text id");
    std::string key = idKey(e["id"]);
    if (ids.count(key)) return fail(path + "/id", "the id " + key + " is used twice");

    // A missing or null parent leaves the object under the caller's parent, which makes it a
    // top-level object.
    GameObject* p = parent;
    if (e.contains("parent") && !e["parent"].is_null()) {
      if (!(e["parent"].is_number_integer() || e["parent"].is_string()))
        return fail(path + "/parent", "expected the id of an earlier object");
      auto it = ids.find(idKey(e["parent"]));
      // The entry's own id is not recorded yet, so an object naming itself as parent is refused
      // here too.
      if (it == ids.end())
        return fail(path + "/parent", "no object with id " + jsonBrief(e["parent"]) +
                                          " before this one (parents come first)");
      p = it->second;
    }

    GameObject* obj = nullptr;
    if (e.contains("template")) {
      if (!e["template"].is_string()) return fail(path + "/template", "expected a template name");
      if (!templates) return fail(path + "/template", "templates are not available here");
      std::string err;
      // From a scene at depth 0 the copy is made at 1 and a template inside it at 2, until
      // instantiate refuses 9. This also stops a template that contains itself.
      obj = templates->instantiate(e["template"].get<std::string>(), p, err, depth + 1);
      if (!obj) return fail(path + "/template", err);
      if (e.contains("name")) {
        if (!e["name"].is_string()) return fail(path + "/name", "expected a text");
        obj->setName(e["name"].get<std::string>());
      }
    } else {
      // A template copy can keep the name from its own file, but a plain object has no other
      // source for one.
      if (!e.contains("name") || !e["name"].is_string())
        return fail(path + "/name", "expected the object's name as a text");
      if (e.contains("overrides"))
        return fail(path + "/overrides", "overrides belong to template copies");
      obj = world.createObject(e["name"].get<std::string>(), p);
    }
    // Top-level objects of this tree: without a parent in the file (a template copied under a
    // parent has that parent, not none).
    if (p == parent) result.roots.push_back(obj);
    // With several top-level objects root stays on the first; the length of roots tells a caller
    // that there are more.
    if (!result.root && p == parent) result.root = obj;
    ids[key] = obj;

    if (e.contains("tag")) {
      if (!e["tag"].is_string()) return fail(path + "/tag", "expected a text");
      obj->setTag(e["tag"].get<std::string>());
    }
    if (e.contains("layer")) {
      // Stays outside the accepted range until a number is read. Layers 0 and 31 pass, 32 is
      // refused.
      int layer = -1;
      if (!jsonToInt(e["layer"], layer) || layer < 0 || layer > 31)
        return fail(path + "/layer", "expected a whole number from 0 to 31");
      obj->setLayer(layer);
    }
    std::string err;
    Vec3 v;
    if (readTransformValue(e, "position", v, ctx, err)) obj->transform().setLocalPosition(v);
    // Tested apart from the call above because an absent position also returns false and is no
    // error.
    if (!err.empty()) return fail(path + "/position", err);
    Quat q;
    if (readTransformValue(e, "rotation", q, ctx, err)) obj->transform().setLocalRotation(q);
    if (!err.empty()) return fail(path + "/rotation", err);
    if (readTransformValue(e, "scale", v, ctx, err)) obj->transform().setLocalScale(v);
    if (!err.empty()) return fail(path + "/scale", err);

    if (e.contains("components")) {
      const Json& comps = e["components"];
      if (!comps.is_array()) return fail(path + "/components", "expected a list of components");
      for (size_t k = 0; k < comps.size(); ++k) {
        const Json& c = comps[k];
        std::string cpath = path + "/components/" + std::to_string(k);
        if (!c.is_object()) return fail(cpath, "expected a component {\"type\": …}");
        for (auto it = c.begin(); it != c.end(); ++it)
          if (!kComponentKeys.count(it.key()))
            return fail(cpath + "/" + it.key(), "unknown key of a component");
        if (!c.contains("type") || !c["type"].is_string())
          return fail(cpath + "/type", "expected the component's type name");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = reg.find(typeName);
        // Records share the registry with components but cannot be attached to an object, so they
        // count as unknown here.
        if (!type || type->isRecord)
          return fail(cpath + "/type", "unknown component type \"" + typeName + "\"");
        if (!type->create) return fail(cpath + "/type", "\"" + typeName + "\" cannot be created");
        // For a template entry this adds to the copy's root; components the template already has
        // are changed through overrides.
        Component* comp = obj->addComponent(*type);
        if (c.contains("enabled")) {
          if (!c["enabled"].is_boolean()) return fail(cpath + "/enabled", "expected true/false");
          comp->setEnabled(c["enabled"].get<bool>());
        }
        if (c.contains("fields")) {
          std::string ferr;
          if (!reg.readFields(*comp, c["fields"], ctx, cpath + "/fields", ferr)) {
            // The message is built by hand because readFields was given the path for its own text,
            // and fail would add it again.
            result.error = file + ": " + ferr;
            for (GameObject* r : result.roots) world.destroy(r);
            result.roots.clear();
            result.root = nullptr;
            return result;
          }
        }
        tagFixups(cpath + "/fields");
      }
    }
    // Using templates without a null test relies on the checks above: overrides without a template
    // were refused, and so was a template without a library.
    if (e.contains("overrides")) {
      std::string oerr;
      if (!templates->applyOverrides(*obj, e["overrides"], path + "/overrides", ctx, oerr)) {
        result.error = file + ": " + oerr;
        for (GameObject* r : result.roots) world.destroy(r);
        result.roots.clear();
        result.root = nullptr;
        return result;
      }
      tagFixups(path + "/overrides");
    }
    // Activation last, so children made inactive do not wake before the batch ends.
    if (e.contains("active")) {
      if (!e["active"].is_boolean()) return fail(path + "/active", "expected true/false");
      // Coming after the overrides, the entry's own flag wins over an "active" they set on the
      // root.
      obj->setActive(e["active"].get<bool>());
    }
  }
  // Only now can a field point to an object listed later in the file. A failure still undoes the
  // whole tree.
  for (size_t i = 0; i < ctx.fixups.size(); ++i) {
    std::string err;
    if (!ctx.fixups[i](err)) return fail(i < fixupPaths.size() ? fixupPaths[i] : "/", err);
  }
  result.ok = true;
  return result;
}

}  // namespace

TreeReadResult readObjectTree(World& world, const Json& doc, const std::string& file,
                              GameObject* parent, TemplateLibrary* templates, int depth) {
  TreeReadResult result;
  try {
    return readTree(world, doc, file, parent, templates, depth, result);
  } catch (const std::exception&) {
    // A value of a kind none of the checks above foresaw: refused like any other error,
    // without the library's text.
    for (GameObject* r : result.roots) world.destroy(r);
    // A fresh result is returned so that no pointer to a destroyed object reaches the caller.
    TreeReadResult refused;
    refused.error = file + ": a value of the wrong kind or out of range";
    return refused;
  }
}

}  // namespace engine
