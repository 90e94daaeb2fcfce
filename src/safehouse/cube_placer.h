// The placement controller of edit mode: drops the chosen furniture where the pointer meets
// the floor (snapped to the active Grid; only onto the room's own floor and into a free
// cell), selects a piece when it is tapped (all its
// renderers turn blue), turns it by 90°, nudges it 0.3 units at a time, and removes it.
// Every change of the furniture set is saved, and every edit of a visit can be undone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/physics/ray.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "safehouse/edit_history.h"
#include "safehouse/grid.h"
#include "safehouse/shape.h"

namespace heist::safehouse {

class InGameGrid;

class CubePlacer : public engine::Component {
 public:
  HEIST_FIELDS(CubePlacer);
  enum class State { Build = 0, Rotate = 1, Destroy = 2, Null = 3 };

  static inline engine::InstanceSlot<CubePlacer> instance;
  static constexpr float kNudgeStep = 0.3f;
  static constexpr float kNudgeReach = 7.0f;
  static constexpr float kNudgeShare = 0.3f;
  static constexpr float kNudgeSaveDelay = 1.0f;  // a nudged piece is saved once it settles
  static constexpr float kFloorReach = 0.5f;      // how far above the room's floor a drop may land

  HEIST_FIELD(State, state) = State::Build;
  HEIST_FIELD(engine::Ref<Grid>, grid);
  HEIST_FIELD(engine::Ref<engine::Camera>, camera);
  HEIST_FIELD(int, findex) = 0;
  HEIST_FIELD(engine::Ref<engine::GameObject>, parent);  // tag "Parent"
  HEIST_FIELD(engine::Vec3, finalPosition){};
  std::optional<engine::RaycastHit> hitInfo;
  HEIST_FIELD(engine::Ref<engine::GameObject>, currentFurniture);
  HEIST_FIELD(engine::Ref<Shape>, rb);
  HEIST_FIELD(std::string, fname);
  HEIST_FIELD(engine::Ref<engine::GameObject>, tempFurniture);
  std::vector<engine::Ref<engine::MeshRenderer>> tempMeshes;
  HEIST_FIELD(std::vector<engine::Color>, tempColors);
  HEIST_FIELD(engine::Ref<engine::GameObject>, emptyObj);
  HEIST_FIELD(bool, drag) = false;
  HEIST_FIELD(bool, is_on) = false;
  HEIST_FIELD(engine::Ref<engine::Button>, move);

  void Awake() override;
  void Update() override;

  void FurnitureSelect(int index);
  void build();
  void dropfurniture();
  // The same drop for a pointer that has already let go (the end of a drag).
  void dropfurnitureAt(engine::Vec2 screenPoint);
  void rotate();
  void destroy();
  void cl();
  void Right();
  void Left();
  void Up();
  void Down();
  void AllSidesUp();
  void Undo();
  void Redo();
  // The edit-mode shortcuts: a piece of the chosen item at the last drop point (taking one
  // from the stock), and clearing the room (every piece back into the stock).
  void createAtLastDrop();
  void clearAll();

  // The selected piece, when the selection is a piece (not the placeholder, not nothing).
  Shape* selectedShape() const;
  EditHistory& history() { return history_; }
  // Saves the furniture set now (and drops a pending nudge save).
  void saveNow();

 private:
  bool started_ = false;
  EditHistory history_;
  float nudgeSaveIn_ = -1;
  std::optional<engine::Vec2> pointerAt_;  // the drag's last point, while it drops  // seconds
                                           // until a nudged piece is saved; < 0: none pending
  bool rayFromPointer(engine::RaycastHit& hit);
  // The room of the active grid: its tiles are its floor. Without tiles a grid has no edge.
  const InGameGrid* roomFloor() const;
  bool onFloor(engine::Vec3 point) const;
  bool insideRoom(engine::Vec3 point) const;
  // No piece but `moving` stands in `cell`.
  bool cellFree(engine::Vec3 cell, const Shape* moving) const;
  engine::Vec2 pointerPosition() const;
  void select(engine::GameObject& piece, Shape& shape);
  void restoreHighlight();
  void highlight(engine::GameObject* object);
  void nudge(engine::Vec3 axis);
  void removeSelected();
  void apply(EditHistory::Entry& e, bool undo);
};

}  // namespace heist::safehouse
