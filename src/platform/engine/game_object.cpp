/*
 * Keeps a scene object's name, tag, activation and components in step with the world that holds
 * it. A changed name, tag or activation is stored on the object first and the world told
 * afterwards. Activation flows down the transform tree: setActive and a change of parent both end
 * in refreshActiveInHierarchy, which recurses into the children. The registry-driven addComponent
 * hands over to attach, which stores the component, registers it with the world and may wake it.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  std::string old = std::move(name_);
  name_ = std::move(name);
  world_.renameObject(this, old);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  world_.retagObject(this, old);
}

void GameObject::setLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  Transform* p = transform_.parent();
  // Reads the parent's cached flag instead of walking every ancestor, which works because the
  // recursion below updates a parent before its children.
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // An unchanged result ends the descent: a child switched off itself stays off when its parent
  // turns on, so its subtree is skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  world_.activationChanged(*this, now);
  for (size_t i = 0; i < transform_.childCount(); ++i)
    transform_.child(i)->gameObject().refreshActiveInHierarchy();
}

void GameObject::onParentChanged() {
  if (!transform_.parent())
    world_.addRoot(this);
  else
    world_.removeRoot(this);
  refreshActiveInHierarchy();
}

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto c = type.create();
  Component* raw = c.get();
  // Set before attach, which looks the type up by type_index only when this is still null.
  raw->type_ = &type;
  raw->frameHooks_ = type.frameHooks;
  attach(std::move(c), type.type);
  return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, std::type_index type) {
  Component* raw = c.get();
  raw->owner_ = this;
  if (!raw->type_) raw->type_ = world_.registry().find(type);
  components_.push_back(std::move(c));
  world_.registerComponent(raw, type);
  // On an inactive object, or while batch_ is nonzero, the component is stored and registered but
  // not woken here.
  if (activeInHierarchy_ && world_.batch_ == 0) {
    raw->awakened_ = true;
    world_.guarded(*raw, "Awake", [&] { raw->Awake(); });
    // Checked after Awake, which may itself have disabled the component or requested its
    // destruction.
    if (raw->enabled_ && !raw->destroyRequested()) world_.componentEnabled(*raw);
  }
}

Component* GameObject::getComponent(std::string_view typeName) const {
  const TypeInfo* want = world_.registry().find(typeName);
  if (!want) return nullptr;
  for (auto& c : components_)
    if (c->typeInfo() && c->typeInfo()->isA(*want) && !c->destroyRequested()) return c.get();
  return nullptr;
}

int GameObject::sendMessage(std::string_view operation, const Value& argument) {
  int received = 0;
  const TypeRegistry& reg = world_.registry();
  // Index loop: an operation may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyRequested() || !reg.hasOp(*c, operation)) continue;
    std::string error;
    // Only a successful call counts as received. The log cause omits the object's name, so the
    // same error text from another object stays quiet.
    world_.guarded(*c, "message", [&] {
      if (reg.call(*c, operation, argument, error))
        ++received;
      else
        world_.log().once("message:" + std::string(operation) + error, "engine",
                          "message " + std::string(operation) + " to " + name_ + ": " + error);
    });
  }
  return received;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    p = t->gameObject().name() + "/" + p;
  return p;
}

}  // namespace engine
