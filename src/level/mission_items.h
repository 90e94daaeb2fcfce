// The mission item table: for each career mission (keys::CareerMissions of them) the names that
// meet its three objectives, compared exactly with inventory item names, and the names that start
// the arrival view. The same names are the loot count keys of the settings store. Also the tick
// rule that keeps three objective marks in step with the inventory and the drop marker.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "shell/progress_keys.h"

namespace heist {

struct MissionObjective {
  std::array<std::string_view, 2> names{};  // accepted names; the second may be empty
  bool accepts(std::string_view name) const {
    for (std::string_view n : names)
      if (!n.empty() && n == name) return true;
    return false;
  }
};

struct MissionRow {
  std::array<MissionObjective, 3> objectives;
  std::array<std::string_view, 3> arrival;
  bool isArrival(std::string_view name) const {
    for (std::string_view n : arrival)
      if (n == name) return true;
    return false;
  }
};

class MissionItems {
 public:
  static constexpr int kMissions = keys::CareerMissions;
  // The row of a mission, or null for a number outside the career.
  static const MissionRow* row(int mission);

  // The tick rule. For each objective k in turn, one pass over the items in order: an item
  // the objective accepts shows mark k; then, when the drop marker's name is accepted, mark
  // k is hidden and the marker takes the checker's name, so a drop is consumed once and only
  // while the inventory holds something. Missing marks are skipped. Nothing happens for a
  // mission without a row.
  template <class Range, class NameOf>
  static void tick(int mission, const std::array<engine::GameObject*, 3>& marks, const Range& items,
                   NameOf nameOf, engine::GameObject& dropMarker, const std::string& checkerName) {
    const MissionRow* r = row(mission);
    if (!r) return;
    for (std::size_t k = 0; k < 3; ++k) {
      const MissionObjective& o = r->objectives[k];
      for (const auto& item : items) {
        if (o.accepts(nameOf(item)) && marks[k]) marks[k]->setActive(true);
        if (o.accepts(dropMarker.name())) {
          if (marks[k]) marks[k]->setActive(false);
          dropMarker.setName(checkerName);
        }
      }
    }
  }
};

}  // namespace heist
