#pragma once
#include <stdexcept>
#include <string>

namespace tiptoe {

/// The desktop front end cannot go on: no display, no OpenGL 3.3, no usable font.
/// The message names what is missing and, where it helps, how to get it.
class RenderError : public std::runtime_error {
 public:
  explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tiptoe
