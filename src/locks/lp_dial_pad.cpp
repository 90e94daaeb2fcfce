/*
 * Runs a pad on which the player repeats a sequence of keys, either a kept code or a memory game
 * that grows by one key a round. Activate resets the progress and, when there is no sequence yet,
 * lets AddNote draw a key and PlaySequence show it. PressButton passes each press to
 * dialpad::judge and acts on the outcome: another note, the win routine or FailSequence. The
 * position, round and mistake counts live in fields between presses, and the buttons are locked
 * while a sequence plays.
 */
#include "locks/lp_dial_pad.h"

#include "locks/dial_pad_rules.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/progress_keys.h"

namespace heist {

using engine::Button;
using engine::Ref;

namespace {

Button* keyAt(const std::vector<Ref<Button>>& keys, int key) {
  if (key < 0 || key >= static_cast<int>(keys.size())) return nullptr;
  return keys[static_cast<size_t>(key)].get();
}

}  // namespace

void LPDialPad::Start() {
  // With no activator stored the pad opens itself; the empty value leaves the activator unset, so
  // its endings are reported to nobody.
  if (!activator) Activate(engine::Value{});
  startRoutine(ad());
}

engine::Routine LPDialPad::ad() {
  co_await engine::WaitForSeconds{0.3f};
  // Kept in a field because win() resumes exactly the sources paused here.
  sounds = levelSounds();
  pauseAll(sounds);
}

void LPDialPad::setInteractable(bool on) {
  for (auto& b : dialButtons)
    if (Button* k = b.get()) k->interactable = on;
}

void LPDialPad::setScreen(const std::string& text) {
  if (engine::Text* t = screenText.get()) t->text = text;
}

void LPDialPad::sound(int key) {
  engine::AudioSource* s = ownSource();
  if (!s) return;
  // The pitch belongs to the source, so it is set before the clip plays. Key 4, for example,
  // sounds at 0.8 + 4 * 0.05 = 1.0.
  s->setPitch(dialpad::keyPitch(key));
  playOnce(dialSound);
}

// False means one thing only: the button exists but has no animator. A number out of range or an
// empty slot gives true, so PressButton goes on to judge the key.
bool LPDialPad::pressKey(int key) {
  if (key < 0 || key >= static_cast<int>(dialButtons.size())) return true;
  Button* b = dialButtons[static_cast<size_t>(key)].get();
  if (!b) return true;
  if (auto* anim = b->gameObject().getComponent<engine::Animator>()) {
    anim->play("ButtonPress");
    return true;
  }
  world().log().once(
      "locks:key:" + b->gameObject().name(), "locks",
      b->gameObject().name() + ": cannot play \"ButtonPress\": no animation controller");
  return false;
}

void LPDialPad::Activate(const engine::Value& activatorSource) {
  takeActivator(activatorSource);
  // Puts back the colours of an earlier failure and forgets its wrong key before the new attempt
  // begins.
  showFailure(false);
  roundsCount = 1;
  mistakesCount = 0;
  sequenceIndex = 0;
  if (sequence.empty()) {
    setInteractable(false);
    AddNote();
  } else {
    setInteractable(true);
  }
  if (rounds > 1)
    setScreen(roundMessage + std::to_string(sequence.size()));
  else
    setScreen(roundMessage);
}

void LPDialPad::AddNote() {
  std::vector<int> longer = sequence;
  longer.push_back(world().random().range(0, static_cast<int>(dialButtons.size())));
  sequence = std::move(longer);
  startRoutine(PlaySequence());
}

void LPDialPad::PlaySequenceAgain() {
  startRoutine(PlaySequence());
}

engine::Routine LPDialPad::PlaySequence() {
  clearSelection();
  setInteractable(false);
  // The buttons open again after 1 s plus sequenceSpeed for each key: three keys at 0.5 take 2.5
  // s. A larger sequenceSpeed means a slower playback.
  co_await engine::WaitForSeconds{1};
  setScreen(roundMessage + std::to_string(sequence.size()));
  // Deactivate may clear `sequence` while this routine waits, which would break a loop running
  // over the field itself.
  const std::vector<int> keys = sequence;  // the elements present when the playback begins
  for (int key : keys) {
    sound(key);
    pressKey(key);  // a key that cannot show its press still plays its tone
    co_await engine::WaitForSeconds{sequenceSpeed};
  }
  setInteractable(true);
}

void LPDialPad::PressButton(const engine::Value& sourceButton) {
  // The key's number: the first position holding the pressed key, 0 when it is not there.
  Button* pressed = nullptr;
  if (auto r = sourceButton.as<Ref<engine::Component>>()) {
    pressed = dynamic_cast<Button*>(r->get());
  } else if (auto o = sourceButton.as<Ref<engine::GameObject>>(); o && o->get()) {
    pressed = (*o)->getComponent<Button>();
  }
  int key = 0;
  for (size_t i = 0; i < dialButtons.size(); ++i)
    if (pressed && dialButtons[i].get() == pressed) {
      key = static_cast<int>(i);
      break;
    }
  sound(key);
  // A key whose press cannot be shown ends the handling here, before the check: the pad
  // stays as it was.
  if (!pressKey(key)) return;
  if (showUserInput && screenText && key < static_cast<int>(dialButtons.size())) {
    if (Button* b = dialButtons[static_cast<size_t>(key)].get())
      if (auto* label = b->gameObject().getComponentInChildren<engine::Text>(true)) {
        // The first key of an attempt replaces the round message and later ones are appended, so
        // labels 4 and 7 read "47".
        if (sequenceIndex == 0) setScreen("");
        screenText->text += label->text;
      }
  }
  // A press against the sequence is the one to show red if the attempt fails.
  if (sequenceIndex >= 0 && static_cast<size_t>(sequenceIndex) < sequence.size() &&
      sequence[static_cast<size_t>(sequenceIndex)] != key)
    wrongKey_ = key;
  // The judge moves the position on, so the comparison above has to come first. When mistakes are
  // judged only after the whole input, each wrong key overwrites the one before, and the last one
  // is marked red.
  dialpad::Round round{sequenceIndex, roundsCount, mistakesCount};
  dialpad::Press outcome = dialpad::judge(key, sequence, rounds, fullInputBeforeCheck, round);
  sequenceIndex = round.sequenceIndex;
  roundsCount = round.roundsCount;
  mistakesCount = round.mistakesCount;
  switch (outcome) {
    case dialpad::Press::NextRound:
      AddNote();
      break;
    case dialpad::Press::Win:
      startRoutine(win());
      break;
    case dialpad::Press::FailNow:
    case dialpad::Press::FailRound:
      FailSequence();
      break;
    case dialpad::Press::Outside:
    case dialpad::Press::Continue:
      break;
  }
}

void LPDialPad::FailSequence() {
  setInteractable(false);
  // Comes before the lines below so that "Fail" is the last state asked for, after the
  // "Deactivate" state played in here.
  Deactivate();
  setScreen(loseMessage);
  showFailure(true);
  playState("Fail");
  endOnActivator(Ending::Lose, deactivateDelay);
  playOnce(loseSound);
  clearSelection();
}

void LPDialPad::showFailure(bool on) {
  engine::Text* screen = screenText.get();
  // The failShown_ check keeps the saved colour genuine: a second call would otherwise store
  // failColor as the screen's normal colour.
  if (on && !failShown_) {
    failShown_ = true;
    if (screen) {
      screenColor_ = screen->color;
      screen->color = failColor;
    }
    // The key's own glow ends a moment after its press; the red comes after it.
    if (keyAt(dialButtons, wrongKey_)) startRoutine(markWrongKey());
    return;
  }
  if (!on && failShown_) {
    failShown_ = false;
    if (screen) screen->color = screenColor_;
    // keyColor_ holds a colour only once markWrongKey has run to its end; a pad reopened within
    // its 0.4 s wait has no key to restore.
    if (Button* k = keyAt(dialButtons, wrongKey_); k && keyMarked_)
      if (auto* img = k->gameObject().getComponent<engine::Image>()) img->color = keyColor_;
    keyMarked_ = false;
  }
  if (!on) wrongKey_ = -1;
}

engine::Routine LPDialPad::markWrongKey() {
  co_await engine::WaitForSeconds{0.4f};
  // The failure may have been cleared during the wait, and a key marked now would stay red in the
  // new attempt.
  if (!failShown_) co_return;
  if (Button* k = keyAt(dialButtons, wrongKey_))
    if (auto* img = k->gameObject().getComponent<engine::Image>()) {
      keyColor_ = img->color;
      img->color = failColor;
      keyMarked_ = true;
    }
}

// The emptied sequence is what makes the next Activate draw a first key. The counters stay as they
// are here, since Activate resets them.
void LPDialPad::Deactivate() {
  // A memory game starts again from one key at the next opening; a code lock keeps its code.
  if (!sequence.empty() && rounds > 1) sequence.clear();
  playState("Deactivate");
  endOnActivator(Ending::Close, deactivateDelay);
}

// Reached from the last correct press and from a paid skip alike. With deactivateDelay at 1, the
// activator's win falls due about 1.8 s after the start.
engine::Routine LPDialPad::win() {
  co_await engine::WaitForSeconds{0.8f};
  setScreen(winMessage);
  playState("Win");
  endOnActivator(Ending::Win, deactivateDelay);
  playOnce(winSound);
  clearSelection();
  resumeAll(sounds);
}

void LPDialPad::RewardedUnlock() {
  requestSkip(keys::DialpadSkip);
}

void LPDialPad::GiveReward() {
  if (!takeSkip(keys::DialpadSkip)) return;
  startRoutine(win());
  clearFlagLater(Dialpad());
}

engine::Routine LPDialPad::Dialpad() {
  return clearFlag(world(), std::string(keys::DialpadSkip));
}

}  // namespace heist
