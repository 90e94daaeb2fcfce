#include "platform/engine/world.h"

#include <algorithm>

#include "platform/engine/type_registry.h"

namespace engine {

World::World(const TypeRegistry& registry)
    : registry_(registry),
      app_(log_),
      activeScene_(std::make_unique<Scene>()),
      persistentScene_(std::make_unique<Scene>()) {
  activeScene_->name = "";
  persistentScene_->name = "DontDestroyOnLoad";
  persistentScene_->persistent = true;
}

World::~World() {
  // Every routine frame goes before the objects it points into.
  for (auto& e : routines_)
    if (e.handle) destroyHandleChain(e.handle);
  routines_.clear();
  for (auto& o : objects_) o->scene_ = nullptr;
  components_.clear();
  objects_.clear();
  systems_.clear();
}

// ---- registration and indices --------------------------------------------------------------

GameObject* World::createObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = o.get();
  objects_.push_back(std::move(o));
  registerObject(raw);
  if (parent) {
    raw->scene_ = parent->scene_;
    raw->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&raw->transform_);
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    raw->scene_ = activeScene_.get();
    addRoot(raw);
  }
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
  auto it = map.find(key);
  if (it == map.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
  if (v.empty()) map.erase(it);
}
}  // namespace

void World::renameObject(GameObject* o, const std::string& oldName) {
  eraseFrom(byName_, oldName, o);
  byName_[o->name_].push_back(o);
}

void World::retagObject(GameObject* o, const std::string& oldTag) {
  eraseFrom(byTag_, oldTag, o);
  byTag_[o->tag_].push_back(o);
}

void World::registerComponent(Component* c, std::type_index type) {
  c->createdFrame_ = time_.frameCount;
  components_.push_back(c);
  byType_[type].push_back(c);
  // Registered base types index the component too, so a lookup by a base type finds it.
  const TypeInfo* own = registry_.find(type);
  for (const TypeInfo* t = own ? own->base : nullptr; t; t = t->base)
    byType_[t->type].push_back(c);
}

void World::addRoot(GameObject* o) {
  Scene* s = o->scene_ ? o->scene_ : activeScene_.get();
  o->scene_ = s;
  o->rootIndex_ = s->roots.size();
  s->roots.push_back(o);
}

void World::removeRoot(GameObject* o) {
  for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
    auto it = std::find(s->roots.begin(), s->roots.end(), o);
    if (it == s->roots.end()) continue;
    s->roots.erase(it);
    for (size_t i = 0; i < s->roots.size(); ++i) s->roots[i]->rootIndex_ = i;
  }
}

const std::vector<Component*>& World::componentsOfType(std::type_index type) const {
  return byType_[type];
}

bool World::usable(const Component* c, bool includeInactive) const {
  if (c->destroyRequested()) return false;
  return includeInactive || c->gameObject().activeInHierarchy();
}

// ---- lookups --------------------------------------------------------------------------------

const std::vector<GameObject*>& World::objectsNamed(std::string_view name) const {
  static const std::vector<GameObject*> kNone;
  auto it = byName_.find(name);
  return it == byName_.end() ? kNone : it->second;
}

GameObject* World::find(std::string_view path) const {
  bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* o : objectsNamed(path))
      if (o->activeInHierarchy() && !o->destroyRequested() &&
          (!rooted || !o->transform().parent()))
        return o;
    return nullptr;
  }
  // A path: the last name is probed in the index, then its parents are checked upwards.
  size_t lastSlash = path.rfind('/');
  std::string_view last = path.substr(lastSlash + 1);
  for (GameObject* o : objectsNamed(last)) {
    if (!o->activeInHierarchy() || o->destroyRequested()) continue;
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
    if (c->destroyRequested() || !o.activeInHierarchy_) continue;
    if (!c->awakened_) {
      c->awakened_ = true;
      guarded(*c, "Awake", [&] { c->Awake(); });
    }
    if (c->enabled_ && !c->enabledCalled_ && o.activeInHierarchy_) componentEnabled(*c);
  }
}

