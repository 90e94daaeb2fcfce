// A field or argument value as scenes, controls and the automation runner exchange it.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;
class Component;
struct Value;

using ValueList = std::vector<Value>;
using ValueRecord = std::vector<std::pair<std::string, Value>>;

struct Value {
  using Storage = std::variant<std::monostate, int, double, bool, std::string, Vec2, Vec3, Quat,
                               Color, Ref<GameObject>, Ref<Component>, ValueList, ValueRecord>;
  Storage v;

  Value() = default;
  Value(int i) : v(i) {}
  Value(double d) : v(d) {}
  Value(float f) : v(static_cast<double>(f)) {}
  Value(bool b) : v(b) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(Vec2 x) : v(x) {}
  Value(Vec3 x) : v(x) {}
  Value(Quat x) : v(x) {}
  Value(Color x) : v(x) {}
  Value(Ref<GameObject> r) : v(std::move(r)) {}
  Value(Ref<Component> r) : v(std::move(r)) {}
  Value(ValueList l) : v(std::move(l)) {}
  Value(ValueRecord r) : v(std::move(r)) {}

  bool isNone() const { return std::holds_alternative<std::monostate>(v); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T* as() const {
    return std::get_if<T>(&v);
  }
  // Whole numbers read as numbers too.
  bool toNumber(double& out) const;
  // The kind's name for messages: "whole number", "text", …
  std::string kindName() const;
  // A readable form for messages and the runner ("3", "1.5", "true", "\"text\"", "(1, 2, 3)").
  std::string describe() const;
};

}  // namespace engine
