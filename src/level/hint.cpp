/*
 * Reacts to the player entering and leaving a trigger, with the state choosing what is shown. One
 * state writes a line held by the level controller and clears it through a timed routine; the
 * others open a panel on entry and close it on exit. Two panels first check a stored flag that
 * their close handlers set.
 */
#include "level/hint.h"

#include "level/inter.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "shell/progress_keys.h"

namespace heist {
namespace {

void show(const engine::Ref<engine::GameObject>& panel, bool on) {
  if (panel) panel->setActive(on);
}

// Null until the level controller has set its instance, about 1.1 s into the level; an entry
// before then shows no line.
engine::Text* hintLine() {
  inter* level = inter::instance.get();
  return level ? level->hint_text.get() : nullptr;
}

}  // namespace

void hint::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  engine::PrefsStore& prefs = world().prefs();
  switch (state) {
    case State::Crouch:
      if (engine::Text* line = hintLine()) {
        line->text = text;
        // Each entry clears the line on its own clock, so an earlier zone's routine may
        // clear a newer line early.
        startRoutine(clearLine());
      }
      break;
    case State::Hint:
      if (prefs.getInt(keys::HintTutorial, 0) == 0) show(tutorialpanel, true);
      break;
    case State::h2:
      if (prefs.getInt(keys::HintTip, 0) == 0) show(tps, true);
      break;
    case State::h3:
      show(tp2, true);
      break;
  }
}

void hint::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  switch (state) {
    case State::Crouch:
      break;  // the line clears itself
    case State::Hint:
      show(tutorialpanel, false);
      break;
    case State::h2:
      show(tps, false);
      break;
    case State::h3:
      show(tp2, false);
      break;
  }
}

engine::Routine hint::clearLine() {
  co_await engine::WaitForSeconds{kLineSeconds};
  if (engine::Text* line = hintLine()) line->text.clear();
}

// Stores the flag before hiding the panel, so walking in again finds 1 and leaves it closed.
void hint::Tutorial() {
  world().prefs().setInt(keys::HintTutorial, 1);
  show(tutorialpanel, false);
}

void hint::tp() {
  world().prefs().setInt(keys::HintTip, 1);
  show(tps, false);
}

void hint::Tp2() {
  show(tp2, false);
}

}  // namespace heist
