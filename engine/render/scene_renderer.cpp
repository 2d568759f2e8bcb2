#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture_cache.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/line_renderer.h"
#include "engine/world/material.h"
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
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uFlipV;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;   // one-sided shapes (planes, quads) lit from either side
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec4 base = uColor;
  if (uUseTexture != 0) base *= texture(uTexture, uFlipV != 0 ? vec2(vUv.x, 1.0 - vUv.y) : vUv);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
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

constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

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

struct PointVertex {
  Vec3 position;
  Color color;
  float size;
};

Mat4 NormalMatrix(const Mat4& model) {
  Mat4 inverse = model.Inverse();
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.at(r, c) = inverse.at(c, r);
  return out;
}

bool IsFlat(PrimitiveKind kind) { return kind == PrimitiveKind::Plane || kind == PrimitiveKind::Quad; }

bool InLayers(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }

void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(TextureCache& textures, SceneLighting lighting) {
  std::unique_ptr<SceneRenderer> renderer(new SceneRenderer(textures, lighting));
  if (!renderer->Init()) return nullptr;
  return renderer;
}

bool SceneRenderer::Init() {
  lit_ = GlProgram::Build("lit", kLitVertex, kLitFragment);
  outline_ = GlProgram::Build("outline", kOutlineVertex, kFlatFragment);
  unlit_ = GlProgram::Build("unlit", kUnlitVertex, kUnlitFragment);
  points_ = GlProgram::Build("points", kPointVertex, kPointFragment);
  if (!lit_ || !outline_ || !unlit_ || !points_) return false;
  litModel_ = lit_->Location("uModel");
  litNormal_ = lit_->Location("uNormalMatrix");
  litColor_ = lit_->Location("uColor");
  litUseTexture_ = lit_->Location("uUseTexture");
  litFlipV_ = lit_->Location("uFlipV");

  for (PrimitiveKind kind : EnumValues<PrimitiveKind>()) {
    MeshData data = BuildPrimitiveMesh(kind);
    GpuMesh& mesh = meshes_[static_cast<size_t>(kind)];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    mesh.indexCount = GLsizei(data.indices.size());
  }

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

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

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
  int w = std::min(camera.pixelWidth(), surfaceWidth - x), h = std::min(camera.pixelHeight(), surfaceHeight - y);
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  Clear(camera);

  const Mat4 viewProjection = camera.viewProjectionMatrix();
  const Vec3 eye = camera.transform().position();
  const Vec3 ahead = camera.transform().forward();
  const uint32_t mask = camera.cullingMask;

  // Sort what this camera sees into the passes.
  std::vector<Item> opaque, transparent, outlined;
  for (const MeshRenderer* renderer : world.meshRenderers()) {
    const int layer = renderer->gameObject().layer();
    if (!InLayers(mask, layer)) continue;
    Mat4 model = renderer->transform().localToWorld();
    Vec3 centre{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
    float distance = camera.layerCullSpherical ? Distance(centre, eye) : Dot(centre - eye, ahead);
    float cull = camera.layerCullDistances[static_cast<size_t>(layer)];
    if (cull > 0 && distance > cull) continue;
    Item item{renderer, model, distance};
    (renderer->drawnMaterial().color.a < 0.999f ? transparent : opaque).push_back(item);
    if (renderer->outline.enabled && renderer->outline.width > 0) outlined.push_back(item);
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
  lit_->Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  pass_ = {};
  glUniform1i(litUseTexture_, 0);
  glUniform1i(litFlipV_, 0);
  for (const Item& item : opaque) DrawMesh(item);

  std::sort(transparent.begin(), transparent.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) DrawMesh(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  glEnable(GL_CULL_FACE);
  if (!outlined.empty()) DrawOutlines(outlined, viewProjection, {float(w), float(h)});
  DrawLines(world, camera, viewProjection);
  DrawParticles(world, camera, viewProjection, float(h));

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
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  if (bits) glClear(bits);
}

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
  const bool cull = !IsFlat(renderer.primitive);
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

void SceneRenderer::DrawOutlines(const std::vector<Item>& items, const Mat4& viewProjection, Vec2 viewport) {
  outline_->Use();
  outline_->Set("uViewProjection", viewProjection);
  outline_->Set("uViewport", viewport);
  glDisable(GL_CULL_FACE);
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
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawLines(const RenderWorld& world, const Camera& camera, const Mat4& viewProjection) {
  std::vector<ColorVertex> vertices;
  const Vec3 eye = camera.transform().position();
  const Vec3 ahead = camera.transform().forward();
  for (const LineRenderer* line : world.lineRenderers()) {
    if (!InLayers(camera.cullingMask, line->gameObject().layer())) continue;
    std::vector<Vec3> points = line->WorldPositions();
    if (line->loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) continue;
    std::vector<float> along(points.size(), 0.0f);  // fraction of the length at each point
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Distance(points[i], points[i - 1]);
    const float total = along.back() > 0 ? along.back() : 1.0f;
    // Each point gets a pair of vertices across the line, facing the camera.
    std::vector<ColorVertex> strip;
    for (size_t i = 0; i < points.size(); ++i) {
      Vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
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
    for (size_t i = 0; i + 3 < strip.size(); i += 2)
      vertices.insert(vertices.end(), {strip[i], strip[i + 1], strip[i + 2], strip[i + 1], strip[i + 3], strip[i + 2]});
    ++stats_.lines;
  }
  if (vertices.empty()) return;
  unlit_->Use();
  unlit_->Set("uViewProjection", viewProjection);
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
      c.a *= Clamp01(left * 3.0f);
      vertices.push_back({p.position, c, p.size});
    }
  }
  stats_.particles = int(vertices.size());
  if (vertices.empty()) return;
  const Mat4 projection = camera.projectionMatrix();
  points_->Use();
  points_->Set("uViewProjection", viewProjection);
  points_->Set("uPointScale", 0.5f * viewportHeight * projection.at(1, 1));
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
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
