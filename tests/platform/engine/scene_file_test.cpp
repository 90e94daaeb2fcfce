/*
 * Checks reading scene files into a world: objects, component fields, references, templates, and
 * the messages for input that is refused. Most tests pass JSON text through readText() and then
 * look objects up in the world; the others write files into a temporary folder and go through
 * readJsonFile(), the TemplateLibrary or SceneFiles. A refused read has to name the place of the
 * error and, after one more frame, leave no objects behind. Each of the temporary folders is
 * removed at the end of its test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/object_tree_reader.h"
#include "platform/data/scene_files.h"
#include "platform/data/template_library.h"
#include "test_support.h"

using namespace enginetest;
using engine::Json;

namespace {

// The path only labels error messages; no such file is opened. Templates come from the world's own
// library, so a test that uses them must set its folder before calling this.
engine::TreeReadResult readText(TestWorld& t, const std::string& text) {
  Json doc = Json::parse(text);
  return engine::readObjectTree(t.w(), doc, "scenes/test.json", nullptr,
                                &t.w().system<engine::TemplateLibrary>());
}

}  // namespace

TEST(SceneFile, ReadsObjectsComponentsAndReferences) {
  TestWorld t;
  // Object 1 points at object 2, which comes later in the file: references in fields may look
  // forward, while a parent must come first.
  auto r = readText(t, R"({"objects": [
    {"id": 1, "name": "Root", "tag": "Int", "layer": 3, "position": [1, 2, 3], "components": [
      {"type": "Counter", "fields": {"speed": 2.5, "target": {"object": 2},
                                     "peer": {"object": 2, "component": "Counter"}}}]},
    {"id": 2, "name": "Child", "parent": 1, "active": false, "components": [{"type": "Counter"}]}
  ]})");
  ASSERT_TRUE(r.ok) << r.error;
  engine::GameObject* root = t.w().findWithTag("Int");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->layer(), 3);
  auto* c = root->getComponent<Counter>();
  EXPECT_EQ(c->speed, 2.5f);
  ASSERT_TRUE(c->target);
  // The target is inactive, yet the reference resolves, since it goes by id and not by a lookup
  // among active objects.
  EXPECT_EQ(c->target->name(), "Child");
  EXPECT_FALSE(c->target->activeSelf());
  EXPECT_EQ(c->peer.get(), c->target->getComponent<Counter>());
}

TEST(SceneFile, AReferenceReachesAnObjectBelowAnotherByItsPath) {
  TestWorld t;
  // The "child" path starts below the object with the given id, so "Hand/Mace" under object 2
  // leads to object 4. The parts are matched by name, and the last one may be inactive.
  auto r = readText(t, R"({"objects": [
    {"id": 1, "name": "Root", "components": [
      {"type": "Counter", "fields": {"target": {"object": 2, "child": "Hand/Mace"},
                                     "peer": {"object": 2, "child": "Hand/Mace", "component": "Counter"}}}]},
    {"id": 2, "name": "Holder"},
    {"id": 3, "name": "Hand", "parent": 2},
    {"id": 4, "name": "Mace", "parent": 3, "active": false, "components": [{"type": "Counter"}]}
  ]})");
  ASSERT_TRUE(r.ok) << r.error;
  auto* c = t.w().find("Root")->getComponent<Counter>();
  ASSERT_TRUE(c->target);
  EXPECT_EQ(c->target->name(), "Mace");
  EXPECT_EQ(c->peer.get(), c->target->getComponent<Counter>());
}

TEST(SceneFile, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* json;
    const char* expected;  // a piece of the message
  };
  // Misspelt keys such as "sped" and "nme" are errors and are not skipped. The parent case fails
  // on order alone, as object 2 does exist further down. The first and last cases also pin the
  // file name in front of the place.
  const Case cases[] = {
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/test.json: /objects/0/components/0/type: unknown component type \"Nope\""},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Counter", "fields": {"sped": 1}}]}]})",
       "/objects/0/components/0/fields/sped: Counter has no field \"sped\""},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Counter", "fields": {"speed": "fast"}}]}]})",
       "/objects/0/components/0/fields/speed: expected number, got \"fast\""},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Counter", "fields": {"target": {"object": 9}}}]}]})",
       "/objects/0/components/0/fields: no object with id 9"},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Counter", "fields": {"target": {"object": 1, "child": "B/C"}}}]}]})",
       "/objects/0/components/0/fields: no object \"B/C\" below object 1"},
      {R"({"objects": [{"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B"}]})",
       "/objects/0/parent: no object with id 2 before this one"},
      {R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})",
       "/objects/1/id: the id 1 is used twice"},
      {R"({"objects": [{"id": 1, "name": "A", "layer": 40}]})",
       "/objects/0/layer: expected a whole number from 0 to 31"},
      {R"({"objects": [{"id": 1, "nme": "A"}]})", "/objects/0/nme: unknown key of an object"},
      {R"({"objects": [{"id": 1, "template": "missing"}]})", "/objects/0/template:"},
      {R"({"object": []})", "scenes/test.json: /: expected an object {\"objects\""},
  };
  for (const Case& c : cases) {
    // A new world for each case, so the count of objects below concerns this file alone.
    TestWorld t;
    auto r = readText(t, c.json);
    EXPECT_FALSE(r.ok) << c.json;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error;
    // Objects built before the error was met are destroyed at the end of a frame, so one has to
    // run before they are counted.
    t.frames(1);
    EXPECT_EQ(t.w().objectCount(), 0u) << "a refused file leaves nothing behind: " << c.json;
  }
}

TEST(SceneFile, SyntaxErrorsGiveLineAndColumn) {
  auto dir = std::filesystem::temp_directory_path() / "heist_scene_syntax";
  std::filesystem::create_directories(dir);
  auto file = dir / "bad.json";
  // The doubled comma is on the third line of the text, which gives the "bad.json:3:" expected
  // below. The stream is a temporary and closes at the end of this statement, so the text is
  // written out before the file is read.
  std::ofstream(file) << "{\n  \"objects\": [\n    {\"id\": 1,, }\n  ]\n}\n";
  Json doc;
  std::string error;
  EXPECT_FALSE(engine::readJsonFile(file, doc, error));
  EXPECT_NE(error.find("bad.json:3:"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(SceneFile, TemplatesAreCopiedWithOverrides) {
  auto dir = std::filesystem::temp_directory_path() / "heist_templates_test";
  std::filesystem::create_directories(dir);
  // Ids in a template are its own: object 2 here is the leg, whatever the scene that copies it
  // calls object 2.
  std::ofstream(dir / "piece.json") << R"({"objects": [
    {"id": 1, "name": "Piece", "components": [{"type": "Counter", "fields": {"speed": 1, "target": {"object": 2}}}]},
    {"id": 2, "name": "Leg", "parent": 1, "components": [{"type": "Counter"}]}]})";
  TestWorld t;
  // The name "piece" used below stands for piece.json in this folder.
  t.w().system<engine::TemplateLibrary>().setFolder(dir);
  // Overrides are keyed by path within the copy, with "" for its top object, then by component
  // type. A reference in an override uses the ids of the scene, so object 1 is the marker here and
  // not the template's own top object.
  auto r = readText(t, R"({"objects": [
    {"id": 1, "name": "Marker"},
    {"id": 2, "template": "piece", "name": "Chair", "position": [5, 0, 0],
     "overrides": {"": {"Counter": {"speed": 3}}, "Leg": {"Counter": {"target": {"object": 1}}}}}]})");
  ASSERT_TRUE(r.ok) << r.error;
  engine::GameObject* chair = t.w().find("Chair");
  ASSERT_NE(chair, nullptr);
  auto* c = chair->getComponent<Counter>();
  EXPECT_EQ(c->speed, 3.0f);
  // The override changed only the speed, so the target set by the template still holds and points
  // to the leg of this copy.
  EXPECT_EQ(c->target->name(), "Leg");
  EXPECT_EQ(c->target->getComponent<Counter>()->target.get(), t.w().find("Marker"));
  EXPECT_EQ(chair->transform().position().x, 5.0f);

  // A copy under a parent in the file is that parent's child.
  auto nested = readText(t, R"({"objects": [{"id": 1, "name": "Room"},
    {"id": 2, "template": "piece", "name": "Stool", "parent": 1}]})");
  ASSERT_TRUE(nested.ok) << nested.error;
  ASSERT_NE(t.w().find("Room/Stool"), nullptr);
  EXPECT_NE(t.w().find("Room/Stool/Leg"), nullptr);

  // An override for a path the template lacks is an error, so a part renamed in the template shows
  // up in the scenes that override it.
  auto bad = readText(
      t, R"({"objects": [{"id": 1, "template": "piece", "overrides": {"Arm": {"Counter": {}}}}]})");
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("/objects/0/overrides/Arm: the template has no object at \"Arm\""),
            std::string::npos)
      << bad.error;
  std::filesystem::remove_all(dir);
}

// A scene that cannot be loaded never leaves the player in an empty world: a missing or
// broken file is refused before the scene in play is left, and a file that reads but does
// not build brings the scene it left back.
TEST(SceneFile, ASceneThatCannotLoadLeavesTheOldOneStanding) {
  auto dir = std::filesystem::temp_directory_path() / "heist_scene_refused";
  // A failed ASSERT returns before the cleanup at the end, so an earlier run may have left files
  // here.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  // gone.json is listed but never written, which makes it the missing file among the cases.
  std::ofstream(dir / "scenes" / "scenes.json") << R"({"scenes": [
    {"name": "Menu", "file": "menu.json"}, {"name": "Gone", "file": "gone.json"},
    {"name": "Broken", "file": "broken.json"}, {"name": "NotAScene", "file": "list.json"},
    {"name": "BadField", "file": "bad_field.json"}]})";
  std::ofstream(dir / "scenes" / "menu.json")
      << R"({"objects": [{"id": 1, "name": "MenuCanvas", "components": [{"type": "Counter"}]}]})";
  std::ofstream(dir / "scenes" / "broken.json") << R"({"objects": [{"id": 1,, }]})";
  std::ofstream(dir / "scenes" / "list.json") << R"([1, 2, 3])";
  std::ofstream(dir / "scenes" / "bad_field.json")
      << R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "NoSuchType"}]}]})";

  TestWorld t;
  engine::SceneFiles files;
  std::string error;
  ASSERT_TRUE(files.open(dir, error)) << error;
  t.w().setSceneProvider(&files);
  // Puts a working scene in play first; each case below then tries to leave it.
  ASSERT_TRUE(t.w().loadSceneNow("Menu", &error)) << error;
  engine::GameObject* canvas = t.w().find("MenuCanvas");
  ASSERT_NE(canvas, nullptr);

  struct Case {
    const char* scene;
    const char* says;
    bool sameObject;  // refused before leaving: the very same objects are still there
  } cases[] = {
      {"Gone", "cannot be read", true},
      {"Broken", "broken.json:1:", true},
      {"NotAScene", "\"objects\" array", true},
      {"BadField", "NoSuchType", false},
  };
  for (const Case& c : cases) {
    // Fetched anew for each case, because a scene that was left and brought back is made of new
    // objects and an older pointer would no longer be valid.
    canvas = t.w().find("MenuCanvas");
    EXPECT_FALSE(t.w().loadSceneNow(c.scene, &error)) << c.scene;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.scene << ": " << error;
    EXPECT_EQ(t.w().activeSceneName(), "Menu") << c.scene;
    ASSERT_NE(t.w().find("MenuCanvas"), nullptr) << c.scene;
    // Where the scene was rebuilt only its presence by name is checked, not its identity.
    if (c.sameObject) {
      EXPECT_EQ(t.w().find("MenuCanvas"), canvas) << c.scene;
    }
  }
  // The provider was declared after the test world and is destroyed before it, so the world gets
  // the test's own provider back first.
  t.w().setSceneProvider(&t.scenes);
  std::filesystem::remove_all(dir);
}

namespace {
// Wraps the number 1 in the given count of objects: a depth of 2 gives {"parent": {"parent": 1}}.
std::string deepParent(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) open += "{\"parent\": ", close += "}";
  return open + "1" + close;
}
}  // namespace

// Numbers out of range, values of the wrong JSON type and deep nesting are refused with the
// place, never thrown out of the reader.
TEST(SceneFile, HostileValuesAreRefusedWithThePlace) {
  struct Case {
    std::string json;
    const char* expected;
  };
  // Opens everything down to the value of "fields", so each case that uses it supplies that value
  // and then closes the component, the object and the document with "}]}]}".
  const std::string counter =
      R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Counter", "fields": )";
  // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, a valid layer or hit count, so
  // the range must be checked before narrowing. Likewise 1e300 is a finite double but too large
  // for a float. The deep parent is refused here for not being an id, not for its depth.
  const Case cases[] = {
      {counter + R"({"speed": 1e300}}]}]})", "/fields/speed: expected number"},
      {counter + R"({"hits": 4294967297}}]}]})", "/fields/hits: expected whole number"},
      {counter + R"({"hits": 1.5}}]}]})", "/fields/hits: expected whole number"},
      {counter + R"({"peer": {"object": 1, "component": 1}}}]}]})",
       "component: expected a component type name"},
      {counter + R"({"peer": {"object": 1, "slot": "x"}}}]}]})", "slot: expected a whole number"},
      {counter + R"({"peer": {"object": 1, "slot": 99999999999}}}]}]})",
       "slot: expected a whole number"},
      {counter + R"({"onHit": [{"operation": "Hit", "component": 1}]}}]}]})",
       "[0]/component: expected a component type name"},
      {counter + R"({"onHit": [{"operation": 7}]}}]}]})", "expected a call with an \"operation\""},
      {counter + R"({"target": {"object": [1]}}}]}]})", "no object with id […]"},
      {R"({"objects": [{"id": 1, "name": "A", "layer": 4294967297}]})",
       "/objects/0/layer: expected a whole number from 0 to 31"},
      {R"({"objects": [{"id": 1, "name": "A", "position": [1e300, 0, 0]}]})",
       "/objects/0/position"},
      {R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "name": "B", "parent": )" +
           deepParent(60) + "}]}",
       "/objects/1/parent: expected the id of an earlier object"},
  };
  for (const Case& c : cases) {
    TestWorld t;
    auto r = readText(t, c.json);
    // An exception from the reader would fail the test just as an accepted file would, so the
    // refusal has to come back as a result.
    EXPECT_FALSE(r.ok) << c.json;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.json << "\ngot: " << r.error;
    t.frames(1);
    EXPECT_EQ(t.w().objectCount(), 0u) << "a refused file leaves nothing behind: " << c.json;
  }
}

TEST(SceneFile, DeepNestingInAFileIsRefusedBeforeItIsRead) {
  auto dir = std::filesystem::temp_directory_path() / "heist_scene_deep";
  std::filesystem::create_directories(dir);
  auto file = dir / "deep.json";
  // 5000 levels go through readJsonFile(), which has a nesting limit of its own and names the file
  // in its message.
  std::ofstream(file) << R"({"objects": [{"id": 1, "name": "A", "parent": )" << deepParent(5000)
                      << "}]}";
  Json doc;
  std::string error;
  EXPECT_FALSE(engine::readJsonFile(file, doc, error));
  EXPECT_NE(error.find("deep.json: nested more than"), std::string::npos) << error;
  // A folder with the name of a JSON file gets its own message, and the path exists, so a check
  // for existence alone would not catch it.
  std::filesystem::create_directories(dir / "folder.json");
  EXPECT_FALSE(engine::readJsonFile(dir / "folder.json", doc, error));
  EXPECT_NE(error.find("folder.json: is a folder"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

// A template that copies itself, directly or through another, stops at the nesting limit.
TEST(SceneFile, TemplateThatCopiesItselfIsRefused) {
  auto dir = std::filesystem::temp_directory_path() / "heist_templates_loop";
  std::filesystem::create_directories(dir);
  // The direct case names itself; the other goes from ping to pong and back to ping, so comparing
  // a template with its immediate parent would not find it.
  std::ofstream(dir / "self.json") << R"({"objects": [{"id": 1, "template": "self"}]})";
  std::ofstream(dir / "ping.json") << R"({"objects": [{"id": 1, "template": "pong"}]})";
  std::ofstream(dir / "pong.json") << R"({"objects": [{"id": 1, "template": "ping"}]})";
  // Both loops must end at the same limit of 8 levels, with an error and not with endless copying.
  for (const char* name : {"self", "ping"}) {
    TestWorld t;
    t.w().system<engine::TemplateLibrary>().setFolder(dir);
    auto r = readText(t, std::string(R"({"objects": [{"id": 1, "template": ")") + name + "\"}]}");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("templates nest more than 8 deep"), std::string::npos) << r.error;
    // Lets the world drop whatever the refused read had already created on its way down.
    t.frames(1);
    EXPECT_EQ(t.w().objectCount(), 0u);
  }
  std::filesystem::remove_all(dir);
}
