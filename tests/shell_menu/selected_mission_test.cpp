// The career scene's mission switch: the chosen setup ends on, all others off, and it is
// switched on, off and on again within the call.
#include "shell/selected_mission.h"

#include "menu_fixture.h"

namespace heist {
namespace {

// Counts how often its object is switched on and off.
class Switches : public engine::Component {
 public:
  int on = 0, off = 0;
  void OnEnable() override { ++on; }
  void OnDisable() override { ++off; }
};

class SelectedMissionTest : public fixture::MenuTest {
 protected:
  SelectedMissionTest() {
    builders["CareerMode"] = [this] {
      setups.clear();
      switches.clear();
      for (int i = 0; i < 3; ++i) {
        engine::GameObject* s = obj("Mission" + std::to_string(i));
        s->setActive(i == 2);  // as a scene might leave one on by mistake
        switches.push_back(s->addComponent<Switches>());
        setups.push_back(s);
      }
      selected = obj("SelectedMission")->addComponent<SelectedMission>();
    };
  }
  void build(int mission) {
    setPref("Mission", mission);
    // The setups are filled in before the component wakes, as a scene file does.
    w->beginBatch();
    builders["CareerMode"]();
    for (auto* s : setups) selected->missions.emplace_back(s);
    w->endBatch();
  }
  std::vector<engine::GameObject*> setups;
  std::vector<Switches*> switches;
  SelectedMission* selected = nullptr;
};

TEST_F(SelectedMissionTest, TheChosenSetupEndsOnAndTheOthersOff) {
  build(1);
  EXPECT_EQ(selected->current, 1);
  EXPECT_FALSE(setups[0]->activeSelf());
  EXPECT_TRUE(setups[1]->activeSelf());
  EXPECT_FALSE(setups[2]->activeSelf());
  // On, off, on: the chosen setup saw two switch-ons and one switch-off.
  EXPECT_EQ(switches[1]->on, 2);
  EXPECT_EQ(switches[1]->off, 1);
}

TEST_F(SelectedMissionTest, AMissionWithoutASetupLeavesTheSceneAsConfigured) {
  for (int mission : {3, -1}) {
    build(mission);
    EXPECT_FALSE(setups[0]->activeSelf()) << mission;
    EXPECT_TRUE(setups[2]->activeSelf()) << mission;
  }
}

}  // namespace
}  // namespace heist