void World::activationChanged(GameObject& o, bool nowActive) {
  if (batch_ > 0) return;  // the batch's end wakes what is active
  if (nowActive) {
    wake(o);
  } else {
    for (auto& c : o.components_)
      if (c->enabledCalled_) componentDisabled(*c);
  }
}

void World::componentEnabled(Component& c) {
  c.enabledCalled_ = true;
  guarded(c, "OnEnable", [&] { c.OnEnable(); });
  queueStart(c);
}

void World::componentDisabled(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  stopRoutines(c);
  guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void World::endBatch() {
  if (batch_ == 0 || --batch_ > 0) return;
  std::vector<GameObject*> objects;
  objects.swap(batchObjects_);
  for (GameObject* o : objects)
    if (o->activeInHierarchy_ && !o->destroyRequested()) wake(*o);
}

void World::runPendingStarts() {
  // Components that became ready during this frame's pending-start phase start next frame.
  std::vector<Component*> ready;
  std::vector<Component*> later;
  for (Component* c : pendingStarts_) {
    if (c->createdFrame_ >= time_.frameCount) later.push_back(c);
    else ready.push_back(c);
  }
  pendingStarts_ = std::move(later);
  for (Component* c : ready) {
    c->startQueued_ = false;
    if (c->started_ || c->destroyRequested()) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
    c->started_ = true;
    guarded(*c, "Start", [&] { c->Start(); });
  }
}

void World::forEachComponent(void (Component::*fn)(), const char* step) {
  size_t n = components_.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->enabled_ || c->destroyRequested() ||
        !c->owner_->activeInHierarchy_)
      continue;
    guarded(*c, step, [&] { (c->*fn)(); });
  }
}

// ---- destruction ----------------------------------------------------------------------------

void World::destroy(GameObject* o) {
  if (!o || o->destroyRequested_) return;
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyRequested_ = true;
    for (auto& c : g->components_) c->destroyRequested_ = true;
    for (Transform* ch : g->transform_.children()) stack.push_back(&ch->gameObject());
  }
  destroyQueue_.push_back(o);
}

void World::destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  destroyQueue_.push_back(c);
}

void World::destroyComponentNow(Component& c) {
  if (c.gone_) return;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  stopRoutines(c);
  cancelInvokes(c, {});
  if (c.awakened_) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.gone_ = true;
}

void World::destroyNow(GameObject& o, bool top) {
  if (o.gone_) return;
  // Children first, so a parent's OnDestroy still sees its own components.
  for (Transform* ch : o.transform_.children_) destroyNow(ch->gameObject(), false);
  for (auto& c : o.components_) destroyComponentNow(*c);
  o.gone_ = true;
  o.destroyRequested_ = true;
  goneNames_.push_back(o.name_);
  goneTags_.push_back(o.tag_);
  if (top && o.transform_.parent_) o.transform_.detachFromParent();
}

void World::flushDestroyed() {
  if (destroyQueue_.empty()) return;
  // Destroying may queue more (OnDestroy destroying others): loop until quiet.
  std::vector<GameObject*> ownersOfGoneComponents;
  while (!destroyQueue_.empty()) {
    std::vector<Object*> queue;
    queue.swap(destroyQueue_);
    for (Object* obj : queue) {
      if (auto* g = dynamic_cast<GameObject*>(obj)) {
        destroyNow(*g, true);
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        destroyComponentNow(*c);
        ownersOfGoneComponents.push_back(c->owner_);
      }
    }
  }
  // The indices are swept once, then the memory goes: every Ref to it reads as none.
  auto goneC = [](const Component* c) { return c->gone_; };
  auto goneO = [](const GameObject* o) { return o->gone_; };
  std::erase_if(components_, goneC);
  std::erase_if(pendingStarts_, goneC);
  for (auto& [type, list] : byType_) std::erase_if(list, goneC);
  for (auto* index : {&byName_, &byTag_}) {
    for (const std::string& key : index == &byName_ ? goneNames_ : goneTags_) {
      auto it = index->find(key);
      if (it == index->end()) continue;
      std::erase_if(it->second, goneO);
      if (it->second.empty()) index->erase(it);
    }
  }
  goneNames_.clear();
  goneTags_.clear();
  for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
    if (std::erase_if(s->roots, goneO) == 0) continue;
    for (size_t i = 0; i < s->roots.size(); ++i) s->roots[i]->rootIndex_ = i;
  }
  for (GameObject* owner : ownersOfGoneComponents)
    if (!owner->gone_)
      std::erase_if(owner->components_, [](const std::unique_ptr<Component>& c) { return c->gone_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->gone_; });
}

