// The furniture set of the safehouse: the ordered list of placed pieces (its order is the
// record order of the furniture file), their creation and removal, and the whole set's
// part of the file.
//
// Reading a damaged file keeps the pieces of the whole records before the damage, moves the
// file aside as "saveFile.txt.damaged" (never deleting it), logs one line and writes the good
// set anew. A file of a newer version is read as nothing and moved aside as
// "saveFile.txt.newer" at once, before anything can save over it; 0.1 s later the set as it
// then is is written in its place. Bytes past the header's count are damage too. Every
// load squares the furniture stock with what the file holds (furniture_stock.h), and a piece
// that had fallen out of the rooms goes back into the stock.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "safehouse/edit_history.h"
#include "safehouse/persistable_object.h"
#include "safehouse/persistent_storage.h"
#include "safehouse/shape.h"
#include "safehouse/shape_factory.h"

namespace heist::safehouse {

// (In a namespace of its own: the executable's game is heist::Game.)
class Game : public PersistableObject {
 public:
  HEIST_FIELDS(Game);
  static inline engine::InstanceSlot<Game> instance;
  static constexpr int SaveVersion = 1;
  static constexpr int kRecordBytes = 64;
  static constexpr float kNewerFileDelay = 0.1f;
  // Below this height under the furniture parent a piece has fallen out of the rooms.
  static constexpr float kFallenBelow = -2.0f;

  HEIST_FIELD(engine::Ref<ShapeFactory>, shapeFactory);
  HEIST_FIELD(engine::Ref<PersistentStorage>, storage);
  HEIST_FIELD(std::vector<engine::Ref<Shape>>, _shapes);
  // Keyboard shortcuts of edit mode.
  HEIST_FIELD(std::string, createKey) = "c";
  HEIST_FIELD(std::string, destroyKey) = "x";
  HEIST_FIELD(std::string, newGameKey) = "n";
  HEIST_FIELD(std::string, saveKey) = "s";
  HEIST_FIELD(std::string, loadKey) = "l";
  HEIST_FIELD(float, CreationSpeed) = 0;
  HEIST_FIELD(float, DestructionSpeed) = 0;
  float _creationProgress = 0;
  float _destructionProgress = 0;
  HEIST_FIELD(int, index) = 0;

  void Awake() override;
  void Update() override;

  void CreateShape();
  void DestroyShape();
  void BeginNewGame();
  void Save();
  void Load();
  void Save(GameDataWriter& writer) override;
  void Load(GameDataReader& reader) override;
  void ErrorHanldeSaving();

  // The pieces still standing, in list order.
  std::vector<Shape*> pieces() const;
  // Makes a piece again from a record, at `listIndex` of the list (undo, redo).
  Shape* Restore(const PieceRecord& record, size_t listIndex);
  // Removes one piece (undo, redo); false when it is not in the list.
  bool Remove(Shape* shape);
  // Where a piece stands in the list, or the list's size when it is not there.
  size_t listIndexOf(const Shape* shape) const;
  static PieceRecord recordOf(const Shape& shape);
  // The pieces standing per item, every template's item listed (0 when none stands).
  std::map<std::string, int> placedPerItem() const;

  // What the last load found wrong, empty when the file was whole.
  const std::string& lastDamage() const { return damage_; }

 private:
  void clearList();
  bool inEditMode() const;
  bool checkRecord(const GameDataReader& reader, size_t record);
  void returnFallenPieces();
  std::string damage_;
  size_t keptPieces_ = 0;
  bool unreadable_ = false;  // the file could not be read: it is not overwritten
  bool loaded_ = false;      // a save before the first load would replace the file with nothing
  bool newer_ = false;       // the file read last is a newer version's
};

}  // namespace heist::safehouse
