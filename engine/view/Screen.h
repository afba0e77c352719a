#pragma once

namespace tiptoe {

/// The size in pixels of what the player sees: the window's drawable area on the
/// desktop, a fixed size in headless runs. The host sets it; cameras and UI layout
/// read it. Screen points are in pixels with the origin at the bottom-left corner
/// and y growing upwards, so (width / 2, height / 2) is the centre.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Width over height.
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
  /// Sizes below one pixel are raised to one, so aspect and rays stay finite.
  void setSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace tiptoe
