// The black market's stall: a trigger volume that shows the stall button while the player
// stands in it, and the controls that open and close the stall's main panel, its sell and
// buy panels (each with the cash display) and its tutorial. The main heads-up display (the
// object tagged "Con2") is found half a second after start and hidden while the main panel
// is up.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class activate : public engine::Component {
 public:
  HEIST_FIELDS(activate);
  HEIST_FIELD(engine::Ref<engine::GameObject>, marketpanel);  // the sell panel
  HEIST_FIELD(engine::Ref<engine::GameObject>, buyPanel);     // the blueprint shop
  // the cash display shown with either panel
  HEIST_FIELD(engine::Ref<engine::GameObject>, Coin);
  HEIST_FIELD(engine::Ref<engine::GameObject>, Mbutton);  // the stall button
  // the stall's main panel: sell or buy
  HEIST_FIELD(engine::Ref<engine::GameObject>, mainbuypanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, mainpanel);  // the main heads-up display ("Con2")
  HEIST_FIELD(engine::Ref<engine::GameObject>, tutorial);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void mainbuyp_on();
  void mainbuyp_off();
  void sellButton();
  void sell_off();
  void buyButton();
  void buy_off();
  void TutorialOff();

 private:
  engine::Routine findMainPanel();
};

}  // namespace heist
