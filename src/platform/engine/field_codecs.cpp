// How each kind of field reads from and writes to scene files and runner values, and how a
// control runs its calls.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/json_text.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

// ---- codecs ---------------------------------------------------------------------------------

namespace detail {

bool readNumber(const Json& j, double& out) {
  return jsonToDouble(j, out);
}

// Takes an array of exactly n numbers. A wrong length fails before anything is written, so a
// caller can try one length and then another on the same buffer, as the colour codec does with 4
// and 3.
bool readFloats(const Json& j, float* out, int n) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!jsonToFloat(j[static_cast<size_t>(i)], out[i])) return false;
  }
  return true;
}

Json floats(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

namespace {
// Turns a stored reference into a live object, or returns null. "external" is an index into
// ctx.externals, the references that point outside a copied group; "object" is an id looked up
// through ctx.objectById. It is called from the fixups, not while a field is being read, so a
// reference may name an object that comes later in the scene.
GameObject* resolveObject(const Json& j, LoadContext& ctx, std::string& err) {
  if (j.contains("external")) {
    const Json& e = j["external"];
    if (e.is_number_unsigned() && e.get<std::uint64_t>() < ctx.externals.size())
      return ctx.externals[static_cast<size_t>(e.get<std::uint64_t>())].get();
    err = "a reference outside the copied objects is no longer there";
    return nullptr;
  }
  const Json& id = j["object"];
  // A context without a lookup function is treated like an unknown id, so the reference fails with
  // a message instead of calling an empty function.
  GameObject* g = ctx.objectById ? ctx.objectById(id) : nullptr;
  if (!g) {
    err = "no object with id " + jsonBrief(id);
    return nullptr;
  }
  // {"object": id, "child": "A/B"}: an object below it, such as a part of a template copy.
  if (j.contains("child")) {
    const Json& c = j["child"];
    Transform* t = c.is_string() ? g->transform().find(c.get<std::string>()) : nullptr;
    if (!t) {
      err = c.is_string()
                ? "no object \"" + c.get<std::string>() + "\" below object " + jsonBrief(id)
                : "expected \"child\" to be a path of names";
      return nullptr;
    }
    g = &t->gameObject();
  }
  return g;
}
}  // namespace

// Checks the shape of the reference at once but leaves finding the component to a fixup. A true
// result therefore means only that the JSON is well formed; a missing object or component shows up
// when the fixup runs, in that call's own error string. Null is assigned straight away.
bool readComponentRef(const Json& j, std::type_index want, const std::string& wantName,
                      std::function<void(Component*)> assign, LoadContext& ctx, std::string& err) {
  if (j.is_null()) {
    assign(nullptr);
    return true;
  }
  if (!j.is_object() || (!j.contains("object") && !j.contains("external"))) {
    err = "expected a component reference {\"object\": id} or null";
    return false;
  }
  std::string typeName;
  int slot = -1;
  if (j.contains("component")) {
    if (!j["component"].is_string()) {
      err = "component: expected a component type name";
      return false;
    }
    typeName = j["component"].get<std::string>();
  }
  if (j.contains("slot") && (!jsonToInt(j["slot"], slot) || slot < 0)) {
    err = "slot: expected a whole number from 0";
    return false;
  }
  // The fixup outlives this call, so it holds its own copy of the JSON and of the names. ctx is
  // held by reference and must still exist when the fixups run.
  Json copy = j;
  ctx.fixups.push_back([copy, typeName, slot, want, wantName, assign, &ctx](std::string& e) {
    GameObject* g = resolveObject(copy, ctx, e);
    if (!g) return false;
    const TypeInfo* wantInfo = ctx.registry.find(want);
    Component* found = nullptr;
    // A valid slot picks the exact component, which matters when an object has two of one type.
    // Without a slot, or with one past the end (slot 7 on an object with 3 components), the first
    // component of the named type is taken, or of the field's type if none is named.
    if (slot >= 0 && static_cast<size_t>(slot) < g->components().size()) {
      found = g->components()[static_cast<size_t>(slot)].get();
    } else {
      const TypeInfo* named = typeName.empty() ? wantInfo : ctx.registry.find(typeName);
      for (auto& c : g->components())
        if (named ? (c->typeInfo() && c->typeInfo()->isA(*named)) : false) {
          found = c.get();
          break;
        }
    }
    if (!found) {
      e = "object " + jsonBrief(copy) + " has no component " +
          (typeName.empty() ? (wantInfo ? wantInfo->name : wantName) : typeName);
      return false;
    }
    // A slot or a type name from the file can lead to any component, so the result is checked
    // against the field's type before it is assigned. The check is passed over when that type is
    // not registered.
    if (wantInfo && !(found->typeInfo() && found->typeInfo()->isA(*wantInfo))) {
      e = "the referenced component is not a " + wantInfo->name;
      return false;
    }
    assign(found);
    return true;
  });
  return true;
}

// Writes the owner's reference plus the component's position in its list: the third component gets
// slot 2. readComponentRef uses that position to find the same one again, so the order of
// components has to match on loading.
Json writeComponentRef(const Component* c, SaveContext& ctx) {
  if (!c) return nullptr;
  Json j = ctx.objectRef(&c->gameObject());
  auto& comps = c->gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == c) j["slot"] = i;
  return j;
}

