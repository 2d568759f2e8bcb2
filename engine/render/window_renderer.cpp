/*
 * Draws frames into the window's back buffer: the world's cameras first, waypoint markers over
 * them, the UI last. DrawFrame serves both Render, which then writes a requested screenshot and
 * swaps, and CaptureFrame, which reads the picture back without showing it. Models are wired up
 * from DrawFrame, since the asset data may arrive after construction. If the scene renderer or
 * ImGui fails to start, ready_ stays false and the drawing entry points return at once.
 */
#include "engine/render/window_renderer.h"

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/render/model_library.h"
#include "engine/render/gl.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_painter.h"
#include "engine/render/waypoint_painter.h"
#include "engine/render/window.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/camera.h"
#include "engine/world/model_dressing.h"
#include "engine/world/render_texture.h"
#include "engine/world/render_world.h"

namespace engine {

WindowRenderer::WindowRenderer(Engine& engine, Window& window, WindowRendererSettings settings)
    : engine_(engine), window_(window), settings_(settings) {
  window_.MakeCurrent();
  textures_ = std::make_unique<TextureCache>(settings.spriteFolder);
  scene_ = SceneRenderer::Create(*textures_, settings.lighting);
  imgui_ = ImGuiLayer::Create(window_, settings.fonts);
  if (!scene_ || !imgui_) {
    LogError("window: the renderer did not start; nothing will be drawn");
    return;
  }
  painter_ = std::make_unique<UiPainter>(textures_.get(), imgui_->fonts());
  ready_ = true;

  // In case the world keeps the hook longer than this renderer lives, the lambda checks the flag
  // before it touches this: after destruction the weak pointer no longer locks, or the flag reads
  // false.
  std::weak_ptr<LifeFlag> alive = alive_;
  RenderWorld::Of(engine).SetRenderHook([this, alive](Camera& camera) {
    if (auto flag = alive.lock(); flag && flag->alive) DrawCameraIntoTarget(camera);
  });
}

// Turns the hook off first, then tears down with the context current. Users go before what they
// use: painter_ was given textures_ and ImGui's fonts, scene_ was given textures_ and models_, and
// the sprite source inside textures_ reads models_.
WindowRenderer::~WindowRenderer() {
  alive_->alive = false;
  window_.MakeCurrent();
  painter_.reset();
  imgui_.reset();
  scene_.reset();
  textures_.reset();
  models_.reset();
}

// ---- frames ----

void WindowRenderer::Render(Engine& engine) {
  if (!ready_) return;
  DrawFrame(engine);
  // The back buffer is read before the swap, because its contents are undefined afterwards. The
  // request is cleared even when reading or writing fails, so a screenshot is tried once.
  if (pendingShot_) {
    if (auto image = ReadBackBuffer()) {
      if (WritePng(*pendingShot_, *image)) LogInfo("screenshot: {}", pendingShot_->string());
    }
    pendingShot_.reset();
  }
  window_.Swap();
  textures_->DropUnused();
}

void WindowRenderer::DrawFrame(Engine& engine) {
  stats_ = {};
  window_.MakeCurrent();
  const Vec2 size = window_.pixelSize();
  const int width = int(size.x), height = int(size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor rectangle, so a test left enabled would clear just part of the
  // window.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  if (!modelsWired_) WireModels(engine);
  const ModelLibrary::Stats modelsBefore = models_ ? models_->stats() : ModelLibrary::Stats{};
  if (const RenderWorld* world = engine.GetSystem<RenderWorld>()) {
    for (const Camera* camera : world->cameras()) {
      if (camera->targetTexture) {
        DrawCameraIntoTarget(*camera);
        // DrawCameraIntoTarget can return before its own rebind; the next camera without a target
        // must find the window's framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
      } else {
        scene_->Draw(*camera, *world, width, height);
      }
      ++stats_.cameras;
      stats_.meshes += scene_->lastStats().meshes;
      stats_.models += scene_->lastStats().models;
      stats_.modelsBatched += scene_->lastStats().modelsBatched;
    }
  }

  // Logs when this frame added more than 0.05 s of model work: 1.20 s before and 1.24 s after
  // stays silent, 1.30 s after logs 0.10 s.
  if (models_ && models_->stats().seconds > modelsBefore.seconds + 0.05) {
    const ModelLibrary::Stats& now = models_->stats();
    LogInfo("furniture: {} models from the cache, {} converted, {} missing in {:.2f} s",
            now.fromCache - modelsBefore.fromCache, now.converted - modelsBefore.converted,
            now.missing - modelsBefore.missing, now.seconds - modelsBefore.seconds);
  }
  glViewport(0, 0, width, height);
  ImDrawList& list = imgui_->BeginFrame(size, engine.time().unscaledDeltaTime);
  if (const WaypointIndicators* waypoints = engine.GetSystem<WaypointIndicators>())
    PaintWaypointMarkers(waypoints->Markers(engine), size.y, list);  // over the 3D view, under the UI
  if (UIEventSystem* ui = engine.GetSystem<UIEventSystem>()) {
    const UIDrawList& model = ui->BuildDrawList();
    painter_->Paint(model, size.y, list);
    stats_.uiItems = int(model.items.size());
  }
  imgui_->EndFrame();
  if (models_) models_->ReleaseArchives();  // after the icons the UI asked for
}

// Called from DrawFrame until modelsWired_ is set. An unloaded data folder leaves the flag false
// and the next frame tries again; an empty furniture folder or data without dressings settles it
// for good, with models_ null.
void WindowRenderer::WireModels(Engine& engine) {
  if (settings_.furnitureFolder.empty()) {
    modelsWired_ = true;
    return;
  }
  AssetSystem* assets = engine.GetSystem<AssetSystem>();
  if (!assets || assets->assets().size() == 0) return;  // the data folder is not loaded yet
  modelsWired_ = true;
  std::vector<const ModelDressing*> dressings = assets->assets().All<ModelDressing>();
  if (dressings.empty()) return;
  models_ = std::make_unique<ModelLibrary>(
      ModelLibrarySettings{settings_.furnitureFolder, settings_.modelCacheFolder, ModelOptionsOf(dressings)});
  scene_->SetModels(models_.get(), dressings);
  for (const ModelDressing* d : dressings) {
    // emplace keeps the first entry, so when two dressings claim one sprite name the earlier one
    // supplies the icon. An object named chair is entered as icon/chair.
    for (const std::string& name : d->objects) iconModels_.emplace(std::string(kModelIconSpritePrefix) + name, d->model);
    for (const std::string& sprite : d->sprites) iconModels_.emplace(sprite, d->model);
  }
  textures_->SetSpriteSource([this](const std::string& name) -> std::optional<RgbaImage> {
    if (!models_) return std::nullopt;
    auto it = iconModels_.find(name);
    return it == iconModels_.end() ? std::nullopt : models_->Icon(it->second);
  });
}

void WindowRenderer::DrawCameraIntoTarget(const Camera& camera) {
  const std::shared_ptr<RenderTexture>& target = camera.targetTexture;
  if (!ready_ || !target) return;
  window_.MakeCurrent();
  if (!textures_->BindTarget(target)) return;
  const RenderWorld* world = engine_.GetSystem<RenderWorld>();
  if (world) scene_->Draw(camera, *world, target->width(), target->height());
  textures_->ReadBack(target);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- screenshots ----

void WindowRenderer::RequestScreenshot(std::filesystem::path file) { pendingShot_ = std::move(file); }

std::optional<RgbaImage> WindowRenderer::CaptureFrame() {
  if (!ready_) return std::nullopt;
  DrawFrame(engine_);
  return ReadBackBuffer();
}

bool WindowRenderer::SaveScreenshot(const std::filesystem::path& file) {
  auto image = CaptureFrame();
  if (!image) {
    LogError("screenshot {}: nothing drawn", file.string());
    return false;
  }
  if (!WritePng(file, *image)) return false;
  LogInfo("screenshot: {}", file.string());
  return true;
}

std::optional<RgbaImage> WindowRenderer::ReadBackBuffer() const {
  const Vec2 size = window_.pixelSize();
  RgbaImage image{int(size.x), int(size.y), {}};
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  // The cast widens the product before it can overflow int; 1920 x 1080 gives 8,294,400 bytes.
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL hands back the bottom row first, while the image starts at the top.
  FlipRows(image.pixels, image.width, image.height);
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the screen is opaque
  return image;
}

}  // namespace engine
