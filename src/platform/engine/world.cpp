/*
 * Keeps a running game world: it owns the objects, indexes them and their components by name, tag
 * and type, and drives them frame by frame. Creating or enabling a component leads through Awake
 * and OnEnable to a queue, and Start runs from that queue at the head of a later frame. The step
 * method then runs the fixed, update, late and GUI passes over per-hook lists, with systems and
 * routines in between. Destruction is flushed and a requested scene loaded only after those
 * passes. A scene is built inside a batch, so its objects wake together once the build has
 * succeeded.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/type_registry.h"

namespace engine {

World::World(const TypeRegistry& registry)
    : registry_(registry),
      app_(log_),
      activeScene_(std::make_unique<Scene>()),
      persistentScene_(std::make_unique<Scene>()) {
  // An empty name means that no scene has been loaded yet; reloadScene and performSceneLoad both
  // test for it.
  activeScene_->name = "";
  persistentScene_->name = "DontDestroyOnLoad";
  persistentScene_->persistent = true;
}

World::~World() {
  // Every routine frame goes before the objects it points into.
  for (auto& e : routines_)
    if (e.handle) destroyHandleChain(e.handle);
  routines_.clear();
  // The component lists hold plain pointers, so they are emptied before objects_ frees what they
  // point to. The systems go last and still exist while the objects are being destroyed.
  for (auto& o : objects_) o->scene_ = nullptr;
  components_.clear();
  for (auto& list : hooked_) list.clear();
  objects_.clear();
  systems_.clear();
}

// ---- registration and indices --------------------------------------------------------------

GameObject* World::createObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = o.get();
  objects_.push_back(std::move(o));
  registerObject(raw);
  // A child takes its scene and active state from the parent and is not listed among the scene's
  // roots. An object without a parent becomes a root of the active scene.
  if (parent) {
    raw->scene_ = parent->scene_;
    raw->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&raw->transform_);
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    raw->scene_ = activeScene_.get();
    addRoot(raw);
  }
  // Inside a batch the object is noted here so that endBatch can wake it.
  if (batch_ > 0) batchObjects_.push_back(raw);
  return raw;
}

void World::registerObject(GameObject* o) {
  byName_[o->name_].push_back(o);
  byTag_[o->tag_].push_back(o);
}

namespace {
template <class Map, class T>
void eraseFrom(Map& map, const std::string& key, T* value) {
  // A key whose last entry goes is removed from the map, so names and tags no longer in use leave
  // no empty lists behind. An unknown key changes nothing.
  auto it = map.find(key);
  if (it == map.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
  if (v.empty()) map.erase(it);
}
}  // namespace

// Expects name_ to hold the new name already, which is why the old one is passed in. The object
// joins the end of the new name's list, so find prefers objects that had the name earlier.
void World::renameObject(GameObject* o, const std::string& oldName) {
  eraseFrom(byName_, oldName, o);
  byName_[o->name_].push_back(o);
}

void World::retagObject(GameObject* o, const std::string& oldTag) {
  eraseFrom(byTag_, oldTag, o);
  byTag_[o->tag_].push_back(o);
}

void World::registerComponent(Component* c, std::type_index type) {
  ++structureGeneration_;
  // runPendingStarts compares this frame number with the current one to hold Start back until a
  // later frame.
  c->createdFrame_ = time_.frameCount;
  components_.push_back(c);
  // A component is listed only under the hooks whose bits it carries, so a frame pass does not
  // visit components without that method.
  for (FrameHook hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kOnGuiHook})
    if (c->frameHooks_ & hook) hooked(hook).push_back(c);
  byType_[type].push_back(c);
  // Registered base types index the component too, so a lookup by a base type finds it.
  const TypeInfo* own = registry_.find(type);
  for (const TypeInfo* t = own ? own->base : nullptr; t; t = t->base) byType_[t->type].push_back(c);
}

void World::addRoot(GameObject* o) {
  ++structureGeneration_;
  // An object that has no scene yet falls to the active one. Its rootIndex_ is its position in the
  // list: with three roots present, the new one gets 3.
  Scene* s = o->scene_ ? o->scene_ : activeScene_.get();
  o->scene_ = s;
  o->rootIndex_ = s->roots.size();
  s->roots.push_back(o);
}

void World::removeRoot(GameObject* o) {
  ++structureGeneration_;
  // Both scenes are searched, whatever scene_ says. The roots that remain are renumbered to keep
  // rootIndex_ equal to the position: removing index 1 of four turns 2 and 3 into 1 and 2.
  for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
    auto it = std::find(s->roots.begin(), s->roots.end(), o);
    if (it == s->roots.end()) continue;
    s->roots.erase(it);
    for (size_t i = 0; i < s->roots.size(); ++i) s->roots[i]->rootIndex_ = i;
  }
}

const std::vector<Component*>& World::componentsOfType(std::type_index type) const {
  // Indexing adds an empty list for a type not seen before, so there is a list to return in each
  // case. The lookup can therefore grow the map although the method is const.
  return byType_[type];
}

bool World::usable(const Component* c, bool includeInactive) const {
  // A component marked for destruction is refused even when inactive ones are wanted. Only the
  // object's active state counts here; a disabled component still passes.
  if (c->destroyRequested()) return false;
  return includeInactive || c->gameObject().activeInHierarchy();
}

// ---- lookups --------------------------------------------------------------------------------

const std::vector<GameObject*>& World::objectsNamed(std::string_view name) const {
  static const std::vector<GameObject*> kNone;
  auto it = byName_.find(name);
  return it == byName_.end() ? kNone : it->second;
}

// Accepts a bare name, a path such as "A/B", or either with a leading slash, which demands that
// the first name be a root. Inactive objects and those marked for destruction are passed over, and
// the first match wins.
GameObject* World::find(std::string_view path) const {
  bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* o : objectsNamed(path))
      if (o->activeInHierarchy() && !o->destroyRequested() && (!rooted || !o->transform().parent()))
        return o;
    return nullptr;
  }
  // A path: the last name is probed in the index, then its parents are checked upwards.
  size_t lastSlash = path.rfind('/');
  std::string_view last = path.substr(lastSlash + 1);
  for (GameObject* o : objectsNamed(last)) {
    if (!o->activeInHierarchy() || o->destroyRequested()) continue;
    // For "A/B/C" the index yields objects named C and rest is "A/B"; the loop compares B with the
    // parent, then A with the grandparent.
    std::string_view rest = path.substr(0, lastSlash);
    const Transform* t = o->transform().parent();
    bool ok = true;
    while (!rest.empty()) {
      size_t s = rest.rfind('/');
      std::string_view part = s == std::string_view::npos ? rest : rest.substr(s + 1);
      if (!t || t->gameObject().name() != part) {
        ok = false;
        break;
      }
      t = t->parent();
      rest = s == std::string_view::npos ? std::string_view{} : rest.substr(0, s);
    }
    // By now t is the parent of the topmost name in the path, so a rooted path matches only when
    // it is null.
    if (ok && (!rooted || !t)) return o;
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy() && !o->destroyRequested()) return o;
  return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy() && !o->destroyRequested()) out.push_back(o);
  return out;
}

Component* World::findComponentByTypeName(std::string_view typeName, bool includeInactive) const {
  // An unknown type name gives null, just as a known type without a usable component does.
  // Components of registered derived types are found too, since registerComponent lists them under
  // their bases.
  const TypeInfo* t = registry_.find(typeName);
  if (!t) return nullptr;
  for (Component* c : componentsOfType(t->type))
    if (usable(c, includeInactive)) return c;
  return nullptr;
}

// ---- lifecycle ------------------------------------------------------------------------------

void World::wake(GameObject& o) {
  // Index loops: Awake may add components or children.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    // Tested again on each turn, because an earlier Awake may have deactivated the object or
    // destroyed a component.
    if (c->destroyRequested() || !o.activeInHierarchy_) continue;
    if (!c->awakened_) {
      // Set before the call, so that waking the object again from within Awake does not run it
      // twice.
      c->awakened_ = true;
      guarded(*c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have disabled the component, or OnEnable may already have run during it, so the
    // flags are read afresh.
    if (c->enabled_ && !c->enabledCalled_ && o.activeInHierarchy_) componentEnabled(*c);
  }
}

void World::activationChanged(GameObject& o, bool nowActive) {
  if (batch_ > 0) return;  // the batch's end wakes what is active
  // Deals with this one object; its children are not visited here.
  if (nowActive) {
    wake(o);
  } else {
    for (auto& c : o.components_)
      if (c->enabledCalled_) componentDisabled(*c);
  }
}

void World::componentEnabled(Component& c) {
  // Set before OnEnable runs, so a nested wake does not call it a second time.
  c.enabledCalled_ = true;
  guarded(c, "OnEnable", [&] { c.OnEnable(); });
  queueStart(c);
}

void World::componentDisabled(Component& c) {
  // OnDisable runs only to answer an earlier OnEnable. Routines are stopped first, before the
  // component's own clean-up.
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  stopRoutines(c);
  guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::queueStart(Component& c) {
  // Start happens once in a component's life, and startQueued_ prevents a second entry when it is
  // disabled and enabled again while still waiting.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void World::endBatch() {
  // Batches nest and only the outermost end wakes anything: going from 2 to 1 returns here. A call
  // with no batch open does nothing.
  if (batch_ == 0 || --batch_ > 0) return;
  std::vector<GameObject*> objects;
  // The list is taken out first, so a batch opened by an Awake fills a fresh list and not the one
  // being walked.
  objects.swap(batchObjects_);
  for (GameObject* o : objects)
    if (o->activeInHierarchy_ && !o->destroyRequested()) wake(*o);
}

void World::runPendingStarts() {
  // Components that became ready during this frame's pending-start phase start next frame.
  std::vector<Component*> ready;
  std::vector<Component*> later;
  for (Component* c : pendingStarts_) {
    // A component created during frame 7 gets its Start in frame 8 at the earliest.
    if (c->createdFrame_ >= time_.frameCount)
      later.push_back(c);
    else
      ready.push_back(c);
  }
  pendingStarts_ = std::move(later);
  for (Component* c : ready) {
    // Cleared before the checks, because a component skipped as inactive must be able to pass
    // queueStart again.
    c->startQueued_ = false;
    if (c->started_ || c->destroyRequested()) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
    c->started_ = true;
    guarded(*c, "Start", [&] { c->Start(); });
  }
}

std::vector<Component*>& World::hooked(FrameHook hook) {
  switch (hook) {
    case kFixedUpdateHook:
      return hooked_[0];
    case kUpdateHook:
      return hooked_[1];
    case kLateUpdateHook:
      return hooked_[2];
    default:
      return hooked_[3];
  }
}

void World::forEachComponent(FrameHook hook, void (Component::*fn)(), const char* step) {
  const std::vector<Component*>& list = hooked(hook);
  size_t n = list.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Read by index on each turn, since a component added during the pass may make the list
    // reallocate. The started_ test below keeps Update and its kin from running before Start.
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabled_ || c->destroyRequested() ||
        !c->owner_->activeInHierarchy_)
      continue;
    guarded(*c, step, [&] { (c->*fn)(); });
  }
}

// ---- scenes ---------------------------------------------------------------------------------

bool World::loadScene(std::string_view name) {
  // Only records the request; step performs it at the end of the frame. A later request replaces
  // an earlier one, while a refused name leaves the earlier one standing.
  if (!provider_ || provider_->buildIndex(name) < 0) {
    log_.error("scene", "no scene named \"" + std::string(name) + "\" in the scene list");
    return false;
  }
  pendingScene_ = std::string(name);
  return true;
}

bool World::loadScene(int buildIndex) {
  std::string name = provider_ ? provider_->sceneName(buildIndex) : std::string();
  if (name.empty()) {
    log_.error("scene", "no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingScene_ = name;
  return true;
}

void World::reloadScene() {
  if (!activeScene_->name.empty()) pendingScene_ = activeScene_->name;
}

bool World::loadSceneNow(std::string_view name, std::string* error) {
  // Loads at once instead of waiting for the end of a frame, and replaces any request still
  // pending. The result is read from lastSceneError_, which performSceneLoad clears as it begins.
  CurrentWorldScope current(*this);
  pendingScene_ = std::string(name);
  performSceneLoad();
  if (error) *error = lastSceneError_;
  return lastSceneError_.empty();
}

void World::announceSceneLoad(std::string_view scene) {
  sceneLoad_.showing = true;
  sceneLoad_.scene = std::string(scene);
  sceneLoad_.stage = SceneLoadStage::Asked;
  // Has to be reset here, because reportSceneLoad only ever raises the fraction.
  sceneLoad_.fraction = 0;
}

void World::abandonSceneLoad() {
  sceneLoad_.showing = false;
  sceneLoad_.stage = SceneLoadStage::None;
  sceneFirstFramePending_ = false;
}

void World::reportSceneLoad(SceneLoadStage stage) {
  if (!sceneLoad_.showing) return;
  sceneLoad_.stage = stage;
  // Taking the larger value keeps the bar from moving backwards when a stage starts below what is
  // already shown.
  sceneLoad_.fraction = std::max(sceneLoad_.fraction, sceneLoadStageStart(stage));
  if (sceneLoadPresenter_) sceneLoadPresenter_();
}

void World::performSceneLoad() {
  std::string name = std::move(pendingScene_);
  // Emptied before the build, so that a scene requested by an Awake during this load stays pending
  // for a later step.
  pendingScene_.clear();
  lastSceneError_.clear();
  // A load already announced for this same scene keeps its progress; otherwise the announcement
  // starts over.
  if (!sceneLoad_.showing || sceneLoad_.scene != name) announceSceneLoad(name);
  reportSceneLoad(SceneLoadStage::Reading);
  // A scene file that is missing or broken must not cost the player the scene in play.
  if (std::string error;
      provider_ && !activeScene_->name.empty() && !provider_->check(name, error)) {
    lastSceneError_ = error.empty() ? "scene \"" + name + "\" cannot be read" : error;
    log_.error("scene", lastSceneError_ + "; staying in \"" + activeScene_->name + "\"");
    abandonSceneLoad();
    return;
  }
  const std::string previous = activeScene_->name;
  // Everything of the old scene goes, the persistent scene's objects stay.
  std::vector<GameObject*> roots = activeScene_->roots;
  // Walks a copy, because destroying objects can change the scene's own root list.
  for (GameObject* r : roots) destroy(r);
  flushDestroyed();
  for (auto& s : systems_) s->sceneUnloaded();

  // The same Scene object serves each scene in turn. It is renamed and emptied before the build
  // because createObject places new roots in it.
  activeScene_->name = name;
  activeScene_->buildIndex = provider_ ? provider_->buildIndex(name) : -1;
  activeScene_->roots.clear();
  if (!provider_) {
    lastSceneError_ = "no scene provider";
    return;
  }
  reportSceneLoad(SceneLoadStage::Building);
  // While the batch is open nothing created by the build is woken by activationChanged, so an
  // Awake can find the scene's other objects.
  beginBatch();
  std::string error;
  bool ok = provider_->build(*this, name, error);
  if (!ok) {
    lastSceneError_ = error.empty() ? "scene \"" + name + "\" could not be built" : error;
    log_.error("scene", lastSceneError_);
    // A half-built scene is not left behind.
    std::vector<GameObject*> partial = activeScene_->roots;
    // The batch is dropped and not ended, since endBatch would wake the half-built objects. The
    // count goes straight to 0 in case the build stopped with inner batches open.
    batchObjects_.clear();
    batch_ = 0;
    for (GameObject* r : partial) destroy(r);
    flushDestroyed();
    // Read but not buildable: the scene left behind is built again, so there is a way on.
    if (!previous.empty() && previous != name && !rebuildingPrevious_) {
      // The nested load clears lastSceneError_, so the reason is kept and put back: the caller
      // learns that the requested scene failed even if the previous one was rebuilt. The flag
      // stops a second failure from recursing further.
      const std::string failed = lastSceneError_;
      rebuildingPrevious_ = true;
      pendingScene_ = previous;
      performSceneLoad();
      rebuildingPrevious_ = false;
      lastSceneError_ = failed;
    }
    // A successful rebuild has set sceneFirstFramePending_, and its progress must run on into the
    // next frame; only without that is the display given up.
    if (!rebuildingPrevious_ && !sceneFirstFramePending_) abandonSceneLoad();
    return;
  }
  reportSceneLoad(SceneLoadStage::Waking);
  endBatch();
  sceneFirstFramePending_ = sceneLoad_.showing;
}

// ---- the frame ----------------------------------------------------------------------------

void World::step(double realSeconds) {
  CurrentWorldScope current(*this);
  ++time_.frameCount;
  // Caps the frame's length: with a maximum of 0.1, a two-second stall advances unscaledTime by
  // 0.1 but realtimeSinceStartup by the full 2. A negative time counts as 0.
  float unscaled =
      static_cast<float>(std::min(realSeconds, static_cast<double>(time_.maximumDeltaTime)));
  if (unscaled < 0) unscaled = 0;
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = time_.suspended ? 0.0f : unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
  time_.realtimeSinceStartup += std::max(0.0, realSeconds);

  // A new scene's first frame: the bar shows it coming, then is full once its starts ran.
  const bool firstFrame = sceneFirstFramePending_;
  if (firstFrame) {
    sceneFirstFramePending_ = false;
    reportSceneLoad(SceneLoadStage::FirstFrame);
  }
  runPendingStarts();
  if (firstFrame) {
    reportSceneLoad(SceneLoadStage::Done);
    sceneLoad_.showing = false;
  }

  // Time left over carries to the next frame: with a step of 0.02, a delta of 0.05 gives two fixed
  // steps and leaves 0.01. The small tolerance in the loop keeps rounding from delaying a step
  // that is due.
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  // A frame runs at most as many fixed steps as its longest allowed time holds (and never a
  // step shorter than a millisecond); time beyond that is dropped, as a long frame's is.
  const float step = std::max(time_.fixedDeltaTime, 0.001f);
  // With a longest frame of 0.3 and a step of 0.125 the quotient 2.4 rounds up to 3, and one more
  // makes 4 steps.
  const int maxSteps =
      std::clamp(static_cast<int>(std::ceil(time_.maximumDeltaTime / step)) + 1, 1, 1000);
  for (int n = 0; fixedAccumulator_ >= step - 1e-6; ++n) {
    if (n == maxSteps) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    // Code that reads deltaTime during a fixed step sees the step's length; the frame's value is
    // restored afterwards for Update.
    time_.deltaTime = step;
    forEachComponent(kFixedUpdateHook, &Component::FixedUpdate, "FixedUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(step);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }

  forEachComponent(kUpdateHook, &Component::Update, "Update");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(time_.deltaTime);
  runRoutines(false);
  runInvokes();
  forEachComponent(kLateUpdateHook, &Component::LateUpdate, "LateUpdate");
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->lateStep(time_.deltaTime, time_.unscaledDeltaTime);
  if (rendering_) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    forEachComponent(kOnGuiHook, &Component::OnGUI, "OnGUI");
  }
  runRoutines(true);
  compactRoutines();
  // Destruction and scene loading wait until the passes are over, so neither pulls objects away
  // from a pass still walking its list.
  flushDestroyed();
  if (!pendingScene_.empty()) performSceneLoad();
  prefs_.commit();
  input_.endFrame();
}

void World::componentFailed(Component& c, const char* step, const char* what) {
  const std::string message =
      std::string(step) + " of " + c.gameObject().name() + " failed: " + what;
  // The key joins step and instance, so an Update that fails each frame is recorded once, while a
  // failing Start of the same component is recorded separately.
  if (!log_.once(std::string(step) + ":" + std::to_string(c.instanceId()), "engine", message))
    return;
  componentFailures_.push_back(message);
  // The test binaries run with this set: a component that throws fails its test unless the
  // test declared the failure.
  const char* strict = std::getenv("HEIST_FAIL_ON_COMPONENT_ERROR");
  // Unset, empty and "0" all leave strict mode off.
  if (strict && *strict && std::string_view(strict) != "0" && !componentFailureExpected(message)) {
    std::fprintf(stderr,
                 "engine: a component failed and the test did not declare it "
                 "(World::expectComponentFailure): %s\n",
                 message.c_str());
    std::abort();
  }
}

bool World::componentFailureExpected(std::string_view failure) const {
  // An expected text matches anywhere in the message, so a test may declare just the object's name
  // or part of the reason.
  for (const std::string& text : expectedFailures_)
    if (failure.find(text) != std::string_view::npos) return true;
  return false;
}

}  // namespace engine
