// The runner's own commands and expectations: scenes, frames, settings keys, controls,
// fields, input, placement, files.
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/script_runner.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/whole_file.h"

namespace heist {

using engine::Component;
using engine::GameObject;
using engine::Value;

namespace {

// Some files are written off the frame (the furniture file's writer thread): a file
// expectation gives what was handed over up to 3 s of real time to land before it fails.
template <class Check>
bool settles(Check check) {
  // The steady clock keeps a change of the system time from moving the deadline. The check runs at
  // least once, and a condition that already holds costs no wait. No frames run meanwhile, so this
  // helps only with work done on other threads.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!check()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Takes the whole token or nothing: 12x, 1.5 and a quoted "3" are refused, as is a value beyond
// the int range. On failure out keeps its old value.
bool parseInt(const Token& t, int& out) {
  if (t.quoted || t.text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(t.text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Unlike parseInt, this may write out even when it returns false: 1.5x leaves 1.5 there. Callers
// must go by the result. Overflow needs no errno test, because it gives infinity, which isfinite
// refuses.
bool parseNumber(const Token& t, double& out) {
  if (t.quoted || t.text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(t.text.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

// "Type.member" → ("Type", "member").
bool splitMember(const Token& t, std::string& type, std::string& member) {
  // Splits at the first dot, so a list index stays with the member: Type.items[2] gives
  // "items[2]". An empty half on either side is refused.
  size_t dot = t.text.find('.');
  if (t.quoted || dot == std::string::npos || dot == 0 || dot + 1 == t.text.size()) return false;
  type = t.text.substr(0, dot);
  member = t.text.substr(dot + 1);
  return true;
}

// A data-folder file named by a script: relative, and never outside the folder.
bool dataFile(ScriptRunner& r, const Token& t, std::filesystem::path& out, std::string& error) {
  std::filesystem::path p(t.text);
  if (p.empty() || p.is_absolute()) {
    error = "expected a path relative to the data folder, got " + t.text;
    return false;
  }
  // Compares whole path parts, so a/../b is refused while a name such as a..b is accepted.
  for (auto& part : p)
    if (part == "..") {
      error = "a path may not leave the data folder: " + t.text;
      return false;
    }
  out = r.dataDir() / p;
  return true;
}

// Ok here means only that the count is right and the handler may index its arguments; callers pass
// the result through isBad and return it if it is bad.
StepResult needArgs(const std::vector<Token>& a, size_t n, const char* usage) {
  if (a.size() != n) return StepResult::badLine(std::string("expected: ") + usage);
  return StepResult::ok();
}

bool isBad(const StepResult& r) {
  return r.kind != StepResult::Kind::Ok;
}

// Loads at once, between frames, so a load the old scene asked for in its own frames cannot
// replace it; then runs the new scene's first frame.
StepResult loadScene(ScriptRunner& r, const std::string& name, const std::string& what) {
  // The two callers hand over the name to load and the word the script wrote, so a failed
  // scene-index reports the number. An empty name, a world without a scene provider and an
  // unlisted scene all end in the same failure.
  engine::SceneProvider* scenes = r.world().sceneProvider();
  if (name.empty() || !scenes || scenes->buildIndex(name) < 0)
    return StepResult::failed("expected a scene of the scene list, got " + what);
  std::string error;
  if (!r.world().loadSceneNow(name, &error))
    return StepResult::failed("expected scene " + what + " to load, got: " + error);
  r.runFrames(1);
  return StepResult::ok();
}

}  // namespace

// The handlers capture nothing and get the runner as an argument; being written inside a member
// function, they may use its private componentOn and clicker_. They share one convention: BadLine
// when the line is malformed (exit 2), Failed when the line is understood but the world does not
// comply (exit 1). Commands return Ok on success, so they do not add to the passed count.
void ScriptRunner::addCoreCommands() {
  addCommand("scene", "scene NAME", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (auto e = needArgs(a, 1, "scene NAME"); isBad(e)) return e;
    return loadScene(r, a[0].text, a[0].text);
  });
  addCommand("scene-index", "scene-index N", [](ScriptRunner& r, const std::vector<Token>& a) {
    int n = 0;
    if (a.size() != 1 || !parseInt(a[0], n)) return StepResult::badLine("expected: scene-index N");
    engine::SceneProvider* scenes = r.world().sceneProvider();
    // Without a scene provider the name stays empty, which loadScene turns into a failure, so no
    // separate test is needed here.
    return loadScene(r, scenes ? scenes->sceneName(n) : std::string(), a[0].text);
  });
  // A component failure (its step failing: "Update of Guard failed: …") that contains TEXT is
  // expected; any other fails the script at its end.
  addCommand("allow-error", "allow-error \"TEXT\"",
             [](ScriptRunner& r, const std::vector<Token>& a) {
               // An empty text is contained in every message and would declare every failure as
               // expected, so it is refused.
               if (a.size() != 1 || !a[0].quoted || a[0].text.empty())
                 return StepResult::badLine("expected: allow-error \"TEXT\"");
               r.world().expectComponentFailure(a[0].text);
               return StepResult::ok();
             });
  addCommand("frames", "frames N", [](ScriptRunner& r, const std::vector<Token>& a) {
    int n = 0;
    // The argument count is tested first and || stops there, so the tests after it never index
    // past the end. The other handlers rely on the same order.
    if (a.size() != 1 || !parseInt(a[0], n) || n < 0)
      return StepResult::badLine("expected: frames N (a whole number, 0 or more)");
    r.runFrames(n);
    return StepResult::ok();
  });
  addCommand("seconds", "seconds S", [](ScriptRunner& r, const std::vector<Token>& a) {
    double s = 0;
    if (a.size() != 1 || !parseNumber(a[0], s) || s < 0)
      return StepResult::badLine("expected: seconds S (a number, 0 or more)");
    // Rounds up to whole frames: at a frame time of 0.02, 0.05 seconds is 2.5 frames and runs 3.
    // The small subtraction absorbs division error, so a quotient of 3.0000000000000004 runs 3
    // frames and not 4. Zero seconds runs none.
    r.runFrames(static_cast<int>(std::ceil(s / r.frameTime() - 1e-9)));
    return StepResult::ok();
  });
  addCommand("pref", "pref set KEY VALUE", [](ScriptRunner& r, const std::vector<Token>& a) {
    int v = 0;
    // The word `set` is required although it is the only form, and a value such as 1.5 or a quoted
    // number is a bad line.
    if (a.size() != 3 || a[0].text != "set" || !parseInt(a[2], v))
      return StepResult::badLine("expected: pref set KEY VALUE (a whole number)");
    r.world().prefs().setInt(a[1].text, v);
    return StepResult::ok();
  });
  addCommand(
      "call", "call PATH TYPE.OPERATION [ARG]", [](ScriptRunner& r, const std::vector<Token>& a) {
        std::string type, op, error;
        if ((a.size() != 2 && a.size() != 3) || !splitMember(a[1], type, op))
          return StepResult::badLine("expected: call PATH TYPE.OPERATION [ARG]");
        // Stays a default Value when the script gives no argument, and is passed on to the
        // operation either way.
        Value arg;
        // The value is parsed before the object is looked up, so a malformed one is a bad line
        // even when the path is wrong too.
        if (a.size() == 3 && !r.parseValue(a[2], arg, error)) return StepResult::badLine(error);
        GameObject* g = r.resolvePath(a[0].text, error);
        if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
        Component* c = r.componentOn(*g, type, error);
        if (!c) return StepResult::failed("expected a " + type + ", got: " + error);
        if (!r.world().registry().call(*c, op, arg, error))
          return StepResult::failed("expected " + type + "." + op + " to run, got: " + error);
        return StepResult::ok();
      });
  addCommand("set", "set PATH TYPE.FIELD VALUE", [](ScriptRunner& r, const std::vector<Token>& a) {
    std::string type, field, error;
    if (a.size() != 3 || !splitMember(a[1], type, field))
      return StepResult::badLine("expected: set PATH TYPE.FIELD VALUE");
    Value v;
    if (!r.parseValue(a[2], v, error)) return StepResult::badLine(error);
    GameObject* g = r.resolvePath(a[0].text, error);
    if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
    Component* c = r.componentOn(*g, type, error);
    if (!c) return StepResult::failed("expected a " + type + ", got: " + error);
    // The value is tried as written first. A field that accepts a text therefore keeps the text,
    // even if an object has that name.
    if (r.world().registry().setField(*c, field, v, error)) return StepResult::ok();
    // A text may name an object for a reference field.
    if (auto s = v.as<std::string>()) {
      // The lookup and the second attempt have their own error strings, so the message at the end
      // still gives the reason for the first refusal. Because parseValue refuses bare words, the
      // object's name or path must stand in quotes here, as in set PATH TYPE.FIELD "Door".
      std::string ignored;
      if (GameObject* target = r.resolvePath(*s, ignored)) {
        std::string error2;
        if (r.world().registry().setField(*c, field, Value(engine::Ref<GameObject>(target)),
                                          error2))
          return StepResult::ok();
      }
    }
    return StepResult::failed("expected " + type + "." + field + " to take " + v.describe() +
                              ", got: " + error);
  });
  addCommand("click", "click PATH", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (auto e = needArgs(a, 1, "click PATH"); isBad(e)) return e;
    std::string error;
    GameObject* g = r.resolvePath(a[0].text, error);
    if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
    // Empty until setClicker is called; calling an empty std::function would throw instead of
    // failing the line.
    if (!r.clicker_) return StepResult::failed("expected a user-interface toolkit to click with");
    if (!r.clicker_(*g, error))
      return StepResult::failed("expected " + a[0].text + " to take a click, got: " + error);
    return StepResult::ok();
  });
  addCommand("key", "key NAME down|up|tap", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (a.size() != 2 || (a[1].text != "down" && a[1].text != "up" && a[1].text != "tap"))
      return StepResult::badLine("expected: key NAME down|up|tap");
    auto& in = r.world().input();
    // A tap holds the key for exactly one frame, and the release is there for the next frame the
    // script runs. `down` and `up` run no frame themselves, so a long press is `key NAME down`,
    // then `frames 10`, then `key NAME up`.
    if (a[1].text == "tap") {
      in.setKey(a[0].text, true);
      r.runFrames(1);
      in.setKey(a[0].text, false);
    } else {
      in.setKey(a[0].text, a[1].text == "down");
    }
    return StepResult::ok();
  });
  addCommand("pointer", "pointer X Y down|move|up",
             [](ScriptRunner& r, const std::vector<Token>& a) {
               double x = 0, y = 0;
               if (a.size() != 3 || !parseNumber(a[0], x) || !parseNumber(a[1], y) ||
                   (a[2].text != "down" && a[2].text != "move" && a[2].text != "up"))
                 return StepResult::badLine("expected: pointer X Y down|move|up");
               auto& in = r.world().input();
               // The position is set before the button, so a press or release already has the new
               // place. `move` leaves the button as it was. As no frame runs here, the script
               // needs a `frames` or `seconds` line for the game to react.
               in.setMousePosition({static_cast<float>(x), static_cast<float>(y)});
               if (a[2].text != "move") in.setMouseButton(0, a[2].text == "down");
               return StepResult::ok();
             });
  addCommand("touch", "touch ID X Y down|move|up",
             [](ScriptRunner& r, const std::vector<Token>& a) {
               int id = 0;
               double x = 0, y = 0;
               if (a.size() != 4 || !parseInt(a[0], id) || !parseNumber(a[1], x) ||
                   !parseNumber(a[2], y) ||
                   (a[3].text != "down" && a[3].text != "move" && a[3].text != "up"))
                 return StepResult::badLine("expected: touch ID X Y down|move|up");
               auto& in = r.world().input();
               engine::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
               // The ID tells fingers apart, so a script can keep several touches going at once by
               // giving each its own number. As with `pointer`, time does not advance here.
               if (a[3].text == "down")
                 in.touchDown(id, p);
               else if (a[3].text == "move")
                 in.touchMove(id, p);
               else
                 in.touchUp(id, p);
               return StepResult::ok();
             });
  addCommand("place", "place PATH X Y Z", [](ScriptRunner& r, const std::vector<Token>& a) {
    double x = 0, y = 0, z = 0;
    if (a.size() != 4 || !parseNumber(a[1], x) || !parseNumber(a[2], y) || !parseNumber(a[3], z))
      return StepResult::badLine("expected: place PATH X Y Z");
    std::string error;
    GameObject* g = r.resolvePath(a[0].text, error);
    if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
    // Sets the position directly, without passing through the points between, and runs no frame.
    g->transform().setPosition(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return StepResult::ok();
  });
}

// Expectations return Passed on success, which runLine counts. Their usage texts leave out the
// word `expect`, because usage() puts it in front, whereas the messages for malformed lines spell
// it out.
void ScriptRunner::addCoreExpectations() {
  addExpectation("pref", "pref KEY VALUE", [](ScriptRunner& r, const std::vector<Token>& a) {
    int want = 0;
    if (a.size() != 2 || !parseInt(a[1], want))
      return StepResult::badLine("expected: expect pref KEY VALUE (a whole number)");
    // An absent key reads as 0, so `expect pref KEY 0` passes for a key that was never set. Use
    // pref-absent to tell the two apart.
    int got = r.world().prefs().getInt(a[0].text, 0);
    if (got != want)
      return StepResult::failed(fmt::format("expected pref {} = {}, got {}", a[0].text, want, got));
    return StepResult::passed();
  });
  addExpectation(
      "pref-absent", "pref-absent KEY", [](ScriptRunner& r, const std::vector<Token>& a) {
        if (auto e = needArgs(a, 1, "expect pref-absent KEY"); isBad(e)) return e;
        if (r.world().prefs().hasKey(a[0].text))
          return StepResult::failed(fmt::format("expected pref {} absent, got {}", a[0].text,
                                                r.world().prefs().getInt(a[0].text)));
        return StepResult::passed();
      });
  addExpectation(
      "active", "active PATH true|false", [](ScriptRunner& r, const std::vector<Token>& a) {
        if (a.size() != 2 || (a[1].text != "true" && a[1].text != "false"))
          return StepResult::badLine("expected: expect active PATH true|false");
        std::string error;
        GameObject* g = r.resolvePath(a[0].text, error);
        bool want = a[1].text == "true";
        if (!g) {
          // An object that does not exist counts as inactive. The rfind at position 0 is a prefix
          // test on resolvePath's message, so a misspelt @TYPE or an empty reference field still
          // fails, even when false is wanted.
          if (!want && error.rfind("no object", 0) == 0) return StepResult::passed();
          return StepResult::failed("expected " + a[0].text + " active " + a[1].text +
                                    ", got: " + error);
        }
        if (g->activeInHierarchy() != want)
          return StepResult::failed(fmt::format("expected {} active {}, got {}", a[0].text,
                                                a[1].text, g->activeInHierarchy()));
        return StepResult::passed();
      });
  addExpectation(
      "enabled", "enabled PATH TYPE true|false", [](ScriptRunner& r, const std::vector<Token>& a) {
        if (a.size() != 3 || (a[2].text != "true" && a[2].text != "false"))
          return StepResult::badLine("expected: expect enabled PATH TYPE true|false");
        std::string error;
        GameObject* g = r.resolvePath(a[0].text, error);
        if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
        Component* c = r.componentOn(*g, a[1].text, error);
        if (!c) return StepResult::failed("expected a " + a[1].text + ", got: " + error);
        if (c->enabled() != (a[2].text == "true"))
          return StepResult::failed(fmt::format("expected {} on {} enabled {}, got {}", a[1].text,
                                                a[0].text, a[2].text, c->enabled()));
        return StepResult::passed();
      });
  addExpectation(
      "near", "near PATH OTHER-PATH METRES", [](ScriptRunner& r, const std::vector<Token>& a) {
        double most = 0;
        if (a.size() != 3 || !parseNumber(a[2], most) || most < 0)
          return StepResult::badLine("expected: expect near PATH OTHER-PATH METRES");
        std::string error;
        GameObject* g = r.resolvePath(a[0].text, error);
        if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
        GameObject* o = r.resolvePath(a[1].text, error);
        if (!o) return StepResult::failed("expected an object at " + a[1].text + ", got: " + error);
        const engine::Vec3 d = g->transform().position() - o->transform().position();
        // Height is left out: an offset of (3, 10, 4) is 5 metres. A distance equal to the limit
        // still passes.
        const double got = std::sqrt(d.x * d.x + d.z * d.z);
        if (got > most)
          return StepResult::failed(
              fmt::format("expected {} within {} m of {} (seen from above), got {:.2f} m",
                          a[0].text, a[2].text, a[1].text, got));
        return StepResult::passed();
      });
  addExpectation("text", "text PATH \"TEXT\"", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (a.size() != 2) return StepResult::badLine("expected: expect text PATH \"TEXT\"");
    std::string error;
    GameObject* g = r.resolvePath(a[0].text, error);
    if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
    // Found by its registered name and read through the registry, so the runner does not depend on
    // the toolkit that defines the type.
    Component* c = g->getComponent("Text");
    Value v;
    if (!c || !r.world().registry().getField(*c, "text", v, error))
      return StepResult::failed("expected a text on " + a[0].text + ", got none");
    auto s = v.as<std::string>();
    // The argument is compared as raw text, quoted or not, so `expect text PATH 5` matches a field
    // holding the text "5". The match is exact, blanks and case included.
    if (!s || *s != a[1].text)
      return StepResult::failed("expected text \"" + a[1].text + "\", got " + v.describe());
    return StepResult::passed();
  });
  addExpectation(
      "field", "field PATH TYPE.FIELD VALUE", [](ScriptRunner& r, const std::vector<Token>& a) {
        std::string type, member, error;
        if (a.size() != 3 || !splitMember(a[1], type, member))
          return StepResult::badLine("expected: expect field PATH TYPE.FIELD VALUE");
        Value want;
        // Here, unlike in `set`, a value that does not parse is no bad line: the word itself
        // becomes the expected text. The parse error left behind is not reported.
        if (!r.parseValue(a[2], want, error)) {
          want = a[2].text;  // a bare word names an object (for reference fields) or "none"
        }
        GameObject* g = r.resolvePath(a[0].text, error);
        if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
        Component* c = r.componentOn(*g, type, error);
        if (!c) return StepResult::failed("expected a " + type + ", got: " + error);
        std::string field;
        int index = -1;
        size_t open = member.find('[');
        field = member.substr(0, open);
        // atoi stops at the closing bracket: for items[2] it reads "2]" and gives 2. Without a
        // bracket the index stays -1 and the whole field is compared.
        if (open != std::string::npos) index = std::atoi(member.c_str() + open + 1);
        Value got;
        if (!r.world().registry().getField(*c, field, got, error))
          return StepResult::failed("expected a field " + member + ", got: " + error);
        if (index >= 0) {
          auto list = got.as<engine::ValueList>();
          // Covers both a field that is not a list and an index past its end; the message shows
          // the whole value, so the reader can tell which it was.
          if (!list || static_cast<size_t>(index) >= list->size())
            return StepResult::failed("expected " + member + " to exist, got " + got.describe());
          // Taken into a separate variable first, for the same reason as in resolvePath.
          Value element = (*list)[static_cast<size_t>(index)];
          got = element;
        }
        // Numbers are compared with a tolerance and references by path or name, so this is looser
        // than comparing the printed values.
        if (!r.compareValues(got, want))
          return StepResult::failed(fmt::format("expected {}.{} = {}, got {}", type, member,
                                                want.describe(), got.describe()));
        return StepResult::passed();
      });
  addExpectation("scene", "scene NAME", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (auto e = needArgs(a, 1, "expect scene NAME"); isBad(e)) return e;
    if (r.world().activeSceneName() != a[0].text)
      return StepResult::failed("expected scene " + a[0].text + ", got " +
                                r.world().activeSceneName());
    return StepResult::passed();
  });
  addExpectation("file-size", "file-size RELPATH BYTES",
                 [](ScriptRunner& r, const std::vector<Token>& a) {
                   int want = 0;
                   if (a.size() != 2 || !parseInt(a[1], want))
                     return StepResult::badLine("expected: expect file-size RELPATH BYTES");
                   std::filesystem::path p;
                   std::string error;
                   if (!dataFile(r, a[0], p, error)) return StepResult::badLine(error);
                   std::error_code ec;
                   std::uintmax_t size = 0;
                   // The result of the wait is ignored on purpose: ec and size keep what the last
                   // try saw, and the tests below use them to tell a missing file from one of the
                   // wrong size. A file that never matches costs the full wait.
                   settles([&] {
                     size = std::filesystem::file_size(p, ec);
                     // ec must be tested first. On an error file_size returns the largest value of
                     // its type, which would turn into -1 in the cast.
                     return !ec && static_cast<long long>(size) == want;
                   });
                   if (ec)
                     return StepResult::failed(
                         fmt::format("expected {} of {} bytes, got no file", a[0].text, want));
                   if (static_cast<long long>(size) != want)
                     return StepResult::failed(
                         fmt::format("expected {} of {} bytes, got {}", a[0].text, want, size));
                   return StepResult::passed();
                 });
  addExpectation("file-bytes", "file-bytes RELPATH HEX",
                 [](ScriptRunner& r, const std::vector<Token>& a) {
                   // Two digits stand for one byte, so an odd count cannot be right. An empty text
                   // in quotes passes both tests and expects an empty file.
                   if (a.size() != 2 || a[1].text.size() % 2 != 0 ||
                       a[1].text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                     return StepResult::badLine(
                         "expected: expect file-bytes RELPATH HEX (pairs of hex digits)");
                   std::filesystem::path p;
                   std::string error;
                   if (!dataFile(r, a[0], p, error)) return StepResult::badLine(error);
                   std::string want = a[1].text;
                   // The bytes are written out in lower case below, so the wanted digits are
                   // brought to the same form and 0A matches 0a. The cast is needed because
                   // tolower is undefined for negative char values.
                   for (char& c : want)
                     c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                   bool exists = false;
                   std::string hex;
                   // Each try reads the file afresh and rebuilds hex from nothing, so a file seen
                   // half written is simply read again. The last try's exists and hex decide the
                   // outcome below.
                   settles([&] {
                     std::string bytes, ignored;
                     exists = engine::readFileWhole(p, bytes, ignored);
                     hex.clear();
                     // As unsigned char a byte of 255 prints as ff and not as a negative number;
                     // the padding keeps 10 at two digits, 0a.
                     for (unsigned char c : bytes) hex += fmt::format("{:02x}", c);
                     return exists && hex == want;
                   });
                   if (!exists)
                     return StepResult::failed("expected " + a[0].text + " to exist, got no file");
                   if (hex != want)
                     return StepResult::failed("expected bytes " + want + ", got " + hex);
                   return StepResult::passed();
                 });
  // A developer log line that contains TEXT, this run. A component's failure it names is
  // declared, as with allow-error.
  addExpectation("log", "log \"TEXT\"", [](ScriptRunner& r, const std::vector<Token>& a) {
    if (a.size() != 1 || !a[0].quoted) return StepResult::badLine("expected: expect log \"TEXT\"");
    // This looks once and does not wait, so the line must have been logged by an earlier step.
    // When it is missing, the return comes before the declaration below, and a failed expectation
    // declares nothing.
    if (!r.world().log().contains(a[0].text))
      return StepResult::failed("expected a log line with \"" + a[0].text + "\", got none");
    r.world().expectComponentFailure(a[0].text);
    return StepResult::passed();
  });
}

}  // namespace heist
