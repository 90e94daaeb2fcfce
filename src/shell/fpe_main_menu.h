// The main menu: the sound switch, the three-step quality choice, the kit's new game /
// continue / quit, the scene jumps by build index, the rewarded cash bonus and unlocks, the
// ad switch, the rate popup and the maker's other games. Every public operation but the
// engine's callbacks is a control bound in the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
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
  static constexpr int kNewGameScene = 2;  // a new game opens the career scene
  static constexpr int kQualityLow = 0, kQualityMedium = 1, kQualityHigh = 2;
  static constexpr int kFreeModeUnlocked = 6;  // "FreeLock" from the paid unlock: open (5 or more)

  engine::Ref<engine::GameObject> menuCanvas;
  engine::Ref<engine::MenuButton> newGameButton, continueGameButton, quitGameButton;
  engine::Ref<engine::GameObject> newGameConfirmationPanel;
  std::vector<engine::Ref<engine::MenuButton>> newGameConfirmationButtons;
  engine::Ref<engine::Text> errorText;
  engine::Ref<engine::GameObject> tp;             // the safehouse lock message
  engine::Ref<engine::GameObject> safeHouselock;  // the overlay over the safehouse entry
  std::vector<engine::Ref<engine::AudioSource>> soundAudio;
  int s_on = 0;
  engine::Ref<engine::GameObject> soundon, soundoff;
  engine::Ref<engine::GameObject> low, medium, high;
  int q = 0;
  bool rewarding = false;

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
