// A component's (or a record's) fields, declared and listed in one place.
//
//   class Coins : public engine::Component {
//    public:
//     HEIST_FIELDS(Coins);
//     HEIST_FIELD(int, numberOfCoins) = 0;  // the balance shown
//     HEIST_FIELD(engine::Ref<engine::Text>, coinsText);
//     float shown = 0;                      // not a field: no scene sets it
//   ...
//   registry.component<Coins>("Coins").fields();  // numberOfCoins, coinsText
//
// Each HEIST_FIELD declares the member and marks its line; `fields()` registers every marked
// member of the class, in the order they are declared, under its own name. A type whose
// scene name differs from the member's, or a value read through accessors, is registered by
// hand beside it (`.field("name", &T::member)`, `.property`); a name registered twice stops
// the start. One field a line; a type with a comma in it takes an alias first
// (`using Table = std::map<int, int>;`); not in a class declared inside a function.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace engine {

// A field's line, counted from its class's HEIST_FIELDS.
template <int Line>
struct FieldLine {};

// How far below HEIST_FIELDS a class's fields may sit.
inline constexpr int kFieldLines = 400;

namespace detail {
template <class C, int Line, class Visit>
void visitFieldLine(Visit& visit) {
  if constexpr (requires { C::heistField(FieldLine<Line>{}, visit); })
    C::heistField(FieldLine<Line>{}, visit);
}
}  // namespace detail

// Calls visit("name", &C::name) for each HEIST_FIELD of C, in declaration order.
template <class C, class Visit>
void visitFields(Visit&& visit) {
  static_assert(std::is_same_v<typename C::HeistFieldsOf, C>,
                "the class has no HEIST_FIELDS of its own (a base's would be listed again)");
  // A braced list rather than a comma fold: a fold of kFieldLines terms nests that deep, past
  // clang's limit of 256; the list runs its elements in order just as well.
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (void)std::initializer_list<int>{(detail::visitFieldLine<C, I + 1>(visit), 0)...};
  }
  (std::make_integer_sequence<int, kFieldLines - 1>{});
}

}  // namespace engine

// Opens a class's field list; put it first under `public:`.
#define HEIST_FIELDS(Self)                                   \
  using HeistFieldsOf = Self;                                \
  static constexpr int heistFieldsLine = __LINE__;           \
  /* hides a base's fields: each class lists only its own */ \
  template <class Visit>                                     \
  static void heistField(::engine::FieldLine<0>, Visit&) {}  \
  static_assert(true)

// Declares a member and lists it as a field: `HEIST_FIELD(float, speed) = 90;`.
#define HEIST_FIELD(Type, name) HEIST_FIELD_AT_((__LINE__ - heistFieldsLine), Type, name)
#define HEIST_FIELD_AT_(line, Type, name)                                                          \
  static_assert(line > 0 && line < ::engine::kFieldLines,                                          \
                "each field on a line of its own, below its HEIST_FIELDS and within kFieldLines"); \
  template <class Visit>                                                                           \
  static void heistField(::engine::FieldLine<line>, Visit& visit) {                                \
    visit(#name, &HeistFieldsOf::name);                                                            \
  }                                                                                                \
  Type name
