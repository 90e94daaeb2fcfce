// The field and operation registry. Every component type registers its name, its fields and
// its operations once; the list serves scene loading, controls, invoke and sendMessage by
// name, the automation runner, template copies and the debug dump.
//
//   registry.component<Door>("Door").field("speed", &Door::speed).op("Open", &Door::Open);
//   registry.record<Print>("Print").field("x", &Print::x);
//   registry.enumeration<State>("State", {{"Player", State::Player}, {"AI", State::AI}});
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/field_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/json_text.h"
#include "platform/engine/value.h"

namespace engine {

using Json = nlohmann::json;
class TypeRegistry;

// Resolves references while a tree of objects is read; fixups run once every object exists.
struct LoadContext {
  // Kept by reference, so the registry has to outlive the context. Enumerations and records look
  // up their type here while they are read.
  const TypeRegistry& registry;
  std::function<GameObject*(const Json& id)> objectById;
  std::vector<Ref<GameObject>> externals;  // targets outside a copied tree
  // Work put off until the whole tree exists, because a reference may name an object that comes
  // later in the JSON. The component codec passes on a pointer to the field to fill, so what has
  // been read must not move in memory before these have run.
  std::vector<std::function<bool(std::string& error)>> fixups;
  explicit LoadContext(const TypeRegistry& r) : registry(r) {}
};

// Names objects while a tree is written: objects inside get local ids, others are externals.
struct SaveContext {
  // May stay null: a record is then written as an empty object, since its fields cannot be looked
  // up.
  const TypeRegistry* registry = nullptr;
  std::unordered_map<const GameObject*, int> ids;
  std::vector<Ref<GameObject>> externals;
  Json objectRef(const GameObject* target);
};

// Left without a body, so registering a field whose type has no codec fails to compile. Enable
// lets a partial specialisation apply by condition (an enumeration, a component reference, a plain
// class); the full specialisations below win over those.
template <class T, class Enable = void>
struct FieldCodec;  // read / write / toValue / fromValue / kind for one field type

enum class ArgKind { None, Int, Number, Text, Bool, Object, Any };

// One field with its type erased: the four functions are closures made by TypeBuilder::field or
// property, and each casts the void pointer to the class being built. The pointer must therefore
// be that of the declaring type; for a component it comes from that type's toSelf, and a Component
// pointer passed as it is could have another address.
struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<bool(void*, const Json&, LoadContext&, std::string&)> read;
  std::function<Json(const void*, SaveContext&)> write;
  std::function<Value(const void*)> get;
  std::function<bool(void*, const Value&, const TypeRegistry&, std::string&)> set;
};

// As in FieldInfo, `call` casts its pointer to the class that registered the operation. It returns
// nothing: for a method with a parameter, a value that does not convert arrives as zero, false,
// empty text or null.
struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void*, const Value&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  // Set by TypeBuilder::base and null without one. It points into the registry, which holds each
  // TypeInfo in its own allocation, so later registrations do not move it.
  const TypeInfo* base = nullptr;
  bool isRecord = false;
  // Also null for a component without a default constructor, so test it before calling.
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types and records
  std::uint8_t frameHooks = kEveryFrameHook;           // what `create` makes overrides
  // The cast through C adjusts the address when Component is not the first base of C; going from
  // Component* to void* directly would lose that step. Not set for records, whose address is used
  // as it is.
  std::function<void*(Component*)> toSelf;             // component to this type's pointer
  std::function<std::shared_ptr<void>()> createRecord;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  // A field or operation of this type or a base; `owner` receives the declaring type.
  const FieldInfo* findField(std::string_view n, const TypeInfo** owner = nullptr) const;
  const OpInfo* findOp(std::string_view n, const TypeInfo** owner = nullptr) const;
  bool isA(const TypeInfo& other) const;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  bool byName(std::string_view n, int& out) const;
  std::string nameOf(int v) const;
};

