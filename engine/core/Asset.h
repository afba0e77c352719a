#pragma once
#include <string>

namespace tiptoe {

/// Something loaded from a file that scene fields refer to by path: sounds,
/// templates, animation controllers. Each asset class names its kind in
/// `static constexpr const char* kAssetKind`.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p); }

 private:
  std::string path_;
};

}  // namespace tiptoe
