/*
 * Counts launches and decides from stored preferences whether to ask the player for a rating.
 * Start adds one launch, Show opens the dialog only if the conditions hold, and ForceShow skips
 * them. The three buttons each record their answer in the preferences and then go through close,
 * which releases the back key, hides the dialog and runs the waiting callback.
 */
#include "platform/kits/rate_popup.h"

#include "platform/engine/game_object.h"
#include "platform/engine/saturating_sum.h"
#include "platform/engine/world.h"
#include "platform/kits/back_key_stack.h"
#include "platform/kits/kit_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

namespace {
// These keys name values kept between launches; renaming one would lose the player's count or
// answer.
constexpr const char* kLaunches = "kitRateLaunches";
constexpr const char* kNextAt = "kitRateNextAt";
constexpr const char* kNever = "kitRateNever";
}  // namespace

void RatePopup::Start() {
  PrefsStore& p = world().prefs();
  // At the top of the range the count stays there: it still means "many launches".
  p.setInt(kLaunches, saturatingAdd(p.getInt(kLaunches), 1));
}

bool RatePopup::conditionsMet() const {
  PrefsStore& p = world().prefs();
  if (p.getInt(kNever) != 0) return false;
  // The stored number exists only after a "later"; until then the setting gives the threshold.
  int nextAt =
      p.hasKey(kNextAt) ? p.getInt(kNextAt) : world().settings().getInt("kits-rate-launches");
  return p.getInt(kLaunches) >= nextAt;
}

bool RatePopup::showing() const {
  GameObject* d = dialog_.get();
  return d && d->activeInHierarchy();
}

void RatePopup::Show() {
  if (conditionsMet()) open();
}

void RatePopup::ForceShow(std::function<void()> done) {
  // Stored before opening, and it replaces a callback that is still waiting, which then does not
  // run.
  done_ = std::move(done);
  open();
}

void RatePopup::open() {
  // The dialog is built on first use and afterwards only hidden and shown, so the button listeners
  // are added once.
  if (!dialog_) {
    GameObject* canvas = kits::makeCanvas(world(), "RateDialog", 900, &gameObject());
    GameObject* panel = &kits::makeImage(world(), "Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {0, 0}, {900, 480}, Color{0.1f, 0.1f, 0.14f, 0.95f})
                             ->gameObject();
    kits::makeText(world(), "Message", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {820, 140},
                   "Enjoying the game? Please rate it!", 48);
    kits::makeButton(world(), "RateButton", panel, {-280, -120}, {240, 90}, "Rate")
        ->onClick.addListener([this] { Rate(); });
    kits::makeButton(world(), "LaterButton", panel, {0, -120}, {240, 90}, "Later")
        ->onClick.addListener([this] { Later(); });
    kits::makeButton(world(), "NeverButton", panel, {280, -120}, {240, 90}, "Never")
        ->onClick.addListener([this] { Never(); });
    dialog_ = canvas;
  }
  dialog_->setActive(true);
  // The back key dismisses the dialog as "Later" does.
  Ref<RatePopup> self(this);
  world().system<BackKeyStack>().open(
      *this,
      [self] {
        if (self) self->Later();
      },
      dialog_.get());
}

void RatePopup::close() {
  if (auto* stack = world().findSystem<BackKeyStack>()) stack->close(*this);
  if (GameObject* d = dialog_.get()) d->setActive(false);
  // The member is emptied before the call, so the callback runs once and may itself call ForceShow
  // with a new one.
  if (auto done = std::exchange(done_, {})) done();
}

void RatePopup::Rate() {
  world().app().openURL(world().settings().getString("kits-store-address"));
  // Rating sets the same flag as "Never", whether or not the player really rated in the store.
  world().prefs().setInt(kNever, 1);
  close();
}

void RatePopup::Later() {
  PrefsStore& p = world().prefs();
  p.setInt(kNextAt, saturatingAdd(p.getInt(kLaunches),
                                  world().settings().getInt("kits-rate-later-launches")));
  close();
}

void RatePopup::Never() {
  world().prefs().setInt(kNever, 1);
  close();
}

}  // namespace engine
