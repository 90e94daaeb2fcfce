// A behaviour attached to a GameObject, called by the engine at fixed points of the frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

// The per-frame hooks of a component type: the frame calls a component's hook only when its
// type overrides it (most of a level's components have no Update at all).
enum FrameHook : std::uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kOnGuiHook = 8,
  kEveryFrameHook = 15,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  // A disabled component gets no Update and its routines end; it still receives messages.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts, delivered after the fixed step that found them.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Routines owned by this component: they end when it is disabled, deactivated or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  // Runs a registered operation of this component by name after a delay in game seconds.
  void invoke(std::string_view operation, float delaySeconds);
  void invokeRepeating(std::string_view operation, float delaySeconds, float rateSeconds);
  void cancelInvoke();
  void cancelInvoke(std::string_view operation);
  bool isInvoking(std::string_view operation) const;

  // The registered type of this component (null for an unregistered one).
  const TypeInfo* typeInfo() const { return type_; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint8_t frameHooks_ = kEveryFrameHook;  // of its type (frameHooksOf), all when unknown
  bool enabled_ = true;
  bool awakened_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool gone_ = false;
  std::uint32_t liveRoutines_ = 0;  // routines and invokes it owns, so ending them skips
  std::uint32_t liveInvokes_ = 0;   // the world's scan when there are none
  std::uint32_t createdFrame_ = 0;
};

// Which of the per-frame hooks T overrides (itself or through a base between it and
// Component). A hook that cannot be named from here (overloaded, not public) counts as
// overridden, so it is called.
template <class T>
constexpr std::uint8_t frameHooksOf() {
  using Plain = void (Component::*)();
  std::uint8_t hooks = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; })
    hooks |= kFixedUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; })
    hooks |= kUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; })
    hooks |= kLateUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), Plain>; })
    hooks |= kOnGuiHook;
  return hooks;
}

}  // namespace engine
