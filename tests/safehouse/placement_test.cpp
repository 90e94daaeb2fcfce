// Grid placement: the snapping of both grids, the placement controller's states, selection
// and its highlight, turning, nudging, the tile layout, and the stock through drops,
// removals, undo and redo, with the file saved after every change.
#include <functional>
#include <limits>

#include "safehouse/in_game_grid.h"
#include "safehouse/item_drag_handler.h"
#include "safehouse/item_drop_handler.h"
#include "safehouse_fixture.h"

namespace heist::safehouse {
namespace {

using engine::Vec3;

// Both grids add their own position before rounding, but only Grid takes it away again. They agree
// while the grid stands at the origin.
TEST(Snapping, BothGridsRoundHalvesToEven) {
  struct Case {
    Vec3 grid;
    float size;
    Vec3 point;
    Vec3 grid_;   // Grid: s * N((p + g) / s) - g
    Vec3 inGame;  // InGameGrid: s * N((p + g) / s)
  };
  // At a grid position of 20, a point at 21.4 gives 41.4, rounded to 41: InGameGrid answers 41 and
  // Grid 21. Halves go to the even side, 2.5 to 2 and 3.5 to 4. With a size of 2, a point at 3
  // gives 1.5, rounded to 2 and scaled to 4, while 1 gives 0.5 and ends at 0.
  const Case cases[] = {
      {{0, 0, 0}, 1, {2.5f, 0, 3.5f}, {2, 0, 4}, {2, 0, 4}},
      {{0.3f, 0, 0}, 1, {1.0f, 0, 0}, {0.7f, 0, 0}, {1, 0, 0}},
      {{0, 0, 0}, 1, {0.5f, -0.5f, 1.5f}, {0, 0, 2}, {0, 0, 2}},
      {{0, 0, 0}, 1, {-1.5f, 0.49f, -2.5f}, {-2, 0, -2}, {-2, 0, -2}},
      {{0, 0, 0}, 2, {3, 1, 1}, {4, 0, 0}, {4, 0, 0}},
      {{20, 0, 10}, 1, {21.4f, 0.01f, 11.6f}, {21, 0, 12}, {41, 0, 22}},
      {{0, 0, 0}, 0, {1.4f, 0, 0}, {1, 0, 0}, {1, 0, 0}},  // a broken size counts as 1
  };
  engine::TypeRegistry registry;
  engine::World world(registry);
  for (const Case& c : cases) {
    engine::GameObject* o = world.createObject("Grid");
    o->transform().setPosition(c.grid);
    auto* g = o->addComponent<Grid>();
    auto* ig = o->addComponent<InGameGrid>();
    g->size = ig->size = c.size;
    Vec3 a = g->GetNearestPointOnGrid(c.point), b = ig->GetNearestPointOnGrid(c.point);
    // The tolerance is needed because offsets such as 0.3 have no exact float, so 1 - 0.3 comes
    // out only near 0.7.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR((&a.x)[axis], (&c.grid_.x)[axis], 1e-5f) << "Grid, axis " << axis;
      EXPECT_NEAR((&b.x)[axis], (&c.inGame.x)[axis], 1e-5f) << "InGameGrid, axis " << axis;
    }
  }
}

class Placement : public fixture::SafehouseTest {
 protected:
  Placement() {
    furnitureSet();
    floorAndCamera();
    p = placer();
    frames(1);
  }
  // A drop of furniture `index` where the pointer shows the world point.
  void drop(int index, Vec3 at) {
    p->FurnitureSelect(index);
    pointAt(at);
    p->dropfurniture();
  }
  size_t pieces() { return game->pieces().size(); }
  Grid* grid() { return w->findObjectOfType<Grid>(); }
  // A furniture button of `item` dragged out and let go over the world point.
  void dragOut(ItemDragHandler& button, int index, Vec3 at) {
    engine::PointerEventData e;
    e.position = screenOf(at);
    p->FurnitureSelect(index);
    button.OnDrag(e);
    button.OnEndDrag(e);
    frames(1);
  }
  CubePlacer* p = nullptr;
};

TEST_F(Placement, TheStatesOfADrop) {
  EXPECT_EQ(fileBytes().size(), 8u) << "the first start writes an empty set";
  drop(3, {2.4f, 0, 3.6f});
  ASSERT_EQ(pieces(), 1u);
  // 2.4 snaps to 2 and 3.6 to 4.
  EXPECT_EQ(game->pieces()[0]->gameObject().transform().position(), (Vec3{2, 0, 4}));
  EXPECT_EQ(game->pieces()[0]->ShapeID(), 3);
  EXPECT_TRUE(p->is_on);
  EXPECT_EQ(p->state, CubePlacer::State::Null);
  EXPECT_EQ(fileBytes().size(), 8u + 64u) << "a drop is saved at once";
  // Without a new choice a second drop places nothing.
  pointAt({-3, 0, -3});
  p->dropfurniture();
  EXPECT_EQ(pieces(), 1u);
  // A drop onto a piece places nothing and keeps the state.
  frames(2);
  p->build();
  // Half a unit above the floor the pointer meets the piece's body. The earlier drops pointed at
  // the floor itself.
  pointAt({2, 0.5f, 4});
  p->dropfurniture();
  EXPECT_EQ(pieces(), 1u);
  EXPECT_EQ(p->state, CubePlacer::State::Build);
  p->rotate();
  EXPECT_EQ(p->state, CubePlacer::State::Rotate);
  // The drop is also refused in the Rotate state, so only Build places furniture.
  p->dropfurniture();
  EXPECT_EQ(pieces(), 1u);
}

TEST_F(Placement, TappingSelectsAndHighlightsAndTheOldPieceGetsItsColoursBack) {
  drop(0, {-2, 0, 0});
  drop(1, {2, 0, 0});
  frames(2);
  Shape* a = game->pieces()[0];
  Shape* b = game->pieces()[1];
  auto colours = [](Shape* s) {
    std::vector<engine::Color> out;
    for (auto* r : s->gameObject().getComponentsInChildren<engine::MeshRenderer>())
      out.push_back(r->color);
    return out;
  };
  const auto before = colours(a);
  const auto beforeB = colours(b);
  // The selection tints toward blue and keeps half the piece's own colours, so its parts show.
  auto selected = [](std::vector<engine::Color> own) {
    for (auto& c : own) {
      const float a = c.a;
      c = engine::lerp(c, engine::Color{0, 0, 1, 1}, 0.5f);
      c.a = a;
    }
    return own;
  };
  tap({-2, 0.5f, 0});
  EXPECT_EQ(p->fname, a->gameObject().name());
  EXPECT_EQ(p->rb.get(), a);
  EXPECT_EQ(colours(a), selected(before));
  tap({2, 0.5f, 0});
  EXPECT_EQ(p->rb.get(), b);
  EXPECT_EQ(colours(a), before);
  EXPECT_EQ(colours(b), selected(beforeB));
  // While a button is dragged a tap selects nothing.
  p->drag = true;
  tap({-2, 0.5f, 0});
  EXPECT_EQ(p->rb.get(), b);
}

TEST_F(Placement, WhileWalkingAClickSelectsNothing) {
  drop(0, {1, 0, 1});
  frames(2);
  auto* e = obj("Edit Mode")->addComponent<Editmode>();
  // An Editmode that exists but is not editing blocks selection. The same tap works below once the
  // flag is set, which shows that the position was right.
  e->editing = false;
  frames(1);
  tap({1, 0.5f, 1});
  EXPECT_FALSE(p->rb);
  e->editing = true;
  tap({1, 0.5f, 1});
  EXPECT_TRUE(p->rb);
}

TEST_F(Placement, RemovalFromTheDestroyState) {
  drop(2, {0, 0, 0});
  drop(2, {3, 0, 0});
  frames(2);
  // Starting from 0 makes each returned piece visible as exactly one more.
  setPref("Side Table", 0);
  // With nothing selected the state just moves on.
  p->destroy();
  // Destroy only sets the state; the removal itself happens in the next frame.
  frames(1);
  EXPECT_EQ(p->state, CubePlacer::State::Null);
  EXPECT_EQ(pieces(), 2u);
  // The selected piece goes, its stock comes back, and a second removal changes nothing.
  tap({3, 0.5f, 0});
  p->destroy();
  frames(1);
  EXPECT_EQ(pieces(), 1u);
  EXPECT_EQ(pref("Side Table"), 1);
  EXPECT_EQ(p->state, CubePlacer::State::Null);
  EXPECT_EQ(fileBytes().size(), 8u + 64u);
  p->destroy();
  // The piece is already gone and nothing is selected, so the stock must not be raised again for
  // it.
  frames(2);
  EXPECT_EQ(pieces(), 1u);
  EXPECT_EQ(pref("Side Table"), 1);
  // After cl() the state waits, and the next piece tapped goes in the frame it is tapped.
  p->cl();
  p->destroy();
  frames(2);
  EXPECT_EQ(p->state, CubePlacer::State::Destroy);
  EXPECT_EQ(pieces(), 1u);
  tap({0, 0.5f, 0});
  EXPECT_EQ(pieces(), 0u);
  // One from the earlier removal and one from this one.
  EXPECT_EQ(pref("Side Table"), 2);
}

TEST_F(Placement, TurnsAndNudges) {
  drop(4, {0, 0, 0});
  // Long enough for the piece to settle and become kinematic, so physics does not move it while
  // the turns are measured.
  seconds(1.2);
  tap({0, 0.5f, 0});
  Shape* s = game->pieces()[0];
  auto& t = s->gameObject().transform();
  const engine::Quat start = t.rotation();
  p->rotate();
  EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3);
  // One turn of 90 degrees was made already, so three more complete the circle. The result is
  // compared as an angle, because a quaternion and its negative describe the same rotation.
  for (int n = 0; n < 3; ++n) p->rotate();
  EXPECT_LT(engine::angle(t.rotation(), start), 0.01f);

