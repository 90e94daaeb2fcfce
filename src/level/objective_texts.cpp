#include "level/objective_texts.h"

#include <cstddef>
#include <iterator>

namespace heist {

namespace {

// Pictures: 0 laptop, 1 gold bangles, 2 television / bank, 3 jewellery / earrings, 4 ring,
// 5 diamond, 6 guitar, 7 statue head, 8 headphone, 9 necklace, 10 flute, 11 watch, 12 camera,
// 13 cell phone, 14 radio, 15 piano, 16 cash, 17 duffle bag, 18 painting, 19 binoculars,
// 20 gold bars, 21 trumpet. The wording (spelling included) is what players have seen.
constexpr ObjectiveTextRow kRows[] = {
    {{"Laptop", "Ring", "Television"}, {0, 4, 2}},
    {{"Rubby Necklace", "Painting", "Camera"}, {9, 18, 12}},
    {{"Antique Radio", "Headphone", "Laptop"}, {14, 8, 0}},
    {{"Binoculars", "Gold Bars", "Flute"}, {19, 20, 10}},
    {{"Guitar", "CellPhone", "Statue Head"}, {6, 13, 7}},
    {{"Piano", "Jewelery", "Radio"}, {15, 3, 14}},
    {{"RockStar Guitar", "Duffle Bag", "DSLR Camera"}, {6, 17, 12}},
    {{"Trumpet", "Painting", "Statue Head"}, {21, 18, 7}},
    {{"CellPhone", "Camera", "Binoculars"}, {13, 12, 19}},
    {{"Gold bar", "Piano", "Laptop"}, {20, 15, 0}},
    {{"Statue Head", "Guitar", "Painting"}, {7, 6, 18}},
    {{"Necklace", "Radio", "Duffle Bag"}, {9, 14, 17}},
    {{"Watch", "Laptop", "Golden Earrings"}, {11, 0, 3}},
    {{"Diamond", "Cellphone", "Antique Watch"}, {5, 13, 11}},
    {{"Gold Bangles", "Painting", "Watch"}, {1, 18, 11}},
    {{"Watch", "Ring", "Guitar"}, {11, 4, 6}},
    {{"Rob the bank", "Find Jewllery", "Get the cash"}, {2, 3, 16}},
};
static_assert(std::size(kRows) == ObjectiveTexts::kMissions, "one row a career mission");

}  // namespace

const ObjectiveTextRow* ObjectiveTexts::row(int mission) {
  if (mission < 0 || mission >= kMissions) return nullptr;
  return &kRows[static_cast<std::size_t>(mission)];
}

}  // namespace heist
