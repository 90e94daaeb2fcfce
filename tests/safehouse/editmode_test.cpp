// The edit-mode flow: the timed set-up, the switch into edit mode and back, the three kinds
// of zone, room switching with its starting stock, and the item bar.
#include <functional>

#include "platform/kits/back_key_action.h"
#include "platform/sdk/analytics_log.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/text.h"
#include "safehouse/edit_cam.h"
#include "safehouse/item_drag_handler.h"
#include "safehouse/nxt_mission.h"
#include "safehouse_fixture.h"

namespace heist::safehouse {
namespace {

// Drives edit mode from end to end in a small safehouse: a zone reports the player's collider,
// Editmode waits 0.7 s and swaps the walking objects for the edit panel, EditCam shows one room,
// and closing undoes the swap and saves the furniture. The tests look at which objects are active,
// at stored preferences and at the save file. The timed set-up ends by switching the placer on at
// 1.7 s, so tests that enter edit mode first let 2 s pass. Entering before that would mix the two
// sequences.
class EditFlow : public fixture::SafehouseTest {
 protected:
  // The scene starts as it is for walking: roofs on, rooms and edit panel off. The player, HUD and
  // interaction objects are not handed to Editmode, which has to find them itself during its
  // set-up.
  EditFlow() {
    furnitureSet();
    floorAndCamera();
    player = obj("Player", nullptr, "Player");
    playerCollider = player->addComponent<engine::BoxCollider>();
    hud = obj("HUD2", nullptr, "Con2");
    interaction = obj("Interaction", nullptr, "Int");
    grids = obj("Grid");
    for (int n = 0; n < 4; ++n) {
      rooms.push_back(obj("Room" + std::to_string(n), grids));
      rooms.back()->addComponent<Grid>();
      rooms.back()->setActive(false);
      roofs.push_back(obj("Roof" + std::to_string(n)));
    }
    // The placer is switched off before its component is added, so that the furniture waits until
    // the set-up switches it on.
    engine::GameObject* placerObj = obj("Placer");
    placerObj->setActive(false);
    obj("Furniture", nullptr, "Parent");
    placerObj->addComponent<CubePlacer>()->emptyObj = obj("Placeholder");
    e = obj("Edit Mode")->addComponent<Editmode>();
    e->editPanel = obj("EditPanel");
    e->editPanel->setActive(false);
    e->cntrlpanel = obj("Controls");
    e->nxtpanel = obj("NextPanel");
    e->nxtpanel->setActive(false);
    e->tp2 = obj("Tip");
    e->placer = placerObj;
    cam = obj("Edit Cam")->addComponent<EditCam>();
    label = obj("Label")->addComponent<engine::Text>();
    cam->roomlabel = label;
    e->editcam = cam;
  }
  // Makes a zone for one room, with room from 0 to 3 as the index into both rooms and roofs. State
  // 0 offers the next mission, 1 is an edit zone that can be used again, 2 is a one-time edit
  // zone. It has no collider of its own: tests call its trigger methods directly, or add a box
  // when physics has to find the contact.
  NxtMission* zone(int state, int room) {
    auto* z = obj("Zone")->addComponent<NxtMission>();
    z->state = state;
    z->grid = rooms[static_cast<size_t>(room)];
    z->roof = roofs[static_cast<size_t>(room)];
    return z;
  }
  // Reads the panel and not Editmode's own flag, so it answers for what the player would see.
  bool editing() { return e->editPanel->activeSelf(); }

