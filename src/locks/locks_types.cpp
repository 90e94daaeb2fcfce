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
      .field("sounds", &LPLockpicking::sounds)
      .field("cylinder", &LPLockpicking::cylinder)
      .field("lockpick", &LPLockpicking::lockpick)
      .field("sweetspotRange", &LPLockpicking::sweetspotRange)
      .field("rotateButton", &LPLockpicking::rotateButton)
      .field("rotateSpeed", &LPLockpicking::rotateSpeed)
      .field("rotateToWin", &LPLockpicking::rotateToWin)
      .field("rotateSound", &LPLockpicking::rotateSound)
      .field("clickSound", &LPLockpicking::clickSound)
      .field("isRotating", &LPLockpicking::isRotating)
      .field("inSweetspot", &LPLockpicking::inSweetspot)
      .field("isUnlocked", &LPLockpicking::isUnlocked)
      .field("sweetspotAngle", &LPLockpicking::sweetspotAngle)
      .field("green", &LPLockpicking::green)
      .field("red", &LPLockpicking::red)
      .field("shake", &LPLockpicking::shake)
      .field("shakePixels", &LPLockpicking::shakePixels)
      .op("StartRotate", &LPLockpicking::StartRotate)
      .op("StopRotate", &LPLockpicking::StopRotate);
  frameOps(pin);

  auto kingdom = registry.component<LPKingdomLock>("LPKingdomLock");
  kingdom.base<LockMinigame>()
      .field("cylinder", &LPKingdomLock::cylinder)
      .field("cylinderSize", &LPKingdomLock::cylinderSize)
      .field("lockpick", &LPKingdomLock::lockpick)
      .field("sweetspot", &LPKingdomLock::sweetspot)
      .field("sweetspotAccuracy", &LPKingdomLock::sweetspotAccuracy)
      .field("rotateButton", &LPKingdomLock::rotateButton)
      .field("rotateSpeed", &LPKingdomLock::rotateSpeed)
      .field("rotateToWin", &LPKingdomLock::rotateToWin)
      .field("rotateSound", &LPKingdomLock::rotateSound)
      .field("clickSound", &LPKingdomLock::clickSound)
      .field("isRotating", &LPKingdomLock::isRotating)
      .field("inSweetspot", &LPKingdomLock::inSweetspot)
      .field("isUnlocked", &LPKingdomLock::isUnlocked)
      .field("red", &LPKingdomLock::red)
      .field("green", &LPKingdomLock::green)
      .op("StartRotate", &LPKingdomLock::StartRotate)
      .op("StopRotate", &LPKingdomLock::StopRotate);
  frameOps(kingdom);

  auto pad = registry.component<LPDialPad>("LPDialPad");
  pad.base<LockMinigame>()
      .field("sounds", &LPDialPad::sounds)
      .field("dialButtons", &LPDialPad::dialButtons)
      .field("sequence", &LPDialPad::sequence)
      .field("sequenceIndex", &LPDialPad::sequenceIndex)
      .field("sequenceSpeed", &LPDialPad::sequenceSpeed)
      .field("rounds", &LPDialPad::rounds)
      .field("roundsCount", &LPDialPad::roundsCount)
      .field("mistakesCount", &LPDialPad::mistakesCount)
      .field("screenText", &LPDialPad::screenText)
      .field("showUserInput", &LPDialPad::showUserInput)
      .field("fullInputBeforeCheck", &LPDialPad::fullInputBeforeCheck)
      .field("winMessage", &LPDialPad::winMessage)
      .field("loseMessage", &LPDialPad::loseMessage)
      .field("failColor", &LPDialPad::failColor)
      .field("roundMessage", &LPDialPad::roundMessage)
      .field("dialSound", &LPDialPad::dialSound)
      .field("loseSound", &LPDialPad::loseSound)
      .op("PressButton", ArgKind::Any, [](LPDialPad& p, const Value& v) { p.PressButton(v); })
      .op("PlaySequenceAgain", &LPDialPad::PlaySequenceAgain)
      .op("FailSequence", &LPDialPad::FailSequence)
      .op("AddNote", &LPDialPad::AddNote);
  frameOps(pad);

  auto safe = registry.component<LPSafe>("LPSafe");
  safe.base<LockMinigame>()
      .field("sounds", &LPSafe::sounds)
      .field("stethoscopeArea", &LPSafe::stethoscopeArea)
      .field("stethoscope", &LPSafe::stethoscope)
      .field("hotspot", &LPSafe::hotspot)
      .field("hotspotSize", &LPSafe::hotspotSize)
      .field("dial", &LPSafe::dial)
      .field("dialRightButton", &LPSafe::dialRightButton)
      .field("dialLeftButton", &LPSafe::dialLeftButton)
      .field("rotateDirection", &LPSafe::rotateDirection)
      .field("dialRotateSpeed", &LPSafe::dialRotateSpeed)
      .field("dialTurns", &LPSafe::dialTurns)
      .field("minMaxRotation", &LPSafe::minMaxRotation)
      .field("dialDirection", &LPSafe::dialDirection)
      .field("dialReset", &LPSafe::dialReset)
      .field("dialSequence", &LPSafe::dialSequence)
      .field("sequenceIndex", &LPSafe::sequenceIndex)
      .field("currentSequence", &LPSafe::currentSequence)
      .field("rotateSound", &LPSafe::rotateSound)
      .field("clickSound", &LPSafe::clickSound)
      .field("resetSound", &LPSafe::resetSound)
      .field("lights", &LPSafe::lights)
      .field("turntext", &LPSafe::turntext)
      .op("RotateDial", &LPSafe::RotateDial);
  frameOps(safe);
}

}  // namespace heist
