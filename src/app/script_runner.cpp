/*
 * Turns the lines of a script into calls on a running world and judges the outcome. A line is cut
 * into tokens, its first word picks a handler from one of two maps (`expect` leads to the second),
 * and the handler calls back into the runner to find objects, read values, compare them and run
 * frames. The StepResult it returns decides whether the run goes on: Failed and BadLine end it,
 * Passed raises the count printed at the end. A handler must be registered before the line that
 * uses it; the constructor adds the core ones first.
 */
#include "app/script_runner.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "platform/engine/type_registry.h"

namespace heist {

using engine::Component;
using engine::GameObject;
using engine::Value;

bool tokenizeLine(const std::string& line, std::vector<Token>& out, std::string& error) {
  out.clear();
  size_t i = 0, n = line.size();
  while (i < n) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A # is noticed only where a new token would begin, so a#b stays one word and a # inside
    // quotes is plain text.
    if (c == '#') break;
    Token t;
    // Quotes open a text only at the start of a token: ab"c d" gives the two words ab"c and d".
    // The closing quote ends the token at once, with or without a blank after it.
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // The bounds test comes first because the backslash may be the last character of the
          // line.
          if (i >= n || (line[i] != '"' && line[i] != '\\')) {
            error = "inside a text only \\\" and \\\\ may follow a backslash";
            return false;
          }
          t.text += line[i++];
          continue;
        }
        t.text += d;
      }
      if (!closed) {
        error = "a text is not closed with \"";
        return false;
      }
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
    }
    // An empty pair of quotes still yields a token, so an empty text counts as an argument.
    out.push_back(std::move(t));
  }
  return true;
}

ScriptRunner::ScriptRunner(engine::World& world, std::filesystem::path dataDir, double frameTime)
    : world_(world), dataDir_(std::move(dataDir)), frameTime_(frameTime) {
  // The default step captures this, so the runner has to stay at the same address for as long as
  // the step is in use.
  frameStep_ = [this](double dt) { world_.step(dt); };
  addCoreCommands();
  addCoreExpectations();
}

void ScriptRunner::addCommand(std::string word, std::string usage, Handler handler) {
  // Assigning through [] replaces an earlier entry with the same word, so the last registration
  // wins.
  commands_[std::move(word)] = Entry{std::move(usage), std::move(handler)};
}

void ScriptRunner::addExpectation(std::string kind, std::string usage, Handler handler) {
  expectations_[std::move(kind)] = Entry{std::move(usage), std::move(handler)};
}

void ScriptRunner::runFrames(int count) {
  // The stop request is asked before each frame. If it turns true during frame 3 of 10, that frame
  // still reaches frameEnded_ and the other 7 are not run.
  for (int i = 0; i < count && !stopRequested(); ++i) {
    frameStep_(frameTime_);
    if (frameEnded_) frameEnded_();
  }
}

std::string ScriptRunner::usage() const {
  std::string s;
  for (auto& [w, e] : commands_) s += "  " + e.usage + "\n";
  for (auto& [w, e] : expectations_) s += "  expect " + e.usage + "\n";
  return s;
}

// ---- paths and values -----------------------------------------------------------------------

namespace {
// "name[3]" → ("name", 3); no index → -1.
bool splitIndex(const std::string& s, std::string& name, int& index) {
  index = -1;
  size_t open = s.find('[');
  if (open == std::string::npos) {
    name = s;
    return true;
  }
  // The string holds a [ here, so back() has a character to read. For name[3], open is 4 and the
  // size 7, which leaves one character, "3", as the number.
  if (s.back() != ']') return false;
  name = s.substr(0, open);
  std::string num = s.substr(open + 1, s.size() - open - 2);
  if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos) return false;
  index = std::stoi(num);
  return true;
}

GameObject* findAnyByPath(engine::World& world, const std::string& path) {
  // Like the engine's lookup, but inactive objects count too.
  size_t slash = path.find('/');
  // Without a slash this takes the whole path, since substr stops at the end of the string.
  std::string first = path.substr(0, slash);
  for (GameObject* root : world.objectsNamed(first)) {
    // A path starts at an object without a parent. Several roots may share the name, so one that
    // lacks the rest of the path does not end the search.
    if (root->transform().parent() || root->destroyRequested()) continue;
    if (slash == std::string::npos) return root;
    if (engine::Transform* t = root->transform().find(path.substr(slash + 1)))
      return &t->gameObject();
  }
  return nullptr;
}
}  // namespace

