// The main menu: the sound switch, the three-step quality choice, the kit's new game /
// continue / quit, the scene jumps by build index, the rewarded cash bonus and unlocks, the
// ad switch, the rate popup and the maker's other games. Every public operation but the
// engine's callbacks is a control bound in the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace engine {
class AudioSource;
class GameObject;
class MenuButton;
class SaveLoadManager;
class Text;
}  // namespace engine

namespace heist {

class FPEMainMenu : public engine::Component {
 public:
  HEIST_FIELDS(FPEMainMenu);
  static constexpr int kNewGameScene = 2;  // a new game opens the career scene
  static constexpr int kQualityLow = 0, kQualityMedium = 1, kQualityHigh = 2;
  static constexpr int kFreeModeUnlocked = 6;  // "FreeLock" from the paid unlock: open (5 or more)

  HEIST_FIELD(engine::Ref<engine::GameObject>, menuCanvas);
  HEIST_FIELD(engine::Ref<engine::MenuButton>, newGameButton);
  HEIST_FIELD(engine::Ref<engine::MenuButton>, continueGameButton);
  HEIST_FIELD(engine::Ref<engine::MenuButton>, quitGameButton);
  HEIST_FIELD(engine::Ref<engine::GameObject>, newGameConfirmationPanel);
  HEIST_FIELD(std::vector<engine::Ref<engine::MenuButton>>, newGameConfirmationButtons);
  HEIST_FIELD(engine::Ref<engine::Text>, errorText);
  HEIST_FIELD(engine::Ref<engine::GameObject>, tp);  // the safehouse lock message
  // the overlay over the safehouse entry
  HEIST_FIELD(engine::Ref<engine::GameObject>, safeHouselock);
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, soundAudio);
  HEIST_FIELD(int, s_on) = 0;
  HEIST_FIELD(engine::Ref<engine::GameObject>, soundon);
  HEIST_FIELD(engine::Ref<engine::GameObject>, soundoff);
  HEIST_FIELD(engine::Ref<engine::GameObject>, low);
  HEIST_FIELD(engine::Ref<engine::GameObject>, medium);
  HEIST_FIELD(engine::Ref<engine::GameObject>, high);
  HEIST_FIELD(int, q) = 0;
  HEIST_FIELD(bool, rewarding) = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void mute();
  void Unmute();
  void nxt();
  void pre();
  void confirmStartNewGame();
  void startNewGame();
  void hideNewGameConfirmationDialog();
  void continueGame();
  void exitGame();
  void freemode(int buildIndex);
  void SafeHouseLock();
  void Tp_off();
  void rewardedvideo();
  void UnlockSafeHouseAd();
  void FreeModeUnlockAd();
  void GiveReward();
  void RemoveAD();
  void Rateus();
  void Moregames();
  void safehouse() {}
  void refreshButtonStates() {}

  // What a failed new game writes into `errorText`.
  static std::string newGameFailureMessage(const std::string& dataFolder);

 private:
  void setSound(bool muted);
  void requestReward(std::string_view pendingFlag);
  engine::SaveLoadManager* saveLoad() const;
  void changeScene(int buildIndex);
};

}  // namespace heist