// The assign callback decides whether a component fits by returning true or false, so this
// function needs no knowledge of the field's type. Given a game object, it offers the components
// in list order and stops at the first one accepted.
bool componentFromValue(const Value& v, std::type_index, std::function<bool(Component*)> assign,
                        std::string& err) {
  if (v.isNone()) return assign(nullptr);
  if (auto r = v.as<Ref<Component>>()) {
    if (assign(r->get())) return true;
    err = "the component is of another type";
    return false;
  }
  if (auto r = v.as<Ref<GameObject>>()) {
    GameObject* g = r->get();
    // Testing c as well as the result keeps an empty entry from counting as a match, since assign
    // can accept null.
    if (g)
      for (auto& c : g->components())
        if (assign(c.get()) && c) return true;
    err = "the object has no component of the field's type";
    return false;
  }
  err = "expected a component, got " + v.describe();
  return false;
}

}  // namespace detail

namespace {
// Passes ok through and writes err only on failure, so a codec can end with one return statement.
// The conversion in the argument has already run and filled the field by then.
bool expectKind(bool ok, const std::string& kind, const Json& j, std::string& err) {
  if (!ok) err = "expected " + kind + ", got " + jsonBrief(j);
  return ok;
}
bool valueKind(bool ok, const std::string& kind, const Value& v, std::string& err) {
  if (!ok) err = "expected " + kind + ", got " + v.describe();
  return ok;
}
}  // namespace

