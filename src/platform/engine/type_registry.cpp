#include "platform/engine/type_registry.h"

#include <algorithm>
#include <cassert>
#include <fmt/format.h>

#include "platform/engine/world.h"

namespace engine {

// ---- type info ------------------------------------------------------------------------------

const FieldInfo* TypeInfo::findField(std::string_view n, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) {
        if (owner) *owner = t;
        return &f;
      }
  return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view n, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& o : t->ops)
      if (o.name == n) {
        if (owner) *owner = t;
        return &o;
      }
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

bool EnumInfo::byName(std::string_view n, int& out) const {
  for (auto& [name, v] : values)
    if (name == n) {
      out = v;
      return true;
    }
  return false;
}

std::string EnumInfo::nameOf(int v) const {
  for (auto& [name, val] : values)
    if (val == v) return name;
  return std::to_string(v);
}

// ---- registry -------------------------------------------------------------------------------

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
  assert(!byName_.count(name) && "a type name is registered twice");
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = type;
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[raw->name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::findEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::typeNames() const {
  std::vector<std::string> names;
  for (auto& t : types_) names.push_back(t->name);
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
void* selfOf(const TypeInfo* owner, Component& c) { return owner->toSelf(&c); }
}  // namespace

bool TypeRegistry::setField(Component& c, std::string_view field, const Value& v,
                            std::string& error) const {
  const TypeInfo* t = c.typeInfo();
  const TypeInfo* owner = nullptr;
  const FieldInfo* f = t ? t->findField(field, &owner) : nullptr;
  if (!f) {
    error = fmt::format("{} has no field \"{}\"", t ? t->name : "this component", field);
    return false;
  }
  return f->set(selfOf(owner, c), v, *this, error);
}

bool TypeRegistry::getField(const Component& c, std::string_view field, Value& out,
                            std::string& error) const {
  const TypeInfo* t = c.typeInfo();
  const TypeInfo* owner = nullptr;
  const FieldInfo* f = t ? t->findField(field, &owner) : nullptr;
  if (!f) {
    error = fmt::format("{} has no field \"{}\"", t ? t->name : "this component", field);
    return false;
  }
  out = f->get(selfOf(owner, const_cast<Component&>(c)));
  return true;
}

bool TypeRegistry::hasOp(const Component& c, std::string_view op) const {
  return c.typeInfo() && c.typeInfo()->findOp(op);
}

bool TypeRegistry::call(Component& c, std::string_view op, const Value& arg,
                        std::string& error) const {
  const TypeInfo* t = c.typeInfo();
  const TypeInfo* owner = nullptr;
  const OpInfo* o = t ? t->findOp(op, &owner) : nullptr;
  if (!o) {
    error = fmt::format("{} has no operation \"{}\"", t ? t->name : "this component", op);
    return false;
  }
  double d = 0;
  bool fits = true;
  switch (o->arg) {
    case ArgKind::None: fits = true; break;  // an argument given to a plain operation is dropped
    case ArgKind::Int: fits = arg.isNone() || (arg.toNumber(d) && d == static_cast<int>(d)); break;
    case ArgKind::Number: fits = arg.isNone() || arg.toNumber(d); break;
    case ArgKind::Bool: fits = arg.isNone() || arg.is<bool>(); break;
    case ArgKind::Text: fits = arg.isNone() || arg.is<std::string>(); break;
    case ArgKind::Object: fits = arg.isNone() || arg.is<Ref<GameObject>>(); break;
    case ArgKind::Any: fits = true; break;
  }
  if (!fits) {
    error = fmt::format("{}.{} does not take {}", t->name, op, arg.describe());
    return false;
  }
  o->call(selfOf(owner, c), arg);
  return true;
}

bool TypeRegistry::readFields(Component& c, const Json& fields, LoadContext& ctx,
                              const std::string& path, std::string& error) const {
  const TypeInfo* t = c.typeInfo();
  if (!t) {
    error = path + ": the component has no registered type";
    return false;
  }
  if (fields.is_null()) return true;
  if (!fields.is_object()) {
    error = path + ": expected an object of field values";
    return false;
  }
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = t->findField(it.key(), &owner);
    if (!f) {
      error = fmt::format("{}/{}: {} has no field \"{}\"", path, it.key(), t->name, it.key());
      return false;
    }
    std::string e;
    if (!f->read(selfOf(owner, c), it.value(), ctx, e)) {
      error = fmt::format("{}/{}: {}", path, it.key(), e);
      return false;
    }
  }
  return true;
}

Json TypeRegistry::writeFields(const Component& c, SaveContext& ctx) const {
  Json out = Json::object();
  // Base fields first, so a derived type's value of the same name wins on read.
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = c.typeInfo(); t; t = t->base) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields)
      out[f.name] = f.write((*it)->toSelf(const_cast<Component*>(&c)), ctx);
  return out;
}

