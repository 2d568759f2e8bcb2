#include "engine/render/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/core/log.h"
#include "engine/render/window.h"
#include "engine/ui/ui_icons.h"

namespace engine {

namespace {

// Latin, Latin-1 and the punctuation, currency and arrow signs a game's texts use.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20A0,
                                0x20CF, 0x2190, 0x21FF, 0x2600, 0x26FF, 0};

const ImWchar kIconRanges[] = {ImWchar(kIconFirst), ImWchar(kIconLast), 0};

bool IsFontFile(const std::filesystem::path& file) {
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

ImFont* AddFace(const std::filesystem::path& file, float size) {
  if (!IsFontFile(file)) return nullptr;
  ImFont* font = ImGui::GetIO().Fonts->AddFontFromFileTTF(file.c_str(), size, nullptr, kGlyphRanges);
  if (!font) LogWarning("ui font {}: not loaded", file.string());
  return font;
}

// Merges the icon glyphs into the face added last; icons sit on the text's baseline.
bool MergeIcons(const std::filesystem::path& file, float size) {
  ImFontConfig config;
  config.MergeMode = true;
  config.PixelSnapH = true;
  config.GlyphMinAdvanceX = size;  // icons of a row line up
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(file.c_str(), size, &config, kIconRanges) != nullptr;
}

}  // namespace

UiFontFiles DefaultUiFontFiles() {
  const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
  return {dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf", dir / "DejaVuSans-Oblique.ttf",
          "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"};
}

UiFonts LoadUiFonts(const UiFontFiles& files) {
  UiFonts fonts;
  const bool iconFile = IsFontFile(files.icons);
  if (!files.icons.empty() && !iconFile)
    LogWarning("ui icon font {}: missing; buttons show their labels", files.icons.string());
  fonts.regular = AddFace(files.regular, files.bakedPixelSize);
  if (!fonts.regular) {
    ImFontConfig config;
    config.SizePixels = 13.0f;
    fonts.regular = ImGui::GetIO().Fonts->AddFontDefault(&config);
    if (iconFile) fonts.icons = MergeIcons(files.icons, 13.0f);
    return fonts;  // the built-in face has no bold or italic
  }
  if (iconFile) fonts.icons = MergeIcons(files.icons, files.bakedPixelSize);
  fonts.bold = AddFace(files.bold, files.bakedPixelSize);
  if (fonts.bold && fonts.icons) MergeIcons(files.icons, files.bakedPixelSize);
  fonts.italic = AddFace(files.italic, files.bakedPixelSize);
  return fonts;
}

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(Window& window, const UiFontFiles& fonts) {
  IMGUI_CHECKVERSION();
  std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
  layer->context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(layer->context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange | ImGuiConfigFlags_NoMouse;
  // The faces at the baked size need only part of a 4096 square: rounding the height up to a power of
  // two would make the atlas (held three times while it is uploaded) the window's largest allocation.
  io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  layer->fonts_ = LoadUiFonts(fonts);

  layer->sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
  layer->glBackend_ = layer->sdlBackend_ && ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!layer->glBackend_) {
    LogError("window: the ImGui back ends did not start");
    return nullptr;
  }
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

ImDrawList& ImGuiLayer::BeginFrame(Vec2 pixelSize, float deltaSeconds) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  // The back end uploads the font atlas in its first frame; the CPU copy (megabytes of RGBA at the baked size)
  // is dead weight after that. Glyph metrics stay, and the atlas is unlocked until ImGui::NewFrame.
  ImGuiIO& io = ImGui::GetIO();
  if (io.Fonts->TexID && io.Fonts->TexPixelsRGBA32) io.Fonts->ClearTexData();
  ImGui_ImplSDL2_NewFrame();
  // Our UI counts in drawable pixels: make ImGui's units the same.
  io.DisplaySize = {pixelSize.x, pixelSize.y};
  io.DisplayFramebufferScale = {1.0f, 1.0f};
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
  ImGui::NewFrame();
  return *ImGui::GetForegroundDrawList();
}

void ImGuiLayer::EndFrame() {
  ImGui::SetCurrentContext(context_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
