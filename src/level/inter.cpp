#include "level/inter.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "level/level_outcome.h"
#include "level/mission_items.h"
#include "level/objective_marks.h"
#include "level/player_hands.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/scene_loader.h"
#include "platform/kits/weather_controller.h"
#include "platform/render/light.h"
#include "shell/gamemanager.h"
#include "shell/progress_counter.h"
#include "shell/progress_keys.h"

namespace heist {

namespace {

template <class T>
T* componentOf(engine::GameObject* o) {
  return o ? o->getComponent<T>() : nullptr;
}

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

bool inter::adsRemoved() const {
  return world().prefs().hasKey(keys::RemoveAds);
}

void inter::skipped(const char* cause, const std::string& message) {
  world().log().once(std::string("inter.") + cause, "level", message);
}

void inter::Awake() {
  if (!adsRemoved()) AdManager::HideApplovinMREC();
}

void inter::Start() {
  startRoutine(startLevel());
}

// ---- sound ----------------------------------------------------------------------------------

void inter::applySound() {
  if (s_on != 0 && s_on != 1) return;  // any other value leaves the sources as they are
  for (auto& s : soundAudio)
    if (s) s->setMute(s_on == 1);
}

void inter::refreshSound() {
  world().system<engine::AudioSystem>().collectSources(soundAudio);
  s_on = world().prefs().getInt(keys::SoundOff, 0);
  applySound();
}

// ---- start ----------------------------------------------------------------------------------

void inter::lookUpIcons() {
  if (auto* i = componentOf<engine::Image>(world().find("InteractMouseIcon"))) interact = i;
  if (auto* i = componentOf<engine::Image>(world().find("UnDockKeyIcon"))) undock = i;
}

void inter::lookUpExamine() {
  if (engine::GameObject* o = world().find("ZoomExamineHint"))
    if (auto* t = o->getComponentInChildren<engine::Text>(true)) Examine = t;
}

engine::Routine inter::startLevel() {
  cam = false;
  refreshSound();
  co_await engine::WaitForSeconds{0.1f};

  if (!adsRemoved()) {
    AdManager::HideApplovinMREC();
    AdManager::ShowApplovinAdaptiveBanner(AdManager::AdaptiveBannerPosition::Top);
  }
  engine::World& w = world();
  if (auto* i = componentOf<engine::Image>(w.find("InventoryKeyIcon"))) Inventory = i;
  lookUpIcons();
  lookUpExamine();
  startpos = w.find("Start point");
  endpos = w.find("End pos");
  mainp = w.findWithTag("Con2");
  mainhud = w.findWithTag("Con");
  if (auto* t = componentOf<engine::Text>(w.find("Htext"))) hint_text = t;
  if (finalpoint && endpos) finalpoint->transform().setPosition(endpos->transform().position());
  // A level entered through Continue has the player where it was left.
  auto* restoredFrom = componentOf<engine::SaveLoadManager>(w.findWithTag("Save"));
  const bool continued = restoredFrom && restoredFrom->restored();
  if (player && startpos && !continued) {
    player->transform().setPosition(startpos->transform().position());
    player->transform().setRotation(startpos->transform().rotation());
  }
  show(examine, false);
  if (auto* m = componentOf<engine::InventoryManager>(w.findWithTag("Int")))
    inventoryManagerScript = m;
  inventoryitem = w.find("ObjectInInventoryPosition");
  co_await engine::WaitForSeconds{1.0f};

  if (w.prefs().getInt(keys::Mission, 0) > 1) {
    show(tutorialpanel, false);
    show(objpanel, true);
  } else {
    show(tutorialpanel, true);
  }
  // The arrival view may hide the player at this moment, and a hidden player is not found
  // by its tag: keep the one already known rather than lose it for the rest of the level.
  if (engine::GameObject* p = w.findWithTag("Player")) player = p;
  if (!instance) instance = this;
  co_await engine::WaitForSeconds{3.0f};

  if (auto* s = componentOf<engine::SaveLoadManager>(w.findWithTag("Save"))) saveLoadManager = s;
  co_await engine::WaitForSeconds{5.0f};

  // 0.1 + 1 + 3 + 5: the exit opens 9.1 s after the scene starts.
  show(finalpoint, true);
}

// ---- every frame ----------------------------------------------------------------------------

void inter::Update() {
  engine::World& w = world();
  if (!player) player = w.findWithTag("Player");
  if (!c2) c2 = w.findWithTag("Con2");
  if (!inventoryManagerScript)
    if (auto* m = componentOf<engine::InventoryManager>(w.findWithTag("Int")))
      inventoryManagerScript = m;

  // The inventory screen covers the movement buttons.
  if (!invnt2) {
    skipped("invnt2", "inventory screen (invnt2) is not set; its buttons are left alone");
  } else {
    const bool open = invnt2->activeInHierarchy();
    for (auto* b : {&inventory, &run, &crouch, &weapon}) show(*b, !open);
  }

  refreshSound();

  // The weather's objects go when the level restarts; both are looked up every frame.
  sky = w.findObjectOfType<engine::WeatherController>();
  effectHolder = w.find("Effect Holder");

  stepObjectives();

  if (!inventoryitem) inventoryitem = w.find("ObjectInInventoryPosition");
  if (!saveLoadManager)
    if (auto* s = componentOf<engine::SaveLoadManager>(w.findWithTag("Save"))) saveLoadManager = s;
  if (!Inventory)
    if (auto* i = componentOf<engine::Image>(w.find("InventoryKeyIcon"))) Inventory = i;
  if (!interact || !undock) {
    lookUpIcons();  // the use button waits for the next frame
  } else if (usebutton) {
    usebutton->setActive(interact->enabled() || undock->enabled());
  }
  if (!Examine) lookUpExamine();

  const bool reading = std::any_of(stillWhileUp.begin(), stillWhileUp.end(),
                                   [](const auto& p) { return p && p->activeInHierarchy(); });
  w.time().timeScale = paused || reading ? 0.0f : 1.0f;
}

void inter::stepObjectives() {
  if (world().activeSceneName() != "CareerMode" || !ob1 || !ob2 || !ob3) return;
  const int mission = world().prefs().getInt(keys::Mission, 0);
  std::string missing;
  if (!tickObjectiveMarks(mission, {ob1.get(), ob2.get(), ob3.get()}, inventoryManagerScript.get(),
                          gameObject().name(), missing)) {
    skipped("objectives", "objective marks not ticked: " + missing);
    return;
  }
  if (cam || camPending_) return;
  const MissionRow* row = MissionItems::row(mission);
  if (!row) return;
  // Items brought back by Continue were taken before: their view was seen then.
  if (auto* s = componentOf<engine::SaveLoadManager>(world().findWithTag("Save"));
      s && s->restored()) {
    cam = true;
    return;
  }
  // The view comes once a level: one routine, started by the first arrival item held.
  for (const engine::InventoryItem& item : inventoryManagerScript->items())
    if (row->isArrival(item.name)) {
      camPending_ = true;
      startRoutine(Camswitch());
      return;
    }
}

// ---- arrival view ---------------------------------------------------------------------------

engine::Routine inter::Camswitch() {
  co_await engine::WaitForSeconds{1.0f};
  cam = true;
  // "Now find the way out" would lie over a win or a failure.
  if (levelOver(world())) co_return;
  show(arrive, true);
  if (inventoryManagerScript) inventoryManagerScript->gameObject().setActive(false);
  show(player, false);
  show(mainp, false);
  show(mainhud, false);
}

engine::Routine inter::switchcam() {
  co_await engine::WaitForSeconds{0.5f};
  show(arrive, false);
  show(arrivepanel, false);
  // Over a failure or a win screen the player and the display stay away.
  if (levelOver(world())) co_return;
  if (inventoryManagerScript) inventoryManagerScript->gameObject().setActive(true);
  show(player, true);
  show(mainp, true);
  show(mainhud, true);
}

void inter::Cam() {
  startRoutine(switchcam());
}

// ---- hand tools -----------------------------------------------------------------------------

void inter::onis() {
  if (PlayerHands* p = PlayerHands::live(world())) p->pressLockButton();
}

void inter::FlashOn() {
  if (PlayerHands* p = PlayerHands::live(world())) p->switchFlashlight(true);
}

void inter::FlashOff() {
  if (PlayerHands* p = PlayerHands::live(world())) p->switchFlashlight(false);
}

void inter::Mace() {
  if (PlayerHands* p = PlayerHands::live(world())) p->swing(PlayerHands::Tool::Mace);
}

void inter::Knife() {
  if (PlayerHands* p = PlayerHands::live(world())) p->swing(PlayerHands::Tool::Knife);
}

// ---- pause, restart, leaving ------------------------------------------------------------------

void inter::Pause() {
  show(mainp, false);
  show(pausePanel, true);
  paused = true;
}

void inter::Resume() {
  show(mainp, true);
  paused = false;
  show(pausePanel, false);
}

void inter::Restart() {
  show(c2, true);
  paused = false;
  startRoutine(reset());
}

void inter::emptyInventory() {
  if (inventoryManagerScript) inventoryManagerScript->ResetInventory();
  if (!inventoryitem) return;
  // Destruction is deferred, but copy the list anyway: it is not ours to walk while changing.
  std::vector<engine::GameObject*> held;
  for (engine::Transform* c : inventoryitem->transform().children())
    held.push_back(&c->gameObject());
  for (engine::GameObject* o : held) world().destroy(o);
}

void inter::clearLockButton() {
  if (PlayerHands* p = PlayerHands::live(world())) p->forgetLockButton();
}

engine::Routine inter::reset() {
  co_await engine::WaitForSeconds{0.2f};
  engine::World& w = world();
  w.loadScene(w.activeSceneName());
  if (player) {
    if (startpos) {
      player->transform().setPosition(startpos->transform().position());
      player->transform().setRotation(startpos->transform().rotation());
    }
    player->setActive(true);
  }
  if (gamemanager* g = gamemanager::instance.get(); g && g->intertaction)
    g->intertaction->setActive(true);
  w.time().timeScale = 1;
  emptyInventory();
  clearLockButton();
  if (sky) w.destroy(&sky->gameObject());
  if (effectHolder) w.destroy(effectHolder.get());
}

void inter::LoadLevel(std::string name) {
  engine::World& w = world();
  saveProgress();
  show(c2, true);
  show(player, true);
  if (gamemanager* g = gamemanager::instance.get(); g && g->intertaction)
    g->intertaction->setActive(true);
  else
    skipped("LoadLevel.intertaction", "LoadLevel: no mission records with an interaction object");
  paused = false;
  w.time().timeScale = 1;  // the next scene must not start frozen
  emptyInventory();
  if (saveLoadManager) saveLoadManager->removeAllPickups();
  if (player) clearLockButton();
  if (auto* loader = w.findObjectOfType<engine::SceneLoader>()) {
    loader->LoadScene(name);
  } else {
    skipped("LoadLevel.loader", "LoadLevel: no scene loader; loading \"" + name + "\" directly");
    w.loadScene(name);
  }
}

void inter::MainMenu(int i) {
  engine::World& w = world();
  saveProgress();
  engine::SaveLoadManager* s = saveLoadManager.get();
  if (!s) s = componentOf<engine::SaveLoadManager>(w.findWithTag("Save"));
  if (s) {
    s->changeScene(i);
  } else {
    skipped("MainMenu.save",
            "MainMenu: no save/load manager; loading scene " + std::to_string(i) + " directly");
    w.loadScene(i);
  }
  paused = false;
  w.time().timeScale = 1;
  show(mainp, true);
  emptyInventory();
  if (saveLoadManager) saveLoadManager->removeAllPickups();
  clearLockButton();
}

// ---- panels, loot, ads ------------------------------------------------------------------------

engine::Routine inter::on() {
  co_await engine::WaitForSeconds{0.7f};
  show(objpanel, true);
}

void inter::Objpanel() {
  show(tutorialpanel, false);
  startRoutine(on());
}

void inter::sell() {
  engine::InventoryManager* inv = inventoryManagerScript.get();
  if (!inv) {
    skipped("sell", "sell: no InventoryManager; nothing banked");
    return;
  }
  for (const engine::InventoryItem& item : inv->items())
    if (!item.name.empty()) addToKey(world().prefs(), item.name, 1);
  inv->DestroyAllItems();
}

void inter::InterAd() {
  if (!adsRemoved()) AdManager::ShowAppLovinInstertitial();
}

void inter::exit() {
  saveProgress();
  world().app().quit();
}

// Leaving a play scene in the middle of it saves the kit's game, so the menu's Continue
// brings the player back to this scene at this place with what was held (in the career also
// the mission). A level that is over (won or lost) is not saved, and a saved game of this
// very scene is dropped then: Continue must not replay a finished level or bank its loot twice.
void inter::saveProgress() {
  engine::World& w = world();
  engine::SaveLoadManager* s = saveLoadManager.get();
  if (!s) s = componentOf<engine::SaveLoadManager>(w.findWithTag("Save"));
  if (!s) return;
  if (levelOver(w)) {
    if (s->savedScene() == w.activeSceneName()) {
      std::string error;
      if (!s->startNewGame(error))
        skipped("save.drop", "a finished level's saved game stays: " + error);
    }
    return;
  }
  std::vector<engine::kits::SavedKey> restoreKeys;
  if (w.activeSceneName() == "CareerMode")
    restoreKeys.push_back({std::string(keys::Mission), w.prefs().getInt(keys::Mission, 0)});
  if (!s->saveGame(std::move(restoreKeys))) skipped("save", "leaving without a saved game");
}

void inter::WinAd() {
  world().prefs().setInt(keys::WinAd, 1);
}

}  // namespace heist
