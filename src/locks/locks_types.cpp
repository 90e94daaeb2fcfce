/*
 * Describes the lock overlays to the type registry: first their shared base, then the four
 * concrete locks, each with its fields and the operations that can be called on it by name. A
 * lock's own operations are added first, and frameOps then adds the ones common to the four.
 */
#include "locks/locks_types.h"

#include "locks/lp_dial_pad.h"
#include "locks/lp_kingdom_lock.h"
#include "locks/lp_lockpicking.h"
#include "locks/lp_safe.h"
#include "platform/engine/type_registry.h"

namespace heist {

using engine::ArgKind;
using engine::Value;

namespace {

// The four operations every minigame has; Activate takes the activator (or its object).
template <class T>
void frameOps(engine::TypeBuilder<T>& b) {
  // Activate gets the raw value through a lambda and sorts out itself what it was given; the other
  // three are bound directly. A lock type that lacks one of these methods does not compile here.
  b.op("Activate", ArgKind::Any, [](T& m, const Value& v) { m.Activate(v); })
      .op("Deactivate", &T::Deactivate)
      .op("RewardedUnlock", &T::RewardedUnlock)
      .op("GiveReward", &T::GiveReward);
}

}  // namespace

void registerLocksTypes(engine::TypeRegistry& registry) {
  registry.component<LockMinigame>("LockMinigame").fields();

  auto pin = registry.component<LPLockpicking>("LPLockpicking");
  pin.base<LockMinigame>()
      .fields()
      .op("StartRotate", &LPLockpicking::StartRotate)
      .op("StopRotate", &LPLockpicking::StopRotate);
  frameOps(pin);

  auto kingdom = registry.component<LPKingdomLock>("LPKingdomLock");
  kingdom.base<LockMinigame>()
      .fields()
      .op("StartRotate", &LPKingdomLock::StartRotate)
      .op("StopRotate", &LPKingdomLock::StopRotate);
  frameOps(kingdom);

  auto pad = registry.component<LPDialPad>("LPDialPad");
  pad.base<LockMinigame>()
      .fields()
      .op("PressButton", ArgKind::Any, [](LPDialPad& p, const Value& v) { p.PressButton(v); })
      .op("PlaySequenceAgain", &LPDialPad::PlaySequenceAgain)
      .op("FailSequence", &LPDialPad::FailSequence)
      .op("AddNote", &LPDialPad::AddNote);
  frameOps(pad);

  auto safe = registry.component<LPSafe>("LPSafe");
  safe.base<LockMinigame>().fields().op("RotateDial", &LPSafe::RotateDial);
  frameOps(safe);
}

}  // namespace heist
