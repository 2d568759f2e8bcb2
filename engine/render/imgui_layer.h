#pragma once
// ImGuiLayer: Dear ImGui set up as a drawing layer over the window: its
// context, the SDL2 and OpenGL 3 back ends, the UI's fonts. Each frame hands
// out the foreground draw list to paint on; no ImGui widgets, no ini file,
// no cursor changes. ImGui units are the window's pixels.

#include <filesystem>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/ui_painter.h"

struct ImDrawList;
struct ImGuiContext;

namespace engine {

class Window;

// Font files for the UI; missing files fall back to ImGui's built-in face.
// The icon font is merged into the regular and bold faces; without it, texts
// that name an icon show their words (one line in the log says so).
struct UiFontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
  std::filesystem::path italic;
  std::filesystem::path icons;
  float bakedPixelSize = 40.0f;  // glyphs are rendered at this size and scaled per text
};

// DejaVu Sans (regular, bold, oblique) and Font Awesome 4.7 where the system has them.
UiFontFiles DefaultUiFontFiles();

class ImGuiLayer {
 public:
  // Null, logged, when a back end does not start.
  static std::unique_ptr<ImGuiLayer> Create(Window& window, const UiFontFiles& fonts);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // --- Frame
  ImDrawList& BeginFrame(Vec2 pixelSize, float deltaSeconds);  // the list to paint on
  void EndFrame();                                             // draws what was painted into the bound framebuffer

  // --- Fonts
  const UiFonts& fonts() const { return fonts_; }

 private:
  ImGuiLayer() = default;

  ImGuiContext* context_ = nullptr;  // owned (ImGui::DestroyContext)
  bool sdlBackend_ = false;
  bool glBackend_ = false;
  unsigned int fontTexture_ = 0;  // the atlas, owned (the back end's own is dropped)
  UiFonts fonts_;
};

// Loads the faces into the current ImGui context's atlas (the atlas is built
// by the caller or the back end). Shared with tests that paint without a window.
UiFonts LoadUiFonts(const UiFontFiles& files);

}  // namespace engine