std::string TypeRegistry::dump(const GameObject& object) const {
  std::string out;
  std::vector<std::pair<const GameObject*, int>> stack{{&object, 0}};
  while (!stack.empty()) {
    auto [g, depth] = stack.back();
    stack.pop_back();
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    Vec3 p = g->transform().position();
    out += fmt::format("{}{} [tag {}, layer {}, {}] at ({}, {}, {})\n", pad, g->name(), g->tag(),
                       g->layer(), g->activeSelf() ? "active" : "inactive", p.x, p.y, p.z);
    for (auto& c : g->components()) {
      const TypeInfo* t = c->typeInfo();
      out += fmt::format("{}  ({}){}\n", pad, t ? t->name : "unregistered",
                         c->enabled() ? "" : " disabled");
      std::vector<const TypeInfo*> chain;
      for (const TypeInfo* x = t; x; x = x->base) chain.push_back(x);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields)
          out += fmt::format("{}    {} = {}\n", pad, f.name,
                             f.get((*it)->toSelf(const_cast<Component*>(c.get()))).describe());
    }
    auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      stack.emplace_back(&(*it)->gameObject(), depth + 1);
  }
  return out;
}

// ---- contexts -------------------------------------------------------------------------------

Json SaveContext::objectRef(const GameObject* target) {
  if (!target) return nullptr;
  auto it = ids.find(target);
  if (it != ids.end()) return Json{{"object", it->second}};
  externals.emplace_back(const_cast<GameObject*>(target));
  return Json{{"external", externals.size() - 1}};
}

// ---- codecs ---------------------------------------------------------------------------------

namespace detail {

bool readNumber(const Json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

bool readFloats(const Json& j, float* out, int n) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) return false;
    out[i] = j[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

Json floats(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

namespace {
GameObject* resolveObject(const Json& j, LoadContext& ctx, std::string& err) {
  if (j.contains("external")) {
    const Json& e = j["external"];
    if (e.is_number_unsigned() && e.get<size_t>() < ctx.externals.size())
      return ctx.externals[e.get<size_t>()].get();
    err = "a reference outside the copied objects is no longer there";
    return nullptr;
  }
  const Json& id = j["object"];
  GameObject* g = ctx.objectById ? ctx.objectById(id) : nullptr;
  if (!g) err = "no object with id " + id.dump();
  return g;
}
}  // namespace

bool readComponentRef(const Json& j, std::type_index want, const std::string& wantName,
                      std::function<void(Component*)> assign, LoadContext& ctx,
                      std::string& err) {
  if (j.is_null()) {
    assign(nullptr);
    return true;
  }
  if (!j.is_object() || (!j.contains("object") && !j.contains("external"))) {
    err = "expected a component reference {\"object\": id} or null";
    return false;
  }
  std::string typeName = j.value("component", std::string());
  int slot = j.value("slot", -1);
  Json copy = j;
  ctx.fixups.push_back([copy, typeName, slot, want, wantName, assign, &ctx](std::string& e) {
    GameObject* g = resolveObject(copy, ctx, e);
    if (!g) return false;
    const TypeInfo* wantInfo = ctx.registry.find(want);
    Component* found = nullptr;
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
      e = "object " + copy.dump() + " has no component " +
          (typeName.empty() ? (wantInfo ? wantInfo->name : wantName) : typeName);
      return false;
    }
    if (wantInfo && !(found->typeInfo() && found->typeInfo()->isA(*wantInfo))) {
      e = "the referenced component is not a " + wantInfo->name;
      return false;
    }
    assign(found);
    return true;
  });
  return true;
}

Json writeComponentRef(const Component* c, SaveContext& ctx) {
  if (!c) return nullptr;
  Json j = ctx.objectRef(&c->gameObject());
  auto& comps = c->gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == c) j["slot"] = i;
  return j;
}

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
bool expectKind(bool ok, const std::string& kind, const Json& j, std::string& err) {
  if (!ok) err = "expected " + kind + ", got " + j.dump();
  return ok;
}
bool valueKind(bool ok, const std::string& kind, const Value& v, std::string& err) {
  if (!ok) err = "expected " + kind + ", got " + v.describe();
  return ok;
}
}  // namespace

