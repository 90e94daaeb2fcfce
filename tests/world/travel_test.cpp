// Fast travel from the map's icons through the confirmation panel, and the route points.
#include "level/inter.h"
#include "platform/engine/game_object.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/minimap.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "world/mission_point.h"
#include "world/transport.h"
#include "world_fixture.h"

namespace heist {
namespace {

class TravelTest : public WorldFixture {
 protected:
  TravelTest() {
    player = world->createObject("Player");
    player->setTag("Player");
    player->setLayer(8);
    auto* cc = player->addComponent<engine::CharacterController>();
    cc->center = {0, 0.9f, 0};
    world->createObject("Head", player)->transform().setLocalPosition({0, 1.6f, 0});
    fpc = player->addComponent<engine::FirstPersonController>();
    fpc->setView(135, 0);
    // The level controller only lends its player here: it stays asleep on an inactive object.
    engine::GameObject* levelObject = world->createObject("Level");
    levelObject->setActive(false);
    level = levelObject->addComponent<inter>();
    level->player = player;
    inter::instance = level;
    panel = world->createObject("Travel panel");
    panel->setActive(false);
    icons = world->createObject("Icons");
    travel = world->createObject("Map")->addComponent<transport>();
    travel->iconparents = icons;
    travel->transportpanel = panel;
  }

  // A place at `where` with its map item, and an icon (with a button unless told otherwise).
  void place(engine::Vec3 where, bool button = true) {
    engine::GameObject* target = world->createObject("Place");
    target->transform().setPosition(where);
    auto* item = world->createObject("Item")->addComponent<engine::MapItem>();
    item->target = target;
    travel->mapItems.emplace_back(item);
    engine::GameObject* icon = world->createObject("Icon", icons);
    icon->addComponent<engine::IconItem>();
    if (button) world->createObject("Tap", icon)->addComponent<engine::Button>();
  }
  engine::Button* button(size_t icon) {
    return icons->transform().child(icon)->gameObject().getComponentInChildren<engine::Button>(
        true);
  }
  void tap(size_t icon) {
    button(icon)->onClick.invoke(*world);
    frames(1);
  }

  engine::GameObject *player = nullptr, *panel = nullptr, *icons = nullptr;
  engine::FirstPersonController* fpc = nullptr;
  inter* level = nullptr;
  transport* travel = nullptr;
};

TEST_F(TravelTest, ConfirmingAnIconsPlaceMovesThePlayerThereFacingAsBefore) {
  place({10, 0, 0});
  place({-20, 0, 30});
  frames(3);  // the icons are wired 0.02 s after the start
  EXPECT_EQ(transport::instance.get(), travel);
  ASSERT_EQ(travel->Iconbutton.size(), 2u);
  const engine::Quat facing = player->transform().rotation();
  tap(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(travel->i, 1);
  EXPECT_NEAR(player->transform().position().x, 0, 1e-4) << "not before Yes";
  travel->Yes_transport();
  EXPECT_FALSE(panel->activeSelf());
  frames(2);
  EXPECT_NEAR(player->transform().position().x, -20, 0.05);
  EXPECT_NEAR(player->transform().position().z, 30, 0.05);
  EXPECT_EQ(player->transform().rotation(), facing);
  EXPECT_FLOAT_EQ(fpc->yaw(), 135);
}

// The level controller registers 1.1 s into the scene (again after every restart), but the
// map opens from the first frame: a Yes before then still takes the player, and the
// question names the place.
TEST_F(TravelTest, TravelWorksBeforeTheLevelControllerRegisters) {
  inter::instance.reset();
  auto* question = world->createObject("Question")->addComponent<engine::Text>();
  travel->question = question;
  travel->placeNames = {"Blue house"};
  place({0, 0, 25});
  place({10, 0, 0});
  frames(3);
  tap(1);
  EXPECT_EQ(question->text, "Travel to this place?") << "a place the scene does not name";
  tap(0);
  EXPECT_EQ(question->text, "Travel to the Blue house?");
  travel->Yes_transport();
  frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(player->transform().position().z, 25, 0.05);
}

TEST_F(TravelTest, IconsAndPlacesAreMatchedByOrderOnly) {
  place({10, 0, 0});
  place({0, 0, 25});
  // The second icon moved in front of the first: it now stands for the first place.
  icons->transform().child(1)->setSiblingIndex(0);
  frames(3);
  button(0)->onClick.invoke(*world);
  travel->Yes_transport();
  frames(1);
  EXPECT_NEAR(player->transform().position().x, 10, 0.05);
}

TEST_F(TravelTest, AnIconWithoutAButtonOrAPlaceTakesNobodyAnywhere) {
  place({10, 0, 0}, false);
  place({0, 0, 25});
  frames(3);
  EXPECT_EQ(button(0), nullptr);
  // An icon beyond the places: the panel opens, Yes fails and it stays open.
  engine::GameObject* extra = world->createObject("Icon", icons);
  extra->addComponent<engine::IconItem>();
  travel->transpoter(2);
  travel->Yes_transport();
  frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NEAR(player->transform().position().z, 0, 1e-4);
}

TEST_F(TravelTest, ARoutePointWorksOnceAndRevealsTheNext) {
  auto zone = [&](const char* name, float z) {
    engine::GameObject* o = world->createObject(name);
    o->transform().setPosition({0, 1, z});
    auto* box = o->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    return o;
  };
  engine::GameObject* first = zone("Point 1", 6);
  engine::GameObject* second = zone("Point 2", 12);
  second->setActive(false);
  engine::GameObject* arrow = world->createObject("Arrow");
  engine::GameObject* tick = world->createObject("Tick");
  tick->setActive(false);
  auto* point = first->addComponent<MissionPoint>();
  point->p1 = arrow;
  point->p2 = tick;
  point->nxtpoint = second;
  frames(2);
  EXPECT_TRUE(first->activeSelf()) << "nothing before the player arrives";
  fpc->teleport({0, 0, 6});
  frames(3);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  // Back out and in again: the point is gone, so nothing changes the second time.
  arrow->setActive(true);
  tick->setActive(false);
  fpc->teleport({0, 0, 0});
  frames(3);
  fpc->teleport({0, 0, 6});
  frames(3);
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_FALSE(tick->activeSelf());
}

}  // namespace
}  // namespace heist
