// The back key bound to a control: one call per press while its object is active, none for
// the press that switched it on.
#include "kits_fixture.h"
#include "platform/kits/back_key_action.h"
#include "platform/kits/object_switch.h"

namespace engine::testing {
namespace {

class BackKeyTest : public KitsFixture {
 protected:
  void press() {
    world->input().setKey("escape", true);
    frames(1);
    world->input().setKey("escape", false);
    frames(1);
  }
  BackKeyAction* bind(GameObject* o, Probe* p) {
    auto* b = o->addComponent<BackKeyAction>();
    b->onBack.calls.push_back(Call{Ref<GameObject>(&p->gameObject()), "Probe", "Hit", {}});
    return b;
  }
};

TEST_F(BackKeyTest, EachPressRunsTheControlWhileItsObjectIsActive) {
  Probe* probe = world->createObject("Target")->addComponent<Probe>();
  GameObject* panel = world->createObject("Panel");
  bind(panel, probe);
  frames(1);
  press();
  press();
  EXPECT_EQ(probe->hits, 2);
  panel->setActive(false);
  press();
  EXPECT_EQ(probe->hits, 2);
  frames(2);  // held, not pressed again: nothing more
  world->input().setKey("escape", true);
  frames(3);
  world->input().setKey("escape", false);
  frames(1);
  EXPECT_EQ(probe->hits, 2);
}

TEST_F(BackKeyTest, ThePressThatSwitchedItOnIsNotItsOwn) {
  // A pause opened by the back key must not close at once: the first action shows the panel,
  // the panel's own action (resume) waits for the next press.
  // The panel comes after the display among the objects, so that it is updated later in the
  // frame in which the display's action shows it.
  auto* hud = world->createObject("Hud")->addComponent<ObjectSwitch>();
  Probe* resume = world->createObject("Resume")->addComponent<Probe>();
  GameObject* pausePanel = world->createObject("PausePanel");
  bind(pausePanel, resume);
  frames(1);  // started once, then switched off until the pause
  pausePanel->setActive(false);
  hud->target = pausePanel;
  auto* open = hud->gameObject().addComponent<BackKeyAction>();
  open->onBack.calls.push_back(
      Call{Ref<GameObject>(&hud->gameObject()), "ObjectSwitch", "Show", {}});
  frames(1);
  press();
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_EQ(resume->hits, 0);
  hud->gameObject().setActive(false);
  press();
  EXPECT_EQ(resume->hits, 1);
}

}  // namespace
}  // namespace engine::testing
