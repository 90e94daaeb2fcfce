// The world: every live object, the scenes, time, input, the services, and the frame loop.
//
// Frame order (step): pending starts; 0..n fixed steps (FixedUpdate, then each system's
// fixed step, which delivers contacts); Update; systems after Update; routines and invokes;
// LateUpdate; systems' late step (tweens, animators, audio time); rendering and OnGUI when a
// window draws; end-of-frame routines; deferred destruction; a requested scene load; the
// settings store commits; the input's per-frame flags clear.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_load.h"
#include "platform/engine/settings.h"
#include "platform/engine/time.h"

namespace engine {

class TypeRegistry;
struct TypeInfo;

struct Scene {
  std::string name;
  int buildIndex = -1;
  bool persistent = false;  // the scene of objects that survive scene loads
  std::vector<GameObject*> roots;
};

// A subsystem driven by the frame loop (physics, navigation, tweens, audio, rendering).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void fixedStep(float /*dt*/) {}
  virtual void afterUpdate(float /*dt*/) {}
  virtual void lateStep(float /*dt*/, float /*unscaledDt*/) {}
  virtual void render() {}
  virtual void sceneUnloaded() {}
};

// Where scenes come from: the asset files in the game, builders in tests.
class SceneProvider {
 public:
  virtual ~SceneProvider() = default;
  virtual int sceneCount() const = 0;
  virtual std::string sceneName(int buildIndex) const = 0;  // empty when out of range
  virtual int buildIndex(std::string_view name) const = 0;  // -1 when unknown
  // Creates the scene's objects in the world (their Awake runs afterwards).
  virtual bool build(World& world, const std::string& name, std::string& error) = 0;
  // Whether the scene can be read at all (its file is there and well formed), asked before
  // the scene in play is left: a scene that cannot be read leaves the old one standing.
  virtual bool check(const std::string& /*name*/, std::string& /*error*/) { return true; }
};

