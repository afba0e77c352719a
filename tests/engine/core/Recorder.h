#pragma once
// A test component that writes every hook it receives into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace tiptoe::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder() = default;
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void wake() override { note("wake"); call(onWake); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); call(onStart); }
  void physicsStep() override { note("physics"); }
  void update() override { note("update"); call(onUpdate); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  std::function<void(Recorder&)> onWake;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onUpdate;

 private:
  // A copy, so a callback may replace itself while it runs.
  void call(std::function<void(Recorder&)> f) {
    if (f) f(*this);
  }
  void note(const char* hook) {
    if (journal_) journal_->push_back(label_ + ":" + hook);
  }
  Journal* journal_ = nullptr;
  std::string label_;
};

}  // namespace tiptoe::test
