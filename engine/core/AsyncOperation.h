#pragma once

namespace tiptoe {

/// Something that finishes later (a web request, a background scene load); a timed
/// sequence can wait until it is done.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  /// 0..1; done operations report 1.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace tiptoe