class World {
 public:
  explicit World(const TypeRegistry& registry);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const TypeRegistry& registry() const { return registry_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  // While suspended (a full-screen ad has the screen, as a phone's ad takes the app's), game
  // time stands still and the game sees no input; real time, unscaled waits and the systems
  // go on.
  void setSuspended(bool on) {
    time_.suspended = on;
    input_.setBlocked(on);
  }
  bool suspended() const { return time_.suspended; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  PrefsStore& prefs() { return prefs_; }
  Settings& settings() { return settings_; }
  Application& app() { return app_; }
  // The game's named instance statics' values in this world (instance_slots.h).
  InstanceSlots& instances() { return instances_; }

  // Objects.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // Destruction happens at the end of the frame; the references read as none after that.
  void destroy(GameObject* object);
  void destroy(Component* component);
  // Copies an object tree with its components and field values; references inside the tree
  // point into the copy. The copy wakes at once when active.
  GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* instantiate(const GameObject& original, GameObject* parent, Vec3 worldPosition);
  void dontDestroyOnLoad(GameObject* object);

  // Lookups (hash probes). By name or "A/B/C" path, active objects only.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  // Every object of a name, active or not (for tools and the runner).
  const std::vector<GameObject*>& objectsNamed(std::string_view name) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : componentsOfType(std::type_index(typeid(T))))
      if (usable(c, includeInactive)) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : componentsOfType(std::type_index(typeid(T))))
      if (usable(c, includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Per-frame forms that build no list: the first component of a type that `match` accepts,
  // and a visit of each. Index loops, so a visit may add components.
  template <class T, class Match>
  T* findObjectOfType(bool includeInactive, Match&& match) const {
    const std::vector<Component*>& all = componentsOfType(std::type_index(typeid(T)));
    for (size_t i = 0; i < all.size(); ++i)
      if (usable(all[i], includeInactive) && match(*static_cast<T*>(all[i])))
        return static_cast<T*>(all[i]);
    return nullptr;
  }
  template <class T, class Visit>
  void forEachObjectOfType(bool includeInactive, Visit&& visit) const {
    const std::vector<Component*>& all = componentsOfType(std::type_index(typeid(T)));
    for (size_t i = 0; i < all.size(); ++i)
      if (usable(all[i], includeInactive)) visit(*static_cast<T*>(all[i]));
  }
  // By registered type name (for the runner): the first existing one, active or not.
  Component* findComponentByTypeName(std::string_view typeName, bool includeInactive) const;
  // Indexed list of every live component of a type (or a registered subtype).
  const std::vector<Component*>& componentsOfType(std::type_index type) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Counts the changes of the world's structure that a lookup by component or by parent could
  // see: a component added, an object or component asked to be destroyed, an object given
  // another parent. The same count as at a lookup means the lookup would find the same again
  // (for caches such as the interface's, which look up parents' rectangles and canvases).
  std::uint64_t structureGeneration() const { return structureGeneration_; }
  size_t objectCount() const { return objects_.size(); }

  // Scenes. Loads happen at the end of the frame.
  void setSceneProvider(SceneProvider* provider) { provider_ = provider; }
  SceneProvider* sceneProvider() const { return provider_; }
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  void reloadScene();
  // Loads at once (start-up and tests); false with a message when the scene cannot be built.
  bool loadSceneNow(std::string_view name, std::string* error = nullptr);
  const Scene& activeScene() const { return *activeScene_; }
  const std::string& activeSceneName() const { return activeScene_->name; }
  const Scene& persistentScene() const { return *persistentScene_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  const std::string& lastSceneError() const { return lastSceneError_; }

  // The loading screen's model: how far the current scene change has come. A load announces
  // itself (the scene loader does so a frame early, so its screen is up before the wait),
  // reports each stage as it begins, and ends once the new scene's first frame has started.
  const SceneLoadProgress& sceneLoad() const { return sceneLoad_; }
  void announceSceneLoad(std::string_view scene);
  void abandonSceneLoad();
  // Moves the bar to the start of `stage` (the navigation bake reports itself); nothing
  // while no load is under way.
  void reportSceneLoad(SceneLoadStage stage);
  // Called at each stage while a load holds the frame (the window draws the loading screen
  // there); headless there is none, so a load costs no extra frame.
  void setSceneLoadPresenter(std::function<void()> presenter) {
    sceneLoadPresenter_ = std::move(presenter);
  }

  // Building a batch of objects (a scene, a copy): Awake waits until the batch ends.
  void beginBatch() { ++batch_; }
  void endBatch();

  // Systems, created on first use and kept for the world's life.
  template <class S>
  S& system() {
    auto key = std::type_index(typeid(S));
    auto it = systemIndex_.find(key);
    if (it != systemIndex_.end()) return *static_cast<S*>(it->second);
    auto s = std::make_unique<S>(*this);
    S* raw = s.get();
    systemIndex_[key] = raw;
    systems_.push_back(std::move(s));
    return *raw;
  }
  template <class S>
  S* findSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // One frame of the given real duration.
  void step(double realSeconds);
  // Whether a window draws (rendering and OnGUI run only then).
  void setRendering(bool on) { rendering_ = on; }
  bool rendering() const { return rendering_; }

  // Routines and invokes (the component API calls these).
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Component& owner);
  void invoke(Component& owner, std::string_view op, float delay, float rate);
  void cancelInvokes(const Component& owner, std::string_view op);  // empty op: all
  bool isInvoking(const Component& owner, std::string_view op) const;
  size_t routineCount() const;

  // Runs a lifecycle callback of a component, catching a failure so the frame goes on. The
  // failure is logged once and kept among componentFailures().
  template <class Fn>
  void guarded(Component& c, const char* step, Fn&& fn);

  // The failures guarded() caught, as logged ("Update of Guard failed: …"), once each. A test
  // or a script fails on one it did not declare: a test declares it with
  // expectComponentFailure (in a process started with HEIST_FAIL_ON_COMPONENT_ERROR=1, as
  // the test binaries are, an undeclared one ends the process), a script with `allow-error`.
  const std::vector<std::string>& componentFailures() const { return componentFailures_; }
  // Declares the failures containing `text` expected.
  void expectComponentFailure(std::string text) { expectedFailures_.push_back(std::move(text)); }
  bool componentFailureExpected(std::string_view failure) const;

 private:
  friend class GameObject;
  friend class Component;

  struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    Routine::Handle handle;
    std::uint32_t waitFrame = 0;  // the frame the current wait began in
    bool running = false;
    bool stopped = false;
  };
  struct InvokeEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    std::string op;
    double at = 0;
    float rate = -1;  // < 0: once
    std::uint32_t setFrame = 0;
    bool cancelled = false;
  };

