#pragma once
// Internal to engine/nav: the built navigation mesh kept in the profile, so a launch does not
// build it again. One file per scene (navmesh-<build index>.bin): a header (magic, format,
// the key of what it was built from, the size and a checksum of the mesh data), then Detour's
// tile data as Detour made it. A file that is missing, cut short, of another format, built from
// other geometry or settings, or damaged is not used; the mesh is built and the file written again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/nav/nav_mesh_impl.h"

namespace engine {

// What a mesh is built from: the geometry, every setting and the tile format, as one hash.
uint64_t NavMeshKey(const NavGeometry& geometry, const NavMeshSettings& settings);

// The tile data kept under `key`, or nothing (a stale or damaged file is logged as such).
std::optional<std::string> ReadNavMeshCache(const std::filesystem::path& file, uint64_t key);

// Keeps `tile` under `key`, written beside the file and renamed over it, so a crash leaves the
// old file or the new one. A failure is logged; the game goes on without the cache.
void WriteNavMeshCache(const std::filesystem::path& file, uint64_t key, const std::string& tile);

}  // namespace engine
