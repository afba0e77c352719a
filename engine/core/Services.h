#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace tiptoe {

/// Engine services by type (physics, audio, input, preferences, scenes...). The host
/// provides them; components look them up. The registry does not own them.
class Services {
 public:
  template <class T>
  void provide(T* service) {
    map_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  void remove() {
    map_.erase(std::type_index(typeid(T)));
  }
  template <class T>
  T* find() const {
    auto it = map_.find(std::type_index(typeid(T)));
    return it == map_.end() ? nullptr : static_cast<T*>(it->second);
  }
  /// Like find, but a missing service is a setup error worth a clear message.
  template <class T>
  T& get() const {
    if (T* s = find<T>()) return *s;
    throw std::logic_error(std::string("engine service not provided: ") + typeid(T).name());
  }

 private:
  std::unordered_map<std::type_index, void*> map_;
};

}  // namespace tiptoe