  bool usable(const Component* c, bool includeInactive) const;
  void registerObject(GameObject* o);
  void renameObject(GameObject* o, const std::string& oldName);
  void retagObject(GameObject* o, const std::string& oldTag);
  void registerComponent(Component* c, std::type_index type);
  void addRoot(GameObject* o);
  void removeRoot(GameObject* o);

  void wake(GameObject& o);  // Awake/OnEnable for a newly active subtree
  void activationChanged(GameObject& o, bool nowActive);
  void componentEnabled(Component& c);
  void componentDisabled(Component& c);
  void queueStart(Component& c);
  void runPendingStarts();
  // Calls `fn` on every live, started, enabled component of an active object whose type
  // overrides `hook`, in creation order.
  void forEachComponent(FrameHook hook, void (Component::*fn)(), const char* step);
  std::vector<Component*>& hooked(FrameHook hook);
  void runRoutines(bool endOfFrame);
  void resume(size_t index);
  void destroyHandleChain(Routine::Handle h);
  void runInvokes();
  void flushDestroyed();
  void destroyNow(GameObject& o, bool top);
  void destroyComponentNow(Component& c);
  void performSceneLoad();
  void compactRoutines();
  void markStopped(RoutineEntry& e);
  void cancelInvoke(InvokeEntry& e);

  const TypeRegistry& registry_;
  InstanceSlots instances_{*this};  // before the objects: it outlives them
  Time time_;
  Input input_;
  Log log_;
  std::vector<std::string> componentFailures_;
  std::vector<std::string> expectedFailures_;
  void componentFailed(Component& c, const char* step, const char* what);
  Random random_;
  PrefsStore prefs_;
  Settings settings_;
  Application app_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t structureGeneration_ = 0;
  std::vector<Component*> components_;  // creation order: the update order
  // The components whose type overrides FixedUpdate, Update, LateUpdate, OnGUI, each in
  // creation order.
  std::vector<Component*> hooked_[4];
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> batchObjects_;
  int batch_ = 0;
  std::vector<Object*> destroyQueue_;
  std::vector<std::string> goneNames_, goneTags_;

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> byName_;
  std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> byTag_;
  mutable std::unordered_map<std::type_index, std::vector<Component*>> byType_;

  std::unique_ptr<Scene> activeScene_;
  bool rebuildingPrevious_ = false;  // a failed load is building the scene it left
  std::unique_ptr<Scene> persistentScene_;
  SceneProvider* provider_ = nullptr;
  std::string pendingScene_;
  std::string lastSceneError_;
  SceneLoadProgress sceneLoad_;
  bool sceneFirstFramePending_ = false;
  std::function<void()> sceneLoadPresenter_;

  std::vector<RoutineEntry> routines_;
  RoutineId nextRoutineId_ = 0;
  std::vector<InvokeEntry> invokes_;
  std::uint64_t nextInvokeId_ = 0;
  double fixedAccumulator_ = 0;
  bool rendering_ = false;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
};

template <class Fn>
void World::guarded(Component& c, const char* step, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    componentFailed(c, step, e.what());
  }
}

}  // namespace engine
