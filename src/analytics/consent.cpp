/*
 * Reads and writes the stored privacy answer, and lets a component poll it and act once per
 * change.
 */
#include "analytics/consent.h"

#include "platform/engine/world.h"

namespace heist {

ConsentAnswer Consent::answer(engine::World& world) {
  if (!world.prefs().hasKey(Key)) return ConsentAnswer::None;
  switch (world.prefs().getInt(Key, 0)) {
    case AcceptedValue:
      return ConsentAnswer::Accepted;
    case DeclinedValue:
      return ConsentAnswer::Declined;
    default:
      return ConsentAnswer::None;  // not a value this game writes: ask again
  }
}

void Consent::record(engine::World& world, ConsentAnswer answer) {
  // None has no stored form, so passing it leaves an earlier answer in place.
  if (answer == ConsentAnswer::None) return;
  world.prefs().setInt(Key, answer == ConsentAnswer::Accepted ? AcceptedValue : DeclinedValue);
}

bool ConsentWatch::changed(engine::World& world, ConsentAnswer& now) {
  now = Consent::answer(world);
  // As seen_ starts at None, polling before the player has answered reports no change.
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

}  // namespace heist
