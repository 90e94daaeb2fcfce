// What each house of free mode holds and what of it is gone. Loot banked at the van stays
// taken from its house for the rest of the day: the house's own progress keys ("FreeTaken
// HOUSE/ITEM", the day it was banked, counted in days since 1970) remember it across visits
// and runs, and a visit that starts on a later day finds every house full again. The loot
// list shows per house what is left, what is in the bag and what was taken; the travel
// question says what is left at the place it names. Loot that was only carried (the player
// caught, the level left) goes back to its house.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace engine {
class InventoryManager;
class Settings;
}  // namespace engine

namespace heist {

class HouseLoot : public engine::Component {
 public:
  HEIST_FIELDS(HouseLoot);
  static constexpr std::string_view kTodaySetting = "free-mode-today";

  HEIST_FIELD(std::vector<std::string>, houses);  // "Blue house", …
  HEIST_FIELD(std::vector<std::string>, loot);    // per house, its loot's names, comma-separated
  HEIST_FIELD(std::vector<engine::Ref<engine::Text>>, rows);  // the loot list's line per house
  // "YYYY-MM-DD" to use as today; empty: the "free-mode-today" setting, else the local clock.
  HEIST_FIELD(std::string, today);

  enum class State { Left, InBag, Taken };

  void Start() override;
  void Update() override;

  // The day this visit counts in (fixed when the scene starts), in days since 1970.
  int day() const { return day_; }
  State state(size_t house, const std::string& item) const;
  // Banking `item` keeps it taken from the house that holds it (the first one whose item of
  // that name is not taken yet); false when no house holds it.
  bool markTaken(const std::string& item);
  // "Blue house: Laptop, Tv · in the bag: Watch · taken: Painting"; everything taken ends with
  // "back tomorrow".
  std::string row(size_t house) const;
  // For the travel question: "2 of 4 things left" or "nothing left until tomorrow";
  // empty for a place that is not a house here.
  std::string leftLine(std::string_view house) const;

  static std::string takenKey(std::string_view house, std::string_view item);
  static void declareSettings(engine::Settings& settings);

 private:
  int todayNumber() const;
  void split();
  void removeTaken();
  void refresh();
  const engine::InventoryManager* inventory() const;
  std::vector<std::vector<std::string>> items_;  // per house
  int day_ = 0;
  int shownRevision_ = -1;
  bool dirty_ = true;
};

}  // namespace heist