GameObject* ScriptRunner::resolvePath(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "expected an object path";
    return nullptr;
  }
  if (path[0] == '@') {
    std::string spec = path.substr(1);
    size_t dot = spec.find('.');
    std::string type = spec.substr(0, dot);
    Component* c = world_.findComponentByTypeName(type, true);
    if (!c) {
      // Tells a misspelt type from a known one that has no instance in the scene.
      error = world_.registry().find(type) ? "no " + type + " in the scene"
                                           : "unknown component type \"" + type + "\"";
      return nullptr;
    }
    if (dot == std::string::npos) return &c->gameObject();
    std::string field;
    int index = -1;
    if (!splitIndex(spec.substr(dot + 1), field, index)) {
      error = "expected @TYPE.FIELD or @TYPE.FIELD[INDEX], got " + path;
      return nullptr;
    }
    Value v;
    if (!world_.registry().getField(*c, field, v, error)) return nullptr;
    if (index >= 0) {
      auto list = v.as<engine::ValueList>();
      if (!list) {
        error = type + "." + field + " is not a list";
        return nullptr;
      }
      if (static_cast<size_t>(index) >= list->size()) {
        // The message counts from one: index 3 in a list of 3 reads "has 3 elements, not 4".
        error = fmt::format("{}.{} has {} elements, not {}", type, field, list->size(), index + 1);
        return nullptr;
      }
      // The element gets its own variable before v is overwritten, so the assignment does not read
      // from a list that v itself may hold.
      Value element = (*list)[static_cast<size_t>(index)];
      v = element;
    }
    // A field may refer to an object or to a component, whose object is then taken. An empty
    // reference of either kind falls through to the error below.
    if (auto r = v.as<engine::Ref<GameObject>>()) {
      if (*r) return r->get();
    } else if (auto rc = v.as<engine::Ref<Component>>()) {
      if (*rc) return &(*rc)->gameObject();
    } else {
      error = type + "." + field + " does not refer to an object";
      return nullptr;
    }
    error = path + " refers to no object";
    return nullptr;
  }
  if (GameObject* g = world_.find(path)) return g;
  if (path.find('/') == std::string::npos) {
    for (GameObject* g : world_.objectsNamed(path))
      if (!g->destroyRequested()) return g;
  } else if (GameObject* g = findAnyByPath(world_, path)) {
    return g;
  }
  // The `active` expectation recognises a missing object by this message's first words, "no
  // object"; change both together.
  error = "no object at \"" + path + "\"";
  return nullptr;
}

