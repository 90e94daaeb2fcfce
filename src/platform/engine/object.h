// Object identity and weak references.
// Every GameObject and Component owns a life token; a Ref holds the token, so once the
// target is destroyed the Ref reads as none instead of dangling.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

struct LifeToken {
  Object* object = nullptr;  // cleared when the object is destroyed
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  virtual ~Object() { token_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  // True from the moment destruction was requested (it happens at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }
  std::uint64_t instanceId() const { return reinterpret_cast<std::uintptr_t>(token_.get()); }

 protected:
  friend class World;
  bool destroyRequested_ = false;

 private:
  std::shared_ptr<LifeToken> token_;
};

// Weak handle to an engine object (a GameObject or a Component type).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? static_cast<const Object*>(target)->lifeToken() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    return token_ && token_->object ? static_cast<T*>(static_cast<Object*>(token_->object))
                                    : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { token_.reset(); }

 private:
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
