/*
 * Bakes one Detour tile from the scene's static colliders and answers position and path queries on
 * it. Build collects the geometry, tries a kept tile under a key and bakes a new one if that
 * fails; both routes go live through StartMesh. BuildMesh only produces bytes, while StartMesh
 * turns bytes into the mesh and query that the lookups share. Both begin with ClearMesh, so a
 * failed build leaves no mesh behind, and the crowd has to be rebuilt last. Without a query,
 * lookups return empty results.
 */
#include "engine/nav/nav_mesh_system.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <DetourAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_mesh_impl.h"

namespace engine {

namespace {

// A corridor longer than this is cut at its far end, so its last polygon is not the goal's and
// CalculatePath reports Partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
// What a house can span: coordinates and settings beyond this are a broken scene, and the
// grid is bounded so the height field stays a few hundred megabytes at most.
constexpr float kMaxExtent = 20000;
constexpr double kMaxGridCells = 8000;
constexpr double kMaxGridLayers = 20000;

// Recast's build objects, freed together.
struct RecastBuild {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  // Covers every early return of BuildMesh. The rcFree functions accept null, which BuildMesh
  // relies on after it frees the solid field itself.
  ~RecastBuild() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

}  // namespace

// ---- NavMeshSystem ----

NavMeshSystem::NavMeshSystem(Engine& engine) : engine_(engine), impl_(std::make_unique<NavMeshImpl>(*this)) {}

// Defined here because the header only declares NavMeshImpl, and unique_ptr needs the full type to
// delete it.
NavMeshSystem::~NavMeshSystem() = default;

NavMeshSystem& NavMeshSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<NavMeshSystem>()) return *system;
  return engine.AddSystem<NavMeshSystem>(engine);
}

bool NavMeshSystem::Build() { return Build(settings_); }

bool NavMeshSystem::Build(const NavMeshSettings& settings) {
  // Kept even when the build fails; CalculatePath later sizes its search box from these settings.
  settings_ = settings;
  fromCache_ = false;
  NavGeometry geometry = CollectGeometry(engine_.activeScene(), settings);
  if (geometry.triangleCount() == 0) {
    LogWarning("navigation mesh: scene \"{}\" has no static colliders to walk on", engine_.activeScene().name());
    impl_->ClearMesh();
    return false;
  }
  // The cache file name holds only the scene's build index, so this key is what ties a kept tile
  // to its geometry and settings.
  const uint64_t key = NavMeshKey(geometry, settings);
  const std::filesystem::path cache =
      cacheFolder_.empty() ? std::filesystem::path{}
                           : cacheFolder_ / fmt::format("navmesh-{}.bin", engine_.activeScene().buildIndex());
  // With no cache folder the path is empty, and both the read here and the write below are
  // skipped.
  std::optional<std::string> kept = cache.empty() ? std::nullopt : ReadNavMeshCache(cache, key);
  if (kept && !impl_->StartMesh(*kept)) {
    LogWarning("navigation mesh cache {}: Detour refused it; building the mesh", cache.string());
    // Emptying it sends control into the baking branch and makes fromCache_ come out false.
    kept.reset();
  }
  if (!kept) {
    std::string tile;
    if (!impl_->BuildMesh(geometry, settings, tile) || !impl_->StartMesh(tile)) {
      impl_->ClearMesh();
      return false;
    }
    // Written only after StartMesh took the tile, so a tile Detour refuses is not kept.
    if (!cache.empty()) WriteNavMeshCache(cache, key, tile);
  }
  fromCache_ = kept.has_value();
  LogDebug("navigation mesh: {} polygons from {} triangles", impl_->polygons, geometry.triangleCount());
  // StartMesh dropped the crowd and reset the agents' indices, so this must follow it on the
  // cached route too.
  impl_->RebuildCrowd();
  return true;
}

void NavMeshSystem::Clear() { impl_->ClearMesh(); }

bool NavMeshSystem::isBuilt() const { return impl_->mesh != nullptr; }

size_t NavMeshSystem::polygonCount() const { return size_t(impl_->polygons); }

std::optional<NavMeshHit> NavMeshSystem::SamplePosition(Vec3 point, float maxDistance) const {
  // Written as a negation so that NaN is refused along with negative distances.
  if (!impl_->query || !(maxDistance >= 0)) return std::nullopt;
  auto nearest = impl_->Nearest(point, {maxDistance, maxDistance, maxDistance});
  if (!nearest) return std::nullopt;
  float d = Distance(point, nearest->second);
  // The search volume is a box, which reaches past maxDistance at its corners: with 1, a point 0.9
  // off in both x and z is found but lies 1.27 away.
  if (d > maxDistance) return std::nullopt;
  return NavMeshHit{nearest->second, d};
}

