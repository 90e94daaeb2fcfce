/*
 * Turns pointer input and button calls into changes of the room's furniture. A press casts a ray
 * from the camera, and a hit piece becomes the selection that turning, nudging and removing work
 * on; a drop snaps the hit point to the grid and has Game create the piece. Drops, removals, turns
 * and nudges each leave an entry in the history, and apply() replays such an entry in either
 * direction. The state field carries a request between calls: build() arms a later drop, and
 * destroy() only asks for the removal that the next Update() carries out.
 */
#include "safehouse/cube_placer.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "safehouse/editmode.h"
#include "safehouse/furniture_stock.h"
#include "safehouse/game.h"
#include "safehouse/in_game_grid.h"
#include "safehouse/item_button.h"

namespace heist::safehouse {

namespace {

constexpr engine::Color kHighlight{0, 0, 1, 1};

Grid* firstActiveGrid(engine::World& world) {
  return world.findObjectOfType<Grid>();
}

engine::Camera* mainCamera(engine::World& world) {
  engine::GameObject* o = world.findWithTag("MainCamera");
  return o ? o->getComponent<engine::Camera>() : nullptr;
}

// Gives a removed piece back to the stock, through the item bar when there is one.
void returnToStock(engine::World& world, const std::string& item) {
  if (ItemButton::instance)
    ItemButton::instance->objname(item);
  else
    giveBackFromPlacing(world, item);
}

}  // namespace

void CubePlacer::Awake() {
  // A second placer leaves here with started_ still false, so its Update() does nothing.
  if (instance) return;
  instance = this;
  started_ = true;
  parent = world().findWithTag("Parent");
  drag = false;
  if (Game* game = Game::instance.get()) {
    // A storage with nothing to load is written first, so the Load() below follows a save.
    if (game->storage && !game->storage->CanLoad()) game->Save();
    game->Load();
  }
  grid = firstActiveGrid(world());
  // Leaving without a grid is no dead end: Update() looks up both the grid and the camera again.
  if (!grid) return;
  camera = mainCamera(world());
  findex = 0;
}

engine::Vec2 CubePlacer::pointerPosition() const {
  if (pointerAt_) return *pointerAt_;
  auto& input = world().input();
  return input.touchCount() > 0 ? input.touch(0).position : input.mousePosition();
}

// Each cast replaces hitInfo, so a miss empties it. A true result promises a hit with a game
// object, which is why callers use hit.gameObject unchecked.
bool CubePlacer::rayFromPointer(engine::RaycastHit& hit) {
  if (!camera) return false;
  engine::Ray ray = engine::screenPointToRay(camera->transform(), camera->fieldOfView,
                                             world().input().screenSize(), pointerPosition());
  hitInfo = world().system<engine::PhysicsWorld>().raycast(ray);
  if (!hitInfo) return false;
  hit = *hitInfo;
  return hit.gameObject != nullptr;
}

Shape* CubePlacer::selectedShape() const {
  if (!currentFurniture || currentFurniture == emptyObj) return nullptr;
  Shape* s = currentFurniture->getComponent<Shape>();
  // A piece already marked for destruction no longer counts as selected, so it can't be turned or
  // removed a second time.
  return s && !currentFurniture->destroyRequested() ? s : nullptr;
}

void CubePlacer::restoreHighlight() {
  if (!tempFurniture) return;
  for (size_t n = 0; n < tempMeshes.size() && n < tempColors.size(); ++n)
    if (tempMeshes[n]) tempMeshes[n]->color = tempColors[n];
}

// Remembers each renderer's colour before tinting it halfway to blue: red (1, 0, 0) becomes (0.5,
// 0, 0.5), with its alpha kept. The two lists run in parallel, and restoreHighlight() pairs them
// by index. The old colours must be put back before this runs, since it discards them.
void CubePlacer::highlight(engine::GameObject* object) {
  tempFurniture = object;
  tempMeshes.clear();
  tempColors.clear();
  if (!object) return;
  for (engine::MeshRenderer* r : object->getComponentsInChildren<engine::MeshRenderer>(true)) {
    tempMeshes.emplace_back(r);
    tempColors.push_back(r->color);
    // Tinted, not flattened: the piece keeps its shading and its parts' colours show through.
    engine::Color tinted = engine::lerp(r->color, kHighlight, 0.5f);
    tinted.a = r->color.a;
    r->color = tinted;
  }
}

void CubePlacer::select(engine::GameObject& piece, Shape& shape) {
  rb = &shape;
  // A touch that stays down can select the same piece frame after frame. Without this restore the
  // tinted colours would be stored as the originals and the piece would grow bluer each time.
  restoreHighlight();
  findex = static_cast<int>(piece.transform().siblingIndex());
  currentFurniture = &piece;
  highlight(&piece);
  fname = piece.name();
}

void CubePlacer::Update() {
  if (!started_) return;
  const bool editing = !Editmode::instance || Editmode::instance->editing;
  auto& input = world().input();
  if (editing && world().activeSceneName() == "Safehouse") {
    if (input.getMouseButtonDown(0) || input.touchCount() > 0) {
      engine::RaycastHit hit;
      if (rayFromPointer(hit) && hit.gameObject->compareTag("cube") && !drag) {
        if (Shape* s = hit.gameObject->getComponent<Shape>())
          select(*hit.gameObject, *s);
        else
          rb = nullptr;
      }
    }
    if (move) move->interactable = static_cast<bool>(rb);
  }
  if (state == State::Destroy) {
    if (selectedShape()) {
      removeSelected();
      state = State::Null;
    } else if (!currentFurniture) {
      state = State::Null;
    }
  }
  // Switching rooms deactivates the old room's grid, so an inactive grid or camera is looked up
  // afresh here.
  if (!grid || !grid->gameObject().activeInHierarchy()) grid = firstActiveGrid(world());
  if (!camera || !camera->gameObject().activeInHierarchy()) camera = mainCamera(world());

  // Counts down only while a save is pending. Each nudge sets it back to one second, so a run of
  // quick nudges costs one save after the last of them.
  if (nudgeSaveIn_ >= 0) {
    nudgeSaveIn_ -= world().time().deltaTime;
    if (nudgeSaveIn_ < 0) saveNow();
  }
  if (editing && (input.getKey("left ctrl") || input.getKey("right ctrl"))) {
    const bool shift = input.getKey("left shift") || input.getKey("right shift");
    if (input.getKeyDown("z")) {
      shift ? Redo() : Undo();
    } else if (input.getKeyDown("y")) {
      Redo();
    }
  }
}

void CubePlacer::saveNow() {
  nudgeSaveIn_ = -1;
  if (Game::instance) Game::instance->Save();
}

void CubePlacer::removeSelected() {
  Shape* s = selectedShape();
  Game* game = Game::instance.get();
  if (!s || !game) return;
  // The handle, the record and the list index are all read while the piece still exists and stands
  // in the list; undo needs them to put it back in its place.
  EditHistory::Entry e;
  e.kind = EditHistory::Kind::Remove;
  e.piece = history_.handleOf(s);
  e.record = Game::recordOf(*s);
  e.listIndex = game->listIndexOf(s);
  const size_t before = game->pieces().size();
  returnToStock(world(), s->mm);
  game->DestroyShape();
  // Only a removal that really shortened the list can be undone.
  if (game->pieces().size() < before) history_.record(std::move(e));
  saveNow();
}

void CubePlacer::FurnitureSelect(int index) {
  state = State::Build;
  findex = index;
}

void CubePlacer::build() {
  state = State::Build;
}

void CubePlacer::dropfurniture() {
  if (state != State::Build) return;
  engine::RaycastHit hit;
  if (!rayFromPointer(hit) || hit.gameObject->compareTag("cube")) return;
  if (!grid) return;
  const engine::Vec3 cell = grid->GetNearestPointOnGrid(hit.point);
  // Only onto the room's own floor (not a wall top, a roof, the grass outside) and into a
  // free cell; a drop refused takes nothing and leaves the state as it was.
  if (!onFloor(hit.point) || !insideRoom(cell) || !cellFree(cell, nullptr)) return;
  // CreateShape() takes no arguments, so the cell is stored before the call.
  finalPosition = cell;
  if (Game* game = Game::instance.get()) {
    const size_t before = game->_shapes.size();
    game->CreateShape();
    if (game->_shapes.size() > before && game->_shapes.back()) {
      Shape* s = game->_shapes.back().get();
      EditHistory::Entry e;
      e.kind = EditHistory::Kind::Drop;
      e.piece = history_.handleOf(s);
      e.record = Game::recordOf(*s);
      history_.record(std::move(e));
      saveNow();
    }
  }
  // Past the checks the drop is used up, even if no piece was added; the next one needs build() or
  // FurnitureSelect() again.
  state = State::Null;
}

void CubePlacer::dropfurnitureAt(engine::Vec2 screenPoint) {
  // The stored point overrides the live pointer for this one drop and is cleared afterwards, so
  // later rays follow the mouse or touch again.
  pointerAt_ = screenPoint;
  dropfurniture();
  pointerAt_.reset();
}

void CubePlacer::rotate() {
  state = State::Rotate;
  Shape* s = selectedShape();
  if (!s) return;
  s->transform().rotate(engine::Vec3::up(), 90, engine::Space::Self);
  // A turn is always 90 degrees about the piece's own up axis, so the entry holds no angle; undo
  // simply turns it by -90.
  EditHistory::Entry e;
  e.kind = EditHistory::Kind::Turn;
  e.piece = history_.handleOf(s);
  history_.record(std::move(e));
  saveNow();
}

void CubePlacer::destroy() {
  state = State::Destroy;
}

void CubePlacer::cl() {
  currentFurniture = emptyObj;
  restoreHighlight();
  highlight(emptyObj.get());
}

void CubePlacer::nudge(engine::Vec3 axis) {
  if (rb && rb->collide) return;
  if (!currentFurniture) return;
  engine::Transform& t = currentFurniture->transform();
  const engine::Vec3 p = t.position();
  // The target lies 0.3 of the way along a reach of 7, which is 2.1 units, and the step is then
  // capped at 0.3. From z = 1, Right aims at 3.1 and ends at 1.3.
  const engine::Vec3 towards = engine::lerp(p, p + axis * kNudgeReach, kNudgeShare);
  const engine::Vec3 d = towards - p;
  const float len = d.length();
  const engine::Vec3 to = len <= kNudgeStep ? towards : p + d * (kNudgeStep / len);
  // A piece stays on its room's floor and never moves into another piece's cell.
  if (grid && (!insideRoom(to) || !cellFree(grid->GetNearestPointOnGrid(to), selectedShape())))
    return;
  t.setPosition(to);
  if (rb) rb->setPhysics(true);
  if (Shape* s = selectedShape()) {
    EditHistory::Entry e;
    e.kind = EditHistory::Kind::Nudge;
    e.piece = history_.handleOf(s);
    e.from = p;
    e.to = to;
    history_.record(std::move(e));
    nudgeSaveIn_ = kNudgeSaveDelay;
  }
}

const InGameGrid* CubePlacer::roomFloor() const {
  return grid ? grid->gameObject().getComponent<InGameGrid>() : nullptr;
}

bool CubePlacer::onFloor(engine::Vec3 point) const {
  if (!roomFloor()) return true;
  // The reach counts both ways: with the floor at y = 0, heights from -0.5 to 0.5 pass and 0.6 is
  // refused.
  return std::abs(point.y - grid->transform().position().y) <= kFloorReach;
}

bool CubePlacer::insideRoom(engine::Vec3 point) const {
  const InGameGrid* floor = roomFloor();
  if (!floor) return true;
  // The tiles' centres are the grid's position plus whole cells; the floor reaches half a
  // cell past the outer ones.
  const engine::Vec3 g = grid->transform().position();
  // With a cell size of 1 and four tiles along x, the centres lie at 0 to 3 and x may run from
  // -0.499 to 3.499. The thousandth taken off keeps points on the very edge out.
  const float s = cellSize(floor->size), half = s / 2 - 1e-3f;
  const float x = point.x - g.x, z = point.z - g.z;
  return x >= -half && z >= -half && x <= (static_cast<float>(floor->gridSizeX) - 1) * s + half &&
         z <= (static_cast<float>(floor->gridsizeZ) - 1) * s + half;
}

bool CubePlacer::cellFree(engine::Vec3 cell, const Shape* moving) const {
  Game* game = Game::instance.get();
  if (!game || !grid) return true;
  // Both positions are snapped, so the quarter-cell tolerance only absorbs rounding. Height is
  // ignored: a piece fills its cell at any y.
  const float near = cellSize(grid->size) / 4;
  for (Shape* s : game->pieces()) {
    if (s == moving) continue;
    const engine::Vec3 other = grid->GetNearestPointOnGrid(s->transform().position());
    if (std::abs(other.x - cell.x) < near && std::abs(other.z - cell.z) < near) return false;
  }
  return true;
}

// The four directions follow fixed world axes, however the piece is turned: Right raises z and Up
// lowers x.
void CubePlacer::Right() {
  nudge({0, 0, 1});
}
void CubePlacer::Left() {
  nudge({0, 0, -1});
}
void CubePlacer::Up() {
  nudge({-1, 0, 0});
}
void CubePlacer::Down() {
  nudge({1, 0, 0});
}

// Switches off the physics that nudge() switched on for the selected piece.
void CubePlacer::AllSidesUp() {
  if (!rb) return;
  rb->setPhysics(false);
  saveNow();
}

void CubePlacer::createAtLastDrop() {
  Game* game = Game::instance.get();
  if (!game || !game->shapeFactory || !game->shapeFactory->hasTemplate(findex)) return;
  const std::string& item = game->shapeFactory->shapes[static_cast<size_t>(findex)]->mm;
  if (furnitureStock(world(), item) <= 0) return;
  const size_t before = game->_shapes.size();
  game->CreateShape();
  // Nothing is taken from the stock unless a piece was really added.
  if (game->_shapes.size() == before || !game->_shapes.back()) return;
  is_on = false;
  takeForPlacing(world(), item);
  Shape* s = game->_shapes.back().get();
  EditHistory::Entry e;
  e.kind = EditHistory::Kind::Drop;
  e.piece = history_.handleOf(s);
  e.record = Game::recordOf(*s);
  history_.record(std::move(e));
  saveNow();
}

void CubePlacer::clearAll() {
  Game* game = Game::instance.get();
  if (!game) return;
  // Walks a copy, because Remove() changes the furniture list.
  std::vector<Shape*> list = game->pieces();
  if (list.empty()) return;
  for (Shape* s : list) {
    EditHistory::Entry e;
    e.kind = EditHistory::Kind::Remove;
    e.piece = history_.handleOf(s);
    e.record = Game::recordOf(*s);
    // Each piece is first in the list when its turn comes. Undo runs backwards, so for A, B, C it
    // inserts C, B and A at 0 and the order is A, B, C again.
    e.listIndex = 0;
    returnToStock(world(), s->mm);
    game->Remove(s);
    history_.record(std::move(e));
  }
  saveNow();
}

void CubePlacer::apply(EditHistory::Entry& e, bool undo) {
  Game* game = Game::instance.get();
  if (!game) return;
  Shape* s = history_.piece(e.piece);
  // True when a removal is undone or a drop is redone; the other two cases take the piece away.
  const bool bringBack = (e.kind == EditHistory::Kind::Drop) != undo;
  switch (e.kind) {
    case EditHistory::Kind::Drop:
    case EditHistory::Kind::Remove:
      if (bringBack) {
        const size_t at = e.kind == EditHistory::Kind::Remove ? e.listIndex : game->_shapes.size();
        Shape* made = game->Restore(e.record, at);
        // Earlier and later entries name the piece by handle, so they now reach the new object. If
        // the restore failed the handle holds null, and turns and nudges of it do nothing.
        history_.rebind(e.piece, made);
        if (made) {
          is_on = false;
          takeForPlacing(world(), e.record.mm);
        }
      } else if (s) {
        // The entry is refreshed in place, so the opposite step brings the piece back as it stood
        // just now.
        e.record = Game::recordOf(*s);
        e.listIndex = game->listIndexOf(s);
        if (game->Remove(s)) returnToStock(world(), e.record.mm);
      }
      break;
    case EditHistory::Kind::Turn:
      if (s) s->transform().rotate(engine::Vec3::up(), undo ? -90.0f : 90.0f, engine::Space::Self);
      break;
    case EditHistory::Kind::Nudge:
      if (s) s->transform().setPosition(undo ? e.from : e.to);
      break;
  }
  saveNow();
}

// The entry has already moved to the redo list, so apply() must not record it: record() would drop
// that list.
void CubePlacer::Undo() {
  if (history_.canUndo()) apply(history_.takeUndo(), true);
}

void CubePlacer::Redo() {
  if (history_.canRedo()) apply(history_.takeRedo(), false);
}

}  // namespace heist::safehouse
