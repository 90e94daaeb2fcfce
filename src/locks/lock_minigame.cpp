/*
 * Gives the lock overlays their common steps and keeps the state these share: the activator to
 * report to, the reward still owed and the steering finger. An overlay stores its activator
 * through takeActivator and later sends its result there with endOnActivator, which does nothing
 * when none is stored. The caller keeps the list from levelSounds and hands it to pauseAll and
 * resumeAll. A skip runs through requestSkip, the ad's callback and takeSkip, after which
 * clearFlagLater finds a host for the routine that resets the flag.
 */
#include "locks/lock_minigame.h"

#include "locks/level_sounds.h"

#include "ads/ad_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "shell/gamemanager.h"

namespace heist {

using engine::AudioSource;
using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

// Searches depth first, leaving out the root itself. A child's whole branch is searched before its
// next sibling, so with equal names a match deep in the first branch wins over a direct child
// further on.
GameObject* findBelow(GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    GameObject& g = child->gameObject();
    if (g.name() == name && !g.destroyRequested()) return &g;
    if (GameObject* deeper = findBelow(g, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

void LockMinigame::takeActivator(const engine::Value& source) {
  // A component that is not an activator ends the search here: its object is not asked for one,
  // and the stored activator stays.
  if (auto r = source.as<Ref<Component>>(); r && r->get()) {
    if (auto* a = dynamic_cast<engine::LockActivator*>(r->get())) activator = a;
  } else if (auto o = source.as<Ref<GameObject>>(); o && o->get()) {
    if (auto* a = (*o)->getComponent<engine::LockActivator>()) activator = a;
  }
}

void LockMinigame::playState(std::string_view state) {
  if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->play(state);
}

void LockMinigame::endOnActivator(Ending ending, float delay) {
  engine::LockActivator* a = activator.get();
  if (!a) return;
  switch (ending) {
    case Ending::Win:
      a->winAfter(delay);
      break;
    case Ending::Lose:
      a->loseAfter(delay);
      break;
    case Ending::Close:
      a->deactivateObjectAfter(delay);
      break;
  }
}

AudioSource* LockMinigame::ownSource() const {
  return gameObject().getComponent<AudioSource>();
}

void LockMinigame::playOnce(std::string_view clip) {
  if (clip.empty()) return;
  if (AudioSource* s = ownSource()) s->playOneShot(clip);
}

void LockMinigame::clearSelection() {
  if (engine::EventSystem* es = engine::EventSystem::current(world())) es->clearSelection();
}

bool LockMinigame::isPhone() const {
  return world().app().isMobile();
}

GameObject* LockMinigame::findNamed(std::string_view name) const {
  if (GameObject* g = findBelow(gameObject(), name)) return g;
  return world().find(name);
}

void LockMinigame::hideNamed(std::string_view name) {
  if (GameObject* g = findNamed(name)) g->setActive(false);
}

std::vector<Ref<AudioSource>> LockMinigame::levelSounds() const {
  std::vector<Ref<AudioSource>> out;
  // The level's list comes through the hook the level installs.
  const LevelSounds* hook = world().registry().hook<LevelSounds>();
  // Calling an empty std::function throws, so a hook without a list is treated like no hook.
  if (!hook || !hook->list) return out;
  for (const Ref<AudioSource>& r : hook->list(world())) {
    AudioSource* s = r.get();
    // The overlay's own sounds are not the level's: pausing them would silence the lock.
    if (!s || s->gameObject().transform().isChildOf(gameObject().transform()) ||
        &s->gameObject() == &gameObject())
      continue;
    out.emplace_back(s);
  }
  return out;
}

void LockMinigame::pauseAll(const std::vector<Ref<AudioSource>>& sources) {
  for (const auto& s : sources)
    if (AudioSource* a = s.get()) a->pause();
}

void LockMinigame::resumeAll(const std::vector<Ref<AudioSource>>& sources) {
  for (const auto& s : sources)
    if (AudioSource* a = s.get()) a->unPause();
}

void LockMinigame::requestSkip(std::string_view flag) {
  // Flag and mark are both set before the ad is asked for, so a callback that comes at once
  // already finds them.
  world().prefs().setInt(flag, 1);
  rewarding = true;
  Ref<LockMinigame> self(this);
  AdManager::ShowAppLovinRewarded([self] {
    if (LockMinigame* m = self.get()) m->rewardCallback();
  });
}

bool LockMinigame::takeSkip(std::string_view flag) {
  if (!rewarding) return false;
  // Cleared before the flag is read, so one request pays at most once: a second callback stops at
  // the check above.
  rewarding = false;
  return world().prefs().getInt(flag, 0) == 1;
}

const engine::Touch* LockMinigame::steeringTouch(std::string_view turnControl) {
  const std::vector<engine::Touch>& touches = world().input().touches();
  const engine::Touch* steer = nullptr;
  for (const engine::Touch& t : touches)
    if (t.fingerId == steerFinger_) steer = &t;
  // The followed finger is gone, so a new one is looked for, only among touches that began this
  // frame. A finger that went down on the turn control and slides off it is therefore not taken up
  // later. With the control hidden or not found, the first new touch is taken wherever it lies.
  if (!steer) {
    steerFinger_ = -1;
    engine::GameObject* control = findNamed(turnControl);
    auto* turn = control && control->activeInHierarchy()
                     ? control->getComponent<engine::RectTransform>()
                     : nullptr;
    for (const engine::Touch& t : touches)
      if (t.phase == engine::TouchPhase::Began &&
          !(turn && turn->containsScreenPoint(t.position))) {
        steerFinger_ = t.fingerId;
        steer = &t;
        break;
      }
  }
  // A lifted finger still places the pick this frame, then lets go.
  if (steer &&
      (steer->phase == engine::TouchPhase::Ended || steer->phase == engine::TouchPhase::Canceled))
    steerFinger_ = -1;
  return steer;
}

// The flag is cleared by a routine on something that outlives the lock: the lock's win hides
// the overlay and, through its events, the door that carries the activator, and a hidden
// object's routines end. The mission records survive even a change of scene.
void LockMinigame::clearFlagLater(engine::Routine routine) {
  Component* host = gamemanager::instance.get();
  if (!host || !host->isActiveAndEnabled()) host = activator.get();
  if (!host || !host->isActiveAndEnabled()) host = this;
  host->startRoutine(std::move(routine));
}

// Static, with the flag's name taken by value: the routine runs on after the call that made it,
// perhaps on another object, so it owns the text and uses no member of the overlay.
engine::Routine LockMinigame::clearFlag(engine::World& world, std::string flag) {
  co_await engine::WaitForSeconds{1.2f};
  world.prefs().setInt(flag, 0);
}

}  // namespace heist
