/*
 * Packs a navigation tile into a checksummed file image and unpacks it again. Writing puts a fixed
 * header before the tile bytes; reading checks size, magic, versions, tile length and tile
 * checksum in that order before handing anything over. The inputs checksum is carried through
 * without being judged here, so comparing it with the current scene and settings is up to the
 * caller.
 */
#include "engine/nav/NavBake.h"

#include <DetourNavMesh.h>

#include <cstring>

namespace tiptoe {

namespace {

constexpr char kMagic[6] = {'T', 'T', 'N', 'A', 'V', '\n'};
// Bumped whenever the file layout or what the tile is built from changes meaning.
constexpr std::uint32_t kBakeVersion = 1;

struct Header {
  char magic[6];
  std::uint16_t detourVersion;
  std::uint32_t version;
  std::uint32_t tileSize;
  std::uint64_t inputs;
  std::uint64_t tileSum;
};
// 6 + 2 + 4 + 4 + 8 + 8 = 32, so there is no padding. The struct is copied to and from the file as
// raw bytes, and a changed field size or order changes the format.
static_assert(sizeof(Header) == 32);

std::uint64_t sumOf(const std::vector<unsigned char>& bytes) {
  Checksum sum;
  sum.add(bytes.data(), bytes.size());
  return sum.value();
}

}  // namespace

void Checksum::add(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::uint64_t h = hash_;
  // The byte is mixed in before the multiplication, which is what makes this FNV-1a; the product
  // wraps modulo 2^64 by design.
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  hash_ = h;
}

void Checksum::add(std::string_view text) {
  // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" sums
  // differently from "a" then "bc".
  add(static_cast<std::uint64_t>(text.size()));
  add(text.data(), text.size());
}

void addNavSettings(Checksum& sum, const NavBuildSettings& s) {
  sum.add(static_cast<std::uint64_t>(kBakeVersion));
  sum.add(static_cast<std::uint64_t>(DT_NAVMESH_VERSION));
  // The order of this list is part of the checksum, so moving an entry makes existing bakes look
  // stale.
  for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                  s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                  s.detailSampleMaxError}) {
    sum.add(v);
  }
}

std::vector<unsigned char> writeNavBake(const NavBake& bake) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.detourVersion = DT_NAVMESH_VERSION;
  h.version = kBakeVersion;
  h.tileSize = static_cast<std::uint32_t>(bake.tile.size());
  h.inputs = bake.inputs;
  h.tileSum = sumOf(bake.tile);
  std::vector<unsigned char> out(sizeof h + bake.tile.size());
  std::memcpy(out.data(), &h, sizeof h);
  // An empty vector may return a null data(), which memcpy must not be given even for zero bytes.
  if (!bake.tile.empty()) std::memcpy(out.data() + sizeof h, bake.tile.data(), bake.tile.size());
  return out;
}

bool readNavBake(const std::vector<unsigned char>& file, NavBake& bake, std::string& error) {
  Header h{};
  if (file.size() < sizeof h) {
    error = "it is too short to be a navigation bake";
    return false;
  }
  std::memcpy(&h, file.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
    error = "it is not a navigation bake";
    return false;
  }
  if (h.version != kBakeVersion || h.detourVersion != DT_NAVMESH_VERSION) {
    error = "it is a bake of another version (" + std::to_string(h.version) + ")";
    return false;
  }
  // The subtraction cannot wrap, as shorter files were refused above. A 40-byte file must declare
  // a tile of 8 bytes.
  if (h.tileSize != file.size() - sizeof h) {
    error = "its tile is " + std::to_string(file.size() - sizeof h) + " bytes where the header says " +
            std::to_string(h.tileSize);
    return false;
  }
  std::vector<unsigned char> tile(file.begin() + sizeof h, file.end());
  if (sumOf(tile) != h.tileSum) {
    error = "its tile does not match its checksum (damaged)";
    return false;
  }
  // `bake` is written only once every check has passed, so a failed read leaves the caller's value
  // as it was.
  bake.inputs = h.inputs;
  bake.tile = std::move(tile);
  return true;
}

}  // namespace tiptoe
