/*
 * Merges models that rest in place into vertex and index buffers shared by a patch, and keeps
 * those buffers in step with the objects drawn. Covers sorts objects into members_, candidates_
 * and moved_ and stamps the first two with pass_. Settle compares the stamps, evicts or promotes,
 * and notes the touched patches in dirty_, which RebuildChanged then works through. Settle has to
 * come after the pass's last Covers, since a missing stamp counts as gone. The maps are keyed by
 * address, so the life flag kept beside each key tells a new object from an old one at the same
 * address.
 */
#include "engine/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/render/model_library.h"
#include "engine/render/packed_vertex.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

// The matrix is compared bit by bit, so 0 and -0 in it count as a change. model and tintParts are
// compared as pointers, not by content. footprint.y is left out because ShadowMatrix uses x and z
// alone.
bool ModelPlacement::operator==(const ModelPlacement& o) const {
  return model == o.model && layer == o.layer && std::memcmp(place.m, o.place.m, sizeof place.m) == 0 &&
         turn.x == o.turn.x && turn.y == o.turn.y && turn.z == o.turn.z && turn.w == o.turn.w &&
         scale.x == o.scale.x && scale.y == o.scale.y && scale.z == o.scale.z && step == o.step &&
         copies == o.copies && footprint.x == o.footprint.x && footprint.z == o.footprint.z && tint == o.tint &&
         tintParts == o.tintParts;
}

std::array<float, 4> ModelPlacement::PartColor(const GpuModel::Part& part) const {
  std::array<float, 4> c{part.color[0], part.color[1], part.color[2], part.color[3]};
  if (!tintParts || tint == Color::White()) return c;
  // Names match as prefixes: "wood" also tints a material called "wood_dark". An empty name would
  // match every part, hence the check. Alpha keeps the part's own value.
  for (const std::string& name : *tintParts)
    if (!name.empty() && part.material.starts_with(name)) return {c[0] * tint.r, c[1] * tint.g, c[2] * tint.b, c[3]};
  return c;
}

Mat4 ModelPlacement::CopyMatrix(int copy) const {
  // Centres the row on the object's origin: 3 copies with step 2 land at -2, 0 and 2, and 2 copies
  // at -1 and 1.
  const float along = (float(copy) - 0.5f * float(copies - 1)) * step;
  return place * Mat4::TRS({along, 0, 0}, turn, scale);
}

Mat4 ModelPlacement::ShadowMatrix() const {
  // Flat on the surface under the model, a little larger than its footprint, turned with the object.
  return place * Mat4::TRS({0, 0.005f, 0}, Quat::Euler(90, 0, 0), {footprint.x * 2.5f, footprint.z * 2.5f, 1});
}

