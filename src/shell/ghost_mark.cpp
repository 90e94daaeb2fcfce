/*
 * Polls the settings store and rewrites the mark only when something changed. refresh compares the
 * chosen mission and its record with what was last shown, so most frames end after two reads.
 * OnEnable resets the remembered mission to force a full pass.
 */
#include "shell/ghost_mark.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "shell/progress_keys.h"

namespace heist {

namespace {
constexpr engine::Color kEarned{0.55f, 0.95f, 0.9f, 1};
constexpr engine::Color kMissing{0.7f, 0.72f, 0.78f, 1};
}  // namespace

void GhostMark::OnEnable() {
  shownMission_ = -2;  // read the record again whenever the panel comes up
  refresh();
}

void GhostMark::Update() {
  refresh();
}

void GhostMark::refresh() {
  engine::PrefsStore& prefs = world().prefs();
  const int mission = prefs.getInt(keys::Mission, 0);
  if (mission != shownMission_) {
    shownMission_ = mission;
    key_ = keys::numbered(keys::GhostPrefix, mission);
    // Matches neither 0 nor 1, so a new mission gets its words even if its record equals the last
    // one.
    shownValue_ = -1;
  }
  const int value = prefs.getInt(key_, 0) == 1 ? 1 : 0;
  if (value == shownValue_) return;
  shownValue_ = value;
  if (auto* text = gameObject().getComponent<engine::Text>()) {
    text->text = value ? earned : missing;
    text->color = value ? kEarned : kMissing;
  }
  if (icon) icon->setActive(value == 1);
}

}  // namespace heist
