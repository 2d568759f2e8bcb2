/*
 * Stores a built navigation mesh on disk and hands it back only when it matches what would be
 * built now. The caller hashes geometry and settings into a key, then reads with that key; a miss
 * comes back as nullopt, and after a build the same key goes to the write. Reading and writing
 * share the raw Header layout, kFormat and Checksum, so these have to change together.
 */
#include "engine/nav/nav_mesh_cache.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/content_hash.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'H', 'N', 'A', 'V'};
constexpr uint32_t kFormat = 2;  // 2: keys and checksums by ContentHash
// A house's mesh is a few hundred kilobytes; a file far beyond that is not one of ours.
constexpr size_t kMaxCacheBytes = size_t(64) << 20;

// Written and read as raw memory: 4 + 4 + 8 + 8 + 8 = 32 bytes, with the 64-bit fields already
// aligned. A change of layout needs a new kFormat, or old files would be misread.
struct Header {
  char magic[4];
  uint32_t format;
  uint64_t key;
  uint64_t size;      // bytes of tile data after the header
  uint64_t checksum;  // of those bytes
};

uint64_t Checksum(const char* data, size_t size) {
  ContentHash h;
  h.Add(data, size);
  return h.value();
}

}  // namespace

// Order counts: the same triangles collected in another order give another key, and so a rebuild.
uint64_t NavMeshKey(const NavGeometry& g, const NavMeshSettings& s) {
  ContentHash h;
  h.AddValue(kFormat);
  h.AddValue(int(DT_NAVMESH_MAGIC));
  h.AddValue(int(DT_NAVMESH_VERSION));
  for (float v : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight,
                  s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength, s.maxEdgeError})
    h.AddValue(v);
  h.AddValue(s.layerMask);
  // Each count goes in ahead of its array, so values cannot shift between the two arrays and still
  // hash as the same input.
  h.AddValue(g.vertices.size());
  h.Add(g.vertices.data(), g.vertices.size() * sizeof(float));
  h.AddValue(g.triangles.size());
  h.Add(g.triangles.data(), g.triangles.size() * sizeof(int));
  return h.value();
}

std::optional<std::string> ReadNavMeshCache(const std::filesystem::path& file, uint64_t key) {
  std::error_code ec;
  // A missing file is the normal first run, so it returns without logging.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string bytes, error;
  if (!ReadFileBounded(file, kMaxCacheBytes, bytes, error)) {
    LogWarning("navigation mesh cache {}: {}; building the mesh", file.string(), error);
    return std::nullopt;
  }
  Header header{};
  auto stale = [&](const char* why) {
    LogInfo("navigation mesh cache {}: {}; building the mesh", file.string(), why);
    return std::nullopt;
  };
  if (bytes.size() < sizeof header) return stale("cut short");
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kFormat) return stale("another format");
  if (header.key != key) return stale("built from other geometry or settings");
  // The length check above keeps this subtraction from wrapping. A 1032-byte file, for example,
  // must declare 1000 bytes of tile data.
  if (header.size != bytes.size() - sizeof header) return stale("cut short or overlong");
  // An empty tile is refused even if its checksum agrees.
  if (header.size == 0 || Checksum(bytes.data() + sizeof header, header.size) != header.checksum)
    return stale("damaged");
  return bytes.substr(sizeof header);
}

void WriteNavMeshCache(const std::filesystem::path& file, uint64_t key, const std::string& tile) {
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = kFormat;
  header.key = key;
  header.size = tile.size();
  header.checksum = Checksum(tile.data(), tile.size());
  std::error_code ec;
  // The error is not looked at here: without the directory, the write below fails and is logged.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    // The stream lives in its own block so that the file is closed before it is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(tile.data(), std::streamsize(tile.size()));
    if (!out.flush()) {
      LogWarning("navigation mesh cache {}: could not be written", file.string());
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // The message is taken before the removal below overwrites ec.
    LogWarning("navigation mesh cache {}: could not be written ({})", file.string(), ec.message());
    std::filesystem::remove(temporary, ec);
  }
}

}  // namespace engine
