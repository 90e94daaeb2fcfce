/*
 * Switches the stall's objects on and off in answer to trigger contacts and button calls. Start
 * hides the button and the cash display, then starts a routine that fills in mainpanel half a
 * second later.
 */
#include "economy/activate.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace heist {

namespace {

// An unset reference is skipped, so a scene may leave out any of these objects.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void activate::Start() {
  show(Mbutton, false);
  show(Coin, false);
  startRoutine(findMainPanel());
}

engine::Routine activate::findMainPanel() {
  co_await engine::WaitForSeconds{0.5f};
  // The result replaces whatever mainpanel held before.
  mainpanel = world().findWithTag("Con2");
}

void activate::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) show(Mbutton, true);
}

void activate::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) show(Mbutton, false);
}

void activate::mainbuyp_on() {
  show(mainbuypanel, true);
  show(mainpanel, false);
}

void activate::mainbuyp_off() {
  show(mainpanel, true);
  show(mainbuypanel, false);
}

void activate::sellButton() {
  show(marketpanel, true);
  show(Coin, true);
}

// Coin serves both panels and nothing counts its users, so closing either panel hides it.
void activate::sell_off() {
  show(marketpanel, false);
  show(Coin, false);
}

void activate::buyButton() {
  show(buyPanel, true);
  show(Coin, true);
}

void activate::buy_off() {
  show(buyPanel, false);
  show(Coin, false);
}

void activate::TutorialOff() {
  show(tutorial, false);
}

}  // namespace heist
