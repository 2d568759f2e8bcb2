#pragma once
// StaticModelBatch: the dressed objects that stay where they are, merged into
// a few draw calls. A software driver pays for every call and every state
// change, and a furnished room is a hundred of them; merged, a patch of floor
// (4 m square, per layer) draws its solid parts in one call per texture, with
// the parts' colours in the vertices, and its contact shadows in one more.
// Untextured parts, most of a house, keep no texture coordinates: their
// vertices are a buffer region of their own with a vertex array over it.
//   An object joins once its placement (model, pose, copies) has stayed the
// same for kSettlePasses passes; it leaves when its placement changes (then
// it is drawn on its own for good: what moved once moves again) or when it is
// not drawn (hidden, destroyed). Its patch is rebuilt then, before drawing.
// See-through parts are never merged: they are sorted per model.
// Needs the GL context current; GL objects die with the batch.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl.h"
#include "engine/render/model_library.h"

namespace engine {

class GameObject;
struct LifeFlag;

// Where a dressed object's model is drawn: `copies` side by side along x, `step` apart.
struct ModelPlacement {
  const GpuModel* model = nullptr;
  int layer = 0;
  Mat4 place;       // the object's frame at the model's anchor
  Quat turn;        // the dressing's own turn
  Vec3 scale;       // of each copy, in the model's frame
  Vec3 footprint;   // half size of all copies together, in the object's frame
  float step = 0;   // between copies along the object's x
  int copies = 1;
  Color tint = Color::White();                          // the outfit's colour (ModelDressing::tintedBy)
  const std::vector<std::string>* tintParts = nullptr;  // the dressing's tinted material names; null: none

  bool operator==(const ModelPlacement& o) const;
  // A part's colour as drawn here: its own, times the tint when it is one of the outfit's parts.
  std::array<float, 4> PartColor(const GpuModel::Part& part) const;  // exactly the same (a resting object's pose is bit-stable)
  Mat4 CopyMatrix(int copy) const;                 // model space to world space of one copy
  Mat4 ShadowMatrix() const;                       // the unit quad of its contact shadow to world space
};

class StaticModelBatch {
 public:
  static constexpr int kSettlePasses = 30;
  static constexpr float kPatch = 4.0f;  // metres

  StaticModelBatch() = default;
  ~StaticModelBatch();
  StaticModelBatch(const StaticModelBatch&) = delete;
  StaticModelBatch& operator=(const StaticModelBatch&) = delete;

  // Where a parked model's vertices come from (ModelLibrary::Park); null: every model keeps its buffers.
  void SetLibrary(ModelLibrary* library) { library_ = library; }

  // A pass: Begin, Covers for every dressed object there is (whatever the camera sees), End.
  void Begin() { ++pass_; }
  // True when the batch draws the object's solid parts and shadow.
  bool Covers(const GameObject& object, const ModelPlacement& placement);
  // Drops members that were not seen, takes in settled objects, rebuilds the patches that changed.
  void End() {
    Settle();
    RebuildChanged();
  }
  // End in two steps, for a caller that frees what the rebuild can do without in between.
  void Settle();
  void RebuildChanged();
  // Between Covers and Settle: the object is still settling (drawn on its own until it joins).
  bool Settling(const GameObject& object) const { return candidates_.count(&object) > 0; }
  // After Settle: the object is a member (one that joined this pass included).
  bool Holds(const GameObject& object) const { return members_.count(&object) > 0; }

  struct Group {
    GLuint texture = 0;  // 0: none, drawn from the plain vertices (Patch::plainVao)
    bool cutout = false;
    GLsizei first = 0, count = 0;  // index range
  };
  struct Patch {
    int layer = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;  // vao: the textured vertices and the shadows'
    GLuint plainVao = 0;               // the untextured vertices, after the textured ones in vbo
    GLuint VaoOf(const Group& group) const { return group.texture ? vao : plainVao; }
    std::vector<Group> groups;
    GLsizei shadowFirst = 0, shadowCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;  // GL_UNSIGNED_SHORT below 65536 vertices
    size_t indexSize = 4;                // bytes an index
    Vec3 lo, hi;  // world box of what it draws
    int members = 0;
  };
  const std::map<std::tuple<int, int, int>, Patch>& patches() const { return patches_; }
  int members() const { return int(members_.size()); }

  // The colour a merged vertex carries (attribute 3); other meshes read the current value, white.
  static constexpr GLuint kColorAttribute = 3;

 private:
  using PatchKey = std::tuple<int, int, int>;  // layer, x, z
  struct Member {
    std::shared_ptr<LifeFlag> flag;
    ModelPlacement placement;
    PatchKey patch;
    uint64_t seen = 0;
  };
  struct Candidate {
    std::shared_ptr<LifeFlag> flag;
    ModelPlacement placement;
    int passes = 0;
    uint64_t seen = 0;
  };
  static PatchKey KeyOf(const ModelPlacement& placement);
  void Rebuild(const PatchKey& key);
  static void Release(Patch& patch);

  ModelLibrary* library_ = nullptr;
  uint64_t pass_ = 0;
  std::unordered_map<const GameObject*, Member> members_;
  std::unordered_map<const GameObject*, Candidate> candidates_;
  std::unordered_map<const GameObject*, std::shared_ptr<LifeFlag>> moved_;  // drawn on their own from now on
  std::vector<PatchKey> dirty_;
  std::map<PatchKey, Patch> patches_;
};

}  // namespace engine
