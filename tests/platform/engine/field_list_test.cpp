// Fields declared once with HEIST_FIELD: what `fields()` registers from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/field_list.h"
#include "test_support.h"

namespace {

// Serves as the element type of Lamp's `prints`, so the tests cover a record nested in a list as
// well as plain fields. The `= 0` after the macro works because the member's declaration comes
// last in its expansion.
struct Print {
  HEIST_FIELDS(Print);
  HEIST_FIELD(std::string, name);
  HEIST_FIELD(int, price) = 0;
};

class Lamp : public engine::Component {
 public:
  HEIST_FIELDS(Lamp);
  HEIST_FIELD(float, speed) = 90;  // the comment stays where it is
  HEIST_FIELD(engine::Ref<engine::GameObject>, bulb);
  int turns = 0;  // not listed: no scene sets it
  HEIST_FIELD(std::vector<Print>, prints);
  HEIST_FIELD(bool, on) = true;
};

// A subclass lists only its own; the base's come through its registered base.
class SirenLamp : public Lamp {
 public:
  HEIST_FIELDS(SirenLamp);
  HEIST_FIELD(engine::Color, colour);
};

// Kept out of the fixture's registrations: its one field is registered twice on purpose, which
// ends the process.
struct Switch : engine::Component {
  HEIST_FIELDS(Switch);
  HEIST_FIELD(bool, on) = false;
};

// A subclass with a list of its own but no field in it lists none of the base's again.
class PlainLamp : public Lamp {
 public:
  HEIST_FIELDS(PlainLamp);
};

// Flattens a type's own field list to "name (kind)" strings in registration order, so one
// comparison checks names, kinds and order; fields of a base are not in it.
std::vector<std::string> names(const engine::TypeInfo& t) {
  std::vector<std::string> out;
  for (const engine::FieldInfo& f : t.fields) out.push_back(f.name + " (" + f.kind + ")");
  return out;
}

struct FieldList : ::testing::Test {
  engine::TypeRegistry reg;
  FieldList() {
    engine::registerEngineTypes(reg);
    reg.record<Print>("Print").fields();
    reg.component<Lamp>("Lamp").fields();
    reg.component<SirenLamp>("SirenLamp").base<Lamp>().fields();
    reg.component<PlainLamp>("PlainLamp").base<Lamp>().fields();
  }
};

}  // namespace

TEST_F(FieldList, ListsEachDeclaredFieldOnceInOrderUnderItsOwnName) {
  // `turns` is missing here although it sits between `bulb` and `prints` in the class.
  EXPECT_EQ(names(*reg.find("Lamp")),
            (std::vector<std::string>{
                "speed (number)", "bulb (an object reference {\"object\": id} or null)",
                "prints (a list of a record {field: value, …})", "on (true/false)"}));
  EXPECT_EQ(names(*reg.find("Print")),
            (std::vector<std::string>{"name (text)", "price (whole number)"}));
  // Only `colour` counts; repeating Lamp's four fields would give 5.
  EXPECT_EQ(names(*reg.find("SirenLamp")).size(), 1u);
  EXPECT_TRUE(reg.find("PlainLamp")->fields.empty());
  const engine::TypeInfo* owner = nullptr;
  // The lookup goes on to the registered base and reports through `owner` which type holds the
  // field.
  EXPECT_NE(reg.find("SirenLamp")->findField("speed", &owner), nullptr);
  EXPECT_EQ(owner, reg.find("Lamp"));
}

TEST_F(FieldList, TheListedFieldsReadAndWriteTheMembers) {
  engine::World world(reg);
  world.log().setEcho(false);
  auto* lamp = world.createObject("Siren")->addComponent<SirenLamp>();
  engine::LoadContext ctx(reg);
  std::string error;
  // The values for `speed` and `on` differ from their initializers (90 and true), so a read that
  // wrote nothing would show. `bulb` is left out of the JSON, and the read still succeeds.
  ASSERT_TRUE(reg.readFields(*lamp, engine::Json::parse(R"({"speed": 45, "on": false,
                               "prints": [{"name": "Chair", "price": 300}],
                               "colour": "#ff0000"})"),
                             ctx, "Siren", error))
      << error;
  EXPECT_EQ(lamp->speed, 45);
  EXPECT_FALSE(lamp->on);
  ASSERT_EQ(lamp->prints.size(), 1u);
  EXPECT_EQ(lamp->prints[0].name, "Chair");
  EXPECT_EQ(lamp->prints[0].price, 300);
  EXPECT_EQ(lamp->colour.r, 1);
  // A real member that was never listed is refused like an unknown name, and the error names it.
  EXPECT_FALSE(reg.readFields(*lamp, engine::Json::parse(R"({"turns": 3})"), ctx, "Siren", error));
  EXPECT_NE(error.find("turns"), std::string::npos) << error;
}

TEST_F(FieldList, AFieldListedAndRegisteredByHandStopsTheStart) {
  // The death assertion runs its statement in a child process, so this test's own registry never
  // receives Switch.
  EXPECT_DEATH(reg.component<Switch>("Switch").fields().field("on", &Switch::on),
               "the field on of Switch is registered twice");
}
