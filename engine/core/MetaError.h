#pragma once
#include <stdexcept>
#include <string>

namespace tiptoe {

/// A reflection misuse: a name registered twice, an unknown operation, a bad
/// argument. The message names the type and the item.
class MetaError : public std::runtime_error {
 public:
  explicit MetaError(const std::string& what) : std::runtime_error(what) {}
};

/// A field value that does not fit its field; the loader adds where it was.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tiptoe
