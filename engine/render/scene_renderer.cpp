/*
 * Draws a RenderWorld through one camera at a time with OpenGL. Create builds the programs and
 * meshes, SetModels hands over the library models and the dressings that replace plain shapes, and
 * Draw then runs a whole pass: it clears, sorts the mesh renderers, fits models to the shapes they
 * replace, and lets the static batch take over resting ones. Solid things come first, then contact
 * shadows, see-through things, outlines, lines and particles. The lit drawing methods share pass_,
 * a record of the GL state last sent, so anything that changes that state by another way must
 * reset it.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/model_library.h"
#include "engine/render/model_pose.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture_cache.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/line_renderer.h"
#include "engine/world/material.h"
#include "engine/world/model_dressing.h"
#include "engine/world/particle_effect.h"
#include "engine/world/render_texture.h"
#include "engine/world/render_world.h"

namespace engine {

namespace {

// ---- shaders ----

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // merged meshes' colours; white elsewhere
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vTint;
void main() {
  vNormal = mat3(uNormalMatrix) * aNormal;
  vTint = aColor;
  vUv = aUv;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vTint;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGround;
uniform float uFloorShade;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uFlipV;
uniform int uCutout;
uniform int uToneMap;
uniform float uGrain;
uniform vec3 uEmission;
out vec4 fragColor;
// Smooth value noise: the faint unevenness of paint, plaster and floor on surfaces without a texture.
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float Noise(vec3 p) {
  vec3 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y);
  float b = mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y);
  return mix(a, b, f.z);
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;   // one-sided shapes (planes, quads) lit from either side
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec4 base = uColor * vTint;
  if (uUseTexture != 0) base *= texture(uTexture, uFlipV != 0 ? vec2(vUv.x, 1.0 - vUv.y) : vUv);
  if (uCutout != 0 && base.a < 0.5) discard;
  // Sky light from above, bounce from below; upright surfaces darken towards the floor, as in a room's corners.
  vec3 ambient = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
  float shade = 1.0 - uFloorShade * (1.0 - abs(n.y)) * (1.0 - smoothstep(0.0, 0.8, vWorld.y));
  if (uGrain > 0.0 && uUseTexture == 0)
    shade *= 1.0 + uGrain * (Noise(vWorld * 3.0) + 0.5 * Noise(vWorld * 11.0) - 0.75);
  vec3 lit = base.rgb * (ambient + uLightColor * diffuse) * shade + uEmission;
  // A soft shoulder instead of a hard clip, so bright floors in full sun keep their colour.
  if (uToneMap != 0) lit = vec3(1.0) - exp(-lit * 1.6);
  fragColor = vec4(lit, base.a);
}
)";

// The silhouette pushed out in screen space, away from the object's centre:
// every primitive is convex, so this grows its outline evenly by uWidth pixels.
constexpr const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
  vec4 clip = uViewProjection * uModel * vec4(aPosition, 1.0);
  vec4 centre = uViewProjection * uModel * vec4(0.0, 0.0, 0.0, 1.0);
  vec2 away = clip.xy / clip.w - centre.xy / centre.w;
  away *= uViewport;                                   // in pixels, so the push is round
  float len = length(away);
  vec2 push = len > 1e-5 ? away / len : vec2(0.0);
  clip.xy += push * (2.0 * uWidth / uViewport) * clip.w;
  gl_Position = clip;
}
)";

// DrawOutlines uses this for its stencil step too, where the colour does not matter because colour
// writes are off.
constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The soft dark patch under a model: a quad on the surface it stands on, fading out from its middle.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// r is 0 in the middle of the quad, 1 at the middle of an edge and about 1.41 in a corner. The
// patch has full strength up to 0.25, half at 0.625 and none from 1 on, so the corners stay clear
// and no square edge shows.
constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vUv;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  fragColor = vec4(0.0, 0.0, 0.0, uStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

// No model matrix: DrawLines builds its vertices in world space.
constexpr const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kUnlitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Points sized in world units: uPointScale is the viewport's height in pixels
// times the projection's vertical scale, halved (perspective and orthographic alike).
constexpr const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProjection;
uniform float uPointScale;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  gl_PointSize = max(aSize * uPointScale / max(gl_Position.w, 1e-4), 1.0);
}
)";

// A point is rasterised as a square; dropping what lies outside the unit circle makes it a disc.
constexpr const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec2 p = gl_PointCoord * 2.0 - 1.0;
  if (dot(p, p) > 1.0) discard;
  fragColor = vColor;
}
)";

// ---- vertex streams ----

struct ColorVertex {
  Vec3 position;
  Color color;
};

// Init ties these fields to the attributes of kPointVertex by offset, so a change here needs one
// there. The size is a diameter in world units.
struct PointVertex {
  Vec3 position;
  Color color;
  float size;
};

// The transpose of the inverse keeps normals perpendicular under uneven scale: a stretch of 2
// along x halves a normal's x. The length is not kept, which is why the fragment shader
// normalises.
Mat4 NormalMatrix(const Mat4& model) {
  Mat4 inverse = model.Inverse();
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.at(r, c) = inverse.at(c, r);
  return out;
}

bool IsFlat(PrimitiveKind kind) { return kind == PrimitiveKind::Plane || kind == PrimitiveKind::Quad; }

// The range is tested before the shift, since shifting a 32-bit value by 32 or more is undefined.
// Layer 5 tests bit value 32.
bool InLayers(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }

// The six planes of the view volume (x, y, z: inward normal, w: offset), from the rows of the matrix.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each bound is the
  // matrix's last row plus or minus row i, giving a plane whose value is zero or more inside. The
  // normals are left unnormalised; SphereInView allows for that.
  std::array<Vec4, 6> planes;
  for (int i = 0; i < 3; ++i)
    for (int sign : {-1, 1}) {
      Vec4& p = planes[size_t(i * 2 + (sign > 0 ? 1 : 0))];
      p = {m.at(3, 0) + float(sign) * m.at(i, 0), m.at(3, 1) + float(sign) * m.at(i, 1),
           m.at(3, 2) + float(sign) * m.at(i, 2), m.at(3, 3) + float(sign) * m.at(i, 3)};
    }
  return planes;
}

// Out only when the sphere lies wholly behind one plane. The radius is multiplied by the normal's
// length instead of dividing the plane by it. A sphere near a corner of the view can pass though
// nothing of it shows, which costs a draw but never loses a visible object.
bool SphereInView(const std::array<Vec4, 6>& planes, Vec3 c, float radius) {
  for (const Vec4& p : planes) {
    float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius * length) return false;
  }
  return true;
}

// Records into the vertex array bound now and reads from the GL_ARRAY_BUFFER bound now, so both
// must be bound before the call. The offset travels as a pointer, as GL wants it.
void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

// Needs a current GL context. Null means that one of the programs Init insists on could not be
// built.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(TextureCache& textures, SceneLighting lighting) {
  std::unique_ptr<SceneRenderer> renderer(new SceneRenderer(textures, lighting));
  if (!renderer->Init()) return nullptr;
  return renderer;
}

// Builds on first use. The attempt is remembered even when it fails, so a broken shader is not
// compiled again each pass; callers get null and leave their drawing out.
GlProgram* SceneRenderer::LazyProgram::Get() {
  if (!tried) program = GlProgram::Build(name, vertex, fragment);
  tried = true;
  return program.get();
}

bool SceneRenderer::Init() {
  lit_ = GlProgram::Build("lit", kLitVertex, kLitFragment);
  outline_ = GlProgram::Build("outline", kOutlineVertex, kFlatFragment);
  shadow_ = GlProgram::Build("shadow", kShadowVertex, kShadowFragment);
  if (!lit_ || !outline_ || !shadow_) return false;
  unlit_ = {"unlit", kUnlitVertex, kUnlitFragment, nullptr, false};
  points_ = {"points", kPointVertex, kPointFragment, nullptr, false};
  // Uniforms that change between objects are looked up once here; those set once a pass go by name
  // in Draw.
  litCutout_ = lit_->Location("uCutout");
  litModel_ = lit_->Location("uModel");
  litNormal_ = lit_->Location("uNormalMatrix");
  litColor_ = lit_->Location("uColor");
  litUseTexture_ = lit_->Location("uUseTexture");
  litFlipV_ = lit_->Location("uFlipV");
  litEmission_ = lit_->Location("uEmission");

  for (PrimitiveKind kind : EnumValues<PrimitiveKind>()) {
    MeshData data = BuildPrimitiveMesh(kind);
    // Stored at the enum's value, which is how the drawing methods find the mesh again.
    GpuMesh& mesh = meshes_[static_cast<size_t>(kind)];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ibo);
    // The element buffer's binding is kept in the vertex array, so it has to happen while mesh.vao
    // is bound. Drawing then needs only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    mesh.indexCount = GLsizei(data.indices.size());
  }

  // No storage yet: DrawLines and DrawParticles fill these anew whenever they draw. The attribute
  // pointers set below refer to the buffer's name and stay valid when its storage is replaced.
  for (Dynamic* d : {&lineBuffer_, &pointBuffer_}) {
    glGenVertexArrays(1, &d->vao);
    glBindVertexArray(d->vao);
    glGenBuffers(1, &d->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, d->vbo);
  }
  glBindVertexArray(lineBuffer_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_.vbo);
  Attribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
  Attribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
  glBindVertexArray(pointBuffer_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_.vbo);
  Attribute(0, 3, sizeof(PointVertex), offsetof(PointVertex, position));
  Attribute(1, 4, sizeof(PointVertex), offsetof(PointVertex, color));
  Attribute(2, 1, sizeof(PointVertex), offsetof(PointVertex, size));
  glBindVertexArray(0);

  // Bound for surfaces without a texture, so the sampler has something complete to read. The
  // filters matter: the default minifying filter expects mipmaps, and this texture has none.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Deletes GL names, so the context they were made in must still be current.
SceneRenderer::~SceneRenderer() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  for (Dynamic* d : {&lineBuffer_, &pointBuffer_}) {
    glDeleteBuffers(1, &d->vbo);
    glDeleteVertexArrays(1, &d->vao);
  }
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

// ---- one camera ----

void SceneRenderer::Draw(const Camera& camera, const RenderWorld& world, int surfaceWidth, int surfaceHeight) {
  stats_ = {};
  Rect rect = camera.pixelRect();
  int x = int(std::lround(rect.x)), y = int(std::lround(rect.y));
  // Cut to the surface: a camera at x 100 and 300 wide on a surface of 320 gets 220. With nothing
  // left the method returns before clearing, and the stats stay at zero.
  int w = std::min(camera.pixelWidth(), surfaceWidth - x), h = std::min(camera.pixelHeight(), surfaceHeight - y);
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // glClear ignores the viewport, so without the scissor a camera covering part of the surface
  // would wipe all of it.
  glEnable(GL_SCISSOR_TEST);
  Clear(camera);

  const Mat4 viewProjection = camera.viewProjectionMatrix();
  const Vec3 eye = camera.transform().position();
  const Vec3 ahead = camera.transform().forward();
  const uint32_t mask = camera.cullingMask;

  // Sort what this camera sees into the passes.
  std::vector<Item> opaque, transparent, outlined;
  std::vector<ModelItem> models;
  // From a dressed object to its entry in models, so that several shapes under one object share
  // one entry.
  std::unordered_map<const GameObject*, size_t> modelIndex;
  for (const MeshRenderer* renderer : world.meshRenderers()) {
    const int layer = renderer->gameObject().layer();
    const bool inView = InLayers(mask, layer);
    const GameObject* dressedObject = nullptr;
    const ModelDressing* dressing = nullptr;
    const GpuModel* gpuModel = nullptr;
    const GpuModel* sizing = nullptr;
    // Dressed objects are gathered whatever the camera's layers, so the static batch sees every one each pass.
    if (Dressed(*renderer, dressedObject, dressing, gpuModel, sizing)) {
      // The model stands where the object's shapes are: gather their box, draw the model once.
      Bounds b = renderer->bounds();
      // The index is taken only if the object is new; otherwise the iterator leads to the entry
      // already there. The layer and inView come from the first of the object's renderers met,
      // later ones only widen the box.
      auto [it, added] = modelIndex.emplace(dressedObject, models.size());
      if (added) {
        ModelItem m{dressedObject, dressing, {}, b.min(), b.max(), sizing, inView};
        m.at.model = gpuModel;
        m.at.layer = layer;
        if (!dressing->tintParts.empty()) m.at.tintParts = &dressing->tintParts;
        models.push_back(m);
      } else {
        ModelItem& m = models[it->second];
        Vec3 lo = b.min(), hi = b.max();
        m.lo = {std::min(m.lo.x, lo.x), std::min(m.lo.y, lo.y), std::min(m.lo.z, lo.z)};
        m.hi = {std::max(m.hi.x, hi.x), std::max(m.hi.y, hi.y), std::max(m.hi.z, hi.z)};
      }
      // The child shape named by tintedBy lends the model its material colour. The dressed object
      // itself is left out, even if it bears that name.
      if (&renderer->gameObject() != dressedObject && !dressing->tintedBy.empty() &&
          renderer->gameObject().name() == dressing->tintedBy)
        models[it->second].at.tint = renderer->drawnMaterial().color;
      // The outline follows the shapes, not the model. Its distance is 0 because DrawOutlines does
      // not sort.
      if (inView && renderer->outline.enabled && renderer->outline.width > 0)
        outlined.push_back({renderer, renderer->transform().localToWorld(), 0});
      // The shape itself is not drawn, as its model stands in for it. Layer cull distances are
      // applied further down, so they reach plain shapes only.
      continue;
    }
    if (!inView) continue;
    Mat4 model = renderer->transform().localToWorld();
    Vec3 centre{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
    // Either the straight distance or the depth along the view: something 30 ahead and 40 to the
    // side is at 50 or at 30. The same figure orders the see-through shapes later.
    float distance = camera.layerCullSpherical ? Distance(centre, eye) : Dot(centre - eye, ahead);
    float cull = camera.layerCullDistances[static_cast<size_t>(layer)];
    // A cull distance of 0 means no limit.
    if (cull > 0 && distance > cull) continue;
    // An alpha of 0.999 or more counts as solid. Anything lower goes to the blended pass, which is
    // sorted and writes no depth.
    Item item{renderer, model, distance};
    (renderer->drawnMaterial().color.a < 0.999f ? transparent : opaque).push_back(item);
    if (renderer->outline.enabled && renderer->outline.width > 0) outlined.push_back(item);
  }

  // Place each model on its shapes; the resting ones are drawn merged; leave out those the camera cannot see.
  const std::array<Vec4, 6> planes = FrustumPlanes(viewProjection);
  std::vector<ModelItem> visibleModels;
  // The batch's calls have a fixed order: Begin, then Covers and Settling for the placed models,
  // Settle, Holds, and RebuildChanged before its patches are read. Models go through it whether or
  // not this camera sees them.
  batch_.Begin();
  // Counts camera passes, not frames: two cameras advance it by two a frame. ParkBatchedModels
  // measures its waiting time in these.
  ++passes_;
  for (ModelItem& m : models) {
    m.placed = PlaceModel(m);
    if (!m.placed) continue;
    m.batched = batch_.Covers(*m.object, m.at);
    m.settling = !m.batched && batch_.Settling(*m.object);
  }
  batch_.Settle();
  for (ModelItem& m : models) {
    if (!m.placed) continue;
    if (!m.batched) m.batched = batch_.Holds(*m.object);  // joined this pass: its patch draws it from now on
    // A model needs its own buffers if it is not batched, or if it has see-through parts, which
    // are drawn from it even when the patch draws the rest. This comes before the view tests, so a
    // loose model outside the view asks for its buffers too.
    if (!m.batched || m.at.model->anyTransparent) {
      // Settling asks nothing of the model once it is done: a model whose objects all joined is parked at once.
      if (!m.settling || m.at.model->anyTransparent) drawnAlone_[m.at.model] = passes_;
      if (!models_->Unpark(*m.at.model)) continue;  // its buffers cannot be had again: nothing to draw
    }
    // A batched model without see-through parts has nothing left to draw here.
    if (!m.inView || (m.batched && !m.at.model->anyTransparent)) continue;
    // The place is at the foot of the model, so the centre lies half a height above it. The
    // footprint holds half sizes and its length is the radius of the enclosing sphere: 1, 2, 2
    // gives 3.
    const Vec3 centre{m.at.place.at(0, 3), m.at.place.at(1, 3) + m.at.footprint.y, m.at.place.at(2, 3)};
    if (!SphereInView(planes, centre, m.at.footprint.Length())) {
      // Batched models are counted with their patch below, so counting them here would do it
      // twice.
      if (!m.batched) ++stats_.modelsCulled;
      continue;
    }
    m.distance = Distance(centre, eye);
    visibleModels.push_back(m);
  }
  // Parked before the patches are rebuilt: the rebuilt ones take the memory the models' buffers leave.
  ParkBatchedModels(models);
  batch_.RebuildChanged();
  std::vector<const StaticModelBatch::Patch*> patches;
  for (const auto& [key, patch] : batch_.patches()) {
    if (!InLayers(mask, patch.layer)) continue;
    const Vec3 centre = (patch.lo + patch.hi) * 0.5f;
    // A patch is kept or dropped as a whole, and the stats take over all its members at once.
    if (!SphereInView(planes, centre, ((patch.hi - patch.lo) * 0.5f).Length())) {
      stats_.modelsCulled += patch.members;
      continue;
    }
    patches.push_back(&patch);
    stats_.models += patch.members;
    stats_.modelsBatched += patch.members;
  }

  FrameLight light = PickLight(world);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  lit_->Use();
  lit_->Set("uViewProjection", viewProjection);
  lit_->Set("uLightDirection", light.direction);
  lit_->Set("uLightColor", Vec3{light.color.r, light.color.g, light.color.b});
  lit_->Set("uAmbient", Vec3{lighting_.ambient.r, lighting_.ambient.g, lighting_.ambient.b});
  const Color ground = lighting_.groundAmbient.value_or(lighting_.ambient);
  lit_->Set("uGround", Vec3{ground.r, ground.g, ground.b});
  lit_->Set("uFloorShade", lighting_.floorShade);
  lit_->Set("uToneMap", lighting_.toneMap ? 1 : 0);
  lit_->Set("uGrain", lighting_.surfaceGrain);
  lit_->Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  // Forgets what earlier passes sent. The uniforms below are set to match, since the drawing
  // methods skip any value pass_ already claims.
  pass_ = {};
  glUniform1i(litUseTexture_, 0);
  glUniform1i(litFlipV_, 0);
  glUniform1i(litCutout_, 0);
  glUniform3f(litEmission_, 0, 0, 0);
  glVertexAttrib4f(StaticModelBatch::kColorAttribute, 1, 1, 1, 1);  // meshes without vertex colours
  for (const Item& item : opaque) DrawMesh(item);
  for (const ModelItem& m : visibleModels)
    if (!m.batched) DrawModel(m, false);
  DrawPatches(patches);
  // After everything solid, because the patches darken the surfaces already drawn, and before
  // see-through things, which then blend over them.
  if (lighting_.contactShadow > 0 && (!visibleModels.empty() || !patches.empty())) {
    DrawContactShadows(visibleModels, viewProjection, patches);
    lit_->Use();
    // The shadows used another program, other vertex arrays and no culling, so the record and the
    // GL state are both put back before lit drawing goes on.
    pass_ = {};
    glBindTexture(GL_TEXTURE_2D, 0);
    glUniform1i(litUseTexture_, 0);
    glUniform1i(litFlipV_, 0);
    glUniform1i(litCutout_, 0);
    glUniform3f(litEmission_, 0, 0, 0);
    glEnable(GL_CULL_FACE);
  }

  // Blending depends on order, so the farthest is drawn first.
  std::sort(transparent.begin(), transparent.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so walls hide these shapes, but it is not written, so one see-through
    // shape does not cut away another.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) DrawMesh(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // See-through parts of models (glass, water) over everything solid, far to near.
  std::sort(visibleModels.begin(), visibleModels.end(),
            [](const ModelItem& a, const ModelItem& b) { return a.distance > b.distance; });
  // Switches the blend state at the first model that needs it, and leaves it alone when there is
  // none.
  bool blending = false;
  for (const ModelItem& m : visibleModels) {
    if (!m.at.model->anyTransparent) continue;
    if (!blending) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    DrawModel(m, true);
  }
  if (blending) {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // The lit drawing may have left culling off for models or two-sided shapes.
  glEnable(GL_CULL_FACE);
  if (!outlined.empty()) DrawOutlines(outlined, viewProjection, {float(w), float(h)});
  DrawLines(world, camera, viewProjection);
  DrawParticles(world, camera, viewProjection, float(h));

  // Leaves a neutral state behind. Depth writes are turned on again because a mask left off would
  // also stop a later depth clear.
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::Clear(const Camera& camera) {
  GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  Color c = camera.backgroundColor;
  // Skybox fills with one flat sky colour. Depth keeps the colours already there, so a second
  // camera can draw over the first one's picture, and Nothing clears no buffer.
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      c = lighting_.sky;
      bits |= GL_COLOR_BUFFER_BIT;
      break;
    case CameraClearFlags::SolidColor:
      bits |= GL_COLOR_BUFFER_BIT;
      break;
    case CameraClearFlags::Depth:
      break;
    case CameraClearFlags::Nothing:
      bits = 0;
      break;
  }
  // A camera drawing into a texture keeps the background's alpha (a cut-out preview); the screen is opaque.
  glClearColor(c.r, c.g, c.b, camera.targetTexture ? c.a : 1.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  // glClear obeys the write masks, so they are opened first. The stencil is cleared to 0 because
  // DrawOutlines takes 0 to mean outside the outlined shapes.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  if (bits) glClear(bits);
}

// Gives up the buffers of models that only the static batch draws now. It takes two loops because
// objects can share a model: with nine chairs batched and a tenth still moving, the tenth needs
// the buffers, and that is known only after looking at all of them.
void SceneRenderer::ParkBatchedModels(const std::vector<ModelItem>& models) {
  std::unordered_set<const GpuModel*> drawnNow;  // on their own this pass: their buffers are needed
  for (const ModelItem& m : models)
    if (m.placed && (!m.batched || m.at.model->anyTransparent)) drawnNow.insert(m.at.model);
  for (const ModelItem& m : models) {
    if (!m.at.model || !m.at.model->resident || !m.batched || drawnNow.count(m.at.model)) continue;
    auto it = drawnAlone_.find(m.at.model);
    // A model never noted as drawn alone is parked at once. Others wait kParkPasses after the last
    // such pass, so an object that keeps stopping and starting does not have its buffers dropped
    // and fetched each time.
    if (it == drawnAlone_.end() || passes_ - it->second >= kParkPasses) models_->Park(*m.at.model);
  }
}

// Only pointers are kept, so the library and the dressings must outlive their use here.
// drawnAlone_ is keyed by the former library's models and would mean nothing for the new one.
void SceneRenderer::SetModels(ModelLibrary* models, std::vector<const ModelDressing*> dressings) {
  models_ = models;
  batch_.SetLibrary(models);
  drawnAlone_.clear();
  dressings_.clear();
  for (const ModelDressing* d : dressings)
    for (const std::string& name : d->objects) dressings_.emplace(name, d);  // the first dressing of a name wins
}

// Finds the dressing that covers a shape and the models to draw and to measure by. The out
// parameters count only when it returns true; on false, Draw treats the renderer as a plain shape.
bool SceneRenderer::Dressed(const MeshRenderer& renderer, const GameObject*& object, const ModelDressing*& dressing,
                            const GpuModel*& model, const GpuModel*& sizing) {
  if (!models_ || dressings_.empty()) return false;
  // A character's or pet's shapes are its children: the dressing names the object that holds them.
  const Transform* t = &renderer.transform();
  // Looks at the object itself, its parent and its grandparent, and the nearest one with a
  // dressing wins. If that dressing has no model in the library the search ends there and does not
  // go on upwards.
  for (int depth = 0; t && depth < 3; ++depth, t = t->parent()) {
    auto it = dressings_.find(t->gameObject().name());
    if (it == dressings_.end()) continue;
    // A pose of the character's state, when the library has it; else the dressing's own model.
    const std::string& pose = PoseModel(*it->second, t->gameObject());
    model = models_->Get(pose);
    // PoseModel returns a reference, so comparing addresses tells whether it chose the dressing's
    // own model, and a second lookup is saved when it did. The next lines let either model stand
    // in for the other if just one is found.
    sizing = &pose != &it->second->model ? models_->Get(it->second->model) : model;
    if (!model) model = sizing;
    if (!model) return false;
    if (!sizing) sizing = model;
    object = &t->gameObject();
    dressing = it->second;
    return true;
  }
  return false;
}

namespace {

// |R| v: the half size of a box turned by R, along the axes it is turned from (exact for quarter turns).
Vec3 TurnedHalf(const Quat& r, Vec3 half) {
  // The turned axes are the columns of R, and their absolute values add up each half size's reach.
  // Halves of 1, 2, 3 turned a quarter about Y become 3, 2, 1; at 45 degrees, 1 and 1 become about
  // 1.41 each, the box around the turned box.
  const Vec3 axes[3] = {r * Vec3{1, 0, 0}, r * Vec3{0, 1, 0}, r * Vec3{0, 0, 1}};
  Vec3 out;
  out.x = std::fabs(axes[0].x) * half.x + std::fabs(axes[1].x) * half.y + std::fabs(axes[2].x) * half.z;
  out.y = std::fabs(axes[0].y) * half.x + std::fabs(axes[1].y) * half.y + std::fabs(axes[2].y) * half.z;
  out.z = std::fabs(axes[0].z) * half.x + std::fabs(axes[1].z) * half.y + std::fabs(axes[2].z) * half.z;
  return out;
}

}  // namespace

// Works out scale, turn, spacing and place of a model from the world box of the shapes it
// replaces, and writes them to m.at. Draw must have gathered the whole box first. False means a
// model without extent in some direction, which Draw then leaves out.
bool SceneRenderer::PlaceModel(ModelItem& m) {
  const ModelDressing& d = *m.dressing;
  const Quat turn = m.object->transform().rotation();
  const Vec3 worldHalf = (m.hi - m.lo) * 0.5f;
  const Vec3 half = TurnedHalf(turn.Inverse(), worldHalf);  // the shapes' half size in the object's frame
  // The middle of the box's underside, so models stand on the same surface as the shapes.
  const Vec3 anchor{0.5f * (m.lo.x + m.hi.x), m.lo.y, 0.5f * (m.lo.z + m.hi.z)};
  ModelPlacement& at = m.at;
  at.copies = std::max(1, d.repeat);
  at.turn = Quat::Euler(d.rotation);
  // A pose is sized as the dressing's own model is (a sitting figure is as tall as the standing one would be).
  const Vec3 size{m.sizing->size[0], m.sizing->size[1], m.sizing->size[2]};
  const Vec3 drawn{at.model->size[0], at.model->size[1], at.model->size[2]};
  // Keeps the divisions by size below from meeting zero.
  if (size.x <= 0 || size.y <= 0 || size.z <= 0 || drawn.x <= 0 || drawn.y <= 0 || drawn.z <= 0) return false;
  // One copy's share of the shapes, seen from the model's own frame.
  const Vec3 share = TurnedHalf(at.turn.Inverse(), {half.x / float(at.copies), half.y, half.z});
  // Catalogue uses the dressing's scale alone. Height scales evenly until the model is as tall as
  // the shapes: shapes 1.8 high and a model of 1.2 give 1.5. Box fits the three axes separately
  // and may distort the model. In the last two the dressing's scale is a further factor.
  switch (d.fit) {
    case ModelFit::Catalogue:
      at.scale = {d.scale, d.scale, d.scale};
      break;
    case ModelFit::Height: {
      const float k = 2.0f * half.y / size.y * d.scale;
      at.scale = {k, k, k};
      break;
    }
    case ModelFit::Box:
      at.scale = {2.0f * share.x / size.x * d.scale, 2.0f * share.y / size.y * d.scale,
                 2.0f * share.z / size.z * d.scale};
      break;
  }
  // Measured from the model really drawn, not the sizing one, so culling and shadow follow the
  // pose.
  const Vec3 copyHalf = TurnedHalf(at.turn, {0.5f * drawn.x * at.scale.x, 0.5f * drawn.y * at.scale.y,
                                            0.5f * drawn.z * at.scale.z});
  // Copies share the width along the object's x: shapes 6 wide with 3 copies put them 2 apart. The
  // footprint is never narrower than the shapes.
  at.step = 2.0f * half.x / float(at.copies);
  at.footprint = {std::max(copyHalf.x * float(at.copies), half.x), copyHalf.y, copyHalf.z};
  // Holds no scale, which stays in at.scale. The offset is turned with the object, so it keeps its
  // direction relative to it.
  at.place = Mat4::TRS(anchor + turn * d.offset, turn, {1, 1, 1});
  return true;
}

void SceneRenderer::DrawModel(const ModelItem& item, bool transparentParts) {
  const GpuModel& model = *item.at.model;
  for (int copy = 0; copy < item.at.copies; ++copy)
    DrawModelCopy(model, item.at, item.at.CopyMatrix(copy), transparentParts);
  // Counted once however many copies there are, and only in the solid pass, so a model with glass
  // is not counted twice.
  if (!transparentParts) ++stats_.models;
}

void SceneRenderer::DrawModelCopy(const GpuModel& model, const ModelPlacement& at, const Mat4& matrix,
                                  bool transparentParts) {
  glUniformMatrix4fv(litModel_, 1, GL_FALSE, matrix.m);
  glUniformMatrix4fv(litNormal_, 1, GL_FALSE, NormalMatrix(matrix).m);
  UseModelState(model.vao);
  for (const GpuModel::Part& part : model.parts) {
    // Draw calls this once for solid and once for see-through parts, and a part belongs to just
    // one of them.
    if (part.transparent != transparentParts) continue;
    UseModelTexture(part.texture, part.cutout);
    const std::array<float, 4> color = at.PartColor(part);
    glUniform4f(litColor_, color[0], color[1], color[2], color[3]);
    // GL takes the start in bytes while part.first counts indices: index 300 of 2 bytes begins at
    // byte 600.
    glDrawElements(GL_TRIANGLES, part.count, model.indexType,
                   reinterpret_cast<const void*>(size_t(part.first) * model.indexSize));
  }
}

void SceneRenderer::UseEmission(const Color& emission) {
  if (emission == pass_.emission) return;
  glUniform3f(litEmission_, emission.r, emission.g, emission.b);
  pass_.emission = emission;
}

// Sets what library models have in common, and sends only what pass_ does not already record.
void SceneRenderer::UseModelState(GLuint vao) {
  UseEmission(Color::Black());  // library models give off no light
  if (pass_.culling) {  // library models are often open, one-sided or wound both ways
    glDisable(GL_CULL_FACE);
    pass_.culling = false;
  }
  if (vao != pass_.vao) glBindVertexArray(pass_.vao = vao);
}

void SceneRenderer::UseModelTexture(GLuint texture, bool cutout) {
  const GLuint bind = texture ? texture : whiteTexture_;
  if (bind != pass_.texture) glBindTexture(GL_TEXTURE_2D, pass_.texture = bind);
  // One number stands for the texture settings together: 0 is no texture, 1 a plain one, 3 one
  // with cut-out. DrawMesh uses 2 for a flipped sprite, so the numbers must stay distinct across
  // both methods.
  const int textureMode = texture ? (cutout ? 3 : 1) : 0;
  if (textureMode != pass_.textureMode) {
    glUniform1i(litUseTexture_, texture ? 1 : 0);
    glUniform1i(litFlipV_, 0);
    glUniform1i(litCutout_, cutout ? 1 : 0);
    pass_.textureMode = textureMode;
  }
}

void SceneRenderer::DrawPatches(const std::vector<const StaticModelBatch::Patch*>& patches) {
  if (patches.empty()) return;
  // World-space vertices with their colours: the object's matrix and colour are the identity.
  const Mat4 identity;
  glUniformMatrix4fv(litModel_, 1, GL_FALSE, identity.m);
  glUniformMatrix4fv(litNormal_, 1, GL_FALSE, identity.m);
  glUniform4f(litColor_, 1, 1, 1, 1);
  for (const StaticModelBatch::Patch* patch : patches) {
    for (const StaticModelBatch::Group& group : patch->groups) {
      UseModelState(patch->VaoOf(group));
      UseModelTexture(group.texture, group.cutout);
      glDrawElements(GL_TRIANGLES, group.count, patch->indexType,
                     reinterpret_cast<const void*>(size_t(group.first) * patch->indexSize));
    }
    ++stats_.patches;
  }
}

// Lays a soft dark quad under the loose models and draws the ones the patches carry for their
// members. It goes round pass_ and leaves its own program in use, so Draw has to set up lit
// drawing again afterwards.
void SceneRenderer::DrawContactShadows(const std::vector<ModelItem>& items, const Mat4& viewProjection,
                                       const std::vector<const StaticModelBatch::Patch*>& patches) {
  shadow_->Use();
  shadow_->Set("uViewProjection", viewProjection);
  shadow_->Set("uStrength", lighting_.contactShadow);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quads slightly towards the viewer in depth. They lie on the surface they darken, and
  // without this the two would flicker through each other.
  glPolygonOffset(-2.0f, -2.0f);
  const GpuMesh& quad = meshes_[static_cast<size_t>(PrimitiveKind::Quad)];
  glBindVertexArray(quad.vao);
  for (const ModelItem& m : items) {
    // Its shadow is part of its patch.
    if (m.batched) continue;
    shadow_->Set("uModel", m.at.ShadowMatrix());
    glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  // The patches' shadow quads are in world space already, so the matrix is the identity.
  shadow_->Set("uModel", Mat4{});
  for (const StaticModelBatch::Patch* patch : patches) {
    glBindVertexArray(patch->vao);
    glDrawElements(GL_TRIANGLES, patch->shadowCount, patch->indexType,
                   reinterpret_cast<const void*>(size_t(patch->shadowFirst) * patch->indexSize));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The arrays were bound without telling pass_, so its record is dropped.
  pass_.vao = 0;
}

// The first directional light in the world's list wins and the others add nothing. A negative
// intensity counts as 0. The direction is the way the light travels, which the shader turns round.
// Without such a light the fallback direction and a fixed colour serve.
SceneRenderer::FrameLight SceneRenderer::PickLight(const RenderWorld& world) const {
  for (const Light* light : world.lights()) {
    if (light->type != LightType::Directional) continue;
    Vec3 d = light->transform().forward().Normalized();
    float k = std::max(light->intensity, 0.0f);
    return {d, {light->color.r * k, light->color.g * k, light->color.b * k, 1}};
  }
  return {lighting_.fallbackDirection.Normalized(), {0.75f, 0.75f, 0.72f, 1}};
}

void SceneRenderer::DrawMesh(const Item& item) {
  const MeshRenderer& renderer = *item.renderer;
  const Material& material = renderer.drawnMaterial();
  const GpuMesh& mesh = meshes_[static_cast<size_t>(renderer.primitive)];
  GLuint texture = 0;
  bool flipV = false;
  // A texture set on the material goes before a sprite given by name. If neither is found the
  // surface is drawn in its plain colour.
  if (material.mainTexture) {
    texture = textures_.Upload(material.mainTexture).id;
  } else if (const GpuTexture* sprite = textures_.Sprite(material.mainTextureName)) {
    texture = sprite->id;
    flipV = true;  // sprites are stored top row first
  }
  // Only what differs from the previous object is sent (a software driver pays for every call).
  const GLuint bind = texture ? texture : whiteTexture_;
  if (bind != pass_.texture) glBindTexture(GL_TEXTURE_2D, pass_.texture = bind);
  const int textureMode = texture ? (flipV ? 2 : 1) : 0;
  if (textureMode != pass_.textureMode) {
    glUniform1i(litUseTexture_, texture ? 1 : 0);
    glUniform1i(litFlipV_, flipV ? 1 : 0);
    pass_.textureMode = textureMode;
  }
  glUniformMatrix4fv(litModel_, 1, GL_FALSE, item.model.m);
  glUniformMatrix4fv(litNormal_, 1, GL_FALSE, NormalMatrix(item.model).m);
  const Color& c = material.color;
  glUniform4f(litColor_, c.r, c.g, c.b, c.a);
  UseEmission(material.emission);
  // Only planes and quads marked two-sided are drawn without culling; closed shapes never show
  // their inside.
  const bool cull = !IsFlat(renderer.primitive) || !renderer.twoSided;
  if (cull != pass_.culling) {
    if (cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    pass_.culling = cull;
  }
  if (mesh.vao != pass_.vao) glBindVertexArray(pass_.vao = mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.meshes;
}

// Draws a ring around shapes with the stencil: their silhouettes are marked first, then grown
// copies are drawn only where no mark is. All are marked before any ring is drawn, so one shape's
// ring does not run across another outlined shape.
void SceneRenderer::DrawOutlines(const std::vector<Item>& items, const Mat4& viewProjection, Vec2 viewport) {
  outline_->Use();
  outline_->Set("uViewProjection", viewProjection);
  outline_->Set("uViewport", viewport);
  glDisable(GL_CULL_FACE);
  // Without the depth test the whole silhouette is marked, even the part behind a wall.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);

  // First the shapes themselves into the stencil, then the grown shapes around them.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  outline_->Set("uWidth", 0.0f);
  for (const Item& item : items) {
    outline_->Set("uModel", item.model);
    const GpuMesh& mesh = meshes_[static_cast<size_t>(item.renderer->primitive)];
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Passes only where the first step left 0, which cuts the middle out of the grown shape.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The scene's depth is still there: a visible-only outline is tested against it, so walls hide it.
  glDepthMask(GL_FALSE);
  for (const Item& item : items) {
    const OutlineStyle& style = item.renderer->outline;
    if (style.mode == OutlineMode::VisibleOnly) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    outline_->Set("uModel", item.model);
    outline_->Set("uWidth", style.width);
    outline_->Set("uColor", style.color);
    const GpuMesh& mesh = meshes_[static_cast<size_t>(item.renderer->primitive)];
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.outlines;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // A stencil test left on would clip the lines and particles drawn next.
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

// Turns lines into flat ribbons facing the camera and draws them together in one call.
void SceneRenderer::DrawLines(const RenderWorld& world, const Camera& camera, const Mat4& viewProjection) {
  std::vector<ColorVertex> vertices;
  const Vec3 eye = camera.transform().position();
  const Vec3 ahead = camera.transform().forward();
  for (const LineRenderer* line : world.lineRenderers()) {
    if (!InLayers(camera.cullingMask, line->gameObject().layer())) continue;
    std::vector<Vec3> points = line->WorldPositions();
    // Closes the loop by repeating the first point. With only two points that would just go back
    // over the same line.
    if (line->loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) continue;
    std::vector<float> along(points.size(), 0.0f);  // fraction of the length at each point
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Distance(points[i], points[i - 1]);
    // When all points coincide the length is 0; dividing by 1 then avoids 0 / 0.
    const float total = along.back() > 0 ? along.back() : 1.0f;
    // Each point gets a pair of vertices across the line, facing the camera.
    std::vector<ColorVertex> strip;
    for (size_t i = 0; i < points.size(); ++i) {
      // Runs from the previous point to the next, so a corner's width lies between its two
      // directions. The ends have one neighbour and use their own point for the other.
      Vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
      // A perspective camera is faced from each point, an orthographic one sees along the same
      // direction everywhere.
      Vec3 toEye = camera.orthographic() ? -ahead : eye - points[i];
      Vec3 side = Cross(tangent, toEye).Normalized();
      float t = along[i] / total;
      float half = 0.5f * Lerp(line->startWidth, line->endWidth, t);
      Color color = Lerp(line->startColor, line->endColor, t);
      if (line->material) {
        const Color& m = line->material->color;
        color = {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
      }
      strip.push_back({points[i] + side * half, color});
      strip.push_back({points[i] - side * half, color});
    }
    // Unrolls the strip into separate triangles, so lines can share a buffer without being joined.
    // Three points make 6 strip vertices, hence 2 quads and 12 vertices.
    for (size_t i = 0; i + 3 < strip.size(); i += 2)
      vertices.insert(vertices.end(), {strip[i], strip[i + 1], strip[i + 2], strip[i + 1], strip[i + 3], strip[i + 2]});
    ++stats_.lines;
  }
  GlProgram* unlit = vertices.empty() ? nullptr : unlit_.Get();
  if (!unlit) return;
  unlit->Use();
  unlit->Set("uViewProjection", viewProjection);
  // Which way a ribbon winds depends on its direction, so culling could make it vanish.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(lineBuffer_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ColorVertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawParticles(const RenderWorld& world, const Camera& camera, const Mat4& viewProjection,
                                  float viewportHeight) {
  std::vector<PointVertex> vertices;
  for (const ParticleEffect* effect : world.particleEffects()) {
    if (!InLayers(camera.cullingMask, effect->gameObject().layer())) continue;
    for (const Particle& p : effect->particles()) {
      // Fade out over the last third of a particle's life.
      float left = p.lifetime > 0 ? (p.lifetime - p.age) / p.lifetime : 0.0f;
      Color c = p.color;
      // Full strength until a third of the life is left: with a lifetime of 3 and an age of 2.5, a
      // sixth is left and the alpha is halved. A lifetime of 0 gives alpha 0.
      c.a *= Clamp01(left * 3.0f);
      vertices.push_back({p.position, c, p.size});
    }
  }
  stats_.particles = int(vertices.size());
  GlProgram* points = vertices.empty() ? nullptr : points_.Get();
  if (!points) return;
  const Mat4 projection = camera.projectionMatrix();
  points->Use();
  points->Set("uViewProjection", viewProjection);
  // Pixels per world unit at w = 1. With 1080 pixels and a vertical scale of 1 it is 540, so a
  // particle of size 0.1 at w = 5 is 10.8 pixels wide.
  points->Set("uPointScale", 0.5f * viewportHeight * projection.at(1, 1));
  // Without this GL ignores the size the vertex shader writes.
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are not sorted; leaving depth unwritten keeps an early one from cutting out those
  // behind it.
  glDepthMask(GL_FALSE);
  glBindVertexArray(pointBuffer_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(PointVertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_POINTS, 0, GLsizei(vertices.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_PROGRAM_POINT_SIZE);
}

}  // namespace engine
