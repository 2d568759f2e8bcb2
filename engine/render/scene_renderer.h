#pragma once
// SceneRenderer: draws the 3D world as one camera sees it, into the bound
// framebuffer (the window's, or a render texture's):
//   clear as the camera asks (sky, solid colour, depth only, nothing);
//   mesh renderers in the camera's layers: opaque first, then transparent
//   ones far to near, lit by the first directional light plus ambient;
//   the outline highlight: the shape's silhouette pushed out by the style's
//   width in pixels, drawn where the shape itself is not (stencil), over
//   everything, so what the player aims at stands out even when half hidden;
//   line renderers as camera-facing ribbons; particle effects as round points.
// Objects a ModelDressing names are drawn as their furniture-library model
// (textured parts, cut-out and see-through ones) with a soft contact shadow
// under them, in place of their primitives, once the model is on the GPU;
// models outside the camera's view are skipped.
// Needs the GL context current; GL objects die with it.

#include <array>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/static_batch.h"
#include "engine/world/mesh_renderer.h"

namespace engine {

class Camera;
class GameObject;
class ModelDressing;
class ModelLibrary;
class RenderWorld;
class TextureCache;
struct GpuModel;

// Light that is there whatever the scene holds.
struct SceneLighting {
  Color ambient{0.38f, 0.38f, 0.42f, 1.0f};
  Vec3 fallbackDirection{0.3f, -1.0f, 0.5f};  // where light travels when the scene has no directional light
  Color sky{0.53f, 0.71f, 0.90f, 1.0f};       // a Skybox camera's clear colour
  // The home look (the game turns these on; the defaults draw flat ambient as before):
  std::optional<Color> groundAmbient;  // ambient from below, blended with `ambient` by the normal (sky above)
  float floorShade = 0.0f;             // how much darker surfaces get towards the floor (a cheap occlusion)
  float contactShadow = 0.0f;          // opacity of the soft shadow under each model
  bool toneMap = false;                // bright colours roll off softly instead of clipping
  float surfaceGrain = 0.0f;           // strength of the faint unevenness on surfaces without a texture
};

class SceneRenderer {
 public:
  // Null, logged, when a shader does not build.
  static std::unique_ptr<SceneRenderer> Create(TextureCache& textures, SceneLighting lighting = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // --- Drawing: `surfaceWidth` x `surfaceHeight` is the bound framebuffer's size
  void Draw(const Camera& camera, const RenderWorld& world, int surfaceWidth, int surfaceHeight);

  // --- Models: the library and the dressings (by object name) to draw with; none by default
  void SetModels(ModelLibrary* models, std::vector<const ModelDressing*> dressings);

  // --- What the last Draw did
  struct Stats {
    int models = 0;
    int modelsCulled = 0;
    int modelsBatched = 0;  // of `models`, drawn by the static batch
    int patches = 0;        // batch patches drawn
    int meshes = 0;
    int outlines = 0;
    int lines = 0;
    int particles = 0;
  };
  const Stats& lastStats() const { return stats_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Dynamic {  // a stream buffer refilled every frame
    GLuint vao = 0, vbo = 0;
  };
  struct FrameLight {
    Vec3 direction;  // where the light travels (unit)
    Color color;
  };
  struct Item {  // one mesh renderer to draw this pass
    const MeshRenderer* renderer;
    Mat4 model;
    float distance;  // from the camera (transparent sorting)
  };

  struct ModelItem {  // one dressed object to draw as its model this pass
    const GameObject* object;
    const ModelDressing* dressing;
    ModelPlacement at;
    Vec3 lo, hi;  // the world box of its shapes
    const GpuModel* sizing = nullptr;
    bool inView = true;    // in the camera's layers
    bool batched = false;  // its solid parts and shadow are drawn by the static batch
    bool placed = false;   // PlaceModel found where it stands
    bool settling = false; // drawn on its own only until the batch takes it in
    float distance = 0;
  };

  SceneRenderer(TextureCache& textures, SceneLighting lighting) : textures_(textures), lighting_(lighting) {}
  // The dressed object a renderer belongs to (itself or a near ancestor), with its model; false: draw the primitive.
  // `sizing` is the model the fit is measured on: the dressing's own, also when a pose is drawn.
  bool Dressed(const MeshRenderer& renderer, const GameObject*& object, const ModelDressing*& dressing,
               const GpuModel*& model, const GpuModel*& sizing);
  bool PlaceModel(ModelItem& item);  // its place, size and copies from the dressing; false: nothing to draw
  void DrawModel(const ModelItem& item, bool transparentParts);
  void DrawModelCopy(const GpuModel& model, const ModelPlacement& at, const Mat4& matrix, bool transparentParts);
  void DrawContactShadows(const std::vector<ModelItem>& items, const Mat4& viewProjection,
                          const std::vector<const StaticModelBatch::Patch*>& patches);
  void DrawPatches(const std::vector<const StaticModelBatch::Patch*>& patches);
  void UseModelState(GLuint vao);                 // culling off, the model's vertices bound
  void UseEmission(const Color& emission);        // the light a surface gives off, set when it changes
  void UseModelTexture(GLuint texture, bool cutout);  // 0: none
  bool Init();
  void Clear(const Camera& camera);
  FrameLight PickLight(const RenderWorld& world) const;
  void DrawMesh(const Item& item);
  void DrawOutlines(const std::vector<Item>& items, const Mat4& viewProjection, Vec2 viewport);
  void DrawLines(const RenderWorld& world, const Camera& camera, const Mat4& viewProjection);
  void DrawParticles(const RenderWorld& world, const Camera& camera, const Mat4& viewProjection, float viewportHeight);

  TextureCache& textures_;
  SceneLighting lighting_;
  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> outline_;
  // Built when first drawn: lines and particles are rare, and a software driver holds megabytes for each
  // program it has compiled. A program that does not build is logged once and its draws are left out.
  struct LazyProgram {
    const char* name = "";
    const char* vertex = nullptr;
    const char* fragment = nullptr;
    std::unique_ptr<GlProgram> program;
    bool tried = false;
    GlProgram* Get();
  };
  LazyProgram unlit_;
  LazyProgram points_;
  std::unique_ptr<GlProgram> shadow_;
  ModelLibrary* models_ = nullptr;
  std::unordered_map<std::string, const ModelDressing*> dressings_;  // by object name
  StaticModelBatch batch_;
  // Passes a model may go undrawn on its own (all its objects in the batch) before its buffers are parked.
  static constexpr uint64_t kParkPasses = 2 * StaticModelBatch::kSettlePasses;
  uint64_t passes_ = 0;
  std::unordered_map<const GpuModel*, uint64_t> drawnAlone_;  // the last pass a model was needed on its own
  void ParkBatchedModels(const std::vector<ModelItem>& models);
  std::array<GpuMesh, 6> meshes_{};  // by PrimitiveKind
  Dynamic lineBuffer_;
  Dynamic pointBuffer_;
  GLuint whiteTexture_ = 0;
  Stats stats_;

  // GL state of the mesh pass in progress, so unchanged state is not sent again.
  struct PassState {
    GLuint texture = 0;
    GLuint vao = 0;
    int textureMode = 0;  // 0 none, 1 texture, 2 texture stored top row first
    bool culling = true;
    Color emission = Color::Black();  // set to black with the pass
  };
  PassState pass_;

  // Uniform locations of the lit shader, looked up once (they are set per object).
  GLint litModel_ = -1, litNormal_ = -1, litColor_ = -1, litUseTexture_ = -1, litFlipV_ = -1, litCutout_ = -1;
  GLint litEmission_ = -1;
};

}  // namespace engine
