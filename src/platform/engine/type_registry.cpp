/*
 * Holds the registered types and lets a component's fields and operations be reached by name at
 * run time. A request takes the component's TypeInfo, searches it and then its bases, and gets
 * both the entry and the type that declares it; selfOf then makes the pointer which that entry is
 * called with. Types have to go through add before a lookup can find them. Failed requests return
 * false with a message, while a double registration aborts. For saving, writeFields hands each
 * field a SaveContext, whose objectRef turns object pointers into JSON.
 */
#include "platform/engine/type_registry.h"

#include <fmt/format.h>
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/world.h"

namespace engine {

// ---- type info ------------------------------------------------------------------------------

const FieldInfo* TypeInfo::findField(std::string_view n, const TypeInfo** owner) const {
  // The most derived type is searched first, so its field hides a base field of the same name.
  // owner is optional and is left as it was when nothing is found.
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

// Comparing addresses is enough because add allows a single TypeInfo per C++ type. A type also
// counts as being itself.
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

// Where two names share a value, the first listed wins; a value without a name comes out as its
// digits.
std::string EnumInfo::nameOf(int v) const {
  for (auto& [name, val] : values)
    if (val == v) return name;
  return std::to_string(v);
}

// ---- registry -------------------------------------------------------------------------------

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
  if (byName_.count(name) || byType_.count(type)) {
    // Two libraries claiming one name or one type is a programmer's mistake at start-up.
    std::fprintf(stderr, "engine: the type %s is registered twice\n", name.c_str());
    std::abort();
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = type;
  // The TypeInfo lives on the heap, so raw and the returned reference stay valid when types_
  // grows.
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  // name was moved from above, so the key is taken from raw.
  byName_[raw->name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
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
// owner has to be the type that declares the entry, which may be a base of the component's own
// type.
void* selfOf(const TypeInfo* owner, Component& c) {
  return owner->toSelf(&c);
}
}  // namespace

bool TypeRegistry::setField(Component& c, std::string_view field, const Value& v,
                            std::string& error) const {
  const TypeInfo* t = c.typeInfo();
  const TypeInfo* owner = nullptr;
  // owner is set whenever f is, so past the null check it can be given to selfOf.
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
  // The cast only serves selfOf's parameter. out is written on this path alone, so a failed read
  // leaves it as it was.
  out = f->get(selfOf(owner, const_cast<Component&>(c)));
  return true;
}

// Says nothing about arguments: call can still refuse one of the wrong kind.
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
  // A none value passes for every kind and reaches the operation as it is. d serves only this
  // check, since arg itself is handed on unconverted.
  switch (o->arg) {
    case ArgKind::None:
      fits = true;
      break;  // an argument given to a plain operation is dropped
    case ArgKind::Int:
      // 3.0 equals its int cast and fits; 2.5 is cut to 2, differs, and is refused.
      fits = arg.isNone() || (arg.toNumber(d) && d == static_cast<int>(d));
      break;
    case ArgKind::Number:
      fits = arg.isNone() || arg.toNumber(d);
      break;
    case ArgKind::Bool:
      fits = arg.isNone() || arg.is<bool>();
      break;
    case ArgKind::Text:
      fits = arg.isNone() || arg.is<std::string>();
      break;
    case ArgKind::Object:
      fits = arg.isNone() || arg.is<Ref<GameObject>>();
      break;
    case ArgKind::Any:
      fits = true;
      break;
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
  // Stops at the first bad field; those already read keep their new values.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = t->findField(it.key(), &owner);
    if (!f) {
      error = fmt::format("{}/{}: {} has no field \"{}\"", path, it.key(), t->name, it.key());
      return false;
    }
    std::string e;
    // The field's own message goes into e so that the path and key can be put in front of it.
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
  // Collected from derived to base, then walked backwards. A component without a registered type
  // gives an empty object.
  for (const TypeInfo* t = c.typeInfo(); t; t = t->base) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields)
      out[f.name] = f.write((*it)->toSelf(const_cast<Component*>(&c)), ctx);
  return out;
}

// Prints each object before its children, two more spaces in per level, with a stack of its own in
// place of recursion.
std::string TypeRegistry::dump(const GameObject& object) const {
  std::string out;
  std::vector<std::pair<const GameObject*, int>> stack{{&object, 0}};
  while (!stack.empty()) {
    // Copies the pair, since pop_back destroys the element.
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
      // Base fields come first here too, but a name declared in both base and derived type is
      // printed twice.
      std::vector<const TypeInfo*> chain;
      for (const TypeInfo* x = t; x; x = x->base) chain.push_back(x);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields)
          out += fmt::format("{}    {} = {}\n", pad, f.name,
                             f.get((*it)->toSelf(const_cast<Component*>(c.get()))).describe());
    }
    // Pushed in reverse so that the first child is popped first: A, B, C go on as C, B, A, and A's
    // whole subtree is printed before B.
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
  // A target not in ids is appended and written by its position: with two held already, the next
  // gets 2. The same target met again takes another entry.
  externals.emplace_back(const_cast<GameObject*>(target));
  return Json{{"external", externals.size() - 1}};
}

}  // namespace engine
