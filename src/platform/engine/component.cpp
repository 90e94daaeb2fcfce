/*
 * Carries a component's requests to the world that holds its object. Transform and world are
 * reached through owner_, so calls that need them are valid only once the component has been
 * attached to an object. Routines and timed calls go to the world with the component as owner,
 * which lets the world end them by owner.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}
World& Component::world() const {
  return owner_->world();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Before Awake, or on an inactive object, only the flag changes; GameObject::attach reads it
  // after Awake to decide whether to report the component as enabled.
  if (!owner_ || !owner_->activeInHierarchy() || !awakened_) return;
  if (enabled)
    world().componentEnabled(*this);
  else
    world().componentDisabled(*this);
}

RoutineId Component::startRoutine(Routine routine) {
  return world().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
  world().stopRoutine(id);
}
void Component::stopAllRoutines() {
  world().stopRoutines(*this);
}
void Component::invoke(std::string_view op, float delay) {
  world().invoke(*this, op, delay, -1);
}
void Component::invokeRepeating(std::string_view op, float delay, float rate) {
  world().invoke(*this, op, delay, rate);
}
void Component::cancelInvoke() {
  world().cancelInvokes(*this, {});
}
void Component::cancelInvoke(std::string_view op) {
  world().cancelInvokes(*this, op);
}
bool Component::isInvoking(std::string_view op) const {
  return world().isInvoking(*this, op);
}

}  // namespace engine
