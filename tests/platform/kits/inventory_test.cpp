/*
 * Tests the inventory from pick-up to drop, the interaction ray that finds pickups and the screen
 * that lists held items. A held object stays in the world, switched off under the hold point,
 * while the list keeps its own entry with the name. Tests reach the scene's objects through obj()
 * and run frames() where a destroy, a key press or the ray needs an update to take effect.
 */
#include "kits_fixture.h"
#include "platform/kits/inventory_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::testing {
namespace {

using InventoryTest = KitsFixture;

TEST_F(InventoryTest, PickUpKeepsOrderAndNamesAndHidesItemsUnderTheHoldPoint) {
  GameObject* tv = obj("Tv");
  GameObject* laptop = obj("Laptop");
  ASSERT_TRUE(inventory().pickUp(*tv));
  ASSERT_TRUE(inventory().pickUp(*laptop));
  EXPECT_EQ(names(), "Tv,Laptop");
  GameObject* hold = obj("ObjectInInventoryPosition");
  for (GameObject* o : {tv, laptop}) {
    // The object is moved and switched off rather than destroyed, which lets a drop bring the same
    // one back.
    EXPECT_EQ(o->transform().parent(), &hold->transform());
    EXPECT_FALSE(o->activeSelf());
  }
  // Already held, or not a pickup at all: refused, nothing added.
  EXPECT_FALSE(inventory().pickUp(*tv));
  EXPECT_FALSE(inventory().pickUp(*obj("Floor")));
  EXPECT_EQ(names(), "Tv,Laptop");
  // The entry keeps the name it was picked up with.
  tv->setName("Renamed");
  EXPECT_EQ(inventory().items()[0].name, "Tv");
}

TEST_F(InventoryTest, DropPlacesTheFirstOfThatNameInFrontAndRenamesTheMarker) {
  GameObject* marker = obj("Interaction");
  ASSERT_EQ(InteractionManager::instance->dropMarker.get(), marker);  // its own object at start

  GameObject* ring = obj("Ring");
  ASSERT_TRUE(inventory().pickUp(*ring));
  ASSERT_TRUE(inventory().pickUp(*obj("Laptop")));
  player().setView(90, 0);  // facing +X

  // A name that is not held is refused and leaves the marker's name alone.
  EXPECT_FALSE(inventory().drop("Piano"));
  EXPECT_EQ(marker->name(), "Interaction");
  ASSERT_TRUE(inventory().drop("Ring"));
  EXPECT_EQ(names(), "Laptop");
  EXPECT_EQ(marker->name(), "Ring");
  EXPECT_TRUE(ring->activeInHierarchy());
  EXPECT_EQ(ring->transform().parent(), nullptr);
  Vec3 p = ring->transform().position();
  // With the view along +X, the whole drop distance appears in x and none in z. The tolerance
  // allows for rounding in the turn.
  EXPECT_NEAR(p.x, inventory().dropDistance, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-3f);

  // One item is left, so index 5 lies outside the list and nothing is removed.
  EXPECT_FALSE(inventory().dropAt(5));
  EXPECT_EQ(names(), "Laptop");
}

TEST_F(InventoryTest, DroppingAnItemWhoseObjectIsGoneEmptiesTheEntryAndSaysSo) {
  GameObject* ring = obj("Ring");
  inventory().pickUp(*ring);
  world->destroy(ring);
  frames(1);
  // The drop fails, yet the entry goes away, so a false result does not mean that the list is
  // unchanged.
  EXPECT_FALSE(inventory().drop("Ring"));
  EXPECT_EQ(names(), "");
  EXPECT_TRUE(world->log().contains("kits:"));
}

TEST_F(InventoryTest, ResetEmptiesTheListAndDestroyAllRemovesTheObjects) {
  GameObject* ring = obj("Ring");
  GameObject* tv = obj("Tv");
  inventory().pickUp(*ring);
  inventory().pickUp(*tv);
  // A Ref tests false once its object is destroyed, so it can be checked after the destroy, when a
  // raw pointer would dangle.
  Ref<GameObject> ringRef(ring), tvRef(tv);

  inventory().ResetInventory();
  frames(1);
  EXPECT_TRUE(inventory().items().empty());
  EXPECT_TRUE(ringRef && tvRef);  // reset leaves the objects alone

  // Only the ring is picked up again. The television was let go by the reset, so destroying the
  // held items must spare it.
  inventory().pickUp(*ring);
  inventory().DestroyAllItems();
  frames(1);
  EXPECT_TRUE(inventory().items().empty());
  EXPECT_FALSE(ringRef);
  EXPECT_TRUE(tvRef);
}

TEST_F(InventoryTest, UseOnTheLookedAtPickupTakesItAndTheIconsFollowTheRay) {
  GameObject* canvas = world->createObject("Hud");
  GameObject* icon = world->createObject("InteractMouseIcon", canvas);
  auto* img = icon->addComponent<Image>();
  GameObject* hint = world->createObject("ZoomExamineHint", canvas);
  auto* text = world->createObject("Label", hint)->addComponent<Text>();
  frames(1);

  // The player's eyes look straight at the laptop, 1.5 m away: within reach.
  EXPECT_EQ(InteractionManager::instance->lookedAt(), obj("Laptop"));
  EXPECT_TRUE(img->enabled());
  EXPECT_EQ(text->text, InteractionManager::instance->examineHint);

  // Held for one frame and then released, which makes a single press.
  world->input().setKey("e", true);
  frames(1);
  world->input().setKey("e", false);
  EXPECT_EQ(names(), "Laptop");
  // The ray needs another frame to notice that the laptop it was on has been taken.
  frames(1);
  EXPECT_EQ(InteractionManager::instance->lookedAt(), nullptr);
  EXPECT_FALSE(img->enabled());
  EXPECT_EQ(text->text, "");

  // Out of reach: the ring lies 4 m away; looking at it finds nothing.
  player().lookAt(obj("Ring")->transform().position());
  // The reach therefore lies between 1.5 m and 4 m, and raising it to 4 m or more would break this
  // check.
  frames(1);
  EXPECT_EQ(InteractionManager::instance->lookedAt(), nullptr);
}

TEST_F(InventoryTest, TheScreenListsHeldItemsAndARowDropsItsItem) {
  GameObject* screenObj = world->createObject("InventoryScreen");
  auto* screen = screenObj->addComponent<InventoryScreen>();
  // Starts switched off, so the first Toggle() opens the screen and the second closes it. Opening
  // takes the controls from the player and closing gives them back.
  screenObj->setActive(false);
  inventory().pickUp(*obj("Ring"));
  inventory().pickUp(*obj("Tv"));

  screen->Toggle();
  frames(1);
  ASSERT_EQ(screen->rows().size(), 2u);
  EXPECT_FALSE(player().controlsEnabled());
  // Rows follow the order of picking up, so row 1 is the television. Its sprite name is "icon_"
  // followed by the item's name.
  auto* icon = screen->rows()[1]->transform().find("Icon")->gameObject().getComponent<Image>();
  EXPECT_EQ(icon->sprite, "icon_Tv");

  // Row 0 holds the ring. The frame after the press lets the screen catch up with the shorter
  // list.
  screen->rows()[0]->getComponent<Button>()->Press();
  frames(1);
  EXPECT_EQ(names(), "Tv");
  EXPECT_EQ(screen->rows().size(), 1u);

  screen->Toggle();
  EXPECT_TRUE(player().controlsEnabled());
}

}  // namespace
}  // namespace engine::testing