NavPath NavMeshSystem::CalculatePath(Vec3 from, Vec3 to) const {
  NavPath path;
  if (!impl_->query) return path;
  // Half extents: with the default agent, 1.2 to each side and 1.8 up and down. If either end
  // finds no polygon in its box, the path stays Invalid.
  Vec3 extents{settings_.agentRadius * 4, settings_.agentHeight, settings_.agentRadius * 4};
  auto start = impl_->Nearest(from, extents);
  auto end = impl_->Nearest(to, extents);
  if (!start || !end) return path;
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  dtStatus status = impl_->query->findPath(start->first, end->first, &start->second.x, &end->second.x,
                                           &impl_->filter, polys, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  Vec3 goal = end->second;
  // Detour still succeeds when it cannot reach the goal, returning the corridor to the nearest
  // polygon it found.
  bool partial = polys[count - 1] != end->first || dtStatusDetail(status, DT_PARTIAL_RESULT);
  // Pulls the goal onto the last polygon reached, so the straight path ends inside the corridor.
  if (polys[count - 1] != end->first) impl_->query->closestPointOnPoly(polys[count - 1], &end->second.x, &goal.x, nullptr);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  impl_->query->findStraightPath(&start->second.x, &goal.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                                 kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromDt(&corners[i * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

void NavMeshSystem::AfterUpdate(Engine& engine) { impl_->Update(engine.time().deltaTime); }

// ---- NavMeshImpl: the mesh ----

NavMeshImpl::~NavMeshImpl() {
  for (NavMeshAgent* a : agents) Detach(*a);
}

std::optional<std::pair<dtPolyRef, Vec3>> NavMeshImpl::Nearest(Vec3 point, Vec3 halfExtents) const {
  if (!query) return std::nullopt;
  dtPolyRef ref = 0;
  Vec3 nearest;
  // Detour reports success with a zero reference when the box holds no polygon, hence both tests.
  if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x)) || !ref)
    return std::nullopt;
  return std::make_pair(ref, nearest);
}

// The query points into the mesh and so is released before it. Agents get index -1 because their
// old index means nothing once the crowd is gone.
void NavMeshImpl::ClearMesh() {
  for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
  slots = nullptr;
  crowd.reset();
  query.reset();
  mesh.reset();
  polygons = 0;
  pathLengths.clear();  // a new mesh may reuse the polygon references
}

// Fills tile only on success and leaves the system without a mesh; the caller must pass the bytes
// to StartMesh.
bool NavMeshImpl::BuildMesh(const NavGeometry& g, const NavMeshSettings& s, std::string& tile) {
  ClearMesh();
  // Before any of them is turned into cells: an int cast of an infinite count is undefined.
  for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope,
                  s.maxEdgeLength, s.maxEdgeError, s.minRegionArea, s.mergeRegionArea})
    if (!std::isfinite(v) || std::fabs(v) > kMaxExtent) {
      LogError("navigation mesh: a setting is out of range ({})", v);
      return false;
    }
  rcContext ctx(false);
  rcConfig cfg{};
  // The lower bound also keeps a zero or negative size out of the divisions below.
  cfg.cs = std::max(0.01f, s.cellSize);
  cfg.ch = std::max(0.01f, s.cellHeight);
  cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 89.9f);
  // Height and radius round up and climb rounds down, so the grid never grants more than the agent
  // can do. Defaults give 36, 8 and 3 cells; a radius of 0.31 would give 4.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError / cfg.cs;
  // Square units become cell counts: a merge area of 4 with 0.5 cells is 4 / 0.25 = 16 cells.
  cfg.minRegionArea = int(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = int(s.mergeRegionArea / (cfg.cs * cfg.cs));
  // Detour's own limit per polygon; it refuses a mesh made with more.
  cfg.maxVertsPerPoly = 6;
  // These two stay in world units, unlike the cell counts above.
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  int nv = int(g.vertices.size() / 3), nt = int(g.triangleCount());
  for (float v : g.vertices)
    if (!std::isfinite(v) || std::fabs(v) > kMaxExtent) {
      LogError("navigation mesh: the walkable world reaches beyond {} (a collider at {})", kMaxExtent, v);
      return false;
    }
  // Reads the first vertex unconditionally; Build has already turned away geometry without
  // triangles.
  rcCalcBounds(g.vertices.data(), nv, cfg.bmin, cfg.bmax);
  // In double before any cast: a huge extent over a small cell overflows int.
  double width = std::ceil((double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
  double depth = std::ceil((double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
  double layers = std::ceil((double(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch);
  // At the default cell sizes the limits are 800 units along x and z and 1000 units of height.
  if (width > kMaxGridCells || depth > kMaxGridCells || layers > kMaxGridLayers) {
    LogError("navigation mesh: the walkable world is too large ({} x {} x {} cells of {})", width, depth, layers,
             cfg.cs);
    return false;
  }
  // cfg.height is the grid's size along z, not its vertical extent.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RecastBuild b;
  if (!rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    LogError("navigation mesh: out of memory for the height field");
    return false;
  }
  // Marking touches only triangles within the slope limit; the rest keep this zero, Recast's
  // unwalkable area, and are still rasterized as obstacles.
  std::vector<unsigned char> areas(size_t(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, g.triangles.data(), nt, areas.data());
  rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *b.solid, cfg.walkableClimb);
  // Must come before the ledge filter: it makes low steps walkable again and would undo that
  // filter's removals.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
  bool ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact);
  // The solid field is the build's largest part and nothing after the compact one reads it: freed
  // here, the later steps reuse its memory instead of adding to it.
  rcFreeHeightField(std::exchange(b.solid, nullptr));
  // Each step reads the previous one's output, so the chain stops at the first failure. Erosion
  // comes first to keep regions and outlines the agent's radius from walls.
  ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact) && rcBuildDistanceField(&ctx, *b.compact) &&
       rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
       rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) &&
       rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys) &&
       rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail);
  if (!ok) {
    LogError("navigation mesh: Recast failed to build the mesh");
    return false;
  }
  if (b.polys->npolys == 0) {
    LogWarning("navigation mesh: no walkable area (agent radius {}, height {})", s.agentRadius, s.agentHeight);
    return false;
  }
  // Query filters test these flags, and a polygon with flags 0 passes none of them, so without
  // this no lookup would find anything.
  for (int i = 0; i < b.polys->npolys; ++i) b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams params{};
  params.verts = b.polys->verts;
  params.vertCount = b.polys->nverts;
  params.polys = b.polys->polys;
  params.polyAreas = b.polys->areas;
  params.polyFlags = b.polys->flags;
  params.polyCount = b.polys->npolys;
  params.nvp = b.polys->nvp;
  params.detailMeshes = b.detail->meshes;
  params.detailVerts = b.detail->verts;
  params.detailVertsCount = b.detail->nverts;
  params.detailTris = b.detail->tris;
  params.detailTriCount = b.detail->ntris;
  // World units here, not the cell counts in cfg: 1.8 rather than 36.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, b.polys->bmin);
  rcVcopy(params.bmax, b.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Vertex indices are 16 bits wide, so a mesh with too many vertices is refused here.
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    LogError("navigation mesh: Detour could not take the mesh ({} polygons, {} vertices)", b.polys->npolys,
             b.polys->nverts);
    return false;
  }
  // Copied out so that the same bytes can serve both StartMesh and the cache; Detour's buffer goes
  // back through its own allocator.
  tile.assign(reinterpret_cast<const char*>(data), size_t(size));
  dtFree(data);
  return true;
}

bool NavMeshImpl::StartMesh(const std::string& tile) {
  // Needed for a kept tile, which arrives without BuildMesh having cleared the old mesh.
  ClearMesh();
  // Detour keeps (and frees) its own copy of the tile.
  auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
  if (!data) {
    LogError("navigation mesh: out of memory for the mesh");
    return false;
  }
  std::memcpy(data, tile.data(), tile.size());
  mesh.reset(dtAllocNavMesh());
  // The flag hands data to the mesh only if init succeeds; on failure it is still ours to free.
  if (!mesh || dtStatusFailed(mesh->init(data, int(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    mesh.reset();
    LogError("navigation mesh: Detour could not start the mesh");
    return false;
  }
  query.reset(dtAllocNavMeshQuery());
  // 4096 is the search node limit; a search that runs out of nodes ends as a partial path.
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) {
    // The mesh owns the tile by now, so clearing it frees the data as well.
    ClearMesh();
    LogError("navigation mesh: Detour could not start path queries");
    return false;
  }
  // The cast selects the public const overload of getTile; the non-const one is private. Index 0
  // is the mesh's single tile.
  const dtMeshTile* first = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  polygons = first && first->header ? first->header->polyCount : 0;
  return true;
}

}  // namespace engine