  engine::GameObject *player = nullptr, *hud = nullptr, *interaction = nullptr, *grids = nullptr;
  engine::BoxCollider* playerCollider = nullptr;
  // The two lists run in parallel: rooms[n] lies under roofs[n].
  std::vector<engine::GameObject*> rooms, roofs;
  Editmode* e = nullptr;
  EditCam* cam = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(EditFlow, TheSetUpRunsOnItsTimes) {
  // No frame has run yet, so these two are done as the constructor adds the components.
  EXPECT_EQ(pref("t9"), 1);
  EXPECT_EQ(w->system<engine::sdk::AnalyticsLog>().count("ga design \"SafeHouse:Start\""), 1);
  frames(1);
  EXPECT_EQ(e->Player.get(), player);
  EXPECT_EQ(e->mainHud.get(), hud);
  // The interaction object is looked up later than the player and the HUD: it is still unset after
  // one frame and found a little over half a second in.
  EXPECT_FALSE(e->interactionmanager);
  seconds(0.55);
  EXPECT_EQ(e->interactionmanager.get(), interaction);
  // This brings the clock to about 1.57 s, just short of 1.7; the 0.2 s further down takes it
  // past.
  seconds(1.0);
  EXPECT_FALSE(e->placer->activeSelf()) << "the furniture is not there before 1.7 s";
  EXPECT_TRUE(e->tp2->activeSelf()) << "the tip shows while t5 is 0";
  seconds(0.2);
  EXPECT_TRUE(e->placer->activeSelf());
  // An empty set is saved as 8 bytes; each piece adds 64.
  EXPECT_EQ(fileBytes().size(), 8u);
  // Dismissing the tip also records it in the preferences.
  e->Tp2();
  EXPECT_EQ(pref("t5"), 1);
  EXPECT_FALSE(e->tp2->activeSelf());
}

TEST_F(EditFlow, AnEditZoneSwitchesIntoEditModeOncePerEntryAndCloseSwitchesBack) {
  seconds(2);
  NxtMission* z = zone(1, 2);
  z->OnTriggerEnter(*playerCollider);
  EXPECT_EQ(e->nxt.get(), z);
  EXPECT_TRUE(z->on);
  // Checks on both sides of the delay: 0.65 s is too early, 0.75 s in all is late enough.
  seconds(0.65);
  EXPECT_FALSE(editing()) << "the switch waits 0.7 s";
  seconds(0.1);
  EXPECT_TRUE(editing());
  EXPECT_TRUE(e->editing);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(interaction->activeSelf());
  EXPECT_FALSE(e->cntrlpanel->activeSelf());
  EXPECT_FALSE(roofs[2]->activeSelf());
  EXPECT_TRUE(rooms[2]->activeSelf());
  EXPECT_EQ(cam->k, 2) << "the room shown is the zone's";
  // A room chosen with next is switched off with the zone's room when edit mode closes.
  cam->next();
  EXPECT_TRUE(rooms[3]->activeSelf());
  e->close();
  EXPECT_FALSE(editing());
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(roofs[2]->activeSelf());
  // Covers both the zone's room 2 and room 3, which was reached with next.
  for (auto* r : rooms) EXPECT_FALSE(r->activeSelf());
  EXPECT_FALSE(e->placer->activeSelf());
  // Walking in again while still inside does nothing until the player has left.
  z->OnTriggerEnter(*playerCollider);
  seconds(1);
  EXPECT_FALSE(editing());
  z->OnTriggerExit(*playerCollider);
  EXPECT_FALSE(z->on);
  z->OnTriggerEnter(*playerCollider);
  seconds(1);
  EXPECT_TRUE(editing());
}

// The zone and the player meet through physics here, so hiding the player for edit mode and
// showing it again on Done end and start their contact as they do in the game.
TEST_F(EditFlow, DoneAndTheBackKeyGiveWalkingBackForGood) {
  // The player starts well outside the zone, so no contact begins while the set-up runs.
  player->transform().setPosition({20, 0.5f, 20});
  NxtMission* z = zone(1, 0);
  z->gameObject().transform().setPosition({0, 1, 0});
  auto* area = z->gameObject().addComponent<engine::BoxCollider>();
  area->isTrigger = true;
  // Centred at (0, 1, 0), the box spans -1 to 1 in x and z and 0 to 2 in y: the walk to (0, 0.5,
  // 0) ends inside it and the one to x = 20 well outside.
  area->size = {2, 2, 2};
  engine::BackKeyAction* back = e->editPanel->addComponent<engine::BackKeyAction>();
  back->onBack.addListener([this] { e->close(); });
  seconds(2);
  auto walkIn = [&] {
    player->transform().setPosition({0, 0.5f, 0});
    // Long enough for physics to report the contact and for the 0.7 s switch to follow.
    seconds(1);
  };
  auto walkOut = [&] {
    player->transform().setPosition({20, 0.5f, 20});
    seconds(0.5);
  };
  struct Case {
    const char* how;
    std::function<void()> leave;
  };
  const Case cases[] = {{"Done", [this] { e->close(); }}, {"the back key", [this] {
                                                             w->input().setKey("escape", true);
                                                             // The key is held for one frame so that it is seen
                                                             // as pressed, then released so that it does not stay
                                                             // down for the steps that follow.
                                                             frames(1);
                                                             w->input().setKey("escape", false);
                                                           }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    walkIn();
    ASSERT_TRUE(editing());
    c.leave();
    // Showing the player again inside the zone makes a new contact. Two seconds is well over the
    // 0.7 s delay, so a switch started by that contact would have shown by now.
    seconds(2);
    EXPECT_FALSE(editing()) << "standing where edit mode left the player";
    EXPECT_TRUE(player->activeSelf());
    walkOut();
    EXPECT_FALSE(editing()) << "walking away at once";
    EXPECT_FALSE(z->on);
  }
  walkIn();
  EXPECT_TRUE(editing()) << "walking in again starts it again";
}

TEST_F(EditFlow, LeavingDuringADragCancelsTheDrag) {
  seconds(2);
  setPref("Chair", 3);
  zone(1, 0)->OnTriggerEnter(*playerCollider);
  seconds(1);
  ASSERT_TRUE(editing());
  engine::GameObject* button = obj("Chair Button", e->editPanel.get());
  auto* dragger = button->addComponent<ItemDragHandler>();
  // The name ties the button to the stock kept under the same preference key.
  dragger->name = "Chair";
  frames(1);
  CubePlacer* placer = CubePlacer::instance.get();
  engine::PointerEventData drag;
  drag.position = {300, 400};
  // Piece 0 is the chair. Selecting it first gives the drag a piece to carry.
  placer->FurnitureSelect(0);
  dragger->OnDrag(drag);
  ASSERT_TRUE(placer->drag);
  e->close();  // the back key's leave, mid-drag
  EXPECT_FALSE(placer->drag);
  // The button had followed the pointer and must be back at its place in the bar.
  EXPECT_EQ(button->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  // Next visit: the drag that was cut short drops nothing, and a tap selects a piece again.
  zone(1, 0)->OnTriggerEnter(*playerCollider);
  // The zone just entered is a new one: the first has seen no exit and would ignore a second
  // entry.
  seconds(1);
  ASSERT_TRUE(editing());
  // The end of the old drag arrives late, as it does when the finger lifts after the panel has
  // gone. It must neither place a chair nor spend one from the stock.
  dragger->OnEndDrag(drag);
  EXPECT_TRUE(game->pieces().empty());
  EXPECT_EQ(pref("Chair"), 3);
  game->Restore({0, "Chair", {1, 0, 1}, {}, {1, 1, 1}, engine::Color::clear()}, 0);
  frames(2);
  // Aims half a unit above the floor, at the body of the chair restored at (1, 0, 1).
  w->input().setMousePosition(screenOf({1, 0.5f, 1}));
  w->input().setMouseButton(0, true);
  // The press has to last through a frame for the placer to see it.
  frames(1);
  w->input().setMouseButton(0, false);
  EXPECT_EQ(placer->rb.get(), game->pieces()[0]);
}

TEST_F(EditFlow, NextAndPreviousShowTheirRoomWithoutItsRoof) {
  // The roofs are named nowhere but in the zones, so each room gets one, including rooms that are
  // reached with next and not by walking in.
  for (int r = 0; r < 4; ++r) zone(1, r);
  seconds(2);
  w->findObjectsOfType<NxtMission>()[0]->OnTriggerEnter(*playerCollider);
  seconds(1);
  ASSERT_TRUE(editing());
  // Lists the rooms whose roof is off, as digits, so that one comparison checks all four: "1"
  // means that roof 1 is off and the other three are on.
  auto roofsOff = [&] {
    std::string off;
    for (int r = 0; r < 4; ++r)
      if (!roofs[static_cast<size_t>(r)]->activeSelf()) off += std::to_string(r);
    return off;
  };
  EXPECT_EQ(roofsOff(), "0");
  cam->next();
  EXPECT_EQ(roofsOff(), "1");
  cam->next();
  cam->next();
  EXPECT_EQ(roofsOff(), "3");
  cam->Previous();
  EXPECT_EQ(roofsOff(), "2");
  e->close();
  EXPECT_EQ(roofsOff(), "") << "every roof is back on for walking";
}

TEST_F(EditFlow, AClosePressedDuringTheSwitchStaysClosed) {
  seconds(2);
  zone(1, 0)->OnTriggerEnter(*playerCollider);
  // Less than the 0.7 s delay, so close comes while the switch is still pending. The second that
  // follows would let it fire if close had not cancelled it.
  seconds(0.3);
  e->close();
  seconds(1);
  EXPECT_FALSE(editing());
  EXPECT_TRUE(player->activeSelf());
}

TEST_F(EditFlow, ClosingSavesTheFurniture) {
  seconds(2);
  zone(1, 0)->OnTriggerEnter(*playerCollider);
  seconds(1);
  // The piece is put in during edit mode and not saved by the test, so the 64 bytes beyond the
  // empty set's 8 come from close.
  PieceRecord r{5, "Table", {1, 0, 1}, {}, {1, 1, 1}, engine::Color::clear()};
  game->Restore(r, 0);
  e->close();
  EXPECT_EQ(fileBytes().size(), 8u + 64u);
}

TEST_F(EditFlow, TheOtherZones) {
  seconds(2);
  // A next-mission zone offers its panel; its close control takes it back.
  NxtMission* next = zone(0, 0);
  next->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(e->nxtpanel->activeSelf());
  EXPECT_FALSE(e->cntrlpanel->activeSelf());
  // Longer than an edit zone's delay, to show that this kind never starts the switch.
  seconds(1);
  EXPECT_FALSE(editing());
  next->close();
  EXPECT_FALSE(e->nxtpanel->activeSelf());
  EXPECT_TRUE(e->cntrlpanel->activeSelf());
  // A one-time zone shows its room, switches into edit mode and itself off after 1 s.
  NxtMission* once = zone(2, 1);
  once->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(rooms[1]->activeSelf());
  // The one-time zone is not remembered as the current zone, unlike an edit zone.
  EXPECT_FALSE(e->nxt);
  // Between the two delays: the switch at 0.7 s has happened and the zone's own switch-off at 1 s
  // has not. The next 0.2 s passes that too.
  seconds(0.9);
  EXPECT_TRUE(editing());
  EXPECT_TRUE(once->gameObject().activeSelf());
  EXPECT_FALSE(roofs[1]->activeSelf()) << "the one-time zone's room shows without its roof";
  EXPECT_FALSE(rooms[0]->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(once->gameObject().activeSelf());
  e->close();
  EXPECT_TRUE(roofs[1]->activeSelf());
  EXPECT_FALSE(rooms[1]->activeSelf());
  // Other colliders are no player.
  engine::GameObject* crate = obj("Crate");
  zone(1, 0)->OnTriggerEnter(*crate->addComponent<engine::BoxCollider>());
  seconds(1);
  EXPECT_FALSE(editing());
}

TEST_F(EditFlow, RoomsAndTheirNames) {
  frames(1);
  EXPECT_EQ(label->text, "Tv Lounge");
  const char* names[] = {"Tv Lounge", "Master Bed Room", "Kitchen", "Bed Room"};
  for (int k = 1; k < 4; ++k) {
    cam->next();
    frames(1);
    EXPECT_EQ(cam->k, k);
    EXPECT_EQ(label->text, names[k]);
    // Exactly one room is on at a time, so moving on has to switch the previous one off.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(rooms[static_cast<size_t>(r)]->activeSelf(), r == k);
  }
  cam->next();
  EXPECT_EQ(cam->k, 3) << "next stops at the last room";
  // Three steps lead back to the first room; the extra one after the loop must stop there.
  for (int k = 2; k >= 0; --k) cam->Previous();
  cam->Previous();
  EXPECT_EQ(cam->k, 0);
  // A room past the fourth leaves the label as it was.
  cam->j = 5;
  label->text = "kept";
  cam->k = 4;
  frames(1);
  EXPECT_EQ(label->text, "kept");
}

// The four free pieces of each starter kind are a gift: bought pieces add to them, a visit
// after the first gives none, and a player who visited before the gift was kept apart keeps
// the stock as it is (the earlier rule: 4 only where a kind had no stock yet).
class StartingStock : public fixture::SafehouseTest {};

TEST_F(StartingStock, IsAGiftOnTopOfWhatWasBought) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> before;
    bool visitedBefore;  // a furniture file from an earlier visit
    int chairs, stools, sideTables;
  };
  // The gift adds 4 to what is held: one chair bought beforehand makes 5. With a furniture file
  // and no mark of the gift, a stored count stays, even 0, and a kind with no entry gets 4, as the
  // side tables do. Once the mark is set nothing is added, so a kind with no entry reads 0.
  const std::vector<Case> cases = {
      {"a first visit", {}, false, 4, 4, 4},
      {"a chair bought before the first visit", {{"Chair", 1}}, false, 5, 4, 4},
      {"an earlier visit with no chairs left", {{"Chair", 0}, {"Stool", 2}}, true, 0, 2, 4},
      {"after the gift", {{"Starting Stock Given", 1}, {"Chair", 0}}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Preferences and file outlive a row, so both are cleared before the row's own values go in.
    w->prefs().deleteAll();
    std::filesystem::remove(file());
    for (const auto& [key, value] : c.before) setPref(key, value);
    // Eight bytes is the size of a set with no pieces; that the file exists is what tells of the
    // earlier visit.
    if (c.visitedBefore) writeFile(std::string(8, '\0'));
    obj("Edit Cam")->addComponent<EditCam>();
    frames(1);
    EXPECT_EQ(pref("Chair"), c.chairs);
    EXPECT_EQ(pref("Stool"), c.stools);
    EXPECT_EQ(pref("Side Table"), c.sideTables);
  }
}

TEST_F(EditFlow, TheFirstVisitStartsWithFourOfEachStarterPieceAndLaterOnesKeepTheStock) {
  frames(1);
  for (const char* item : {"Stool", "Side Table", "Chair"}) EXPECT_EQ(pref(item), 4);
  EXPECT_EQ(pref("Sofa"), 0);
  EXPECT_EQ(pref("t3"), 0);
  cam->Tutorial();
  EXPECT_EQ(pref("t3"), 1);
  setPref("Stool", 0);
  // A second camera stands for a later visit. The stool count of 0 must stay, though the first
  // visit gave 4.
  auto* again = obj("Another Cam")->addComponent<EditCam>();
  frames(1);
  EXPECT_EQ(again->k, 0);
  EXPECT_EQ(pref("Stool"), 0);
}

TEST_F(EditFlow, TheItemBarShowsWhatIsInStock) {
  auto* bar = obj("Bar")->addComponent<ItemButton>();
  for (int n = 0; n < 3; ++n) {
    ItemButtonPrint p;
    p.name = fixture::pieceNames()[static_cast<size_t>(n)];
    p.Button = obj(p.name + " Button");
    p.index = n;
    // Just the stool has a slot, so the bar is also run with items that have none.
    if (n == 1) p.slot = obj(p.name + " Slot");
    bar->item.push_back(p);
    // The stock texts match the items by index, so both lists grow together.
    bar->remainingText.emplace_back(obj("Stock")->addComponent<engine::Text>());
  }
  // Without this frame the gift of 4 would land on top of the counts set below.
  frames(1);  // the edit camera's starting stock first
  setPref("Chair", 2);
  setPref("Stool", 0);
  frames(1);
  EXPECT_TRUE(bar->item[0].Button->activeSelf());
  EXPECT_FALSE(bar->item[1].Button->activeSelf());
  EXPECT_FALSE(bar->item[1].slot->activeSelf());  // the bar closes up round it
  EXPECT_EQ(bar->remainingText[0]->text, "2");
  EXPECT_EQ(bar->remainingText[1]->text, "0");
  // Adds one to the stool's stock, and the next frame brings its button and slot back.
  bar->objname("Stool");
  frames(1);
  EXPECT_TRUE(bar->item[1].Button->activeSelf());
  EXPECT_TRUE(bar->item[1].slot->activeSelf());
  EXPECT_EQ(bar->remainingText[1]->text, "1");
  // A copy of a button whose press chooses that furniture.
  seconds(2);
  bar->Dest(2);
  ASSERT_TRUE(bar->button);
  EXPECT_EQ(bar->button->transform().parent(), &bar->transform());
  // Cleared first, so that Build can only come from the press on the copy.
  CubePlacer::instance->state = CubePlacer::State::Null;
  bar->button->getComponent<engine::EventTrigger>()->run(engine::EventTriggerType::PointerDown);
  EXPECT_EQ(CubePlacer::instance->findex, 2);
  EXPECT_EQ(CubePlacer::instance->state, CubePlacer::State::Build);
}

TEST_F(EditFlow, AnOwedInterstitialIsClearedOnEntry) {
  setPref("WinAd", 1);
  // The fixture's constructor has already added an Editmode, so this one comes second and must not
  // take over the instance.
  auto* second = obj("Second Edit Mode")->addComponent<Editmode>();
  frames(1);
  EXPECT_EQ(pref("WinAd"), 0);
  EXPECT_EQ(Editmode::instance.get(), e) << "the first one keeps the instance";
  (void)second;
}

}  // namespace
}  // namespace heist::safehouse
