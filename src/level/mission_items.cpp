#include "level/mission_items.h"

#include <iterator>

namespace heist {

namespace {

using O = MissionObjective;

// Names exactly as the game compares them: "Duffle bag" and "Duffle Bag" are two items,
// mission 2 wants one "Headphone", mission 5's second objective takes either piece of
// jewellery, and missions 5 and 13 have arrival names of their own.
constexpr MissionRow kRows[] = {
    {{O{{"Laptop"}}, O{{"Ring"}}, O{{"Tv"}}}, {"Laptop", "Ring", "Tv"}},
    {{O{{"Necklace"}}, O{{"Painting"}}, O{{"Camera"}}}, {"Necklace", "Painting", "Camera"}},
    {{O{{"Radio"}}, O{{"Headphone"}}, O{{"Laptop"}}}, {"Radio", "Headphone", "Laptop"}},
    {{O{{"Binoculars"}}, O{{"Gold bars"}}, O{{"Flute"}}}, {"Binoculars", "Gold bars", "Flute"}},
    {{O{{"Guitar"}}, O{{"CellPhone"}}, O{{"Statue Head"}}}, {"Guitar", "CellPhone", "Statue Head"}},
    {{O{{"Piano"}}, O{{"Ring", "Necklace"}}, O{{"Radio"}}}, {"Piano", "Ring", "Radio"}},
    {{O{{"Guitar"}}, O{{"Duffle bag"}}, O{{"Camera"}}}, {"Guitar", "Duffle bag", "Camera"}},
    {{O{{"Trumpet"}}, O{{"Painting"}}, O{{"Statue Head"}}}, {"Trumpet", "Painting", "Statue Head"}},
    {{O{{"CellPhone"}}, O{{"Camera"}}, O{{"Binoculars"}}}, {"CellPhone", "Camera", "Binoculars"}},
    {{O{{"Gold bars"}}, O{{"Piano"}}, O{{"Laptop"}}}, {"Gold bars", "Piano", "Laptop"}},
    {{O{{"Statue Head"}}, O{{"Guitar"}}, O{{"Painting"}}}, {"Statue Head", "Guitar", "Painting"}},
    {{O{{"Necklace"}}, O{{"Radio"}}, O{{"Duffle Bag"}}}, {"Necklace", "Radio", "Duffle Bag"}},
    {{O{{"Watch"}}, O{{"Laptop"}}, O{{"Earrings"}}}, {"Watch", "Laptop", "Earrings"}},
    {{O{{"Diamond"}}, O{{"CellPhone"}}, O{{"Watch"}}}, {"Diamond", "Camera", "Watch"}},
    {{O{{"Bangles"}}, O{{"Painting"}}, O{{"Watch"}}}, {"Bangles", "Painting", "Watch"}},
    {{O{{"Watch"}}, O{{"Ring"}}, O{{"Guitar"}}}, {"Watch", "Ring", "Guitar"}},
    {{O{{"Watch"}}, O{{"Necklace"}}, O{{"Cash"}}}, {"Watch", "Necklace", "Cash"}},
};
static_assert(std::size(kRows) == MissionItems::kMissions, "one row a career mission");

}  // namespace

const MissionRow* MissionItems::row(int mission) {
  if (mission < 0 || mission >= kMissions) return nullptr;
  return &kRows[static_cast<std::size_t>(mission)];
}

}  // namespace heist
