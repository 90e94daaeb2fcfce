/*
 * Turns the records held by gamemanager into the state of the mission buttons, and a press into
 * the chosen mission. Start hides the list and makes a first scan; Update scans again each frame,
 * so a record changed elsewhere shows without a call. Mission stores the choice and brings up the
 * objective panel, while level centres the list on `iii`, the last open entry the scan found. The
 * child order under `bparent` is the mission numbering, so reordering children moves records to
 * other buttons.
 */
#include "shell/mission_select.h"

#include <string>

#include "platform/anim/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/gamemanager.h"
#include "shell/objective_panel_fill.h"
#include "shell/progress_keys.h"
#include "shell/scroll_rect_ensure_visible.h"

namespace heist {

namespace {

// Looks at direct children only and returns the first match, or null, which callers take as "this
// entry has no such part".
engine::GameObject* childNamed(engine::GameObject& parent, std::string_view name) {
  for (engine::Transform* ch : parent.transform().children())
    if (ch->gameObject().name() == name) return &ch->gameObject();
  return nullptr;
}

// The objective texts live with the level's code, which builds on this library: the level
// fills them through the hook it installs.
void fillObjectivePanel(engine::World& world) {
  if (const ObjectivePanelFill* hook = world.registry().hook<ObjectivePanelFill>())
    if (hook->fill) hook->fill(world);
}

}  // namespace

void MissionSelect::Start() {
  if (instance && instance.get() != this) return;
  instance = engine::Ref<MissionSelect>(this);
  started_ = true;
  // The list starts hidden; a menu control shows it.
  gameObject().setActive(false);
  auto* records = gamemanager::instance.get();
  if (!records) {
    world().log().once("MissionSelect.records", "shell", "no gamemanager: the list stays closed");
    return;
  }
  records->setOwnLevel(0, 1);  // the first mission is always open
  // Comes after the write above, so mission 0 counts as open even with an empty store. The entries
  // are reached through `bparent`, so hiding the list first does not stop this.
  scan(true);
}

void MissionSelect::Update() {
  if (gamemanager::instance) scan(false);
}

void MissionSelect::OnDestroy() {
  if (instance.get() == this) instance = {};
}

// Without records or `bparent` the entries stay as they are. `iii` is overwritten by each open
// entry in turn, so the last one wins; with none open it keeps its former value.
void MissionSelect::scan(bool atStart) {
  auto* records = gamemanager::instance.get();
  auto* parent = bparent.get();
  if (!records || !parent) return;
  const auto& children = parent->transform().children();
  for (size_t n = 0; n < children.size(); ++n) {
    const int i = static_cast<int>(n);
    engine::GameObject& entry = children[n]->gameObject();
    auto* button = entry.getComponent<engine::Button>();
    engine::GameObject* padlock = childNamed(entry, "Lock");
    const bool open = records->getOwnLevel(i) == 1;
    if (button) button->interactable = open;
    if (padlock) padlock->setActive(!open);
    if (open) {
      iii = i;
      // Written once per open entry from index 5 up, so the last write stands: with missions 0 to
      // 6 open it stores 5, then 6. With only 0 to 4 open the key is not touched.
      if (atStart && i >= kFreeModeFirstIndex) world().prefs().setInt(keys::FreeLock, i);
    }
    // The Ghost mark beside the stars: the mission was won once without being seen.
    if (engine::GameObject* ghost = childNamed(entry, "Ghost"))
      ghost->setActive(records->getGhost(i));
    // Only the earned stars are switched on; icons past them keep what the scene gave them.
    if (engine::GameObject* stars = childNamed(entry, "s")) {
      const int earned = records->getLevelStar(i);
      const auto& icons = stars->transform().children();
      // Bounded by both counts: 2 earned of 3 icons switches on icons 0 and 1, and a record above
      // the icon count stops at the last icon.
      for (size_t s = 0; s < icons.size() && static_cast<int>(s) < earned; ++s)
        icons[s]->gameObject().setActive(true);
    }
  }
}

ScrollRectEnsureVisible* MissionSelect::list() const {
  if (scrollRect) return scrollRect.get();
  return ScrollRectEnsureVisible::instance.get();
}

void MissionSelect::Mission(int index) {
  // Written before the panel is shown and filled, so whatever reads the key from there on, such as
  // GhostMark, finds the new choice.
  world().prefs().setInt(keys::Mission, index);
  if (objectivePanel) objectivePanel->setActive(true);
  auto* pulse = ScrollRectEnsureVisible::instance.get();
  if (pulse && pulse->anim)
    engine::tween::scaleTo(pulse->anim->transform(), 1.0f, kResetScaleSeconds);
  startRoutine(endPulseAtFrameEnd());
  fillObjectivePanel(world());
  Up();
}

// Killing at the frame's end lets the short return to full size made above run first.
engine::Routine MissionSelect::endPulseAtFrameEnd() {
  co_await engine::WaitForEndOfFrame{};
  // Fetched again after the wait, since the instance may have been destroyed in the meantime.
  auto* pulse = ScrollRectEnsureVisible::instance.get();
  if (pulse && pulse->anim) engine::tween::kill(pulse->anim->transform(), false);
}

// A lighter pass than scan: buttons and padlocks only, leaving `iii`, stars and Ghost marks alone.
// Without a gamemanager it closes every entry, where scan would change nothing.
void MissionSelect::Up() {
  auto* parent = bparent.get();
  if (!parent) return;
  auto* records = gamemanager::instance.get();
  const auto& children = parent->transform().children();
  for (size_t n = 0; n < children.size(); ++n) {
    engine::GameObject& entry = children[n]->gameObject();
    const bool open = records && records->getOwnLevel(static_cast<int>(n)) == 1;
    if (auto* button = entry.getComponent<engine::Button>()) button->interactable = open;
    if (engine::GameObject* padlock = childNamed(entry, "Lock")) padlock->setActive(!open);
  }
}

void MissionSelect::level() {
  startRoutine(centreAtFrameEnd());
}

engine::Routine MissionSelect::centreAtFrameEnd() {
  co_await engine::WaitForEndOfFrame{};
  auto* view = list();
  auto* parent = bparent.get();
  if (!view || !parent) co_return;
  const auto& children = parent->transform().children();
  // `iii` is also a field that can be set from outside, so it is checked against the present
  // children before indexing.
  if (iii < 0 || static_cast<size_t>(iii) >= children.size()) co_return;
  if (auto* rt = children[iii]->gameObject().getComponent<engine::RectTransform>())
    view->CenterOnItem(*rt);
}

void MissionSelect::back() {
  auto* pulse = ScrollRectEnsureVisible::instance.get();
  if (pulse && pulse->anim)
    engine::tween::scaleTo(pulse->anim->transform(), 1.0f, kResetScaleSeconds);
}

// Only writes the records; the buttons and padlocks follow at the next scan or Up.
void MissionSelect::UnlockAllLevels() {
  auto* records = gamemanager::instance.get();
  auto* parent = bparent.get();
  if (!records || !parent) return;
  const size_t count = parent->transform().children().size();
  for (size_t i = 0; i < count; ++i) records->setOwnLevel(static_cast<int>(i), 1);
}

}  // namespace heist
