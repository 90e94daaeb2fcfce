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
#include "platform/engine/field_list.h"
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
  HEIST_FIELDS(inter);
  static inline engine::InstanceSlot<inter> instance;

  HEIST_FIELD(engine::Ref<engine::GameObject>, usebutton);
  HEIST_FIELD(engine::Ref<engine::GameObject>, examine);
  HEIST_FIELD(engine::Ref<engine::GameObject>, inventory);
  HEIST_FIELD(engine::Ref<engine::GameObject>, invnt2);
  HEIST_FIELD(engine::Ref<engine::GameObject>, startpos);  // "Start point"
  HEIST_FIELD(engine::Ref<engine::GameObject>, player);    // tag "Player"
  HEIST_FIELD(engine::Ref<engine::GameObject>, finalpoint);
  HEIST_FIELD(engine::Ref<engine::GameObject>, endpos);
  HEIST_FIELD(engine::Ref<engine::Image>, Inventory);
  HEIST_FIELD(engine::Ref<engine::Image>, interact);
  HEIST_FIELD(engine::Ref<engine::Image>, undock);
  HEIST_FIELD(engine::Ref<engine::Text>, Examine);
  // of the object tagged "Save"
  HEIST_FIELD(engine::Ref<engine::SaveLoadManager>, saveLoadManager);
  // of the object tagged "Int"
  HEIST_FIELD(engine::Ref<engine::InventoryManager>, inventoryManagerScript);
  HEIST_FIELD(engine::Ref<engine::GameObject>, inventoryitem);  // "ObjectInInventoryPosition"
  HEIST_FIELD(engine::Ref<engine::Component>, sky);             // the scene's weather controller
  // objective marks
  HEIST_FIELD(engine::Ref<engine::GameObject>, ob1);
  HEIST_FIELD(engine::Ref<engine::GameObject>, ob2);
  HEIST_FIELD(engine::Ref<engine::GameObject>, ob3);
  HEIST_FIELD(engine::Ref<engine::GameObject>, effectHolder);  // "Effect Holder"
  HEIST_FIELD(engine::Ref<engine::GameObject>, c2);            // tag "Con2"
  HEIST_FIELD(engine::Ref<engine::Text>, hint_text);           // "Htext"
  HEIST_FIELD(bool, htb) = false;
  // Declared for the scene's layout; the controller does not use them.
  HEIST_FIELD(engine::Ref<engine::Text>, text1);
  HEIST_FIELD(engine::Ref<engine::Text>, text2);
  HEIST_FIELD(engine::Ref<engine::Text>, text3);
  HEIST_FIELD(engine::Ref<engine::Text>, text4);
  HEIST_FIELD(engine::Ref<engine::Text>, text5);
  HEIST_FIELD(engine::Ref<engine::Text>, text6);
  HEIST_FIELD(engine::Ref<engine::GameObject>, tutorialpanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, objpanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, pausePanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, mainp);  // tag "Con2", hidden while paused
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, soundAudio);
  HEIST_FIELD(int, s_on) = 0;  // copy of "S_On": 1 muted, 0 sound on
  HEIST_FIELD(engine::Ref<engine::GameObject>, run);
  HEIST_FIELD(engine::Ref<engine::GameObject>, crouch);
  HEIST_FIELD(engine::Ref<engine::GameObject>, weapon);
  HEIST_FIELD(engine::Ref<engine::GameObject>, arrive);
  HEIST_FIELD(engine::Ref<engine::GameObject>, mainhud);  // tag "Con"
  HEIST_FIELD(bool, cam) = false;  // the arrival view was shown in this level
  HEIST_FIELD(engine::Ref<engine::GameObject>, arrivepanel);
  HEIST_FIELD(bool, paused) = false;
  // Panels the player stops to read (the job's objectives): while one is up the level's
  // time stands still, as it does while paused, so no guard or clock moves on a reader.
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, stillWhileUp);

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