bool FieldCodec<int>::read(const Json& j, int& out, LoadContext&, std::string& err) {
  bool ok = j.is_number_integer() && j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX;
  if (ok) out = j.get<int>();
  return expectKind(ok, kind(), j, err);
}
bool FieldCodec<int>::fromValue(const Value& v, int& out, const TypeRegistry&, std::string& err) {
  double d = 0;
  bool ok = v.toNumber(d) && d == static_cast<double>(static_cast<long long>(d)) &&
            d >= INT32_MIN && d <= INT32_MAX;
  if (ok) out = static_cast<int>(d);
  return valueKind(ok, kind(), v, err);
}
bool FieldCodec<float>::read(const Json& j, float& out, LoadContext&, std::string& err) {
  if (j.is_number()) out = j.get<float>();
  return expectKind(j.is_number(), kind(), j, err);
}
bool FieldCodec<float>::fromValue(const Value& v, float& out, const TypeRegistry&,
                                  std::string& err) {
  double d = 0;
  bool ok = v.toNumber(d);
  if (ok) out = static_cast<float>(d);
  return valueKind(ok, kind(), v, err);
}
bool FieldCodec<double>::read(const Json& j, double& out, LoadContext&, std::string& err) {
  if (j.is_number()) out = j.get<double>();
  return expectKind(j.is_number(), kind(), j, err);
}
bool FieldCodec<double>::fromValue(const Value& v, double& out, const TypeRegistry&,
                                   std::string& err) {
  return valueKind(v.toNumber(out), kind(), v, err);
}
bool FieldCodec<bool>::read(const Json& j, bool& out, LoadContext&, std::string& err) {
  if (j.is_boolean()) out = j.get<bool>();
  return expectKind(j.is_boolean(), kind(), j, err);
}
bool FieldCodec<bool>::fromValue(const Value& v, bool& out, const TypeRegistry&,
                                 std::string& err) {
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
  return expectKind(detail::readFloats(j, &out.x, 2), kind(), j, err);
}
bool FieldCodec<Vec2>::fromValue(const Value& v, Vec2& out, const TypeRegistry&,
                                 std::string& err) {
  auto x = v.as<Vec2>();
  if (x) out = *x;
  return valueKind(x != nullptr, kind(), v, err);
}
bool FieldCodec<Vec3>::read(const Json& j, Vec3& out, LoadContext&, std::string& err) {
  return expectKind(detail::readFloats(j, &out.x, 3), kind(), j, err);
}
bool FieldCodec<Vec3>::fromValue(const Value& v, Vec3& out, const TypeRegistry&,
                                 std::string& err) {
  auto x = v.as<Vec3>();
  if (x) out = *x;
  return valueKind(x != nullptr, kind(), v, err);
}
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
bool FieldCodec<Quat>::fromValue(const Value& v, Quat& out, const TypeRegistry&,
                                 std::string& err) {
  if (auto q = v.as<Quat>()) {
    out = *q;
    return true;
  }
  if (auto e = v.as<Vec3>()) {
    out = Quat::euler(*e);
    return true;
  }
  return valueKind(false, kind(), v, err);
}

namespace {
bool parseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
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
  if (j.is_string() && parseHexColor(j.get<std::string>(), out)) return true;
  Color c;
  if (detail::readFloats(j, &c.r, 4)) {
    out = c;
    return true;
  }
  if (detail::readFloats(j, &c.r, 3)) {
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
  if (auto c = v.as<Ref<Component>>()) {
    out = *c ? &(*c)->gameObject() : nullptr;
    return true;
  }
  return valueKind(false, kind(), v, err);
}

namespace {
bool argFromJson(const Json& a, Value& out, LoadContext& ctx, std::string& err,
                 std::vector<std::function<bool(std::string&)>>& fixups, Value* slot) {
  if (a.is_null()) out = Value();
  else if (a.is_boolean()) out = a.get<bool>();
  else if (a.is_number_integer()) out = a.get<int>();
  else if (a.is_number()) out = a.get<double>();
  else if (a.is_string()) out = a.get<std::string>();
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
  out.calls.clear();
  out.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& c = j[i];
    std::string where = "[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("operation") || !c["operation"].is_string()) {
      err = where + ": expected a call with an \"operation\"";
      return false;
    }
    Call& call = out.calls[i];
    call.operation = c["operation"].get<std::string>();
    call.componentType = c.value("component", std::string());
    if (!call.componentType.empty() && !ctx.registry.find(call.componentType)) {
      err = where + "/component: unknown component type \"" + call.componentType + "\"";
      return false;
    }
    if (c.contains("target")) {
      std::string e;
      Json ref = c["target"].is_object() ? c["target"] : Json{{"object", c["target"]}};
      if (!FieldCodec<Ref<GameObject>>::read(ref, call.target, ctx, e)) {
        err = where + "/target: " + e;
        return false;
      }
    }
    if (c.contains("argument")) {
      std::string e;
      if (!argFromJson(c["argument"], call.argument, ctx, e, ctx.fixups, &call.argument)) {
        err = where + "/argument: " + e;
        return false;
      }
    }
  }
  return true;
}

namespace {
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
    if (!target) {
      world.log().once("control:" + call.operation, "ui",
                       "a control's target of " + call.operation + " is gone");
      continue;
    }
    if (call.componentType.empty()) {
      target->sendMessage(call.operation, call.argument);
      continue;
    }
    Component* c = target->getComponent(call.componentType);
    std::string error;
    if (!c) {
      error = target->name() + " has no " + call.componentType;
    } else {
      world.guarded(*c, "control", [&] { reg.call(*c, call.operation, call.argument, error); });
    }
    if (!error.empty()) world.log().once("control:" + error, "ui", "control: " + error);
  }
  auto listeners = listeners_;  // a listener may change the list
  for (auto& [id, fn] : listeners) fn();
}

}  // namespace engine
