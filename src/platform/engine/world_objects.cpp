// The world's destruction pass and its copies of object trees.
#include <algorithm>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

// ---- destruction ----------------------------------------------------------------------------

void World::destroy(GameObject* o) {
  // Null and repeated requests are ignored. Nothing is torn down here: the whole subtree is
  // flagged at once, components included, while callbacks and freeing wait for flushDestroyed.
  if (!o || o->destroyRequested_) return;
  ++structureGeneration_;
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyRequested_ = true;
    for (auto& c : g->components_) c->destroyRequested_ = true;
    for (Transform* ch : g->transform_.children()) stack.push_back(&ch->gameObject());
  }
  // Only the top object is queued, since destroyNow walks down to the children itself. A child
  // queued earlier on its own is met twice, which its gone_ flag absorbs.
  destroyQueue_.push_back(o);
}

void World::destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  ++structureGeneration_;
  c->destroyRequested_ = true;
  destroyQueue_.push_back(c);
}

// Ends one component but leaves its memory in place. It may be reached both from the queue and
// through its object, so gone_ turns the second visit away. OnDisable needs enabledCalled_ and
// OnDestroy needs awakened_: a component that is awake but disabled gets OnDestroy alone.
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

// Marks a subtree gone, depth first. Just the top object detaches from its parent; the recursion
// passes false because detaching would alter the children_ list being walked.
void World::destroyNow(GameObject& o, bool top) {
  if (o.gone_) return;
  // Children first, so a parent's OnDestroy still sees its own components.
  for (Transform* ch : o.transform_.children_) destroyNow(ch->gameObject(), false);
  for (auto& c : o.components_) destroyComponentNow(*c);
  o.gone_ = true;
  o.destroyRequested_ = true;
  // Noted so that flushDestroyed sweeps only the name and tag lists that lost an object.
  goneNames_.push_back(o.name_);
  goneTags_.push_back(o.tag_);
  if (top && o.transform_.parent_) o.transform_.detachFromParent();
}

void World::flushDestroyed() {
  if (destroyQueue_.empty()) return;
  // Destroying may queue more (OnDestroy destroying others): loop until quiet.
  std::vector<GameObject*> ownersOfGoneComponents;
  // Each round works on a swapped-out list, so an OnDestroy that queues more does not disturb the
  // loop. If A's OnDestroy destroys B, B goes in the second round of the same flush.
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
  for (auto& list : hooked_) std::erase_if(list, goneC);
  std::erase_if(pendingStarts_, goneC);
  for (auto& [type, list] : byType_) std::erase_if(list, goneC);
  for (auto* index : {&byName_, &byTag_}) {
    // Two gone objects may share a name: the first pass removes both, and the second finds nothing
    // left to remove.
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
    // rootIndex_ must equal the position in roots, so the survivors are renumbered: with B gone
    // from A, B, C, C moves from 2 to 1.
    for (size_t i = 0; i < s->roots.size(); ++i) s->roots[i]->rootIndex_ = i;
  }
  for (GameObject* owner : ownersOfGoneComponents)
    if (!owner->gone_)
      std::erase_if(owner->components_,
                    [](const std::unique_ptr<Component>& c) { return c->gone_; });
  // Must come last: the sweeps above read gone_ through raw pointers to these objects and their
  // components.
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
  // Children are pushed in reverse, so parents come first and siblings keep their order: A with
  // children B and C gets ids 0, 1 and 2. This walk and the field writing finish before anything
  // is created, so a copy placed under its own original does not take itself in.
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
    // A component without type info writes an empty object to hold its place, since fields[i][k]
    // is looked up by component position.
    for (auto& c : order[i]->components())
      comps.push_back(c->typeInfo() ? registry_.writeFields(*c, save) : Json::object());
    fields[i] = std::move(comps);
  }

  // Holds Awake back until endBatch, so it finds the fields read and the references fixed up.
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
  // Saved ids are indices into made; one that is not an integer or is out of range resolves to
  // null.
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
  // Run once the whole tree has its components, so a reference may lead to an object later in the
  // order. A failure is logged and the copy goes on.
  for (auto& fix : load.fixups) {
    std::string error;
    if (!fix(error))
      log_.once("copy:" + error, "engine", "copy of " + original.name() + ": " + error);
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
  // The index is the slot push_back fills next: with two persistent roots already there, it is 2.
  root->rootIndex_ = persistentScene_->roots.size();
  persistentScene_->roots.push_back(root);
}

}  // namespace engine
