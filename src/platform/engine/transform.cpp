/*
 * Keeps a tree of transforms whose world values are derived on demand from the stored local ones.
 * A local setter stores its value, marks this transform and its descendants stale and then tells
 * the owning object. localToWorld rebuilds a stale matrix after its parent's, so a clean transform
 * has clean ancestors, and markDirty relies on that to stop early. World setters convert through
 * the parent and end in the local setters.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine {

void Transform::markDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  ++changes_;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force the walk below even when this one was clean
  markDirty();
  owner_.notifyMoved();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  dirty_ = false;
  markDirty();
  owner_.notifyMoved();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
  owner_.notifyMoved();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    // The parent's matrix goes on the left, so a point passes through this local step first; the
    // recursion refreshes stale ancestors on the way.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorld();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  // Multiplies the stored rotations up to the root and does not read the matrix, so scale cannot
  // distort the result.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = scale(s, t->localScale_);
  return s;
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 e, Space space) {
  Quat q = Quat::euler(e);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  Quat q = Quat::angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (d.sqrMagnitude() < 1e-12f) return;
  setRotation(Quat::lookRotation(d, up));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // refuse a cycle
  // World values are taken before the link changes; afterwards they would be computed through the
  // new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // Local scale is world over parent: 6 under a parent scale of 2 gives 3. A zero parent axis
    // keeps the world value instead of dividing.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    localRotation_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr;
    dirty_ = false;
    markDirty();
    localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
  }
  dirty_ = false;
  markDirty();
  owner_.onParentChanged();
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    // Each part picks the first child of that name with no backtracking: with two children A,
    // "A/B" searches only the first.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

size_t Transform::siblingIndex() const {
  if (!parent_) return owner_.rootIndex();
  auto& sib = parent_->children_;
  return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts the siblings without this one and is clamped: of three, asking for 5 gives 2.
  sib.insert(sib.begin() + static_cast<long>(std::min(index, sib.size())), this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