bool FieldCodec<int>::read(const Json& j, int& out, LoadContext&, std::string& err) {
  return expectKind(jsonToInt(j, out), kind(), j, err);
}
bool FieldCodec<int>::fromValue(const Value& v, int& out, const TypeRegistry&, std::string& err) {
  double d = 0;
  // Numbers may arrive as doubles, so only those without a fraction are taken: 3.0 becomes 3,
  // while 3.5 is refused because cutting it to 3 changes its value. On refusal the field keeps
  // what it had.
  bool ok = v.toNumber(d) && d == static_cast<double>(static_cast<long long>(d)) &&
            d >= INT32_MIN && d <= INT32_MAX;
  if (ok) out = static_cast<int>(d);
  return valueKind(ok, kind(), v, err);
}
bool FieldCodec<float>::read(const Json& j, float& out, LoadContext&, std::string& err) {
  return expectKind(jsonToFloat(j, out), kind(), j, err);
}
bool FieldCodec<float>::fromValue(const Value& v, float& out, const TypeRegistry&,
                                  std::string& err) {
  double d = 0;
  bool ok = v.toNumber(d);
  if (ok) out = static_cast<float>(d);
  return valueKind(ok, kind(), v, err);
}
bool FieldCodec<double>::read(const Json& j, double& out, LoadContext&, std::string& err) {
  return expectKind(jsonToDouble(j, out), kind(), j, err);
}
bool FieldCodec<double>::fromValue(const Value& v, double& out, const TypeRegistry&,
                                   std::string& err) {
  return valueKind(v.toNumber(out), kind(), v, err);
}
bool FieldCodec<bool>::read(const Json& j, bool& out, LoadContext&, std::string& err) {
  if (j.is_boolean()) out = j.get<bool>();
  return expectKind(j.is_boolean(), kind(), j, err);
}
bool FieldCodec<bool>::fromValue(const Value& v, bool& out, const TypeRegistry&, std::string& err) {
  auto b = v.as<bool>();
  if (b) out = *b;
  return valueKind(b != nullptr, kind(), v, err);
}
bool FieldCodec<std::string>::read(const Json& j, std::string& out, LoadContext&,
                                   std::string& err) {
  if (j.is_string()) out = j.get<std::string>();
  return expectKind(j.is_string(), kind(), j, err);
}
bool FieldCodec<std::string>::fromValue(const Value& v, std::string& out, const TypeRegistry&,
                                        std::string& err) {
  auto s = v.as<std::string>();
  if (s) out = *s;
  return valueKind(s != nullptr, kind(), v, err);
}
bool FieldCodec<Vec2>::read(const Json& j, Vec2& out, LoadContext&, std::string& err) {
  // Writes through the address of x, so x and y must stay adjacent floats in that order. The
  // three- and four-number types below depend on their layout in the same way.
  return expectKind(detail::readFloats(j, &out.x, 2), kind(), j, err);
}
bool FieldCodec<Vec2>::fromValue(const Value& v, Vec2& out, const TypeRegistry&, std::string& err) {
  auto x = v.as<Vec2>();
  if (x) out = *x;
  return valueKind(x != nullptr, kind(), v, err);
}
bool FieldCodec<Vec3>::read(const Json& j, Vec3& out, LoadContext&, std::string& err) {
  return expectKind(detail::readFloats(j, &out.x, 3), kind(), j, err);
}
bool FieldCodec<Vec3>::fromValue(const Value& v, Vec3& out, const TypeRegistry&, std::string& err) {
  auto x = v.as<Vec3>();
  if (x) out = *x;
  return valueKind(x != nullptr, kind(), v, err);
}
// The length of the array decides its meaning: three numbers are Euler angles, four are the
// quaternion itself. The four are normalised, so [0, 0, 0, 2] is stored as [0, 0, 0, 1]. Reading
// goes into local values, so a failed read leaves the field as it was.
bool FieldCodec<Quat>::read(const Json& j, Quat& out, LoadContext&, std::string& err) {
  Vec3 e;
  if (detail::readFloats(j, &e.x, 3)) {
    out = Quat::euler(e);
    return true;
  }
  Quat q;
  if (detail::readFloats(j, &q.x, 4)) {
    out = q.normalized();
    return true;
  }
  return expectKind(false, kind(), j, err);
}
bool FieldCodec<Quat>::fromValue(const Value& v, Quat& out, const TypeRegistry&, std::string& err) {
  if (auto q = v.as<Quat>()) {
    out = *q;
    return true;
  }
  // A vector is accepted as Euler angles, matching the three-number form in scene files.
  if (auto e = v.as<Vec3>()) {
    out = Quat::euler(*e);
    return true;
  }
  return valueKind(false, kind(), v, err);
}

namespace {
// Reads #RRGGBB or #RRGGBBAA, with digits in either case. "#ff8000" gives 255, 128 and 0, since 80
// is 8 * 16 + 0, and becomes about (1, 0.502, 0, 1). The output is written only after every digit
// has passed.
bool parseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // The last entry is alpha; six-digit text never reaches it in the loop, so it stays at 255,
  // fully opaque.
  unsigned vals[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned v = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = s[1 + i * 2 + k];
      int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
              : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                          : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
    }
    vals[i] = v;
  }
  out = {vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
  return true;
}
}  // namespace

