#include "engine/render/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/window.h"
#include "engine/ui/ui_icons.h"

namespace engine {

namespace {

// Latin, Latin-1, Latin Extended-A and the punctuation and currency signs of the game's texts. Arrows and
// other symbols are icons (the icon font): baked in three faces at the baked size they took two fifths of the
// atlas, which the software driver holds in process memory.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20A0, 0x20CF, 0};

// The icons the UI names, each a range of one, ending in 0; the atlas keeps the ranges' address.
const std::vector<ImWchar>& IconRanges() {
  static const std::vector<ImWchar> ranges = [] {
    std::vector<ImWchar> out;
    for (char32_t point : IconCodePoints()) out.insert(out.end(), {ImWchar(point), ImWchar(point)});
    out.push_back(0);
    return out;
  }();
  return ranges;
}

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
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(file.c_str(), size, &config, IconRanges().data()) != nullptr;
}

// The atlas as one 8-bit channel, sampled as white with that alpha: what the back end's RGBA copy
// draws, in a quarter of the driver's memory and without the converted copy beside it.
unsigned int UploadAlphaAtlas(const unsigned char* alpha, int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

// Makes the back end's device objects with a one-pixel stand-in for the atlas, whose texture is
// dropped again: the back end would convert the whole atlas to RGBA to upload it.
void CreateDeviceObjectsWithoutAtlas() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  static unsigned int white = 0xFFFFFFFFu;
  const int width = atlas.TexWidth, height = atlas.TexHeight;
  atlas.TexPixelsRGBA32 = &white;
  atlas.TexWidth = atlas.TexHeight = 1;
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  atlas.TexPixelsRGBA32 = nullptr;  // not ours to free
  atlas.TexWidth = width;
  atlas.TexHeight = height;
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
  // The atlas goes to the driver once, as alpha; the CPU copy goes right after (glyph metrics stay).
  unsigned char* alpha = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&alpha, &width, &height);
  layer->fontTexture_ = UploadAlphaAtlas(alpha, width, height);
  CreateDeviceObjectsWithoutAtlas();
  io.Fonts->ClearTexData();
  // The font files and configs the atlas was built from (megabytes of TTF data): the atlas is never rebuilt.
  io.Fonts->ClearInputData();
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(layer->fontTexture_)));
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  ImGui::DestroyContext(context_);
}

ImDrawList& ImGuiLayer::BeginFrame(Vec2 pixelSize, float deltaSeconds) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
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
