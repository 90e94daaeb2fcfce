// An object's place in the hierarchy: local position, rotation and scale, and the world
// values derived from its parents (cached, recomputed when a parent moves).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

  // World values.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  Vec3 lossyScale() const;
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }

  Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
  Vec3 right() const { return rotation().rotate(Vec3::right()); }
  Vec3 up() const { return rotation().rotate(Vec3::up()); }

  Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
  Vec3 transformDirection(Vec3 d) const { return rotation().rotate(d); }
  Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse().rotate(d); }

  void translate(Vec3 delta, Space space = Space::Self);
  // Turns by Euler angles in degrees, about the local axes (Self) or the world axes.
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world position, rotation and scale are kept.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names below this one ("A/B"); inactive ones too.
  Transform* find(std::string_view path) const;
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  Transform* root();
  bool isChildOf(const Transform& other) const;

  // Counts the times the world values went stale (this or a parent moved) after they were
  // last read: the same count as at a read means nothing moved since. For caches such as the
  // physics layer's, which then skip unmoved static colliders.
  std::uint32_t changeCount() const { return changes_; }

 private:
  friend class GameObject;
  friend class World;
  void markDirty();
  void detachFromParent();

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_;
  mutable bool dirty_ = true;
  std::uint32_t changes_ = 0;
};

}  // namespace engine