bool FieldCodec<Color>::read(const Json& j, Color& out, LoadContext&, std::string& err) {
  // Text that is not a valid colour falls through, fails both array forms as well and ends in the
  // common error at the bottom.
  if (j.is_string() && parseHexColor(j.get<std::string>(), out)) return true;
  Color c;
  if (detail::readFloats(j, &c.r, 4)) {
    out = c;
    return true;
  }
  if (detail::readFloats(j, &c.r, 3)) {
    // Three numbers carry no alpha, so the colour is made opaque.
    out = {c.r, c.g, c.b, 1};
    return true;
  }
  return expectKind(false, kind(), j, err);
}
bool FieldCodec<Color>::fromValue(const Value& v, Color& out, const TypeRegistry&,
                                  std::string& err) {
  if (auto c = v.as<Color>()) {
    out = *c;
    return true;
  }
  if (auto s = v.as<std::string>(); s && parseHexColor(*s, out)) return true;
  return valueKind(false, kind(), v, err);
}

bool FieldCodec<Ref<GameObject>>::read(const Json& j, Ref<GameObject>& out, LoadContext& ctx,
                                       std::string& err) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_object() || (!j.contains("object") && !j.contains("external"))) {
    err = "expected " + kind();
    return false;
  }
  // The fixup writes through this pointer later, so the field must stay at the same address until
  // the fixups have run. Moving its owner or growing a vector that holds it would leave the
  // pointer dangling.
  Ref<GameObject>* slot = &out;
  Json copy = j;
  ctx.fixups.push_back([slot, copy, &ctx](std::string& e) {
    GameObject* g = detail::resolveObject(copy, ctx, e);
    *slot = g;
    return g != nullptr;
  });
  return true;
}
bool FieldCodec<Ref<GameObject>>::fromValue(const Value& v, Ref<GameObject>& out,
                                            const TypeRegistry&, std::string& err) {
  if (v.isNone()) {
    out = nullptr;
    return true;
  }
  if (auto r = v.as<Ref<GameObject>>()) {
    out = *r;
    return true;
  }
  // A component stands for the object it sits on; an empty component reference gives an empty
  // object reference.
  if (auto c = v.as<Ref<Component>>()) {
    out = *c ? &(*c)->gameObject() : nullptr;
    return true;
  }
  return valueKind(false, kind(), v, err);
}

namespace {
// Plain values go into out at once, while an object reference is left to a fixup that writes
// through slot. Whole numbers are tried before doubles so that 5 stays an int and 5.5 becomes a
// double; a whole number that jsonToInt refuses is still tried as a double.
bool argFromJson(const Json& a, Value& out, LoadContext& ctx, std::string& err,
                 std::vector<std::function<bool(std::string&)>>& fixups, Value* slot) {
  if (a.is_null())
    out = Value();
  else if (a.is_boolean())
    out = a.get<bool>();
  else if (int i = 0; a.is_number_integer() && jsonToInt(a, i))
    out = i;
  else if (double d = 0; jsonToDouble(a, d))
    out = d;
  else if (a.is_string())
    out = a.get<std::string>();
  else if (a.is_object() && (a.contains("object") || a.contains("external"))) {
    Json copy = a;
    fixups.push_back([slot, copy, &ctx](std::string& e) {
      GameObject* g = detail::resolveObject(copy, ctx, e);
      *slot = Ref<GameObject>(g);
      return g != nullptr;
    });
  } else {
    err = "expected an argument: a whole number, number, text, true/false or {\"object\": id}";
    return false;
  }
  return true;
}
}  // namespace

