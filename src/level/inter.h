// The level controller of a play scene. It starts the level (finds the kit's heads-up
// display pieces, puts the player on "Start point", shows the tutorial or the objective
// panel, asks for the banner, opens the exit point 9.1 s after the scene starts), keeps the
// display in step every frame (inventory buttons, use button, sound switch, pause), ticks
// the objective marks of the career mission, shows the arrival view once, and carries the
// operations of the level's buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/save_load_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
}

namespace heist {

class inter : public engine::Component {
 public:
  static inline engine::InstanceSlot<inter> instance;

  engine::Ref<engine::GameObject> usebutton, examine, inventory, invnt2;
  engine::Ref<engine::GameObject> startpos;  // "Start point"
  engine::Ref<engine::GameObject> player;    // tag "Player"
  engine::Ref<engine::GameObject> finalpoint, endpos;
  engine::Ref<engine::Image> Inventory, interact, undock;
  engine::Ref<engine::Text> Examine;
  engine::Ref<engine::SaveLoadManager> saveLoadManager;          // of the object tagged "Save"
  engine::Ref<engine::InventoryManager> inventoryManagerScript;  // of the object tagged "Int"
  engine::Ref<engine::GameObject> inventoryitem;                 // "ObjectInInventoryPosition"
  engine::Ref<engine::Component> sky;                            // the scene's weather controller
  engine::Ref<engine::GameObject> ob1, ob2, ob3;                 // objective marks
  engine::Ref<engine::GameObject> effectHolder;                  // "Effect Holder"
  engine::Ref<engine::GameObject> c2;                            // tag "Con2"
  engine::Ref<engine::Text> hint_text;                           // "Htext"
  bool htb = false;
  // Declared for the scene's layout; the controller does not use them.
  engine::Ref<engine::Text> text1, text2, text3, text4, text5, text6;
  engine::Ref<engine::GameObject> tutorialpanel, objpanel, pausePanel;
  engine::Ref<engine::GameObject> mainp;  // tag "Con2", hidden while paused
  std::vector<engine::Ref<engine::AudioSource>> soundAudio;
  int s_on = 0;  // copy of "S_On": 1 muted, 0 sound on
  engine::Ref<engine::GameObject> run, crouch, weapon;
  engine::Ref<engine::GameObject> arrive;
  engine::Ref<engine::GameObject> mainhud;  // tag "Con"
  bool cam = false;                         // the arrival view was shown in this level
  engine::Ref<engine::GameObject> arrivepanel;
  bool paused = false;
  // Panels the player stops to read (the job's objectives): while one is up the level's
  // time stands still, as it does while paused, so no guard or clock moves on a reader.
  std::vector<engine::Ref<engine::GameObject>> stillWhileUp;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Controls.
  void Cam();
  void onis();
  void FlashOn();
  void FlashOff();
  void Mace();
  void Knife();
  void Restart();
  void Pause();
  void Resume();
  void LoadLevel(std::string name);
  void Objpanel();
  void sell();
  void MainMenu(int i);
  void InterAd();
  void exit();
  void WinAd();

 private:
  engine::Routine startLevel();
  engine::Routine Camswitch();
  engine::Routine switchcam();
  engine::Routine reset();
  engine::Routine on();

  bool adsRemoved() const;
  void applySound();
  void refreshSound();
  void lookUpIcons();
  void lookUpExamine();
  void stepObjectives();
  void emptyInventory();
  void clearLockButton();
  void skipped(const char* cause, const std::string& message);
  void saveProgress();
  bool camPending_ = false;  // the arrival view's routine is started and waits its second
};

}  // namespace heist
