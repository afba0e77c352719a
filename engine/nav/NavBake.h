#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace tiptoe {

/// 64-bit FNV-1a: tells a stale or damaged bake from a good one. Not a defence against
/// a file made to collide on purpose; a bake is our own build output.
class Checksum {
 public:
  void add(const void* bytes, std::size_t size);
  void add(std::string_view text);
  void add(std::uint64_t value) { add(&value, sizeof value); }
  void add(float value) { add(&value, sizeof value); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

/// The part of the inputs a bake's checksum takes from the navigation settings and
/// the bake format, to which a caller adds the scene's own inputs.
void addNavSettings(Checksum& sum, const NavBuildSettings& settings);

/// A navigation mesh baked ahead of the load: Detour's packed tile with the checksum
/// of everything it was built from and a checksum of the tile itself.
struct NavBake {
  std::uint64_t inputs = 0;
  std::vector<unsigned char> tile;
};

/// The file: "TTNAV" magic, the bake version, the inputs checksum, the tile's size and
/// checksum, then the tile (little-endian, as Detour packs it on this platform).
std::vector<unsigned char> writeNavBake(const NavBake& bake);
/// False with `error` saying what is wrong when the bytes are not a whole, intact bake
/// of this version.
bool readNavBake(const std::vector<unsigned char>& file, NavBake& bake, std::string& error);

}  // namespace tiptoe
