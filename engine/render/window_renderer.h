#pragma once
// WindowRenderer: the engine's Render step in the window. Each frame:
//   every enabled camera of the RenderWorld in draw order (depth), each into
//   its rectangle of the screen or into its target render texture (drawn on
//   the GPU and read back into the texture's pixels);
//   then the UI model (UIEventSystem's draw list) painted through ImGui;
//   then a screenshot, when one was asked for; then the frame is shown.
// It also draws cameras on demand (Camera::Render, through RenderWorld's hook).
//
// Lifetime: the Window must outlive the engine that holds this system (GL
// objects are deleted with it, while the context still exists).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/png_file.h"
#include "engine/render/scene_renderer.h"

namespace engine {

class Camera;
class ModelLibrary;
class TextureCache;
class UiPainter;
class Window;

struct WindowRendererSettings {
  std::filesystem::path spriteFolder;  // <folder>/<name>.png for images and materials; empty: none
  UiFontFiles fonts = DefaultUiFontFiles();
  SceneLighting lighting;
  // The furniture library and the cache of its converted models; an empty folder: no models, shapes only.
  std::filesystem::path furnitureFolder;
  std::filesystem::path modelCacheFolder;
};

// Sprites named "icon/<object name>" are the catalogue icon of the model that object is dressed as; a
// dressing's `sprites` are drawn as its model's icon too.
inline constexpr std::string_view kModelIconSpritePrefix = "icon/";

class WindowRenderer : public EngineSystem {
 public:
  WindowRenderer(Engine& engine, Window& window, WindowRendererSettings settings = {});
  ~WindowRenderer() override;

  // --- State
  bool ready() const { return ready_; }  // false: GL or ImGui did not start (logged); nothing is drawn

  // --- Frame (EngineSystem)
  void Render(Engine& engine) override;

  // --- Screenshots (PNG, the window's drawable size)
  void RequestScreenshot(std::filesystem::path file);      // written after the next frame is drawn
  bool SaveScreenshot(const std::filesystem::path& file);  // draws the current state now and writes it
  std::optional<RgbaImage> CaptureFrame();                 // draws the current state now; top row first
  bool screenshotPending() const { return pendingShot_.has_value(); }

  // --- What the last frame drew
  struct FrameStats {
    int cameras = 0;
    int meshes = 0;
    int models = 0;
    int modelsBatched = 0;  // of `models`, drawn merged
    int uiItems = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }

 private:
  void DrawFrame(Engine& engine);  // into the back buffer, not shown yet
  void DrawCameraIntoTarget(const Camera& camera);
  std::optional<RgbaImage> ReadBackBuffer() const;
  void WireModels(Engine& engine);  // once the data is loaded: the dressings to the scene renderer

  Engine& engine_;
  Window& window_;
  WindowRendererSettings settings_;
  std::unique_ptr<ModelLibrary> models_;
  bool modelsWired_ = false;
  std::unordered_map<std::string, std::string> iconModels_;  // sprite name ("icon/<object>" or a dressing's sprite) -> model id
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ImGuiLayer> imgui_;
  std::unique_ptr<UiPainter> painter_;
  bool ready_ = false;
  std::optional<std::filesystem::path> pendingShot_;
  FrameStats stats_;
  std::shared_ptr<LifeFlag> alive_ = std::make_shared<LifeFlag>();  // the render hook checks it
};

}  // namespace engine
