/*
 * Runs the main menu from stored preferences: Start reads them and finds the kit's buttons, the
 * controls write them, and Update applies sound and quality to the scene every frame. New game,
 * continue and scene jumps go through the kit's save manager, looked up anew each time. Rewards
 * take two steps: a request stores a pending flag and shows an ad, and the ad's callback runs
 * GiveReward, which turns pending flags into unlocks. Scene references may be empty and are
 * checked before use.
 */
#include "shell/fpe_main_menu.h"

#include "ads/ad_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/settings.h"
#include "platform/engine/world.h"
#include "platform/kits/back_key_stack.h"
#include "platform/kits/menu_button.h"
#include "platform/kits/rate_popup.h"
#include "platform/kits/save_load_manager.h"
#include "platform/kits/touch_input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "shell/menu_types.h"
#include "shell/progress_keys.h"
#include "shell/reward_coins.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

std::string FPEMainMenu::newGameFailureMessage(const std::string& dataFolder) {
  return "Something went wrong. Do you have read/write permissions to '" + dataFolder + "'?";
}

void FPEMainMenu::Awake() {
  if (!world().prefs().hasKey(keys::RemoveAds)) AdManager::HideApplovinMREC();
}

void FPEMainMenu::Start() {
  auto& prefs = world().prefs();
  // Kept in memory from here on: nxt and pre step this copy and store it, and Update draws the
  // markers from it.
  q = prefs.getInt(keys::Graphic, 0);
  show(safeHouselock, prefs.getInt(keys::SafehouseOpen, 0) == 0);
  world().system<engine::AudioSystem>().collectSources(soundAudio);
  const bool muted = prefs.getInt(keys::SoundOff, 0) == 1;
  show(soundon, !muted);
  show(soundoff, muted);

  engine::Transform* canvas = nullptr;
  for (engine::Transform* ch : transform().children())
    if (ch->gameObject().name() == "MenuCanvas") canvas = ch;
  if (!canvas) return;  // the menu works without the kit's buttons
  menuCanvas = engine::Ref<engine::GameObject>(&canvas->gameObject());

  for (engine::MenuButton* b : menuCanvas->getComponentsInChildren<engine::MenuButton>(true)) {
    const std::string& name = b->gameObject().name();
    if (name == "NewGameButton")
      newGameButton = b;
    else if (name == "ContinueGameButton")
      continueGameButton = b;
    else if (name == "QuitGameButton")
      quitGameButton = b;
  }
  if (engine::Transform* panel = canvas->find("NewGameConfirmationPanel")) {
    newGameConfirmationPanel = engine::Ref<engine::GameObject>(&panel->gameObject());
    // Switched on just for the search below, which unlike the one above does not pass `true`, then
    // off again so the menu opens without the dialog.
    panel->gameObject().setActive(true);
    newGameConfirmationButtons.clear();
    for (engine::MenuButton* b : panel->gameObject().getComponentsInChildren<engine::MenuButton>())
      newGameConfirmationButtons.emplace_back(b);
    panel->gameObject().setActive(false);
  }
}

void FPEMainMenu::Update() {
  // The back key as the touch kit reports it. As on a phone, a press closes the panel on top
  // (each panel, the calendar and the rate dialog hold the key while they are up: the back
  // key's stack) and leaves the game only from the bare menu.
  if (engine::TouchInput::backKeyPressed(world()) &&
      !world().system<engine::BackKeyStack>().anyOpen())
    world().app().quit();
  // Read again each frame, so a change of the preference made elsewhere also reaches the sources.
  // A value other than 0 or 1 leaves their mute state alone.
  s_on = world().prefs().getInt(keys::SoundOff, 0);
  if (s_on == 0 || s_on == 1)
    for (auto& s : soundAudio)
      if (s) s->setMute(s_on == 1);
  // nxt and pre do not touch the markers; they follow q here, on the next Update. With q outside 0
  // to 2 they stay as they were.
  if (q == kQualityLow || q == kQualityMedium || q == kQualityHigh) {
    show(low, q == kQualityLow);
    show(medium, q == kQualityMedium);
    show(high, q == kQualityHigh);
  }
  // The free-mode lock marker belongs to the menu's ads component (admanager).
}

void FPEMainMenu::setSound(bool muted) {
  world().prefs().setInt(keys::SoundOff, muted ? 1 : 0);
  for (auto& s : soundAudio)
    if (s) s->setMute(muted);
  show(soundon, !muted);
  show(soundoff, muted);
}

void FPEMainMenu::mute() {
  setSound(true);
}
void FPEMainMenu::Unmute() {
  setSound(false);
}

void FPEMainMenu::nxt() {
  // The top step ends here: q 1 becomes 2 and is stored, while at 2 nothing is written.
  if (q != kQualityLow && q != kQualityMedium) return;
  ++q;
  world().prefs().setInt(keys::Graphic, q);
}