bool ScriptRunner::parseValue(const Token& t, Value& out, std::string& error) {
  if (t.quoted) {
    out = t.text;
    return true;
  }
  // A list: [3,1,4] or [] (no blanks inside; its elements are whole numbers, numbers or
  // true/false).
  if (t.text.size() >= 2 && t.text.front() == '[' && t.text.back() == ']') {
    engine::ValueList list;
    std::string inner = t.text.substr(1, t.text.size() - 2);
    size_t start = 0;
    // Using <= makes a trailing comma an error: in [3,] the start moves to 2, the size of the
    // inner text, and the empty last part does not parse. The first test lets [] through as an
    // empty list.
    while (!inner.empty() && start <= inner.size()) {
      size_t comma = inner.find(',', start);
      std::string part =
          inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      Value v;
      // Parsing a part by recursion would also accept a list, so nested lists are refused here.
      if (!parseValue(Token{part, false}, v, error) || v.is<engine::ValueList>()) {
        error = "expected a list of values like [3,1,4], got " + t.text;
        return false;
      }
      list.push_back(std::move(v));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    out = std::move(list);
    return true;
  }
  if (t.text == "true" || t.text == "false") {
    out = t.text == "true";
    return true;
  }
  const std::string& s = t.text;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old value would spoil the test
  // below.
  errno = 0;
  long long i = std::strtoll(s.c_str(), &end, 10);
  // A whole number outside the int range is not refused: 3000000000 goes on to strtod and becomes
  // a floating-point value.
  if (!s.empty() && *end == '\0' && errno == 0 && i >= INT32_MIN && i <= INT32_MAX) {
    out = static_cast<int>(i);
    return true;
  }
  double d = std::strtod(s.c_str(), &end);
  // strtod also reads inf and nan, and overflows to infinity; isfinite keeps these out.
  if (!s.empty() && *end == '\0' && std::isfinite(d)) {
    out = d;
    return true;
  }
  error = "expected a whole number, a number, true/false or a text in quotes, got " + s;
  return false;
}

Component* ScriptRunner::componentOn(GameObject& object, const std::string& type,
                                     std::string& error) {
  if (!world_.registry().find(type)) {
    error = "unknown component type \"" + type + "\"";
    return nullptr;
  }
  Component* c = object.getComponent(type);
  if (!c) error = object.path() + " has no " + type;
  return c;
}

bool ScriptRunner::compareValues(const Value& actual, const Value& expected) const {
  double a = 0, e = 0;
  // The tolerance grows with the expected value: 0.0001 for 0.5, but 0.1 for 1000.
  if (actual.toNumber(a) && expected.toNumber(e))
    return std::fabs(a - e) <= 1e-4 * std::max(1.0, std::fabs(e));
  // A reference matches the object's full path or its bare name, and an empty one matches "none".
  // An expected value that is not a text fails.
  if (auto r = actual.as<engine::Ref<GameObject>>()) {
    auto s = expected.as<std::string>();
    if (!s) return false;
    return *r ? (*r)->path() == *s || (*r)->name() == *s : *s == "none";
  }
  if (auto r = actual.as<engine::Ref<Component>>()) {
    auto s = expected.as<std::string>();
    if (!s) return false;
    return *r ? (*r)->gameObject().path() == *s || (*r)->gameObject().name() == *s : *s == "none";
  }
  if (auto s = expected.as<std::string>(); s && !actual.is<std::string>())
    return actual.describe() == *s;  // vectors and colours compare by their written form
  return actual.describe() == expected.describe();
}

// ---- running --------------------------------------------------------------------------------

StepResult ScriptRunner::runLine(const std::string& line) {
  std::vector<Token> tokens;
  std::string error;
  if (!tokenizeLine(line, tokens, error)) return StepResult::badLine(error);
  if (tokens.empty()) return StepResult::ok();
  std::string word = tokens[0].text;
  std::vector<Token> args(tokens.begin() + 1, tokens.end());
  if (word == "expect") {
    if (args.empty()) return StepResult::badLine("expected: expect KIND …");
    auto it = expectations_.find(args[0].text);
    if (it == expectations_.end())
      return StepResult::badLine("unknown expectation \"" + args[0].text + "\"; known:\n" +
                                 usage());
    // The kind is dropped too, so an expectation finds its own first argument at a[0].
    std::vector<Token> rest(args.begin() + 1, args.end());
    StepResult r = it->second.handler(*this, rest);
    if (r.kind == StepResult::Kind::Passed) ++passed_;
    return r;
  }
  auto it = commands_.find(word);
  if (it == commands_.end())
    return StepResult::badLine("unknown command \"" + word + "\"; known:\n" + usage());
  StepResult r = it->second.handler(*this, args);
  if (r.kind == StepResult::Kind::Passed) ++passed_;
  return r;
}

int ScriptRunner::runFile(const std::filesystem::path& file, std::ostream& out) {
  std::ifstream in(file);
  if (!in) {
    out << file.string() << ": cannot be read\n";
    return 2;
  }
  std::string line;
  int number = 0;
  passed_ = 0;
  // Failures already recorded before this script are not charged to it: with 2 before and 5 after,
  // the loop at the end looks at indexes 2 to 4.
  const size_t failuresBefore = world_.componentFailures().size();
  while (std::getline(in, line)) {
    ++number;
    StepResult r = runLine(line);
    if (stopRequested()) {  // the line's frames were cut short: its outcome means nothing
      out << file.string() << ":" << number << ": stopped\n";
      return 3;
    }
    if (r.kind == StepResult::Kind::Failed) {
      out << file.string() << ":" << number << ": " << r.message << "\n";
      out << passed_ << " passed, 1 failed\n";
      return 1;
    }
    if (r.kind == StepResult::Kind::BadLine) {
      out << file.string() << ":" << number << ": " << r.message << "\n";
      return 2;
    }
  }
  // A component that failed and was not declared fails the script, though every line passed.
  const auto& failures = world_.componentFailures();
  // Checked after the last line, so a declaration also covers a failure that happened above it in
  // the script.
  for (size_t i = failuresBefore; i < failures.size(); ++i)
    if (const std::string& failure = failures[i]; !world_.componentFailureExpected(failure)) {
      out << file.string() << ": a component failed and the script did not declare it"
          << " (allow-error \"TEXT\"): " << failure << "\n";
      out << passed_ << " passed, 1 failed\n";
      return 1;
    }
  out << passed_ << " passed, 0 failed\n";
  return 0;
}

}  // namespace heist
