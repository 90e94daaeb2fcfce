/*
 * Keeps undo and redo as two stacks that pass entries between them, while a table indexed by
 * handle maps an entry's piece to its present object. When a piece is remade, rebind can point its
 * old handle at the new object, so the entries need no change.
 */
#include "safehouse/edit_history.h"

#include "safehouse/shape.h"

namespace heist::safehouse {

int EditHistory::handleOf(Shape* shape) {
  for (size_t h = 0; h < pieces_.size(); ++h)
    if (pieces_[h] && pieces_[h].get() == shape) return static_cast<int>(h);
  pieces_.emplace_back(shape);
  return static_cast<int>(pieces_.size() - 1);
}

Shape* EditHistory::piece(int handle) const {
  if (handle < 0 || static_cast<size_t>(handle) >= pieces_.size()) return nullptr;
  return pieces_[static_cast<size_t>(handle)].get();
}

void EditHistory::rebind(int handle, Shape* shape) {
  if (handle < 0) return;
  if (static_cast<size_t>(handle) >= pieces_.size())
    pieces_.resize(static_cast<size_t>(handle) + 1);
  pieces_[static_cast<size_t>(handle)] = shape;
}

void EditHistory::record(Entry entry) {
  undo_.push_back(std::move(entry));
  redo_.clear();
}

EditHistory::Entry& EditHistory::takeUndo() {
  // The entry is pushed onto the other list first, so the returned reference points at its new
  // place.
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  return redo_.back();
}

EditHistory::Entry& EditHistory::takeRedo() {
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  return undo_.back();
}

void EditHistory::clear() {
  pieces_.clear();
  undo_.clear();
  redo_.clear();
}

}  // namespace heist::safehouse