void FPEMainMenu::pre() {
  if (q <= kQualityLow) return;
  --q;
  world().prefs().setInt(keys::Graphic, q);
}

// Prefers the manager on the object tagged "Save" and falls back to the first one found in the
// world. The result can still be null, so callers check it.
engine::SaveLoadManager* FPEMainMenu::saveLoad() const {
  if (engine::GameObject* tagged = world().findWithTag("Save"))
    if (auto* m = tagged->getComponent<engine::SaveLoadManager>()) return m;
  return world().findObjectOfType<engine::SaveLoadManager>();
}

// A jump still works without a save manager, by loading the scene directly.
void FPEMainMenu::changeScene(int buildIndex) {
  if (auto* m = saveLoad()) {
    m->changeScene(buildIndex);
    return;
  }
  world().loadScene(buildIndex);
}

void FPEMainMenu::confirmStartNewGame() {
  auto* m = saveLoad();
  // With no manager this also goes on to startNewGame, which logs the problem and stops, so the
  // dialog appears only when there is a saved game to lose.
  if (!m || !m->savedGameExists()) {
    startNewGame();
    return;
  }
  show(newGameConfirmationPanel, true);
  // Selects the last button collected in Start, so the dialog opens with a selection of its own.
  if (!newGameConfirmationButtons.empty())
    if (auto* last = newGameConfirmationButtons.back().get())
      if (auto* events = engine::EventSystem::current(world()))
        events->setSelectedGameObject(&last->gameObject());
}

void FPEMainMenu::startNewGame() {
  auto* m = saveLoad();
  if (!m) {
    world().log().once("FPEMainMenu.save", "shell", "no SaveLoadManager: new game not started");
    return;
  }
  std::string why;
  // The scene changes only after the kit reports success; on failure the menu stays and shows the
  // message.
  if (m->startNewGame(why)) {
    m->changeScene(kNewGameScene);
    return;
  }
  if (errorText) errorText->text = newGameFailureMessage(world().app().dataPath().string());
}

void FPEMainMenu::hideNewGameConfirmationDialog() {
  show(newGameConfirmationPanel, false);
}

void FPEMainMenu::continueGame() {
  if (auto* m = saveLoad()) m->loadGame();
}

void FPEMainMenu::exitGame() {
  world().app().quit();
}

void FPEMainMenu::freemode(int buildIndex) {
  changeScene(buildIndex);
}

// Only shows the message; the lock itself is lifted in GiveReward.
void FPEMainMenu::SafeHouseLock() {
  show(tp, true);
}
void FPEMainMenu::Tp_off() {
  show(tp, false);
}

// The stored flag says what is owed, and `rewarding` says that this menu is waiting for it. Both
// are set before the ad is requested, because a callback arriving at once would find `rewarding`
// false and grant nothing.
void FPEMainMenu::requestReward(std::string_view pendingFlag) {
  world().prefs().setInt(pendingFlag, 1);
  rewarding = true;
  // The callback may come after this menu is gone; it then finds no menu and does nothing
  // (the flag stays 1 for the next reward operation).
  engine::Ref<FPEMainMenu> self(this);
  AdManager::ShowAppLovinRewarded([self] {
    if (self) self->GiveReward();
  });
}

void FPEMainMenu::rewardedvideo() {
  requestReward(keys::RewardedVideo);
}
void FPEMainMenu::UnlockSafeHouseAd() {
  requestReward(keys::SafeHouseUnlock);
}
void FPEMainMenu::FreeModeUnlockAd() {
  requestReward(keys::FreeModeUnlock);
}

void FPEMainMenu::GiveReward() {
  // Clearing `rewarding` first makes a second callback for the same request do nothing. Each
  // unlock flag at 1 is then honoured, not just the latest: if a safehouse request was left
  // pending, a later free-mode reward opens both.
  if (!rewarding) return;
  rewarding = false;
  payPendingRewardCoins(world());
  auto& prefs = world().prefs();
  if (prefs.getInt(keys::SafeHouseUnlock, 0) == 1) {
    prefs.setInt(keys::SafehouseOpen, 1);
    show(safeHouselock, false);
    prefs.setInt(keys::SafeHouseUnlock, 0);
  }
  if (prefs.getInt(keys::FreeModeUnlock, 0) == 1) {
    prefs.setInt(keys::FreeLock, kFreeModeUnlocked);
    prefs.setInt(keys::FreeModeUnlock, 0);
  }
}

void FPEMainMenu::RemoveAD() {
  world().prefs().setInt(keys::RemoveAds, 1);
  AdManager::HideApplovinBanner();
}

void FPEMainMenu::Rateus() {
  if (auto* popup = world().findObjectOfType<engine::RatePopup>(true)) popup->ForceShow();
}

void FPEMainMenu::Moregames() {
  // The address comes from the settings, so changing it needs no edit here.
  world().app().openURL(world().settings().getString(kMoreGamesSetting));
}

}  // namespace heist