// ---- copies -------------------------------------------------------------------------------

GameObject* World::instantiate(const GameObject& original, GameObject* parent, Vec3 position) {
  GameObject* copy = instantiate(original, parent);
  if (copy) copy->transform().setPosition(position);
  return copy;
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
  // The tree is written through the registry and read back, so a copy holds exactly the
  // registered state and its inner references are remapped.
  SaveContext save;
  save.registry = &registry_;
  std::vector<const GameObject*> order;
  std::vector<const GameObject*> stack{&original};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    save.ids[g] = static_cast<int>(order.size());
    order.push_back(g);
    auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  std::vector<Json> fields(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    Json comps = Json::array();
    for (auto& c : order[i]->components())
      comps.push_back(c->typeInfo() ? registry_.writeFields(*c, save) : Json::object());
    fields[i] = std::move(comps);
  }

  beginBatch();
  std::vector<GameObject*> made(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const GameObject* src = order[i];
    GameObject* p = i == 0 ? parent : made[save.ids.at(&src->transform().parent()->gameObject())];
    GameObject* g = createObject(src->name(), p);
    g->setTag(src->tag());
    g->layer_ = src->layer_;
    g->activeSelf_ = src->activeSelf_;
    g->transform_.localPosition_ = src->transform_.localPosition_;
    g->transform_.localRotation_ = src->transform_.localRotation_;
    g->transform_.localScale_ = src->transform_.localScale_;
    g->transform_.dirty_ = true;
    made[i] = g;
  }
  if (!parent) {
    // Keep the original's world placement when copied to the root.
    made[0]->transform_.localPosition_ = original.transform().position();
    made[0]->transform_.localRotation_ = original.transform().rotation();
  }
  for (GameObject* g : made) g->refreshActiveInHierarchy();

  LoadContext load(registry_);
  load.externals = save.externals;
  load.objectById = [&made](const Json& id) -> GameObject* {
    if (!id.is_number_integer()) return nullptr;
    int i = id.get<int>();
    return i >= 0 && static_cast<size_t>(i) < made.size() ? made[static_cast<size_t>(i)] : nullptr;
  };
  for (size_t i = 0; i < order.size(); ++i) {
    auto& comps = order[i]->components();
    for (size_t k = 0; k < comps.size(); ++k) {
      const Component& src = *comps[k];
      if (!src.typeInfo() || !src.typeInfo()->create) continue;
      Component* c = made[i]->addComponent(*src.typeInfo());
      c->enabled_ = src.enabled_;
      std::string error;
      if (!registry_.readFields(*c, fields[i][k], load, src.typeInfo()->name, error))
        log_.once("copy:" + error, "engine", "copy of " + original.name() + ": " + error);
    }
  }
  for (auto& fix : load.fixups) {
    std::string error;
    if (!fix(error)) log_.once("copy:" + error, "engine", "copy of " + original.name() + ": " + error);
  }
  endBatch();
  return made[0];
}

void World::dontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  GameObject* root = &o->transform().root()->gameObject();
  if (root->scene_ == persistentScene_.get()) return;
  removeRoot(root);
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = persistentScene_.get();
    for (Transform* ch : g->transform_.children()) stack.push_back(&ch->gameObject());
  }
  root->rootIndex_ = persistentScene_->roots.size();
  persistentScene_->roots.push_back(root);
}

