#include "safehouse/game.h"

#include <bit>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "safehouse/cube_placer.h"
#include "safehouse/editmode.h"
#include "safehouse/furniture_stock.h"

namespace heist::safehouse {

void Game::Awake() {
  if (instance) return;
  instance = this;
  _shapes.clear();
}

bool Game::inEditMode() const {
  if (!CubePlacer::instance || !CubePlacer::instance->gameObject().activeInHierarchy())
    return false;
  // With no Editmode in the scene, an active placer alone counts as edit mode.
  return !Editmode::instance || Editmode::instance->editing;
}

void Game::Update() {
  const float dt = world().time().deltaTime;
  _creationProgress += dt * CreationSpeed;
  // The remainder carries over to later frames: a progress of 2.5 makes two shapes and leaves 0.5.
  while (_creationProgress >= 1) {
    _creationProgress -= 1;
    CreateShape();
  }
  _destructionProgress += dt * DestructionSpeed;
  while (_destructionProgress >= 1) {
    _destructionProgress -= 1;
    DestroyShape();
  }
  // The shortcuts share their letters with walking (S) and crouching (C): they work only in
  // edit mode, and go through the placement so the stock and the file stay right.
  if (!inEditMode()) return;
  CubePlacer& placer = *CubePlacer::instance;
  auto& input = world().input();
  if (input.getKey("left ctrl") || input.getKey("right ctrl")) return;  // undo and redo
  if (input.getKeyDown(createKey)) {
    placer.createAtLastDrop();
  } else if (input.getKeyDown(destroyKey)) {
    placer.destroy();
  } else if (input.getKey(newGameKey)) {
    placer.clearAll();
  } else if (input.getKeyDown(saveKey)) {
    Save();
  } else if (input.getKeyDown(loadKey)) {
    Load();
  }
}

void Game::CreateShape() {
  if (!shapeFactory) return;
  if (Shape* s = shapeFactory->GetRandom()) _shapes.emplace_back(s);
}

void Game::DestroyShape() {
  if (_shapes.empty()) return;
  const std::string selected = CubePlacer::instance ? CubePlacer::instance->fname : std::string();
  bool destroyed = false;
  for (size_t n = 0; n < _shapes.size(); ++n) {
    Shape* s = _shapes[n].get();
    if (s && s->gameObject().name() == selected) {
      index = static_cast<int>(n);
      world().destroy(&s->gameObject());
      destroyed = true;
    }
  }
  if (destroyed) _shapes.erase(_shapes.begin() + index);
}

void Game::clearList() {
  for (auto& s : _shapes)
    if (s) world().destroy(&s->gameObject());
  _shapes.clear();
}

void Game::BeginNewGame() {
  clearList();
}

void Game::Save() {
  if (!storage) return;
  // Before the first load, a save goes through only when the storage has nothing to load.
  if (!loaded_ && storage->CanLoad()) return;
  if (unreadable_) {
    // Try the file again: while it cannot be read, writing would replace what it holds.
    if (storage->CanLoad()) {
      world().log().once("safehouse:kept", "safehouse",
                         "the furniture is not saved while the file cannot be read");
      return;
    }
    unreadable_ = false;
  }
  storage->Save(*this, SaveVersion);
}

void Game::Load() {
  BeginNewGame();
  if (!storage) return;
  loaded_ = true;
  damage_.clear();
  newer_ = false;
  keptPieces_ = 0;
  const auto result = storage->Load(*this);
  unreadable_ = result == PersistentStorage::LoadResult::Unreadable;
  // The pieces just made are the file's, not a drop: a drag that places nothing takes
  // nothing. The edits of the history were made on a set that is gone.
  if (CubePlacer* placer = CubePlacer::instance.get()) {
    placer->is_on = false;
    placer->history().clear();
  }
  if (newer_) {
    // Set aside before anything can save over it; the set is written anew a moment later.
    auto aside = storage->MoveAside("newer");
    if (!aside.empty())
      world().log().warn("safehouse",
                         "the furniture file was written by a newer version; moved it to " +
                             aside.filename().string());
  }
  if (result == PersistentStorage::LoadResult::Short) damage_ = "it ends inside the header";
  if (!damage_.empty()) {
    auto aside = storage->MoveAside("damaged");
    world().log().warn("safehouse", "the furniture file was damaged (" + damage_ + "): kept " +
                                        std::to_string(keptPieces_) + " pieces, moved it to " +
                                        aside.filename().string() + " and wrote it anew");
    storage->Save(*this, SaveVersion);
  }
  if (unreadable_) return;
  settleStock(world(), placedPerItem());
  returnFallenPieces();
}

void Game::returnFallenPieces() {
  // A piece below every floor fell out of the rooms (nudged through a wall before drops and
  // nudges kept to the floor): it can never be tapped again, so it goes back into the stock.
  int fallen = 0;
  for (Shape* s : pieces()) {
    if (s->transform().localPosition().y >= kFallenBelow) continue;
    const std::string item = s->mm;
    if (!Remove(s)) continue;
    giveBackFromPlacing(world(), item);
    ++fallen;
  }
  if (fallen == 0) return;
  world().log().warn("safehouse", std::to_string(fallen) +
                                      " pieces had fallen out of the rooms: back in the stock");
  storage->Save(*this, SaveVersion);
}

std::map<std::string, int> Game::placedPerItem() const {
  std::map<std::string, int> counts;
  if (shapeFactory)
    for (const auto& t : shapeFactory->shapes)
      if (t) counts.emplace(t->mm, 0);
  for (Shape* s : pieces()) ++counts[s->mm];
  return counts;
}

void Game::Save(GameDataWriter& writer) {
  std::vector<Shape*> list = pieces();
  writer.reserve(4 + kRecordBytes * list.size());
  writer.Write(static_cast<int>(list.size()));
  for (Shape* s : list) {
    writer.Write(s->ShapeID());
    writer.Write(s->MaterialID);
    s->Save(writer);
  }
}

bool Game::checkRecord(const GameDataReader& reader, size_t record) {
  // Peeked, not read: a record is judged whole before any of it is consumed or a shape is made
  // from it.
  std::string_view bytes = reader.peek(kRecordBytes);
  const std::string which = "record " + std::to_string(record + 1);
  if (bytes.empty()) {
    damage_ = "it ends inside " + which;
    return false;
  }
  const int shapeId = static_cast<int>(littleEndianWord(bytes));
  if (!shapeFactory || !shapeFactory->hasTemplate(shapeId)) {
    damage_ = which + " names furniture " + std::to_string(shapeId) + ", which does not exist";
    return false;
  }
  // Bytes 0 to 7 are the shape and material ids; the other 56 are 14 floats, at offsets 8 to 60.
  for (size_t at = 8; at < kRecordBytes; at += 4) {
    const float v = std::bit_cast<float>(littleEndianWord(bytes.substr(at)));
    if (!std::isfinite(v)) {
      damage_ = which + " holds a number that is not finite";
      return false;
    }
  }
  return true;
}

void Game::Load(GameDataReader& reader) {
  if (reader.Version() >= 2) {
    newer_ = true;
    invoke("ErrorHanldeSaving", kNewerFileDelay);
    return;
  }
  const int count = reader.ReadInt();
  if (reader.failed()) {
    damage_ = "it ends inside the header";
    return;
  }
  if (count < 0) {
    damage_ = "its count is negative";
    return;
  }
  for (int n = 0; n < count; ++n) {
    if (!checkRecord(reader, static_cast<size_t>(n))) return;
    const int shapeId = reader.ReadInt();
    const int materialId = reader.ReadInt();
    Shape* s = shapeFactory->Get(shapeId, materialId);
    if (!s) return;
    s->Load(reader);
    _shapes.emplace_back(s);
    ++keptPieces_;
  }
  if (reader.remaining() > 0)
    damage_ = "it holds " + std::to_string(reader.remaining()) + " bytes past its " +
              std::to_string(count) + " records";
}

void Game::ErrorHanldeSaving() {
  if (!storage) return;
  // The newer game's file was set aside as it was read (kept rather than deleted): what is
  // at the path now is this game's own.
  Save();
}

std::vector<Shape*> Game::pieces() const {
  std::vector<Shape*> out;
  out.reserve(_shapes.size());
  for (auto& s : _shapes)
    if (s && !s->gameObject().destroyRequested()) out.push_back(s.get());
  return out;
}

PieceRecord Game::recordOf(const Shape& shape) {
  const auto& t = shape.gameObject().transform();
  return {shape.ShapeID(),   shape.mm,       t.localPosition(),
          t.localRotation(), t.localScale(), shape._color};
}

Shape* Game::Restore(const PieceRecord& record, size_t listIndex) {
  if (!shapeFactory) return nullptr;
  // PieceRecord holds no material id, so 0 is passed and the recorded colour is set afterwards.
  Shape* s = shapeFactory->Get(record.shapeId, 0);
  if (!s) return nullptr;
  auto& t = s->gameObject().transform();
  t.setLocalPosition(record.localPosition);
  t.setLocalRotation(record.localRotation);
  t.setLocalScale(record.localScale);
  s->SetColor(record.color);
  // The list may be shorter than when the index was noted: index 5 in a list of 3 becomes 3, the
  // end.
  if (listIndex > _shapes.size()) listIndex = _shapes.size();
  _shapes.insert(_shapes.begin() + static_cast<std::ptrdiff_t>(listIndex), engine::Ref<Shape>(s));
  return s;
}

size_t Game::listIndexOf(const Shape* shape) const {
  for (size_t n = 0; n < _shapes.size(); ++n)
    if (_shapes[n].get() == shape) return n;
  return _shapes.size();
}

bool Game::Remove(Shape* shape) {
  size_t at = listIndexOf(shape);
  // A null shape is refused on its own, since it could match an emptied slot of the list.
  if (!shape || at == _shapes.size()) return false;
  world().destroy(&shape->gameObject());
  _shapes.erase(_shapes.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

}  // namespace heist::safehouse
