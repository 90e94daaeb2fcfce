// The mission item table and the tick rule, over plain item names.
#include "level/mission_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace heist {
namespace {

// Runs one mission check per table row in a fresh world of three mark objects and a drop marker,
// then compares the marks' active flags and the marker's name with the row. Items are plain
// strings here, so the rule is exercised without an inventory or pickups. Each row holds the state
// before and after a single check, and a situation that takes two checks is split over two rows. A
// separate test asks the mission rows directly which names count as arrivals and where the table
// ends.
struct TickCase {
  const char* what;
  int mission;
  std::vector<std::string> items;
  const char* marker;          // the drop marker's name before the check
  std::array<bool, 3> before;  // marks shown before
  std::array<bool, 3> after;
  const char* markerAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TickCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TickCase& c, std::ostream* os) {
  *os << c.what;
}

class TickRule : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickRule, MarksAndMarker) {
  const TickCase& c = GetParam();
  engine::TypeRegistry reg;
  engine::World world(reg);
  world.log().setEcho(false);
  std::array<engine::GameObject*, 3> marks{};
  for (size_t k = 0; k < 3; ++k) {
    marks[k] = world.createObject("Mark" + std::to_string(k + 1));
    // The marks start from the row's state, which shows whether a check changes a mark or leaves
    // it alone.
    marks[k]->setActive(c.before[k]);
  }
  engine::GameObject* marker = world.createObject(c.marker);
  // The accessor turns an item into its name. Its explicit return type matters: without it the
  // lambda would return a copy of the string.
  MissionItems::tick(
      c.mission, marks, c.items, [](const std::string& s) -> const std::string& { return s; },
      *marker, "Checker");
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(marks[k]->activeSelf(), c.after[k]) << "mark " << k + 1;
  EXPECT_EQ(marker->name(), c.markerAfter);
}

const std::array<bool, 3> kNone{false, false, false};
const std::array<bool, 3> kFirst{true, false, false};

// In mission 0 Laptop, Ring and Tv stand for marks 1, 2 and 3. With a Ring held and the marker
// named Laptop, mark 2 stays shown, mark 1 goes out and the marker is renamed Checker. When a
// Laptop is both held and dropped, hiding wins in that check, and the next one, now reading
// Checker, shows mark 1 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickRule,
    ::testing::Values(
        TickCase{"held items show their marks",
                 0,
                 {"Tv", "Laptop"},
                 "Int",
                 kNone,
                 {true, false, true},
                 "Int"},
        TickCase{"a drop with other items held hides the mark and is consumed",
                 0,
                 {"Ring"},
                 "Laptop",
                 {true, true, false},
                 {false, true, false},
                 "Checker"},
        TickCase{"a drop with an empty inventory waits", 0, {}, "Laptop", kFirst, kFirst, "Laptop"},
        TickCase{"two Laptops, one dropped: this check hides, the drop is gone",
                 0,
                 {"Laptop"},
                 "Laptop",
                 kFirst,
                 kNone,
                 "Checker"},
        TickCase{"the check after shows the remaining Laptop again",
                 0,
                 {"Laptop"},
                 "Checker",
                 kNone,
                 kFirst,
                 "Checker"},
        TickCase{"a drop no objective accepts stays on the marker",
                 0,
                 {"Ring"},
                 "Vase",
                 kFirst,
                 {true, true, false},
                 "Vase"},
        TickCase{"mission 5 takes a Necklace for the second objective",
                 5,
                 {"Necklace"},
                 "Int",
                 kNone,
                 {false, true, false},
                 "Int"},
        TickCase{
            "mission 5 takes a Ring too", 5, {"Ring"}, "Int", kNone, {false, true, false}, "Int"},
        TickCase{"mission 13: a CellPhone is the second objective",
                 13,
                 {"CellPhone"},
                 "Int",
                 kNone,
                 {false, true, false},
                 "Int"},
        TickCase{"mission 13: a Camera meets nothing", 13, {"Camera"}, "Int", kNone, kNone, "Int"},
        TickCase{"names compare exactly", 0, {"laptop", "Laptop "}, "Int", kNone, kNone, "Int"},
        TickCase{"a mission without a row changes nothing",
                 17,
                 {"Laptop"},
                 "Laptop",
                 kFirst,
                 kFirst,
                 "Laptop"},
        TickCase{"negative missions have no row", -1, {"Laptop"}, "Int", kNone, kNone, "Int"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Arrival names are a separate question from the tick rule: mission 13 counts a Camera as an
// arrival although holding one lights no mark, and CellPhone is the reverse. Spelling is per
// mission too, "Duffle bag" in 6 but "Duffle Bag" in 11.
TEST(MissionItems, ArrivalNamesDifferWhereTheTableSays) {
  struct Case {
    int mission;
    const char* name;
    bool arrival;
  } cases[] = {
      {0, "Laptop", true},      {5, "Ring", true},        {5, "Necklace", false},
      {13, "Camera", true},     {13, "CellPhone", false}, {6, "Duffle bag", true},
      {6, "Duffle Bag", false}, {11, "Duffle Bag", true}, {2, "Headphones", false},
      {16, "Cash", true},
  };
  for (const Case& c : cases) {
    const MissionRow* row = MissionItems::row(c.mission);
    ASSERT_NE(row, nullptr) << c.mission;
    EXPECT_EQ(row->isArrival(c.name), c.arrival) << c.mission << " " << c.name;
  }
  // Row 16 exists in the cases above, so 17 is the first index past the end.
  EXPECT_EQ(MissionItems::row(17), nullptr);
  EXPECT_EQ(MissionItems::row(-1), nullptr);
}

}  // namespace
}  // namespace heist