// ---- scenes ---------------------------------------------------------------------------------

bool World::loadScene(std::string_view name) {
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
  pendingScene_ = std::string(name);
  performSceneLoad();
  if (error) *error = lastSceneError_;
  return lastSceneError_.empty();
}

void World::performSceneLoad() {
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  lastSceneError_.clear();
  // Everything of the old scene goes, the persistent scene's objects stay.
  std::vector<GameObject*> roots = activeScene_->roots;
  for (GameObject* r : roots) destroy(r);
  flushDestroyed();
  for (auto& s : systems_) s->sceneUnloaded();

  activeScene_->name = name;
  activeScene_->buildIndex = provider_ ? provider_->buildIndex(name) : -1;
  activeScene_->roots.clear();
  if (!provider_) {
    lastSceneError_ = "no scene provider";
    return;
  }
  beginBatch();
  std::string error;
  bool ok = provider_->build(*this, name, error);
  if (!ok) {
    lastSceneError_ = error.empty() ? "scene \"" + name + "\" could not be built" : error;
    log_.error("scene", lastSceneError_);
    // A half-built scene is not left behind.
    std::vector<GameObject*> partial = activeScene_->roots;
    batchObjects_.clear();
    batch_ = 0;
    for (GameObject* r : partial) destroy(r);
    flushDestroyed();
    return;
  }
  endBatch();
}

// ---- routines and invokes -----------------------------------------------------------------

RoutineId World::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  if (!owner.isActiveAndEnabled()) {
    // A routine cannot start on an inactive component.
    h.destroy();
    return 0;
  }
  h.promise().time = &time_;
  RoutineId id = ++nextRoutineId_;
  routines_.push_back(RoutineEntry{id, &owner, owner.lifeToken(), h, time_.frameCount});
  ++owner.liveRoutines_;
  // Runs at once up to its first wait, like any routine start.
  resume(routines_.size() - 1);
  return id;
}

void World::destroyHandleChain(Routine::Handle h) {
  // From the innermost nested routine out to the root.
  std::vector<Routine::Handle> chain;
  for (Routine::Handle x = h; x; x = x.promise().child) chain.push_back(x);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

void World::resume(size_t index) {
  // Entries are only appended during a frame (compaction waits for its end), so the index
  // stays valid while the routine runs and starts others.
  RoutineId id = routines_[index].id;
  Routine::Handle leaf = routines_[index].handle;
  while (leaf.promise().child) leaf = leaf.promise().child;
  routines_[index].running = true;
  Component* owner = routines_[index].owner;
  bool failed = false;
  for (;;) {
    leaf.resume();
    if (leaf.promise().error) {
      try {
        std::rethrow_exception(leaf.promise().error);
      } catch (const std::exception& e) {
        log_.once("routine:" + std::to_string(id), "engine",
                  "a routine of " + owner->gameObject().name() + " failed: " + e.what());
      } catch (...) {
      }
      failed = true;
      break;
    }
    if (!leaf.done()) break;
    Routine::Handle parent = leaf.promise().parent;
    if (!parent) break;  // the root finished
    parent.promise().child = {};
    leaf.destroy();
    leaf = parent;
  }
  RoutineEntry& e = routines_[index];
  e.running = false;
  e.waitFrame = time_.frameCount;
  if (failed || e.handle.done()) markStopped(e);
  if (e.stopped && e.handle) {
    destroyHandleChain(e.handle);
    e.handle = {};
  }
}

void World::markStopped(RoutineEntry& e) {
  if (e.stopped) return;
  e.stopped = true;
  if (e.ownerToken->object) --e.owner->liveRoutines_;
}

void World::stopRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id && !e.stopped) {
      markStopped(e);
      if (!e.running && e.handle) {
        destroyHandleChain(e.handle);
        e.handle = {};
      }
    }
}

