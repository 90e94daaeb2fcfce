/*
 * Runs two searches side by side: the stethoscope's distance from a hidden spot sets the volume of
 * the safe's own audio source, and the dial is turned through a drawn combination. Activate must
 * find the panel and the spot before it places the spot and draws the turns. Update handles the
 * stethoscope first and then passes dial input to RotateDial, which hands its progress to
 * safedial::advance and acts on the outcome. The dial does not require the stethoscope to be on
 * the spot; hearing the clicks is the player's help.
 */
#include "locks/lp_safe.h"

#include <algorithm>

#include "locks/safe_rules.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "shell/progress_keys.h"

namespace heist {

using engine::Vec2;
using engine::Vec3;

void LPSafe::Start() {
  if (!activator) Activate(engine::Value{});
  setTurnText("");
  startRoutine(ad());
}

engine::Routine LPSafe::ad() {
  co_await engine::WaitForSeconds{0.3f};
  sounds = levelSounds();
  pauseAll(sounds);
}

Vec3 LPSafe::rootScale() const {
  return transform().lossyScale();
}

void LPSafe::setTurnText(const std::string& text) {
  if (engine::Text* t = turntext.get()) t->text = text;
}

// An index past the list or an empty slot is ignored, so a safe may have fewer lamps than the two
// Update switches.
void LPSafe::setLight(size_t index, bool on) {
  if (index < lights.size() && lights[index]) lights[index]->setActive(on);
}

void LPSafe::Activate(const engine::Value& activatorSource) {
  takeActivator(activatorSource);
  if (!isPhone()) {
    hideNamed("ButtonRotateRight");
    hideNamed("ButtonRotateLeft");
  }
  if (engine::GameObject* g = findNamed("StethoscopeArea"))
    stethoscopeArea = g->getComponent<engine::RectTransform>();
  if (engine::GameObject* g = findNamed("Stethoscope"))
    stethoscope = g->getComponent<engine::RectTransform>();
  if (engine::GameObject* g = findNamed("Dial")) dial = g->getComponent<engine::RectTransform>();
  if (engine::GameObject* g = findNamed("Hotspot")) {
    hotspot = g->getComponent<engine::RectTransform>();
    if (hotspot) {
      Vec2 s = hotspot->size();
      hotspotSize = std::min(s.x, s.y);
    }
    if (auto* img = g->getComponent<engine::Image>()) img->setEnabled(false);
  }
  // Without the panel or the listening spot nothing can be placed: the safe can then only
  // be skipped or closed.
  if (!stethoscopeArea || !hotspot) {
    world().log().once("locks:safe:" + gameObject().name(), "locks",
                       gameObject().name() + ": no \"StethoscopeArea\" or \"Hotspot\"");
    return;
  }
  Vec3 a = stethoscopeArea->transform().position();
  Vec2 size = stethoscopeArea->size();
  Vec3 k = rootScale();
  auto& r = world().random();
  // The panel extends right and down from its corner, and screen y grows upwards, so the height is
  // subtracted. A corner at (200, 500) with a scaled size of 300 by 200 gives x from 200 to 500
  // and y from 300 to 500.
  float x = r.range(a.x, a.x + size.x * k.x);
  float y = r.range(a.y - size.y * k.y, a.y);
  hotspot->transform().setPosition(Vec3(x, y, 0));
  // A new combination makes the old partial turn meaningless, so the amount turned and the
  // expected direction start afresh with it.
  dialSequence = safedial::makeCombination(r, dialTurns, minMaxRotation.x, minMaxRotation.y);
  currentSequence = 0;
  dialDirection = 1;
}

void LPSafe::Update() {
  const engine::Input& in = world().input();
  if (stethoscope && stethoscopeArea) {
    Vec3 a = stethoscopeArea->transform().position();
    Vec2 size = stethoscopeArea->size();
    Vec3 k = rootScale();
    engine::Transform& st = stethoscope->transform();
    if (isPhone()) {
      // Fingers on the turn controls, left of the panel, do not move the stethoscope.
      for (const engine::Touch& t : in.touches())
        if (t.position.x > a.x) st.setPosition(Vec3(t.position.x, t.position.y, 0));
    } else {
      st.setPosition(Vec3(in.mousePosition().x, in.mousePosition().y, 0));
    }
    Vec3 p = st.position();
    // Limited after the pointer has moved it, so a pointer outside the panel leaves the
    // stethoscope at the nearest edge, and the distance below is measured from there.
    p.x = std::clamp(p.x, a.x, a.x + size.x * k.x);
    p.y = std::clamp(p.y, a.y - size.y * k.y, a.y);
    st.setPosition(Vec3(p.x, p.y, 0));
    engine::AudioSource* source = ownSource();
    if (hotspot && source) {
      Vec3 h = hotspot->transform().position();
      float d = Vec2(p.x - h.x, p.y - h.y).length();
      // With a hotspotSize of 100, standing 25 pixels away gives a volume of 0.75, and standing on
      // the spot gives 1.
      source->setVolume(1.0f - d / hotspotSize);
      // The lamp result may be empty; both lamps then keep their last state.
      if (auto lamp = safedial::hotspotLamp(source->volume())) {
        setLight(1, *lamp);
        setLight(0, !*lamp);
      }
    }
  }
  if (dial) {
    // The right key wins when both are held, and either key comes before the on-screen direction.
    if (in.getKey(dialRightButton)) {
      RotateDial(1);
    } else if (in.getKey(dialLeftButton)) {
      RotateDial(-1);
    } else if (isPhone() && rotateDirection != 0) {
      // RotateDial stores the direction it is given, so on a phone one call with 1 or -1 keeps the
      // dial turning here on later frames, until a call with 0 clears it.
      RotateDial(rotateDirection);
    } else if (engine::AudioSource* s = ownSource(); s && s->isPlaying()) {
      s->stop();
    }
  }
}

void LPSafe::RotateDial(int direction) {
  // Once the last turn is done, or while no combination has been drawn, turning has no effect.
  // This also keeps the win from running again while the key is still held.
  if (sequenceIndex >= static_cast<int>(dialSequence.size())) return;
  rotateDirection = std::clamp(direction, -1, 1);
  if (!dial) return;
  // The default speed of 10 gives 36 degrees per second, or 0.6 degrees in a frame of one sixtieth
  // of a second.
  float degrees =
      dialRotateSpeed * static_cast<float>(rotateDirection) * 3.6f * world().time().deltaTime;
  // Screen angles grow anticlockwise; "RIGHT >" and D (+1) turn the dial clockwise, the way a
  // hand turns a knob to the right. The combination still counts +1 turns as positive.
  dial->transform().rotate(Vec3(0, 0, -degrees));
  engine::AudioSource* source = ownSource();
  if (source && !source->isPlaying()) playOnce(rotateSound);

  // advance works on this local copy, so the three fields must be written back before the outcome
  // is handled; otherwise the frame's progress would be lost.
  safedial::Dial state{sequenceIndex, currentSequence, dialDirection};
  safedial::Turn turn = safedial::advance(degrees, dialSequence, dialReset, state);
  sequenceIndex = state.sequenceIndex;
  currentSequence = state.currentSequence;
  dialDirection = state.dialDirection;
  switch (turn) {
    case safedial::Turn::Reached:
    case safedial::Turn::Opened:
      setTurnText("Turn to the other direction");
      // Opening shares the click and the text timer with an ordinary reached turn, but there is no
      // next turn, so the hint set just above is blanked again.
      if (turn == safedial::Turn::Opened) {
        playState("Win");
        endOnActivator(Ending::Win, deactivateDelay);
        playOnce(winSound);
        clearSelection();
        resumeAll(sounds);
        setTurnText("");
      }
      playOnce(clickSound);
      startRoutine(Textoff());
      break;
    case safedial::Turn::Reset:
      playOnce(resetSound);
      break;
    case safedial::Turn::None:
      break;
  }
}

engine::Routine LPSafe::Textoff() {
  co_await engine::WaitForSeconds{0.6f};
  setTurnText("");
}

void LPSafe::Deactivate() {
  // The combination stays until the next opening draws a new one.
  sequenceIndex = 0;
  // Closing drops the partial progress: a player who leaves halfway starts again from the first
  // turn.
  currentSequence = 0;
  dialDirection = 1;
  playState("Deactivate");
  endOnActivator(Ending::Close, deactivateDelay);
}

void LPSafe::RewardedUnlock() {
  requestSkip(keys::SafeSkip);
}

// A skip ends the safe as a win without touching the combination, and only if takeSkip accepts the
// key.
void LPSafe::GiveReward() {
  if (!takeSkip(keys::SafeSkip)) return;
  endOnActivator(Ending::Win, 0.6f);
  clearFlagLater(safe());
}

// Passes on the routine made by clearFlag instead of being a coroutine itself; GiveReward hands it
// to clearFlagLater.
engine::Routine LPSafe::safe() {
  return clearFlag(world(), std::string(keys::SafeSkip));
}

}  // namespace heist
