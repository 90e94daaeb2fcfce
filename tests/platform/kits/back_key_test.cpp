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
  // A pause opened by the back key must not close at once. The display's action runs before
  // the panel's in every frame, so the panel, shown by it, is updated in that same frame.
  auto* hud = world->createObject("Hud")->addComponent<ObjectSwitch>();
  auto* open = hud->gameObject().addComponent<BackKeyAction>();
  open->onBack.calls.push_back(
      Call{Ref<GameObject>(&hud->gameObject()), "ObjectSwitch", "Show", {}});
  Probe* resume = world->createObject("Resume")->addComponent<Probe>();
  GameObject* pausePanel = world->createObject("PausePanel");
  bind(pausePanel, resume);
  hud->target = pausePanel;
  frames(1);  // both started, then the panel switched off until the pause
  pausePanel->setActive(false);
  frames(1);
  press();
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_EQ(resume->hits, 0) << "the press that opened the pause closed it again";
  hud->gameObject().setActive(false);
  press();
  EXPECT_EQ(resume->hits, 1);
}

}  // namespace
}  // namespace engine::testing
