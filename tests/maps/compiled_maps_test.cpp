// Every map of the levels folder compiles to the document recorded for it in
// compiled_maps.txt (a digest of the scene document the compiler writes), so a change to the
// compiler that changes a map's objects fails here. When the change is meant: record the
// maps' dumps before it (HEIST_RECORD_COMPILED=DIR writes DIR/NAME.json, the document and the
// whole tree the map leaves under its setup, every template copy and component field in it),
// make the change, record into another folder and diff the two; then record the new digests
// with HEIST_RECORD_COMPILED=DIR HEIST_RECORD_DIGESTS=1, which rewrites compiled_maps.txt.
//   HEIST_RECORD_COMPILED=/tmp/maps build/release/tests/maps/test_maps --gtest_filter='Levels/*'
// The tree is not in the digest: a template or a component's fields may change without the
// compiler changing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/type_catalog.h"
#include "maps/map_compiler.h"
#include "platform/data/level_map.h"
#include "platform/data/template_library.h"
#include "platform/engine/game_object.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Json;

const fs::path kSource = HEIST_SOURCE_DIR;
const fs::path kDigests = kSource / "tests/maps/compiled_maps.txt";

// The tree below `root` in the order of its children: each object with its parent's index.
void writeTree(const engine::TypeRegistry& reg, GameObject& root, Json& out) {
  engine::SaveContext ctx;
  ctx.registry = &reg;
  std::vector<GameObject*> order;
  std::vector<int> parents;
  std::vector<std::pair<GameObject*, int>> stack{{&root, -1}};
  while (!stack.empty()) {
    auto [o, parent] = stack.back();
    stack.pop_back();
    ctx.ids[o] = static_cast<int>(order.size());
    order.push_back(o);
    parents.push_back(parent);
    const auto& kids = o->transform().children();
    for (size_t i = kids.size(); i-- > 0;)
      stack.push_back({&kids[i]->gameObject(), static_cast<int>(order.size()) - 1});
  }
  out = Json::array();
  for (size_t i = 0; i < order.size(); ++i) {
    GameObject* o = order[i];
    const engine::Transform& t = o->transform();
    Json comps = Json::array();
    for (const auto& c : o->components()) {
      const engine::TypeInfo* info = reg.find(std::type_index(typeid(*c)));
      comps.push_back({{"type", info ? info->name : "?"}, {"fields", reg.writeFields(*c, ctx)}});
    }
    const engine::Vec3 p = t.localPosition(), s = t.localScale();
    const engine::Quat q = t.localRotation();
    out.push_back({{"name", o->name()},
                   {"parent", parents[i]},
                   {"active", o->activeSelf()},
                   {"layer", o->layer()},
                   {"position", {p.x, p.y, p.z}},
                   {"rotation", {q.x, q.y, q.z, q.w}},
                   {"scale", {s.x, s.y, s.z}},
                   {"components", comps}});
  }
}

class CompiledMaps : public ::testing::TestWithParam<std::string> {
 protected:
  CompiledMaps() : registry_(makeRegistry()), world_(registry_) {
    world_.system<engine::TemplateLibrary>().setFolder(kSource / "assets/templates");
  }
  static engine::TypeRegistry makeRegistry() {
    engine::TypeRegistry r;
    heist::registerAllTypes(r);
    return r;
  }
  engine::TypeRegistry registry_;
  engine::World world_;
};

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// 64-bit FNV-1a: the same on every machine and compiler.
std::string digest(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// "NAME DIGEST" lines, sorted by name.
std::map<std::string, std::string> digests() {
  std::map<std::string, std::string> out;
  std::istringstream in(readText(kDigests));
  std::string name, value;
  while (in >> name >> value) out[name] = value;
  return out;
}

std::string recordedDigest(const std::string& name) {
  auto all = digests();
  auto it = all.find(name);
  return it == all.end() ? "" : it->second;
}

void recordDigest(const std::string& name, const std::string& value) {
  auto all = digests();
  all[name] = value;
  std::ofstream out(kDigests, std::ios::binary);
  for (const auto& [n, v] : all) out << n << ' ' << v << '\n';
}

TEST_P(CompiledMaps, CompileAsRecorded) {
#if defined(__aarch64__)
  // The ARM build fuses multiply-adds, which round a last bit differently from the x86-64
  // build the records were made with.
  GTEST_SKIP() << "recorded on x86-64";
#endif
  const std::string name = GetParam();
  engine::LevelMapParse p = engine::loadLevelMap(kSource / "assets/levels" / (name + ".map"));
  ASSERT_TRUE(p.ok) << p.error;
  auto& templates = world_.system<engine::TemplateLibrary>();
  Json doc;
  std::string error;
  ASSERT_TRUE(heist::missionMapDocument(world_, p.map, &templates, doc, error)) << error;
  // The scene's objects a map's $Path arguments name.
  GameObject* panels = world_.createObject("Panels");
  world_.createObject("Tutorial", panels);
  GameObject* setup = world_.createObject("Setup");
  engine::TreeReadResult r = heist::compileMissionMap(world_, p.map, setup, &templates);
  ASSERT_TRUE(r.ok) << r.error;
  Json tree;
  writeTree(registry_, *setup, tree);
  const std::string got = doc.dump(1) + "\n";
  if (const char* dir = std::getenv("HEIST_RECORD_COMPILED")) {
    fs::create_directories(dir);
    std::ofstream(fs::path(dir) / (name + ".json"), std::ios::binary)
        << Json{{"document", doc}, {"tree", tree}}.dump(1) << "\n";
    if (std::getenv("HEIST_RECORD_DIGESTS")) recordDigest(name, digest(got));
    return;
  }
  const std::string want = recordedDigest(name);
  ASSERT_FALSE(want.empty()) << name << " has no line in " << kDigests;
  if (digest(got) != want) {
    const fs::path written = fs::path(HEIST_BINARY_DIR) / "compiled" / (name + ".json");
    fs::create_directories(written.parent_path());
    std::ofstream(written, std::ios::binary) << got;
    FAIL() << name << " compiles differently from its record in " << kDigests
           << "; this build's document is " << written;
  }
}

std::vector<std::string> allMaps() {
  std::vector<std::string> out;
  for (const auto& f : fs::directory_iterator(kSource / "assets/levels"))
    if (f.path().extension() == ".map") out.push_back(f.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, CompiledMaps, ::testing::ValuesIn(allMaps()),
                         [](const auto& info) { return info.param; });

}  // namespace