  struct Nudge {
    void (*op)(CubePlacer&);
    Vec3 delta;
  };
  // The directions follow the camera and not the axis names: Right and Left move along z, Up and
  // Down along x, each by 0.3.
  const Nudge nudges[] = {{[](CubePlacer& c) { c.Right(); }, {0, 0, 0.3f}},
                          {[](CubePlacer& c) { c.Left(); }, {0, 0, -0.3f}},
                          {[](CubePlacer& c) { c.Up(); }, {-0.3f, 0, 0}},
                          {[](CubePlacer& c) { c.Down(); }, {0.3f, 0, 0}}};
  for (const Nudge& n : nudges) {
    const Vec3 before = t.position();
    n.op(*p);
    const Vec3 after = t.position();
    // Height is left out of the comparison.
    EXPECT_NEAR(after.x - before.x, n.delta.x, 1e-4f);
    EXPECT_NEAR(after.z - before.z, n.delta.z, 1e-4f);
    EXPECT_FALSE(s->rb->isKinematic) << "a nudge hands the piece back to physics";
  }
  p->AllSidesUp();
  EXPECT_TRUE(s->rb->isKinematic);
  // Right after it bumped into something a nudge does nothing.
  s->collide = true;
  // Read after the contact flag is set. While that flag is up a nudge must not move the piece, or
  // it could be pushed on into what it touched.
  const Vec3 before = t.position();
  p->Right();
  EXPECT_EQ(t.position(), before);
}

