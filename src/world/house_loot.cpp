/*
 * Turns the comma-separated loot lists into names per house and works out on demand whether each
 * is taken, in the bag or left. Start fixes the day, splits the lists and then destroys the
 * pickups already banked, each step needing the one before. An item's state is not stored: it
 * comes from the saved day number and the inventory each time. Banking saves that number and sets
 * a dirty flag, which the next Update turns into fresh rows.
 */
#include "world/house_loot.h"

#include <ctime>

#include "platform/engine/game_object.h"
#include "platform/engine/settings.h"
#include "platform/engine/world.h"
#include "platform/kits/daily_calendar.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/pickup.h"

namespace heist {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

void HouseLoot::declareSettings(engine::Settings& settings) {
  settings.declare(std::string(kTodaySetting), "",
                   "free mode's day as YYYY-MM-DD (banked loot stays taken from its house until "
                   "the next day); empty: the local clock");
}

std::string HouseLoot::takenKey(std::string_view house, std::string_view item) {
  return "FreeTaken " + std::string(house) + "/" + std::string(item);
}

// Tries the field, then the declared setting, then the local clock; a date that does not parse
// falls through to the next source.
int HouseLoot::todayNumber() const {
  int n = 0;
  if (!today.empty() && engine::parseIsoDate(today, n)) return n;
  const engine::Settings& s = world().settings();
  if (s.isDeclared(kTodaySetting) && engine::parseIsoDate(s.getString(kTodaySetting), n)) return n;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The C library counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
  return engine::daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void HouseLoot::split() {
  // Sized to the houses even when `loot` is shorter, because markTaken reads equal sizes as the
  // sign that the split has been done.
  items_.assign(houses.size(), {});
  for (size_t h = 0; h < houses.size() && h < loot.size(); ++h) {
    std::string name;
    // The added comma ends the last name too: "Laptop, Tv" gives "Laptop" and "Tv". An entry of
    // nothing but spaces is dropped.
    for (char c : loot[h] + ",") {
      if (c != ',') {
        name += c;
        continue;
      }
      const size_t a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
      if (a != std::string::npos) items_[h].push_back(name.substr(a, b - a + 1));
      name.clear();
    }
  }
}

void HouseLoot::Start() {
  day_ = todayNumber();
  split();
  removeTaken();
  dirty_ = true;
  refresh();
}

// What was banked today is not in its house: the pickup of that name goes before the player
// can see it.
void HouseLoot::removeTaken() {
  for (size_t h = 0; h < items_.size(); ++h)
    for (const std::string& item : items_[h]) {
      if (state(h, item) != State::Taken) continue;
      // One pickup goes per taken entry. Skipping those already marked for destruction lets a
      // second house with the same item name remove a different object.
      for (engine::GameObject* o : world().objectsNamed(item))
        if (!o->destroyRequested() && o->getComponent<engine::Pickup>()) {
          world().destroy(o);
          break;
        }
    }
}

const engine::InventoryManager* HouseLoot::inventory() const {
  engine::GameObject* holder = world().findWithTag("Int");
  return holder ? holder->getComponent<engine::InventoryManager>() : nullptr;
}

HouseLoot::State HouseLoot::state(size_t house, const std::string& item) const {
  if (house >= houses.size()) return State::Left;
  // A day later than today (the clock set back) still counts as taken: the clock cannot be
  // turned back to take the same loot twice.
  const int banked = world().prefs().getInt(takenKey(houses[house], item), 0);
  // A missing key reads 0; without the first test it would count as taken while day_ is still 0,
  // before Start.
  if (banked > 0 && banked >= day_) return State::Taken;
  if (const engine::InventoryManager* im = inventory())
    for (const engine::InventoryItem& held : im->items())
      if (held.name == item) return State::InBag;
  return State::Left;
}

bool HouseLoot::markTaken(const std::string& item) {
  if (items_.size() != houses.size()) split();
  for (size_t h = 0; h < items_.size(); ++h)
    for (const std::string& name : items_[h])
      if (name == item && state(h, name) != State::Taken) {
        // The visit's starting day is saved, even after midnight: loot banked in a visit begun on
        // day 20000 is back for one begun on day 20001.
        world().prefs().setInt(takenKey(houses[h], name), day_ > 0 ? day_ : todayNumber());
        dirty_ = true;
        return true;
      }
  return false;
}

std::string HouseLoot::row(size_t house) const {
  if (house >= houses.size() || house >= items_.size()) return {};
  std::vector<std::string> left, bag, taken;
  for (const std::string& item : items_[house]) switch (state(house, item)) {
      case State::Left:
        left.push_back(item);
        break;
      case State::InBag:
        bag.push_back(item);
        break;
      case State::Taken:
        taken.push_back(item);
        break;
    }
  std::string out = houses[house] + ": ";
  if (left.empty() && bag.empty()) return out + "all taken, back tomorrow";
  out += left.empty() ? "nothing left" : joined(left);
  if (!bag.empty()) out += " · in the bag: " + joined(bag);
  if (!taken.empty()) out += " · taken: " + joined(taken);
  return out;
}

std::string HouseLoot::leftLine(std::string_view house) const {
  for (size_t h = 0; h < houses.size() && h < items_.size(); ++h) {
    if (houses[h] != house) continue;
    size_t left = 0;
    for (const std::string& item : items_[h])
      if (state(h, item) == State::Left) ++left;
    if (left == 0) return "nothing left until tomorrow";
    return std::to_string(left) + " of " + std::to_string(items_[h].size()) + " things left";
  }
  return {};
}

// The list follows the bag and the banking; it is written only when one of them changed.
void HouseLoot::Update() {
  const engine::InventoryManager* im = inventory();
  const int revision = im ? im->revision() : -1;
  if (revision != shownRevision_) dirty_ = true;
  shownRevision_ = revision;
  refresh();
}

void HouseLoot::refresh() {
  if (!dirty_) return;
  dirty_ = false;
  // A row beyond the last house gets an empty text, since row() returns nothing for it.
  for (size_t h = 0; h < rows.size(); ++h)
    if (engine::Text* t = rows[h].get()) t->text = row(h);
}

}  // namespace heist
