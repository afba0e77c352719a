#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"

namespace tiptoe {

/// The engine modules an application runs with, in install order. The app adds one
/// line per module: `modules.add<PhysicsModule>();`.
class ModuleList {
 public:
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto m = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *m;
    modules_.push_back(std::move(m));
    return ref;
  }
  const std::vector<std::unique_ptr<EngineModule>>& all() const { return modules_; }

 private:
  std::vector<std::unique_ptr<EngineModule>> modules_;
};

}  // namespace tiptoe