bool FieldCodec<Event>::read(const Json& j, Event& out, LoadContext& ctx, std::string& err) {
  if (!j.is_array()) {
    err = "expected " + kind();
    return false;
  }
  // Old calls are dropped first, so reading replaces the list and does not add to it.
  out.calls.clear();
  // The list gets its full size before any call is read. Fixups keep pointers to each call's
  // target and argument, and growing the vector inside the loop would move the calls and break
  // those pointers.
  out.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& c = j[i];
    // Errors start with the call's index, so a bad target in the third call reads "[2]/target:
    // ...".
    std::string where = "[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("operation") || !c["operation"].is_string()) {
      err = where + ": expected a call with an \"operation\"";
      return false;
    }
    Call& call = out.calls[i];
    call.operation = c["operation"].get<std::string>();
    if (c.contains("component") && !c["component"].is_string()) {
      err = where + "/component: expected a component type name";
      return false;
    }
    call.componentType = c.value("component", std::string());
    // A misspelt component type fails here, at load. The operation name is not checked against the
    // type; a wrong one only comes to light when the control runs.
    if (!call.componentType.empty() && !ctx.registry.find(call.componentType)) {
      err = where + "/component: unknown component type \"" + call.componentType + "\"";
      return false;
    }
    if (c.contains("target")) {
      std::string e;
      // A target may be a bare id: 12 is wrapped as {"object": 12}, so both forms go through the
      // same reference codec.
      Json ref = c["target"].is_object() ? c["target"] : Json{{"object", c["target"]}};
      if (!FieldCodec<Ref<GameObject>>::read(ref, call.target, ctx, e)) {
        err = where + "/target: " + e;
        return false;
      }
    }
    if (c.contains("argument")) {
      std::string e;
      // The argument is passed both as the value to fill now and as the slot for a later fixup;
      // they are the same member, so either way the result lands in the call.
      if (!argFromJson(c["argument"], call.argument, ctx, e, ctx.fixups, &call.argument)) {
        err = where + "/argument: " + e;
        return false;
      }
    }
  }
  return true;
}

namespace {
// Visitor that turns an argument into JSON, with one overload for each kind argFromJson can read
// back. The template catches the remaining kinds and gives null, which the writer below leaves
// out.
struct ArgWriter {
  SaveContext& ctx;
  Json operator()(std::monostate) const { return nullptr; }
  Json operator()(int i) const { return i; }
  Json operator()(double d) const { return d; }
  Json operator()(bool b) const { return b; }
  Json operator()(const std::string& s) const { return s; }
  Json operator()(const Ref<GameObject>& r) const { return ctx.objectRef(r.get()); }
  template <class T>
  Json operator()(const T&) const {
    return nullptr;
  }
};
}  // namespace

// Leaves out whatever is empty: component type, target or argument. The reader fills the same
// defaults for missing keys, so these calls come back unchanged.
Json FieldCodec<Event>::write(const Event& v, SaveContext& ctx) {
  Json a = Json::array();
  for (auto& c : v.calls) {
    Json o = {{"operation", c.operation}};
    if (!c.componentType.empty()) o["component"] = c.componentType;
    if (c.target) o["target"] = ctx.objectRef(c.target.get());
    Json arg = std::visit(ArgWriter{ctx}, c.argument.v);
    if (!arg.is_null()) o["argument"] = arg;
    a.push_back(std::move(o));
  }
  return a;
}

// Gives only the operation names, in call order; targets and arguments are not part of the value.
Value FieldCodec<Event>::toValue(const Event& v) {
  ValueList l;
  for (auto& c : v.calls) l.push_back(Value(c.operation));
  return l;
}

// ---- controls -------------------------------------------------------------------------------

void Event::invoke(World& world) const {
  const TypeRegistry& reg = world.registry();
  for (const Call& call : calls) {
    GameObject* target = call.target.get();
    // The log key holds only the operation, so repeated clicks, or several controls that lost a
    // target of the same operation, add one line and not many.
    if (!target) {
      world.log().once("control:" + call.operation, "ui",
                       "a control's target of " + call.operation + " is gone");
      continue;
    }
    // With no component type the call goes to every component that has the operation, and none
    // having it is no error. A named type below must exist on the target and accept the call, or a
    // line is logged.
    if (call.componentType.empty()) {
      target->sendMessage(call.operation, call.argument);
      continue;
    }
    Component* c = target->getComponent(call.componentType);
    std::string error;
    if (!c) {
      error = target->name() + " has no " + call.componentType;
    } else {
      // The lambda fills error by reference, so the one log line after it covers both a missing
      // component and a refused call.
      world.guarded(*c, "control", [&] { reg.call(*c, call.operation, call.argument, error); });
    }
    if (!error.empty()) world.log().once("control:" + error, "ui", "control: " + error);
  }
  auto listeners = listeners_;  // a listener may change the list
  // Working on the copy means that a listener removed by an earlier one still runs this time, and
  // one added now first runs at the next invoke.
  for (auto& [id, fn] : listeners) fn();
}

}  // namespace engine