TEST_F(Placement, APieceSettlesAfterASecondAndFlagsContactsForAMoment) {
  drop(0, {0, 0, 0});
  Shape* s = game->pieces()[0];
  frames(2);
  // A new piece is left to physics at first, so it can come to rest; after about a second it is
  // fixed in place.
  EXPECT_FALSE(s->rb->isKinematic);
  seconds(1.0);
  EXPECT_TRUE(s->rb->isKinematic);
  EXPECT_FALSE(s->collide) << "standing on the floor is no contact";
  engine::GameObject* wall = obj("Wall");
  // Built by hand with only the other object filled in, which is all this check gives the piece to
  // go by.
  engine::Collision hit;
  hit.gameObject = wall;
  s->OnCollisionEnter(hit);
  EXPECT_TRUE(s->collide);
  // The flag goes down by itself in less than 0.35 s, so it blocks nudges only briefly and needs
  // no exit event.
  seconds(0.35);
  EXPECT_FALSE(s->collide);
}

TEST_F(Placement, TheStockThroughDropsRemovalsUndoAndRedo) {
  setPref("Chair", 2);
  engine::GameObject* button = obj("Chair Button");
  auto* dragger = button->addComponent<ItemDragHandler>();
  dragger->name = "Chair";
  // Imitates a button drag: choose the chair, then end the drag at a screen position. Ending the
  // drag places the piece and takes one from the stock, so two calls bring 2 down to 0.
  auto endDragAt = [&](Vec3 at) {
    engine::PointerEventData e;
    e.position = screenOf(at);
    p->FurnitureSelect(0);
    dragger->OnEndDrag(e);
  };
  endDragAt({1, 0, 1});
  endDragAt({-2, 0, 2});
  ASSERT_EQ(pieces(), 2u);
  EXPECT_EQ(pref("Chair"), 0);
  frames(2);
  const Vec3 second = game->pieces()[1]->gameObject().transform().position();
  tap({-2, 0.5f, 2});
  // The turn is an edit of its own. With the two drops before it and the removal after it, the
  // history holds four entries, which the steps below walk back and forth.
  p->rotate();
  p->destroy();
  frames(1);
  EXPECT_EQ(pieces(), 1u);
  EXPECT_EQ(pref("Chair"), 1);

  struct Step {
    const char* what;
    bool undo;
    size_t pieces;
    int stock;
  };
  // Pieces and stock add up to 2 in each row, since a chair is either in the room or in stock. A
  // turn changes neither number, and a step past either end of the history leaves both as they
  // are.
  const Step steps[] = {
      {"undo the removal", true, 2, 0},      {"undo the turn", true, 2, 0},
      {"undo the second drop", true, 1, 1},  {"undo the first drop", true, 0, 2},
      {"nothing more to undo", true, 0, 2},  {"redo the first drop", false, 1, 1},
      {"redo the second drop", false, 2, 0}, {"redo the turn", false, 2, 0},
      {"redo the removal", false, 1, 1},     {"nothing more to redo", false, 1, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.undo ? p->Undo() : p->Redo();
    frames(1);
    EXPECT_EQ(pieces(), s.pieces);
    EXPECT_EQ(pref("Chair"), s.stock);
    EXPECT_EQ(fileBytes().size(), 8 + 64 * s.pieces) << "every undo and redo is saved";
    if (std::string(s.what) == "undo the turn") {
      // Taken from the list again and not from an earlier pointer, because the removal and its
      // undo replaced the object. It comes back at its old place in the list.
      Shape* back = game->pieces()[1];
      EXPECT_EQ(back->gameObject().transform().position(), second);
      EXPECT_NEAR(back->gameObject().transform().eulerAngles().y, 0, 1e-3);
    }
  }
  // A new edit after an undo drops what could have been redone.
  p->Undo();
  // The undo brings the removed chair back, so there are two chairs and the stool makes three. The
  // removal that could have been redone is dropped; otherwise the redo below would take a chair
  // away.
  frames(1);
  setPref("Stool", 1);
  drop(1, {3, 0, -3});
  EXPECT_EQ(pieces(), 3u);
  EXPECT_FALSE(p->history().canRedo());
  p->Redo();
  frames(1);
  EXPECT_EQ(pieces(), 3u);
}

TEST_F(Placement, ADragThatEndsOverTheBarPlacesNothing) {
  setPref("Chair", 1);
  engine::GameObject* canvas = obj("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::GameObject* bar = obj("Bar", canvas, "inscrl");
  auto* rect = bar->addComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->sizeDelta = {1000, 200};
  rect->setAnchoredPosition({0, 100});
  engine::GameObject* button = obj("Chair Button", bar);
  auto* dragger = button->addComponent<ItemDragHandler>();
  dragger->name = "Chair";
  frames(2);
  engine::PointerEventData e;
  // A screen point inside the bar's rectangle. Ending there counts as putting the piece back, so
  // the drag neither places it nor takes it from the stock.
  e.position = {500, 100};
  p->FurnitureSelect(0);
  dragger->OnEndDrag(e);
  EXPECT_EQ(pieces(), 0u);
  EXPECT_EQ(pref("Chair"), 1);
}

TEST_F(Placement, TheShortcutsOfEditModeKeepTheStock) {
  setPref("Lamp", 1);
  drop(8, {0, 0, 0});  // the last drop point
  // The direct drop took nothing from the stock, so the lamp is taken out by hand, 1 to 0.
  changeFurnitureStock(w.world(), "Lamp", -1);
  w->input().setKey("c", true);
  frames(1);
  // The key is let go for a frame so that the next press counts as a new one.
  w->input().setKey("c", false);
  frames(1);
  EXPECT_EQ(pieces(), 1u) << "no stock left: C makes nothing";
  setPref("Lamp", 1);
  w->input().setKey("c", true);
  frames(1);
  w->input().setKey("c", false);
  frames(1);
  EXPECT_EQ(pieces(), 2u);
  EXPECT_EQ(pref("Lamp"), 0);
  // N clears the room into the stock; the whole clearing can be undone.
  w->input().setKey("n", true);
  // Held for three frames on purpose: the stock must rise by one for each lamp, to 2, and not
  // again while the key stays down.
  frames(3);
  w->input().setKey("n", false);
  frames(1);
  EXPECT_EQ(pieces(), 0u);
  EXPECT_EQ(pref("Lamp"), 2);
  EXPECT_EQ(fileBytes().size(), 8u);
  // Each cleared piece is its own entry in the history, so two lamps take two undos, and each undo
  // takes one lamp back out of the stock.
  p->Undo();
  p->Undo();
  frames(1);
  EXPECT_EQ(pieces(), 2u);
  EXPECT_EQ(pref("Lamp"), 0);
}

// A room of 6 x 6 tiles whose first cell is at the origin: its floor runs from -0.5 to 5.5.
class RoomPlacement : public Placement {
 protected:
  RoomPlacement() {
    roomGrid = w->findObjectOfType<Grid>();
    auto* tiles = roomGrid->gameObject().addComponent<InGameGrid>();
    // A chair as slim as the game's, so the floor beside it can be pointed at.
    game->shapeFactory->shapes[0]->gameObject().getComponent<engine::BoxCollider>()->size = {
        0.5f, 1, 0.5f};
    tiles->gridSizeX = tiles->gridsizeZ = 6;
    // A wall along the room's far side, as tall as the house's.
    engine::GameObject* wall = obj("Wall");
    wall->transform().setPosition({6, 1.5f, 2.5f});
    wall->addComponent<engine::BoxCollider>()->size = {1, 3, 7};
    frames(1);
  }
  Grid* roomGrid = nullptr;
};

TEST_F(RoomPlacement, ADropThatCannotStandIsRefusedAndTakesNothing) {
  setPref("Chair", 5);
  auto* dragger = obj("Chair Button")->addComponent<ItemDragHandler>();
  dragger->name = "Chair";
  auto dragTo = [&](Vec3 at) { dragOut(*dragger, 0, at); };
  dragTo({2, 0, 2});
  ASSERT_EQ(pieces(), 1u);
  frames(2);
  struct Case {
    const char* what;
    Vec3 at;
  };
  const Case refused[] = {
      {"on the grass outside the room", {9, 0, 2}},
      {"on the wall's top", {6, 3, 1}},
      {"past the room's last row", {2, 0, -1.2f}},
      {"beside a piece, snapping into its cell", {2.4f, 0, 1.7f}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    dragTo(c.at);
    EXPECT_EQ(pieces(), 1u);
    EXPECT_EQ(pref("Chair"), 4) << "a refused drop takes nothing";
    EXPECT_EQ(p->state, CubePlacer::State::Build);
    EXPECT_FALSE(p->is_on);
  }
  dragTo({5, 0, 5});  // the far corner cell is the room's
  EXPECT_EQ(pieces(), 2u);
  EXPECT_EQ(pref("Chair"), 3);
}

TEST_F(RoomPlacement, NudgesKeepAPieceOnTheFloorAndOutOfOtherPiecesCells) {
  drop(1, {4, 0, 2});
  drop(1, {2, 0, 2});
  frames(2);
  Shape* s = game->pieces()[1];
  engine::Transform& t = s->gameObject().transform();
  tap({2, 0.5f, 2});
  ASSERT_EQ(p->rb.get(), s);
  // Towards the other piece: it stops in its own cell, short of the other's.
  for (int n = 0; n < 20; ++n) p->Down();
  EXPECT_LT(grid()->GetNearestPointOnGrid(t.position()).x, 4 - 0.5f);
  // Away from it, towards the near edge: twenty nudges leave it on the floor.
  for (int n = 0; n < 20; ++n) p->Left();
  EXPECT_GE(t.position().z, -0.5f);
  for (int n = 0; n < 20; ++n) p->Up();
  EXPECT_GE(t.position().x, -0.5f);
  seconds(2);
  EXPECT_GT(t.position().y, -0.5f) << "it never falls out of the room";
  p->AllSidesUp();
  game->Load();
  frames(1);
  for (Shape* piece : game->pieces()) {
    const Vec3 at = piece->gameObject().transform().position();
    EXPECT_TRUE(at.x >= -0.5f && at.x <= 5.5f && at.z >= -0.5f && at.z <= 5.5f && at.y > -0.5f);
  }
}

TEST_F(Placement, AfterSavedFurnitureLoadsADragThatPlacesNothingTakesNothing) {
  drop(2, {1, 0, 1});
  frames(2);
  // A new visit: the placement loads the saved piece (which its factory makes).
  game->Load();
  frames(2);
  EXPECT_FALSE(p->is_on);
  setPref("Chair", 1);
  engine::GameObject* canvas = obj("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::GameObject* bar = obj("Bar", canvas, "inscrl");
  auto* rect = bar->addComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->sizeDelta = {1000, 200};
  rect->setAnchoredPosition({0, 100});
  auto* dragger = obj("Chair Button", bar)->addComponent<ItemDragHandler>();
  dragger->name = "Chair";
  frames(2);
  struct Case {
    const char* what;
    engine::Vec2 at;
  };
  const Case cases[] = {{"let go over the item bar", {500, 100}},
                        {"let go onto the placed piece", screenOf({1, 0.5f, 1})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PointerEventData e;
    e.position = c.at;
    p->FurnitureSelect(0);
    dragger->OnDrag(e);
    dragger->OnEndDrag(e);
    EXPECT_EQ(pieces(), 1u);
    EXPECT_EQ(pref("Chair"), 1);
  }
}

TEST_F(Placement, ALoadClearsTheHistory) {
  setPref("Chair", 2);
  auto* dragger = obj("Chair Button")->addComponent<ItemDragHandler>();
  dragger->name = "Chair";
  dragOut(*dragger, 0, {1, 0, 1});
  dragOut(*dragger, 0, {3, 0, 1});
  ASSERT_EQ(pieces(), 2u);
  ASSERT_TRUE(p->history().canUndo());
  auto* e = obj("Edit Mode")->addComponent<Editmode>();
  e->editing = true;
  w->input().setKey("l", true);
  frames(1);
  w->input().setKey("l", false);
  frames(1);
  ASSERT_EQ(pieces(), 2u) << "the load brings back what was saved";
  EXPECT_FALSE(p->history().canUndo());
  // Undo and redo after it touch nothing: no piece lost, none put on top of another.
  p->Undo();
  p->Redo();
  frames(1);
  EXPECT_EQ(pieces(), 2u);
  EXPECT_EQ(pref("Chair"), 0);
  EXPECT_EQ(fileBytes().size(), 8u + 128u);
}

// Every change of the stock and of its placed count stops at the ends of the range.
TEST_F(Placement, TheStockAndItsPlacedCountNeverWrap) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    int stock, placed;
    std::function<void()> change;
    int stockAfter, placedAfter;
  };
  const Case cases[] = {
      {"a piece bought at the top", kMax, 0, [&] { changeFurnitureStock(w.world(), "Chair", 1); },
       kMax, 0},
      {"a piece given back at the top", kMax, 3, [&] { giveBackFromPlacing(w.world(), "Chair"); },
       kMax, 2},
      {"a piece placed at the bottom", kMin, kMax, [&] { takeForPlacing(w.world(), "Chair"); },
       kMin, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setPref("Chair", c.stock);
    setPref(placedKey("Chair"), c.placed);
    c.change();
    EXPECT_EQ(pref("Chair"), c.stockAfter);
    EXPECT_EQ(pref(placedKey("Chair")), c.placedAfter);
  }
}

TEST_F(Placement, TilesLayOutAsACheckerboard) {
  engine::GameObject* holder = obj("Holder");
  // Under an inactive holder the template does not run as a tile itself. It stays switched on in
  // its own right, so its copies come alive once they hang under the active room.
  holder->setActive(false);
  engine::GameObject* tpl = obj("TileTemplate", holder);
  auto* t = tpl->addComponent<tile>();
  t->basecolor = engine::Color::white();
  t->offsetcolor = engine::Color::black();
  // Created before the face so that it is the template's first child. The checks below reach the
  // light of a tile as child 0.
  engine::GameObject* light = obj("Light", tpl);
  light->setActive(false);
  engine::GameObject* face = obj("Face", tpl);
  face->addComponent<engine::MeshRenderer>();
  tpl->addComponent<engine::BoxCollider>()->size = {1, 1, 0.02f};
  t->renderer = face->getComponent<engine::MeshRenderer>();
  engine::GameObject* room = obj("Room");
  // The room stays off until the sizes and the template are set, because the tiles are laid out
  // from them when it starts.
  room->setActive(false);
  auto* g = room->addComponent<InGameGrid>();
  g->tilePrefab = tpl;
  g->gridSizeX = 4;
  g->gridsizeZ = 3;
  g->outlinepercent = 0.1f;
  room->setActive(true);
  frames(1);
  const auto& tiles = room->transform().children();
  ASSERT_EQ(tiles.size(), 12u);
  for (size_t n = 0; n < tiles.size(); ++n) {
    // The tiles are made row by row with z running fastest, three to a row: tile 4 is at (1, 1)
    // and tile 11 at (3, 2). The name carries only x + 1, so the three tiles of a row share it and
    // cannot be told apart by name.
    const int x = static_cast<int>(n) / 3, z = static_cast<int>(n) % 3;
    engine::GameObject& o = tiles[n]->gameObject();
    EXPECT_EQ(o.name(), "Tile" + std::to_string(x + 1));
    EXPECT_EQ(o.transform().position(), (Vec3{static_cast<float>(x), 0, static_cast<float>(z)}));
    // The outline takes a tenth off the tile: 1 - 0.1 = 0.9.
    EXPECT_NEAR(o.transform().localScale().x, 0.9f, 1e-6f);
    EXPECT_EQ(o.getComponent<tile>()->renderer->color,
              (x + z) % 2 ? engine::Color::black() : engine::Color::white());
  }
  // The tile under the pointer lights up; moving on puts the last one out.
  pointAt({1, 0, 1});
  frames(1);
  EXPECT_TRUE(tiles[4]->child(0)->gameObject().activeSelf());
  pointAt({3, 0, 2});
  frames(1);
  EXPECT_FALSE(tiles[4]->child(0)->gameObject().activeSelf());
  EXPECT_TRUE(tiles[11]->child(0)->gameObject().activeSelf());
  // Under anything but a tile nothing is switched: a piece's first part stays as it is.
  drop(0, {1, 0, 1});
  frames(2);
  // The piece's first child stands where a tile has its light. Code that switched child 0 of
  // whatever the pointer meets would hide this part.
  engine::GameObject& part = game->pieces()[0]->gameObject().transform().child(0)->gameObject();
  pointAt({1, 0.5f, 1});
  frames(1);
  EXPECT_TRUE(part.activeSelf());
  // The last tile stays lit, as no other tile has taken its place.
  EXPECT_TRUE(tiles[11]->child(0)->gameObject().activeSelf());
}

TEST_F(Placement, ADragLeavingADropAreaPlacesTheChosenPieceOnce) {
  setPref("Table", 3);
  engine::GameObject* canvas = obj("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::GameObject* area = obj("Area", canvas);
  auto* rect = area->addComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->sizeDelta = {200, 200};
  rect->setAnchoredPosition({100, 100});
  auto* dropArea = area->addComponent<ItemDropHandler>();
  frames(1);
  EXPECT_EQ(ItemDropHandler::instance.get(), dropArea);
  // Chosen once for all three drag events below.
  p->FurnitureSelect(5);
  engine::PointerEventData e;
  e.position = {100, 100};  // still inside the area
  dropArea->OnDrag(e);
  EXPECT_EQ(pieces(), 0u);
  e.position = screenOf({2, 0, 2});
  // The first event outside the area drops the piece and ends the Build state, so the next event,
  // at another point, finds nothing left to place.
  dropArea->OnDrag(e);
  e.position = screenOf({-2, 0, 2});
  dropArea->OnDrag(e);
  ASSERT_EQ(pieces(), 1u) << "only the first drop after a choice places a piece";
  EXPECT_EQ(game->pieces()[0]->gameObject().transform().position(), (Vec3{2, 0, 2}));
  EXPECT_EQ(pref("Table"), 3) << "this path leaves the stock to the button's drag";
}

}  // namespace
}  // namespace heist::safehouse
