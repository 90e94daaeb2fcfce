// What the objective panel shows for each career mission: three lines of display wording and
// the index of the picture beside each line (into the panel's list of 22 pictures). The
// wording is for the player and need not equal the item names the game compares.
#pragma once

#include <array>
#include <string_view>

#include "shell/progress_keys.h"

namespace heist {

struct ObjectiveTextRow {
  std::array<std::string_view, 3> lines;
  std::array<int, 3> pictures;
};

class ObjectiveTexts {
 public:
  static constexpr int kMissions = keys::CareerMissions;
  static constexpr int kPictures = 22;
  // The row of a mission, or null outside the career.
  static const ObjectiveTextRow* row(int mission);
};

}  // namespace heist