template <class C>
class TypeBuilder;

class TypeRegistry {
 public:
  template <class C>
  TypeBuilder<C> component(std::string name);
  template <class C>
  TypeBuilder<C> record(std::string name);
  template <class E>
  void enumeration(std::string name, std::vector<std::pair<std::string, E>> values) {
    // A second table under the same C++ type would replace the first and change how its names are
    // read everywhere, so start-up stops here.
    if (enums_.count(std::type_index(typeid(E)))) {
      std::fprintf(stderr, "engine: the enumeration %s is registered twice\n", name.c_str());
      std::abort();
    }
    EnumInfo info{std::move(name), {}};
    for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
    enums_[std::type_index(typeid(E))] = std::move(info);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const EnumInfo* findEnum(std::type_index type) const;
  // Every registered type name, sorted (for messages and the dump).
  std::vector<std::string> typeNames() const;
  // Every registered enumeration, in no order.
  std::vector<const EnumInfo*> enumerations() const {
    std::vector<const EnumInfo*> out;
    // The pointers aim into the map itself; an unordered_map keeps its elements in place when it
    // grows, so later registrations leave them valid.
    for (const auto& [type, info] : enums_) out.push_back(&info);
    return out;
  }

  // Field and operation access by name on a live component.
  bool setField(Component& c, std::string_view field, const Value& v, std::string& error) const;
  bool getField(const Component& c, std::string_view field, Value& out, std::string& error) const;
  // Runs an operation; the argument is converted to the operation's kind (a whole number
  // for a number, and so on). Returns false with a reason when it cannot run.
  bool call(Component& c, std::string_view op, const Value& arg, std::string& error) const;
  bool hasOp(const Component& c, std::string_view op) const;

  // Reads a component's fields from JSON; errors carry the JSON path given.
  bool readFields(Component& c, const Json& fields, LoadContext& ctx, const std::string& path,
                  std::string& error) const;
  Json writeFields(const Component& c, SaveContext& ctx) const;
  // "Name (Type): field = value" lines for the debug dump of an object and its children.
  std::string dump(const GameObject& object) const;

  // Hooks: what a lower layer calls and a higher one provides, installed with the higher
  // layer's types (one value per hook type; a second install replaces the first). `hook`
  // is null until one is installed.
  template <class H>
  void installHook(H hook) {
    // The key is the exact type H, so a lambda given here without naming H is stored under the
    // lambda's own type, and a lookup by a std::function type will not find it. Replacing a hook
    // destroys the previous one.
    hooks_[std::type_index(typeid(H))] = std::make_shared<H>(std::move(hook));
  }
  template <class H>
  const H* hook() const {
    // The pointer belongs to the registry and holds until the same hook type is installed again.
    // The cast fits because installHook stores an H under typeid(H).
    auto it = hooks_.find(std::type_index(typeid(H)));
    return it == hooks_.end() ? nullptr : static_cast<const H*>(it->second.get());
  }

 private:
  TypeInfo& add(std::string name, std::type_index type);
  // One allocation per type, because byName_, byType_, TypeInfo::base and the builders keep
  // addresses of entries while this vector grows.
  std::vector<std::unique_ptr<TypeInfo>> types_;
  // Looked up by a string_view every frame (the runner, component lookups by type name), so
  // the map takes one without building a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  std::unordered_map<std::type_index, std::shared_ptr<const void>> hooks_;
};

// ---- codecs -------------------------------------------------------------------------------

namespace detail {
// IsVector and IsRef keep the record codec off lists and references. Both are classes too, and
// without the exclusion two partial specialisations would fit one type and the compiler would call
// it ambiguous.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
bool readNumber(const Json& j, double& out);
bool readFloats(const Json& j, float* out, int n);
Json floats(const float* v, int n);
}  // namespace detail

// The scalar codecs have no use for the contexts or the registry: those parameters are there so
// that TypeBuilder can call each codec with one set of arguments. kind() is the wording for
// people, used in error messages and FieldInfo::kind.
template <>
struct FieldCodec<int> {
  static std::string kind() { return "whole number"; }
  static bool read(const Json& j, int& out, LoadContext&, std::string& err);
  static Json write(const int& v, SaveContext&) { return v; }
  static Value toValue(const int& v) { return v; }
  static bool fromValue(const Value& v, int& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<float> {
  static std::string kind() { return "number"; }
  static bool read(const Json& j, float& out, LoadContext&, std::string& err);
  // Json holds a double, so 0.1f is written as 0.10000000149011612, which converts back to the
  // same float.
  static Json write(const float& v, SaveContext&) { return v; }
  static Value toValue(const float& v) { return v; }
  static bool fromValue(const Value& v, float& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<double> {
  static std::string kind() { return "number"; }
  static bool read(const Json& j, double& out, LoadContext&, std::string& err);
  static Json write(const double& v, SaveContext&) { return v; }
  static Value toValue(const double& v) { return v; }
  static bool fromValue(const Value& v, double& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<bool> {
  static std::string kind() { return "true/false"; }
  static bool read(const Json& j, bool& out, LoadContext&, std::string& err);
  static Json write(const bool& v, SaveContext&) { return v; }
  static Value toValue(const bool& v) { return v; }
  static bool fromValue(const Value& v, bool& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<std::string> {
  static std::string kind() { return "text"; }
  static bool read(const Json& j, std::string& out, LoadContext&, std::string& err);
  static Json write(const std::string& v, SaveContext&) { return v; }
  static Value toValue(const std::string& v) { return v; }
  static bool fromValue(const Value& v, std::string& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<Vec2> {
  static std::string kind() { return "[x, y]"; }
  static bool read(const Json& j, Vec2& out, LoadContext&, std::string& err);
  // Passes the address of x and a count, so x and y have to be adjacent floats in this order; the
  // codecs for Vec3, Quat and Color count on the same kind of layout.
  static Json write(const Vec2& v, SaveContext&) { return detail::floats(&v.x, 2); }
  static Value toValue(const Vec2& v) { return v; }
  static bool fromValue(const Value& v, Vec2& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<Vec3> {
  static std::string kind() { return "[x, y, z]"; }
  static bool read(const Json& j, Vec3& out, LoadContext&, std::string& err);
  static Json write(const Vec3& v, SaveContext&) { return detail::floats(&v.x, 3); }
  static Value toValue(const Vec3& v) { return v; }
  static bool fromValue(const Value& v, Vec3& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<Quat> {
  static std::string kind() { return "Euler angles [x, y, z] or a quaternion [x, y, z, w]"; }
  static bool read(const Json& j, Quat& out, LoadContext&, std::string& err);
  // Written as four components and not as angles, so a saved rotation is read back without a trip
  // through Euler angles.
  static Json write(const Quat& v, SaveContext&) { return detail::floats(&v.x, 4); }
  static Value toValue(const Quat& v) { return v; }
  static bool fromValue(const Value& v, Quat& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<Color> {
  static std::string kind() { return "a colour [r, g, b(, a)] or \"#rrggbb(aa)\""; }
  static bool read(const Json& j, Color& out, LoadContext&, std::string& err);
  static Json write(const Color& v, SaveContext&) { return detail::floats(&v.r, 4); }
  static Value toValue(const Color& v) { return v; }
  static bool fromValue(const Value& v, Color& out, const TypeRegistry&, std::string& err);
};
template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string kind() { return "an object reference {\"object\": id} or null"; }
  static bool read(const Json& j, Ref<GameObject>& out, LoadContext& ctx, std::string& err);
  static Json write(const Ref<GameObject>& v, SaveContext& ctx) { return ctx.objectRef(v.get()); }
  static Value toValue(const Ref<GameObject>& v) { return v; }
  static bool fromValue(const Value& v, Ref<GameObject>& out, const TypeRegistry&,
                        std::string& err);
};

namespace detail {
// Component references are read as an object plus an optional component type name.
bool readComponentRef(const Json& j, std::type_index want, const std::string& wantName,
                      std::function<void(Component*)> assign, LoadContext& ctx, std::string& err);
Json writeComponentRef(const Component* c, SaveContext& ctx);
bool componentFromValue(const Value& v, std::type_index want,
                        std::function<bool(Component*)> assign, std::string& err);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string kind() { return "a component reference {\"object\": id} or null"; }
  static bool read(const Json& j, Ref<T>& out, LoadContext& ctx, std::string& err) {
    // Takes the address of the field now, and the lambda fills it once the component is known. A
    // component that is not a T gives a null reference, since dynamic_cast yields null.
    Ref<T>* slot = &out;
    return detail::readComponentRef(
        j, std::type_index(typeid(T)), typeid(T).name(),
        [slot](Component* c) { *slot = Ref<T>(dynamic_cast<T*>(c)); }, ctx, err);
  }
  static Json write(const Ref<T>& v, SaveContext& ctx) {
    return detail::writeComponentRef(v.get(), ctx);
  }
  // Widened to Ref<Component>, so Value needs one form for references to components of every type;
  // fromValue casts it back.
  static Value toValue(const Ref<T>& v) { return Ref<Component>(v.get()); }
  static bool fromValue(const Value& v, Ref<T>& out, const TypeRegistry&, std::string& err) {
    return detail::componentFromValue(
        v, std::type_index(typeid(T)),
        [&out](Component* c) {
          // Null is a valid value and clears the reference. A component of another type also
          // leaves it null, but then the result is false.
          T* t = dynamic_cast<T*>(c);
          out = Ref<T>(t);
          return t != nullptr || c == nullptr;
        },
        err);
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string kind() { return "an enumeration name or value"; }
  static bool read(const Json& j, E& out, LoadContext& ctx, std::string& err) {
    // Null when the enumeration was never registered; its fields then take numbers only.
    const EnumInfo* info = ctx.registry.findEnum(std::type_index(typeid(E)));
    int v = 0;
    // A whole number is taken without checking it against the listed values, so 7 becomes E(7)
    // even if no name has it. For text the condition itself does the work: byName fills `v`, which
    // is why that branch is empty. 3.0 is a floating value in Json and is refused.
    if (j.is_number_integer()) {
      if (!jsonToInt(j, v)) {
        err = "expected " + enumKind(info);
        return false;
      }
    } else if (j.is_string() && info && info->byName(j.get<std::string>(), v)) {
    } else {
      err = "expected " + enumKind(info);
      return false;
    }
    out = static_cast<E>(v);
    return true;
  }
  // Saves the number and not the name: renaming a value leaves saved data readable, renumbering
  // one changes its meaning.
  static Json write(const E& v, SaveContext&) { return static_cast<int>(v); }
  static Value toValue(const E& v) { return static_cast<int>(v); }
  static bool fromValue(const Value& v, E& out, const TypeRegistry& reg, std::string& err) {
    const EnumInfo* info = reg.findEnum(std::type_index(typeid(E)));
    int n = 0;
    if (auto i = v.as<int>()) {
      n = *i;
    } else if (auto s = v.as<std::string>(); s && info && info->byName(*s, n)) {
    } else {
      err = "expected " + enumKind(info) + ", got " + v.describe();
      return false;
    }
    out = static_cast<E>(n);
    return true;
  }
  // For the State example at the top this gives: one of "Player" "AI". An unregistered enumeration
  // falls back to the general wording of kind().
  static std::string enumKind(const EnumInfo* info) {
    if (!info) return kind();
    std::string s = "one of";
    for (auto& [n, val] : info->values) s += " \"" + n + "\"";
    return s;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string kind() { return "a list of " + FieldCodec<T>::kind(); }
  static bool read(const Json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
    if (!j.is_array()) {
      err = "expected " + kind();
      return false;
    }
    // Old elements are dropped, not merged. An error after this point leaves the list at its new
    // size with the elements before the bad one filled.
    out.clear();
    out.resize(j.size());  // sized first: reference fixups keep pointers into the list
    for (size_t i = 0; i < j.size(); ++i) {
      std::string e;
      if (!FieldCodec<T>::read(j[i], out[i], ctx, e)) {
        // The index goes in front of the inner message and a record adds its key in front of that:
        // a bad second entry in a field `modes` of an unregistered enumeration reads "modes: [1]:
        // expected an enumeration name or value".
        err = "[" + std::to_string(i) + "]: " + e;
        return false;
      }
    }
    return true;
  }
  static Json write(const std::vector<T>& v, SaveContext& ctx) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(FieldCodec<T>::write(x, ctx));
    return a;
  }
  static Value toValue(const std::vector<T>& v) {
    ValueList l;
    l.reserve(v.size());
    for (auto& x : v) l.push_back(FieldCodec<T>::toValue(x));
    return l;
  }
  static bool fromValue(const Value& v, std::vector<T>& out, const TypeRegistry& reg,
                        std::string& err) {
    auto l = v.as<ValueList>();
    if (!l) {
      err = "expected " + kind() + ", got " + v.describe();
      return false;
    }
    // Filled on the side and moved in at the end, so unlike in read a failure leaves `out`
    // unchanged.
    std::vector<T> tmp(l->size());
    for (size_t i = 0; i < l->size(); ++i)
      if (!FieldCodec<T>::fromValue((*l)[i], tmp[i], reg, err)) return false;
    out = std::move(tmp);
    return true;
  }
};

template <>
struct FieldCodec<Event> {
  static std::string kind() {
    return "a list of calls {\"target\": id, \"component\": type, \"operation\": name, "
           "\"argument\": value}";
  }
  static bool read(const Json& j, Event& out, LoadContext& ctx, std::string& err);
  static Json write(const Event& v, SaveContext& ctx);
  static Value toValue(const Event& v);
  // field() makes a `set` closure for every field type, so this has to exist even though it
  // refuses.
  static bool fromValue(const Value&, Event&, const TypeRegistry&, std::string& err) {
    err = "a control cannot be set from a value";
    return false;
  }
};

// Plain records registered with registry.record<T>(): read as JSON objects.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && !detail::IsVector<T>::value &&
                                      !detail::IsRef<T>::value>> {
  // Found by C++ type, so the name the record was registered under does not matter. A plain class
  // fits this codec whether registered or not, so an unregistered one compiles and is refused only
  // when read or set.
  static const TypeInfo* info(const TypeRegistry& reg) {
    return reg.find(std::type_index(typeid(T)));
  }
  static std::string kind() { return "a record {field: value, …}"; }
  static bool read(const Json& j, T& out, LoadContext& ctx, std::string& err) {
    const TypeInfo* ti = info(ctx.registry);
    if (!ti || !j.is_object()) {
      err = "expected " + kind();
      return false;
    }
    // The JSON drives the loop: a field it leaves out keeps the value `out` already had, and a key
    // that is not a field is an error instead of being passed over. Fields before the failing one
    // stay assigned.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = ti->findField(it.key());
      if (!f) {
        err = "unknown field \"" + it.key() + "\" of " + ti->name;
        return false;
      }
      std::string e;
      if (!f->read(&out, it.value(), ctx, e)) {
        err = it.key() + ": " + e;
        return false;
      }
    }
    return true;
  }
  static Json write(const T& v, SaveContext& ctx) {
    Json o = Json::object();
    if (const TypeInfo* ti = ctx.registry ? info(*ctx.registry) : nullptr)
      for (auto& f : ti->fields) o[f.name] = f.write(&v, ctx);
    return o;
  }
  // Records read back as name/value lists only where the registry is at hand.
  static Value toValue(const T& v, const TypeRegistry* reg = nullptr) {
    ValueRecord r;
    if (const TypeInfo* ti = reg ? info(*reg) : nullptr)
      for (auto& f : ti->fields) r.emplace_back(f.name, f.get(&v));
    return r;
  }
  static bool fromValue(const Value& v, T& out, const TypeRegistry& reg, std::string& err) {
    const TypeInfo* ti = info(reg);
    auto rec = v.as<ValueRecord>();
    if (!ti || !rec) {
      err = "expected " + kind() + ", got " + v.describe();
      return false;
    }
    for (auto& [name, val] : *rec) {
      const FieldInfo* f = ti->findField(name);
      if (!f) {
        err = "unknown field \"" + name + "\" of " + ti->name;
        return false;
      }
      if (!f->set(&out, val, reg, err)) return false;
    }
    return true;
  }
};

// ---- builders -----------------------------------------------------------------------------

namespace detail {
// decay_t drops const and reference first, so `const std::string&` is Text just like
// `std::string`.
template <class A>
constexpr ArgKind argKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) return ArgKind::Number;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ArgKind::Text;
  if constexpr (std::is_same_v<D, GameObject*>) return ArgKind::Object;
  return ArgKind::Any;
}
// Converts without reporting: a value that does not fit becomes 0, false, empty text or null, and
// the operation still runs. Whole numbers go through double and lose their fraction, 2.9 giving 2.
template <class A>
std::decay_t<A> argFrom(const Value& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) {
    double d = 0;
    return v.toNumber(d) ? static_cast<int>(d) : 0;
  } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
    double d = 0;
    v.toNumber(d);
    return static_cast<D>(d);
  } else if constexpr (std::is_same_v<D, bool>) {
    auto b = v.as<bool>();
    return b ? *b : false;
  } else if constexpr (std::is_same_v<D, std::string>) {
    auto s = v.as<std::string>();
    return s ? *s : std::string();
  } else if constexpr (std::is_same_v<D, GameObject*>) {
    auto r = v.as<Ref<GameObject>>();
    return r ? r->get() : nullptr;
  } else {
    return D{};
  }
}
}  // namespace detail

template <class C>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& reg, TypeInfo& info) : reg_(reg), info_(info) {}

  // Fields and operations of a registered base type are found through this type too.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, C>);
    // Looked up at once, so B has to be registered before C; the pointer is not filled in later.
    info_.base = reg_.find(std::type_index(typeid(B)));
    return *this;
  }

  // Owner is separate from C because &Door::speed has the type of the class that declares speed,
  // which may be a base of Door. `member` is copied into each closure, so no object is needed at
  // this point.
  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>);
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<M>::kind();
    f.read = [member](void* self, const Json& j, LoadContext& ctx, std::string& err) {
      return FieldCodec<M>::read(j, static_cast<C*>(self)->*member, ctx, err);
    };
    f.write = [member](const void* self, SaveContext& ctx) {
      return FieldCodec<M>::write(static_cast<const C*>(self)->*member, ctx);
    };
    f.get = [member](const void* self) {
      return FieldCodec<M>::toValue(static_cast<const C*>(self)->*member);
    };
    f.set = [member](void* self, const Value& v, const TypeRegistry& reg, std::string& err) {
      return FieldCodec<M>::fromValue(v, static_cast<C*>(self)->*member, reg, err);
    };
    addField(std::move(f));
    return *this;
  }

  // Every field the class declares with HEIST_FIELD (field_list.h), in declaration order,
  // each under its C++ name.
  TypeBuilder& fields() {
    // [&], not [this]: a class with no fields never calls it, and clang would call the capture
    // unused
    visitFields<C>([&](const char* name, auto member) { field(name, member); });
    return *this;
  }

  // A field read and written through accessors (for values with side effects).
  template <class M>
  TypeBuilder& property(std::string name, std::function<M(const C&)> getter,
                        std::function<void(C&, const M&)> setter) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<M>::kind();
    // Reads into a fresh M and calls the setter only on success, so a failed read has none of the
    // setter's side effects.
    f.read = [setter](void* self, const Json& j, LoadContext& ctx, std::string& err) {
      M tmp{};
      if (!FieldCodec<M>::read(j, tmp, ctx, err)) return false;
      setter(*static_cast<C*>(self), tmp);
      return true;
    };
    f.write = [getter](const void* self, SaveContext& ctx) {
      return FieldCodec<M>::write(getter(*static_cast<const C*>(self)), ctx);
    };
    f.get = [getter](const void* self) {
      return FieldCodec<M>::toValue(getter(*static_cast<const C*>(self)));
    };
    f.set = [setter](void* self, const Value& v, const TypeRegistry& reg, std::string& err) {
      M tmp{};
      if (!FieldCodec<M>::fromValue(v, tmp, reg, err)) return false;
      setter(*static_cast<C*>(self), tmp);
      return true;
    };
    addField(std::move(f));
    return *this;
  }

  template <class Owner>
  TypeBuilder& op(std::string name, void (Owner::*fn)()) {
    info_.ops.push_back(OpInfo{std::move(name), ArgKind::None,
                               [fn](void* self, const Value&) { (static_cast<C*>(self)->*fn)(); }});
    return *this;
  }
  // The parameter type settles both halves: argKindOf fixes the declared kind now and argFrom
  // converts the value at each call.
  template <class Owner, class A>
  TypeBuilder& op(std::string name, void (Owner::*fn)(A)) {
    info_.ops.push_back(OpInfo{
        std::move(name), detail::argKindOf<A>(),
        [fn](void* self, const Value& v) { (static_cast<C*>(self)->*fn)(detail::argFrom<A>(v)); }});
    return *this;
  }
  // An operation written as a function of the component and its raw argument.
  TypeBuilder& op(std::string name, ArgKind kind, std::function<void(C&, const Value&)> fn) {
    // The kind is only what the operation declares; no argFrom step runs here, so `fn` has to
    // handle a value of another kind itself.
    info_.ops.push_back(OpInfo{std::move(name), kind, [fn](void* self, const Value& v) {
                                 fn(*static_cast<C*>(self), v);
                               }});
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  // A name listed twice (a HEIST_FIELD also registered by hand) is a mistake in the code:
  // stop at start-up, as a type registered twice does.
  void addField(FieldInfo f) {
    for (const FieldInfo& had : info_.fields)
      if (had.name == f.name) {
        std::fprintf(stderr, "engine: the field %s of %s is registered twice\n", f.name.c_str(),
                     info_.name.c_str());
        std::abort();
      }
    info_.fields.push_back(std::move(f));
  }

  TypeRegistry& reg_;
  TypeInfo& info_;
};

template <class C>
TypeBuilder<C> TypeRegistry::component(std::string name) {
  static_assert(std::is_base_of_v<Component, C>);
  TypeInfo& info = add(std::move(name), std::type_index(typeid(C)));
  // The lambda body would not compile for an abstract class or one that needs arguments, so the
  // constant condition removes it and `create` stays null.
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
  info.frameHooks = frameHooksOf<C>();
  info.toSelf = [](Component* c) -> void* { return static_cast<C*>(c); };
  return TypeBuilder<C>(*this, info);
}

template <class C>
TypeBuilder<C> TypeRegistry::record(std::string name) {
  TypeInfo& info = add(std::move(name), std::type_index(typeid(C)));
  // No create or toSelf: a record is held by value in a field or a list, and its codec passes the
  // address of the C itself to the field functions.
  info.isRecord = true;
  return TypeBuilder<C>(*this, info);
}

// Registers the engine's own types.
void registerEngineTypes(TypeRegistry& registry);

}  // namespace engine
