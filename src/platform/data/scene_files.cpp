/*
 * Loads the ordered scene list and builds scenes from their files by name. open must succeed
 * first, since the other lookups go through the entries it fills. check reads a scene's file ahead
 * of time and keeps the document; build then takes that document, or reads the file itself when
 * none is held for that name. Object creation is left to readObjectTree.
 */
#include "platform/data/scene_files.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/data/object_tree_reader.h"
#include "platform/data/template_library.h"
#include "platform/engine/json_text.h"

namespace engine {

bool readJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream and fail only on reading, so it is caught first.
  // The error_code form does not throw for a missing file, which then fails at the open below.
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": is a folder, not a file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  if (parseJsonText(ss.str(), out, why)) return true;
  // "file:3:14: …" for a place in the text, "file: …" for the whole of it.
  const bool placed = !why.empty() && why[0] >= '0' && why[0] <= '9';
  error = file.string() + (placed ? ":" : ": ") + why;
  return false;
}

bool SceneFiles::open(const std::filesystem::path& assets, std::string& error) {
  assets_ = assets;
  // Without this a second open would find its names already listed and refuse them as duplicates.
  entries_.clear();
  auto listFile = assets / "scenes" / "scenes.json";
  Json doc;
  if (!readJsonFile(listFile, doc, error)) return false;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    error = listFile.string() + ": /: expected {\"scenes\": [{\"name\": …, \"file\": …}, …]}";
    return false;
  }
  const Json& list = doc["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    std::string where = fmt::format("{}: /scenes/{}", listFile.string(), i);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string()) {
      error = where + ": expected {\"name\": text, \"file\": text}";
      return false;
    }
    std::string name = e["name"].get<std::string>(), f = e["file"].get<std::string>();
    if (f.find('/') != std::string::npos || f.find("..") != std::string::npos) {
      error = where + "/file: expected a file name inside assets/scenes";
      return false;
    }
    // Searches the entries accepted so far. A refused entry ends the read, so an entry's place in
    // the file is its build index, starting at 0.
    if (buildIndex(name) >= 0) {
      error = where + "/name: the scene \"" + name + "\" is listed twice";
      return false;
    }
    entries_.push_back({name, f});
  }
  return true;
}

std::string SceneFiles::sceneName(int i) const {
  return i >= 0 && i < sceneCount() ? entries_[static_cast<size_t>(i)].name : std::string();
}

int SceneFiles::buildIndex(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An unknown name gives an empty path, not an error.
std::filesystem::path SceneFiles::sceneFile(const std::string& name) const {
  int i = buildIndex(name);
  return i < 0 ? std::filesystem::path()
               : assets_ / "scenes" / entries_[static_cast<size_t>(i)].file;
}

bool SceneFiles::build(World& world, const std::string& name, std::string& error) {
  int i = buildIndex(name);
  if (i < 0) {
    error = "no scene named \"" + name + "\" in the scene list";
    return false;
  }
  auto& templates = world.system<TemplateLibrary>();
  // A folder set earlier is kept; the default applies only when none was chosen.
  if (templates.folder().empty()) templates.setFolder(assets_ / "templates");
  Json doc;
  // The kept document serves one build: it is moved out and its name cleared, so building the
  // scene again reads the file. After a check of scene A, a build of B reads B's file and leaves
  // A's document waiting.
  if (checkedName_ == name) {
    doc = std::move(checked_);
    checkedName_.clear();
  } else if (!readJsonFile(sceneFile(name), doc, error)) {
    return false;
  }
  TreeReadResult r = readObjectTree(world, doc, "scenes/" + entries_[static_cast<size_t>(i)].file,
                                    nullptr, &templates);
  if (!r.ok) error = r.error;
  return r.ok;
}

bool SceneFiles::check(const std::string& name, std::string& error) {
  // Dropped before anything can fail, so a failed check never leaves an older document for build
  // to pick up.
  checkedName_.clear();
  const int i = buildIndex(name);
  if (i < 0) {
    error = "no scene named \"" + name + "\" in the scene list";
    return false;
  }
  Json doc;
  if (!readJsonFile(sceneFile(name), doc, error)) return false;
  // Only the outer shape is tested. Mistakes inside the objects come to light in build.
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    error = "scenes/" + entries_[static_cast<size_t>(i)].file +
            ": expected an object with an \"objects\" array";
    return false;
  }
  checked_ = std::move(doc);
  checkedName_ = name;
  return true;
}

}  // namespace engine
