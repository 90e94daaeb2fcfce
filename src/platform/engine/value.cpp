/*
 * Turns a Value into a number or into text for messages. toNumber is the one place where whole
 * numbers and doubles are treated alike, while kindName names the stored alternative and describe
 * prints its content, calling itself for lists and records.
 */
#include "platform/engine/value.h"

#include <fmt/format.h>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace engine {

// Leaves out untouched on failure, so callers can preset a default. A bool does not count as a
// number.
bool Value::toNumber(double& out) const {
  if (auto i = as<int>()) {
    out = *i;
    return true;
  }
  if (auto d = as<double>()) {
    out = *d;
    return true;
  }
  return false;
}

std::string Value::kindName() const {
  // The case numbers follow the order of alternatives in Value::Storage, so adding or moving one
  // there means renumbering here. Value(1.5f) is stored as double, index 2, and gives "number".
  switch (v.index()) {
    case 0:
      return "nothing";
    case 1:
      return "whole number";
    case 2:
      return "number";
    case 3:
      return "true/false";
    case 4:
      return "text";
    case 5:
      return "2-vector";
    case 6:
      return "3-vector";
    case 7:
      return "rotation";
    case 8:
      return "colour";
    case 9:
      return "object";
    case 10:
      return "component";
    case 11:
      return "list";
    default:
      return "record";
  }
}

std::string Value::describe() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    // The quotes tell the text "3" from the whole number 3; quotes inside the text are not
    // escaped.
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vec2 a) const { return fmt::format("({}, {})", a.x, a.y); }
    std::string operator()(Vec3 a) const { return fmt::format("({}, {}, {})", a.x, a.y, a.z); }
    std::string operator()(Quat q) const {
      return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w);
    }
    std::string operator()(Color c) const {
      return fmt::format("rgba({}, {}, {}, {})", c.r, c.g, c.b, c.a);
    }
    std::string operator()(const Ref<GameObject>& r) const {
      return r ? r->path() : std::string("none");
    }
    std::string operator()(const Ref<Component>& r) const {
      // Shows the path of the owning object, without the component's type.
      return r ? r->gameObject().path() : std::string("none");
    }
    std::string operator()(const ValueList& l) const {
      std::string s = "[";
      for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].describe();
      return s + "]";
    }
    std::string operator()(const ValueRecord& r) const {
      std::string s = "{";
      // Two entries print as {speed: 2, open: true}, and an empty record as {}.
      for (size_t i = 0; i < r.size(); ++i)
        s += (i ? ", " : "") + r[i].first + ": " + r[i].second.describe();
      return s + "}";
    }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace engine
