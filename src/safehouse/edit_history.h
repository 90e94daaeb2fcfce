// The undo and redo lists of one edit-mode visit: drops, removals, turns and nudges. Pieces
// are named by a handle of their own, so a piece that an undo brings back is the same piece
// to the entries around it even though the factory gave it a new object.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace heist::safehouse {

class Shape;

// Everything needed to make a removed piece again.
struct PieceRecord {
  int shapeId = 0;
  std::string mm;
  engine::Vec3 localPosition{};
  engine::Quat localRotation{};
  engine::Vec3 localScale{1, 1, 1};
  engine::Color color = engine::Color::clear();
};

class EditHistory {
 public:
  enum class Kind { Drop, Remove, Turn, Nudge };
  struct Entry {
    Kind kind = Kind::Drop;
    int piece = -1;         // handle of the piece
    PieceRecord record;     // Drop, Remove: the piece as it stood
    size_t listIndex = 0;   // Remove: its place in the furniture list
    engine::Vec3 from, to;  // Nudge: world positions before and after
  };

  // The handle of a piece (a new one for a piece never seen).
  int handleOf(Shape* shape);
  Shape* piece(int handle) const;
  void rebind(int handle, Shape* shape);

  void record(Entry entry);  // a new edit: the redo list is dropped
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Moves the last entry between the lists; the caller applies it.
  // The entry stays valid until the next change of the lists.
  Entry& takeUndo();
  Entry& takeRedo();
  void clear();
  size_t undoCount() const { return undo_.size(); }
  size_t redoCount() const { return redo_.size(); }

 private:
  std::vector<engine::Ref<Shape>> pieces_;
  std::vector<Entry> undo_, redo_;
};

}  // namespace heist::safehouse