namespace {

// The model vertex comes first, so the offsets set by SetModelVertexAttributes hold here with just
// a larger stride.
struct BatchVertex {
  GpuModelVertex model;
  uint8_t color[4];
};

// An untextured part's vertex: the texture coordinate is never read there.
struct PlainBatchVertex {
  float position[3];
  uint32_t normal;  // PackNormal
  uint8_t color[4];
};

uint8_t Channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

StaticModelBatch::~StaticModelBatch() {
  for (auto& [key, patch] : patches_) Release(patch);
}

// Clearing the patch at the end zeroes its GL names, so a second call deletes nothing, and Rebuild
// can call this on an entry it has just created.
void StaticModelBatch::Release(Patch& patch) {
  if (patch.vbo) glDeleteBuffers(1, &patch.vbo);
  if (patch.ibo) glDeleteBuffers(1, &patch.ibo);
  if (patch.vao) glDeleteVertexArrays(1, &patch.vao);
  if (patch.plainVao) glDeleteVertexArrays(1, &patch.plainVao);
  patch = {};
}

// Uses the translation column, so an object belongs to one patch by its origin even when its model
// reaches over the edge. floor keeps negative cells apart: x = -0.5 gives -1 and x = 0.5 gives 0,
// where truncation would put both in 0.
StaticModelBatch::PatchKey StaticModelBatch::KeyOf(const ModelPlacement& p) {
  return {p.layer, int(std::floor(p.place.at(0, 3) / kPatch)), int(std::floor(p.place.at(2, 3) / kPatch))};
}

bool StaticModelBatch::Covers(const GameObject& object, const ModelPlacement& placement) {
  const auto& flag = object.lifeFlag();
  if (auto it = members_.find(&object); it != members_.end()) {
    if (it->second.flag == flag && it->second.placement == placement) {
      // Without this stamp Settle would evict the member at the end of the pass.
      it->second.seen = pass_;
      return true;
    }
    // Barred from rejoining only if it is the same object; a new object at this address may start
    // settling on the next pass.
    if (it->second.flag == flag) moved_[&object] = flag;
    dirty_.push_back(it->second.patch);
    members_.erase(it);
    return false;
  }
  if (auto it = moved_.find(&object); it != moved_.end()) {
    if (it->second == flag) return false;
    moved_.erase(it);  // another object at a dead one's address
  }
  Candidate& c = candidates_[&object];
  if (c.flag == flag && c.placement == placement) {
    ++c.passes;
  } else {
    // A newly created candidate has no passes yet and goes on to the reset below, as does one left
    // by another object at this address.
    if (c.flag == flag && c.passes > 0) {  // it moved while settling
      moved_[&object] = flag;
      candidates_.erase(&object);
      // The erase has ended the life of c, so nothing below may run.
      return false;
    }
    // The first sighting counts as pass 1, so an unchanged object reaches kSettlePasses on its
    // 30th pass in a row and Settle takes it in at the end of that pass.
    c = {flag, placement, 1, 0};
  }
  c.seen = pass_;
  return false;
}

// Evicts before it promotes and leaves the GL buffers alone. An unseen member does not go into
// moved_, so an object that was merely hidden can settle and join again. An unseen candidate loses
// its count.
void StaticModelBatch::Settle() {
  for (auto it = members_.begin(); it != members_.end();) {
    if (it->second.seen == pass_) {
      ++it;
      continue;
    }
    dirty_.push_back(it->second.patch);
    it = members_.erase(it);
  }
  for (auto it = candidates_.begin(); it != candidates_.end();) {
    Candidate& c = it->second;
    if (c.seen != pass_) {
      it = candidates_.erase(it);
    } else if (c.passes >= kSettlePasses) {
      const PatchKey key = KeyOf(c.placement);
      members_[it->first] = {c.flag, c.placement, key, pass_};
      dirty_.push_back(key);
      it = candidates_.erase(it);
    } else {
      ++it;
    }
  }
  // The shared flag outlives its object, so it can still be read here. A hidden but living object
  // keeps its entry and stays barred.
  for (auto it = moved_.begin(); it != moved_.end();) it = it->second->alive ? std::next(it) : moved_.erase(it);
}

void StaticModelBatch::RebuildChanged() {
  // A patch is queued once per change, so three objects leaving it queue its key three times;
  // sorting brings the duplicates together for unique, and the patch is built once.
  std::sort(dirty_.begin(), dirty_.end());
  dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
  for (const PatchKey& key : dirty_) Rebuild(key);
  dirty_.clear();
}

// Builds the patch from nothing out of the current members_, so eviction and promotion must be
// finished by now. Changing one member costs a rebuild of all its neighbours in the patch.
void StaticModelBatch::Rebuild(const PatchKey& key) {
  Patch& patch = patches_[key];
  Release(patch);
  patch.layer = std::get<0>(key);
  std::vector<const Member*> members;
  for (const auto& [object, member] : members_)
    if (member.patch == key) members.push_back(&member);
  if (members.empty()) {
    // This destroys what the patch reference points to, so the function has to return at once.
    patches_.erase(key);
    return;
  }
  // The same order whatever the map's, so a rebuilt patch draws the same.
  std::sort(members.begin(), members.end(), [](const Member* a, const Member* b) {
    return std::memcmp(a->placement.place.m, b->placement.place.m, sizeof a->placement.place.m) < 0;
  });

  std::vector<BatchVertex> vertices;     // textured parts and the shadows
  std::vector<PlainBatchVertex> plain;   // untextured parts; their groups count from 0 here
  std::map<std::pair<GLuint, bool>, std::vector<uint32_t>> groups;  // by texture and cut-out
  std::vector<uint32_t> remap;
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const Member* member : members) {
    const ModelPlacement& p = member->placement;
    const GpuModel& model = *p.model;
    std::optional<ModelGeometry> geometry = library_ ? library_->Geometry(model)
                                                     : ModelGeometry{model.ReadVertices(), model.ReadIndices()};
    if (!geometry) continue;
    const std::vector<GpuModelVertex>& modelVertices = geometry->vertices;
    const std::vector<uint32_t>& modelIndices = geometry->indices;
    for (int copy = 0; copy < p.copies; ++copy) {
      const Mat4 m = p.CopyMatrix(copy);
      const Mat4 inverse = m.Inverse();
      for (const GpuModel::Part& part : model.parts) {
        if (part.transparent) continue;
        const std::array<float, 4> color = p.PartColor(part);
        // Each part gets its own vertices: the colour is in them, and parts may share corners.
        remap.assign(modelVertices.size(), UINT32_MAX);
        // Texture 0 leads to the plain vertices below as well, so a group's indices all refer to
        // one of the two arrays and never mix.
        std::vector<uint32_t>& out = groups[{part.texture, part.cutout}];
        for (GLsizei i = 0; i < part.count; ++i) {
          const uint32_t source = modelIndices[size_t(part.first + i)];
          // Corners shared within a part are written once: indices 0 1 2 2 1 3 add four vertices
          // and six indices.
          if (remap[source] == UINT32_MAX) {
            const GpuModelVertex& v = modelVertices[source];
            const Vec3 position = m.MultiplyPoint({v.position[0], v.position[1], v.position[2]});
            // Normals by the inverse transpose, as the shader does for single models; only their direction
            // counts there, so they are stored as unit vectors.
            const UnpackedNormal s = UnpackNormal(v.normal);
            // Summing down the columns of the inverse multiplies by its transpose. Under uneven
            // scale the plain matrix would tilt normals off the surface.
            Vec3 n{inverse.at(0, 0) * s.x + inverse.at(1, 0) * s.y + inverse.at(2, 0) * s.z,
                   inverse.at(0, 1) * s.x + inverse.at(1, 1) * s.y + inverse.at(2, 1) * s.z,
                   inverse.at(0, 2) * s.x + inverse.at(1, 2) * s.y + inverse.at(2, 2) * s.z};
            // A zero-length normal stays as it is, since dividing by its length would give NaN.
            if (const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z); length > 1e-12f)
              n = {n.x / length, n.y / length, n.z / length};
            const uint8_t rgba[4] = {Channel(color[0]), Channel(color[1]), Channel(color[2]), 255};
            if (part.texture) {
              remap[source] = uint32_t(vertices.size());
              vertices.push_back({{{position.x, position.y, position.z}, PackNormal(n.x, n.y, n.z), {v.uv[0], v.uv[1]}},
                                  {rgba[0], rgba[1], rgba[2], rgba[3]}});
            } else {
              remap[source] = uint32_t(plain.size());
              plain.push_back({{position.x, position.y, position.z}, PackNormal(n.x, n.y, n.z),
                               {rgba[0], rgba[1], rgba[2], rgba[3]}});
            }
            lo = {std::min(lo.x, position.x), std::min(lo.y, position.y), std::min(lo.z, position.z)};
            hi = {std::max(hi.x, position.x), std::max(hi.y, position.y), std::max(hi.z, position.z)};
          }
          out.push_back(remap[source]);
        }
      }
    }
  }
  // The contact shadows: one quad under each member, after the solid parts.
  const MeshData quad = BuildPrimitiveMesh(PrimitiveKind::Quad);
  std::vector<uint32_t> shadows;
  for (const Member* member : members) {
    const Mat4 m = member->placement.ShadowMatrix();
    // Shadow corners follow the textured vertices in the same array, so quad indices are shifted:
    // with 100 vertices already there, index 2 becomes 102.
    const uint32_t base = uint32_t(vertices.size());
    for (const MeshVertex& v : quad.vertices) {
      const Vec3 position = m.MultiplyPoint(v.position);
      vertices.push_back({{{position.x, position.y, position.z}, PackNormal(0, 1, 0), {v.uv.x, v.uv.y}}, {255, 255, 255, 255}});
    }
    for (uint32_t i : quad.indices) shadows.push_back(base + i);
  }
  // The larger array decides the index width, not the sum, because each is indexed from 0: 50,000
  // textured and 40,000 plain vertices still fit 16 bits.
  GpuIndices indices(std::max(vertices.size(), plain.size()));
  size_t total = shadows.size();
  for (const auto& [material, list] : groups) total += list.size();
  indices.Reserve(total);
  for (auto& [material, list] : groups) {
    if (list.empty()) continue;
    // The range start is taken before the appends and counts indices, not bytes.
    patch.groups.push_back({material.first, material.second, GLsizei(indices.count()), GLsizei(list.size())});
    for (uint32_t i : list) indices.Append(i);
    std::vector<uint32_t>().swap(list);  // what is copied goes, so the patch is never held twice over
  }
  patch.shadowFirst = GLsizei(indices.count());
  for (uint32_t i : shadows) indices.Append(i);
  patch.shadowCount = GLsizei(indices.count()) - patch.shadowFirst;
  patch.indexType = indices.type();
  patch.indexSize = indices.size();
  patch.lo = lo;
  patch.hi = hi;
  patch.members = int(members.size());

  const size_t texturedBytes = vertices.size() * sizeof(BatchVertex);
  const size_t plainBytes = plain.size() * sizeof(PlainBatchVertex);
  glGenVertexArrays(1, &patch.vao);
  glBindVertexArray(patch.vao);
  glGenBuffers(1, &patch.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, patch.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(texturedBytes + plainBytes), nullptr, GL_STATIC_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(texturedBytes), vertices.data());
  if (plainBytes) glBufferSubData(GL_ARRAY_BUFFER, GLsizeiptr(texturedBytes), GLsizeiptr(plainBytes), plain.data());
  glGenBuffers(1, &patch.ibo);
  // The element buffer binding is stored in the bound vertex array, so it must come after
  // glBindVertexArray and be repeated for plainVao below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, patch.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.bytes().size()), indices.bytes().data(), GL_STATIC_DRAW);
  SetModelVertexAttributes(sizeof(BatchVertex));
  glEnableVertexAttribArray(kColorAttribute);
  glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                        reinterpret_cast<const void*>(offsetof(BatchVertex, color)));

  // The plain vertices: no texture coordinate (attribute 2 reads its current value, never used untextured).
  glGenVertexArrays(1, &patch.plainVao);
  glBindVertexArray(patch.plainVao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, patch.ibo);
  // Offsets start after the textured region, so index 0 of a plain group is the first plain
  // vertex. With 2,800 textured bytes, positions begin at 2,800 and normals at 2,812. The pointers
  // take the vbo still bound to GL_ARRAY_BUFFER, which is not vertex array state.
  const auto attribute = [&](GLuint index, GLint size, GLenum type, GLboolean normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, sizeof(PlainBatchVertex),
                          reinterpret_cast<const void*>(texturedBytes + offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(PlainBatchVertex, position));
  attribute(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, offsetof(PlainBatchVertex, normal));
  attribute(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(PlainBatchVertex, color));
  // Unbound so that a later element buffer binding cannot replace the one recorded in plainVao.
  glBindVertexArray(0);
}

}  // namespace engine