void World::stopRoutines(const Component& owner) {
  if (owner.liveRoutines_ == 0) return;  // most components own none: skip the scan
  for (auto& e : routines_)
    if (e.owner == &owner && !e.stopped) {
      markStopped(e);
      if (!e.running && e.handle) {
        destroyHandleChain(e.handle);
        e.handle = {};
      }
    }
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& e : routines_)
    if (!e.stopped) ++n;
  return n;
}

void World::runRoutines(bool endOfFrame) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped || e.running || !e.handle || !e.ownerToken->object) continue;
    Routine::Handle leaf = e.handle;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    bool ready = false;
    if (endOfFrame) {
      ready = p.wait == WaitKind::EndOfFrame;
    } else if (time_.frameCount > e.waitFrame) {
      switch (p.wait) {
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::GameSeconds: ready = time_.time >= p.until - 1e-9; break;
        case WaitKind::RealSeconds: ready = time_.realtimeSinceStartup >= p.until - 1e-9; break;
        case WaitKind::Until: {
          bool ok = false;
          guarded(*e.owner, "routine", [&] { ok = !p.condition || (*p.condition)(); });
          ready = ok;
          break;
        }
        case WaitKind::EndOfFrame: break;
      }
    }
    if (ready) resume(i);
  }
}

void World::compactRoutines() {
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.running; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::invoke(Component& owner, std::string_view op, float delay, float rate) {
  invokes_.push_back(InvokeEntry{++nextInvokeId_, &owner, owner.lifeToken(), std::string(op),
                                 time_.time + std::max(0.0f, delay), rate, time_.frameCount,
                                 false});
  ++owner.liveInvokes_;
}

void World::cancelInvoke(InvokeEntry& e) {
  if (e.cancelled) return;
  e.cancelled = true;
  if (e.ownerToken->object) --e.owner->liveInvokes_;
}

void World::cancelInvokes(const Component& owner, std::string_view op) {
  if (owner.liveInvokes_ == 0) return;
  for (auto& e : invokes_)
    if (e.owner == &owner && (op.empty() || e.op == op)) cancelInvoke(e);
}

bool World::isInvoking(const Component& owner, std::string_view op) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner == &owner && (op.empty() || e.op == op)) return true;
  return false;
}

void World::runInvokes() {
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled) continue;
    if (!e.ownerToken->object) {
      e.cancelled = true;  // the owner is gone: nothing left to count down
      continue;
    }
    if (time_.time < e.at - 1e-9 || time_.frameCount <= e.setFrame) continue;
    Component* c = e.owner;
    std::string op = e.op;
    if (e.rate >= 0) {
      e.at += std::max(e.rate, 1e-4f);
    } else {
      cancelInvoke(e);
    }
    std::string error;
    guarded(*c, "invoke", [&] {
      if (!registry_.call(*c, op, Value(), error))
        log_.once("invoke:" + op, "engine", "invoke " + op + " on " + c->gameObject().name() +
                                               ": " + error);
    });
  }
}

// ---- the frame ----------------------------------------------------------------------------

void World::step(double realSeconds) {
  ++time_.frameCount;
  float unscaled = static_cast<float>(std::min(realSeconds, static_cast<double>(time_.maximumDeltaTime)));
  if (unscaled < 0) unscaled = 0;
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
  time_.realtimeSinceStartup += std::max(0.0, realSeconds);

  runPendingStarts();

  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    forEachComponent(&Component::FixedUpdate, "FixedUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }

  forEachComponent(&Component::Update, "Update");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(time_.deltaTime);
  runRoutines(false);
  runInvokes();
  forEachComponent(&Component::LateUpdate, "LateUpdate");
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->lateStep(time_.deltaTime, time_.unscaledDeltaTime);
  if (rendering_) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    forEachComponent(&Component::OnGUI, "OnGUI");
  }
  runRoutines(true);
  compactRoutines();
  flushDestroyed();
  if (!pendingScene_.empty()) performSceneLoad();
  prefs_.commit();
  input_.endFrame();
}

}  // namespace engine
