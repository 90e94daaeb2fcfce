// The dial pad: a memory game that plays a growing sequence of key presses for the player
// to repeat (one key more each round), or, with one round and a sequence set in the scene,
// a fixed code lock. A wrong input fails the attempt and runs the lock's lose events.
#pragma once

#include <string>
#include <vector>

#include "locks/lock_minigame.h"
#include "platform/engine/field_list.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace heist {

class LPDialPad : public LockMinigame {
 public:
  HEIST_FIELDS(LPDialPad);
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, sounds);
  // a key's number is its position
  HEIST_FIELD(std::vector<engine::Ref<engine::Button>>, dialButtons);
  HEIST_FIELD(std::vector<int>, sequence);  // the key numbers to enter
  HEIST_FIELD(int, sequenceIndex) = 0;
  HEIST_FIELD(float, sequenceSpeed) = 0.5f;  // pause after each key of a playback, seconds
  HEIST_FIELD(int, rounds) = 5;
  HEIST_FIELD(int, roundsCount) = 1;
  HEIST_FIELD(int, mistakesCount) = 0;
  HEIST_FIELD(engine::Ref<engine::Text>, screenText);
  HEIST_FIELD(bool, showUserInput) = false;
  HEIST_FIELD(bool, fullInputBeforeCheck) = false;
  HEIST_FIELD(std::string, winMessage) = "SUCCESS";
  HEIST_FIELD(std::string, loseMessage) = "FAIL";
  // A failure shows red: the screen's words and the key that was wrong, until the next opening.
  HEIST_FIELD(engine::Color, failColor){1.0f, 0.29f, 0.24f, 1};
  HEIST_FIELD(std::string, roundMessage) = "SEQUENCE ";
  HEIST_FIELD(std::string, dialSound);
  HEIST_FIELD(std::string, loseSound);

  void Start() override;

  void Activate(const engine::Value& activatorSource);
  void Deactivate();
  void RewardedUnlock();
  void GiveReward();
  void PressButton(const engine::Value& sourceButton);
  void PlaySequenceAgain();
  void FailSequence();
  void AddNote();

  engine::Routine ad();
  engine::Routine PlaySequence();
  engine::Routine win();
  engine::Routine Dialpad();

 protected:
  void rewardCallback() override { GiveReward(); }

 private:
  void setInteractable(bool on);
  void setScreen(const std::string& text);
  void showFailure(bool on);
  engine::Routine markWrongKey();
  int wrongKey_ = -1;  // the key pressed against the sequence, while the failure shows
  engine::Color screenColor_{};
  engine::Color keyColor_{};
  bool failShown_ = false;
  bool keyMarked_ = false;
  // Plays the key's press; false when the key exists but cannot show it.
  bool pressKey(int key);
  void sound(int key);
};

}  // namespace heist
