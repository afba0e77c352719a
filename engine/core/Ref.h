#pragma once
#include <memory>
#include <type_traits>

namespace tiptoe {

class Object;
class Component;

/// What a Ref points through: cleared when its object or component is destroyed,
/// so a Ref reads as gone instead of dangling.
struct LifeBlock {
  Object* object = nullptr;
  Component* component = nullptr;
};

/// A reference to an object or a component that reads as empty once the target is
/// destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : block_(target ? target->lifeBlock() : nullptr) {}
  explicit Ref(std::shared_ptr<LifeBlock> block) : block_(std::move(block)) {}

  T* get() const {
    if (!block_) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return block_->component ? static_cast<T*>(block_->component) : nullptr;
    } else {
      return block_->object;
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { block_.reset(); }

 private:
  std::shared_ptr<LifeBlock> block_;
};

}  // namespace tiptoe
