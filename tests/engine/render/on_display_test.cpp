// The renderer on a real GL context: these tests draw into a small window on
// a virtual display. The normal run starts them in a child process under
// xvfb-run (WindowTests.RunOnAVirtualDisplay); on their own they skip.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/model_library.h"
#include "engine/render/png_file.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window.h"
#include "engine/render/window_events.h"
#include "engine/render/window_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/application.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/line_renderer.h"
#include "engine/world/particle_effect.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/model_dressing.h"
#include "engine/world/render_texture.h"
#include "engine/world/render_world.h"
#include "pixel_print.h"
#include "run_command.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOnDisplay = "HOUSE_RENDER_TESTS_ON_DISPLAY";
constexpr int kWidth = 160, kHeight = 120;
constexpr float kFrame = 1.0f / 60.0f;

TEST(WindowTests, RunOnAVirtualDisplay) {
  if (std::getenv(kOnDisplay)) GTEST_SKIP() << "this is the run on the display";
  fs::path xvfb = test::FindOnPath("xvfb-run");
  if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: the renderer is not tested on a GL context";
  fs::path self = fs::read_symlink("/proc/self/exe");
  test::CommandResult run = test::RunUnderXvfb(
      xvfb, std::string("env ") + kOnDisplay + "=1 " + self.string() + " --gtest_filter='OnDisplay*'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

class OnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv(kOnDisplay)) GTEST_SKIP() << "needs a display; WindowTests.RunOnAVirtualDisplay runs it";
    window_ = Window::Open({.title = "test", .width = kWidth, .height = kHeight, .resizable = false});
    ASSERT_TRUE(window_);
    engine_ = std::make_unique<Engine>();
    SetScreenSize(*engine_, kWidth, kHeight);
    WindowRendererSettings settings;
    settings.fonts = {};  // ImGui's built-in face: no font files needed
    renderer_ = &engine_->AddSystem<WindowRenderer>(*engine_, *window_, settings);
    ASSERT_TRUE(renderer_->ready());
  }
  void TearDown() override {
    engine_.reset();  // before the window: the renderer's GL objects go first
    window_.reset();
  }

  // A camera at (0, 0, -3) looking along +Z at the origin over a solid background.
  Camera& MakeCamera(Color background = {0, 0, 1, 1}) {
    GameObject& o = engine_->CreateObject("Camera");
    o.transform().SetPosition({0, 0, -3});
    auto& camera = o.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    return camera;
  }
  MeshRenderer& MakeShape(PrimitiveKind kind, Color color) {
    GameObject& o = engine_->CreateObject(std::string(EnumName(kind)));
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.primitive = kind;
    renderer.material().color = color;
    return renderer;
  }
  Light& MakeLight(Vec3 direction) {
    GameObject& o = engine_->CreateObject("Light");
    o.transform().SetRotation(Quat::LookRotation(direction));
    return o.AddComponent<Light>();
  }
  RgbaImage Capture() {
    engine_->Frame(kFrame);
    auto image = renderer_->CaptureFrame();
    EXPECT_TRUE(image);
    return image ? *image : RgbaImage{};
  }
  // A pixel by screen coordinates (origin bottom left).
  static RgbaImage::Pixel At(const RgbaImage& image, int x, int y) { return image.At(x, image.height - 1 - y); }

  std::unique_ptr<Window> window_;
  std::unique_ptr<Engine> engine_;
  WindowRenderer* renderer_ = nullptr;
};

TEST_F(OnDisplay, ShapesAreLitFromTheLightsSideAndTheBackgroundIsTheCamerasColour) {
  struct Case {
    Vec3 lightTravels;
    int minRed, maxRed;
  } cases[] = {
      {{0, 0, 1}, 250, 255},  // from behind the camera: the facing side in full light
      {{0, 0, -1}, 80, 115},  // from behind the box: ambient only (0.38)
  };
  MakeCamera();
  MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});
  Light& light = MakeLight(cases[0].lightTravels);
  for (const Case& c : cases) {
    light.transform().SetRotation(Quat::LookRotation(c.lightTravels));
    RgbaImage image = Capture();
    auto centre = At(image, kWidth / 2, kHeight / 2);
    EXPECT_GE(int(centre.r), c.minRed) << c.lightTravels.z;
    EXPECT_LE(int(centre.r), c.maxRed) << c.lightTravels.z;
    EXPECT_EQ(int(centre.g), 0);
    EXPECT_EQ(At(image, 2, 2), (RgbaImage::Pixel{0, 0, 255, 255}));
  }
}

// A ceiling's look: a one-sided quad seen from behind is not drawn, and a material's emission
// lightens a side the light does not reach.
TEST_F(OnDisplay, AOneSidedQuadHidesItsBackAndEmissionLightsAShadedSide) {
  MakeCamera();
  MeshRenderer& quad = MakeShape(PrimitiveKind::Quad, {1, 0, 0, 1});
  quad.transform().SetRotation(Quat::Euler(0, 180, 0));  // its back towards the camera
  MakeLight({0, 0, -1});
  EXPECT_NE(At(Capture(), kWidth / 2, kHeight / 2), (RgbaImage::Pixel{0, 0, 255, 255})) << "two-sided: drawn";
  quad.twoSided = false;
  EXPECT_EQ(At(Capture(), kWidth / 2, kHeight / 2), (RgbaImage::Pixel{0, 0, 255, 255})) << "one-sided: its back hidden";

  quad.transform().SetRotation(Quat::Euler(0, 0, 0));  // facing the camera, the light behind it
  const int shaded = At(Capture(), kWidth / 2, kHeight / 2).r;
  quad.material().emission = {0.5f, 0, 0, 1};
  const int glowing = At(Capture(), kWidth / 2, kHeight / 2).r;
  EXPECT_GE(glowing, shaded + 60) << shaded;
}

// Lines and particles have programs of their own, built when the first of them is drawn.
TEST_F(OnDisplay, LinesAndParticlesAreDrawn) {
  MakeCamera();
  const RgbaImage::Pixel background{0, 0, 255, 255};
  EXPECT_EQ(At(Capture(), kWidth / 2, kHeight / 2), background) << "nothing yet";

  GameObject& line = engine_->CreateObject("Line");
  auto& renderer = line.AddComponent<LineRenderer>();
  renderer.SetPositions({{-1, 0, 0}, {1, 0, 0}});
  renderer.SetWidth(0.3f);
  renderer.SetColor({1, 0, 0, 1});
  EXPECT_EQ(At(Capture(), kWidth / 2, kHeight / 2), (RgbaImage::Pixel{255, 0, 0, 255})) << "the line";
  engine_->Destroy(line);

  GameObject& sparkles = engine_->CreateObject("Sparkles");
  auto& effect = sparkles.AddComponent<ParticleEffect>();
  effect.startSpeed = 0;
  effect.startSize = 1.0f;
  effect.startLifetime = 100;
  effect.startColor = {0, 1, 0, 1};
  effect.Burst({0, 0, 0}, 1);
  const RgbaImage::Pixel centre = At(Capture(), kWidth / 2, kHeight / 2);
  EXPECT_TRUE(centre.g > 200 && centre.r < 30) << "the particle: " << int(centre.r) << " " << int(centre.g);
}

TEST_F(OnDisplay, TheOutlineRingsTheShapeWithoutCoveringIt) {
  Camera& camera = MakeCamera();
  MeshRenderer& box = MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});
  box.outline = {true, {0, 1, 0, 1}, 4.0f};
  MakeLight({0, 0, 1});
  RgbaImage image = Capture();
  // The right edge of the box's front face, on the screen.
  const int edge = int(std::lround(camera.WorldToScreenPoint({0.5f, 0, -0.5f}).x));
  const int row = kHeight / 2;
  EXPECT_EQ(int(At(image, edge - 3, row).g), 0) << "inside: the box's own colour";
  EXPECT_GT(int(At(image, edge - 3, row).r), 200);
  EXPECT_EQ(At(image, edge + 2, row), (RgbaImage::Pixel{0, 255, 0, 255})) << "just outside: the outline";
  EXPECT_EQ(At(image, edge + 8, row), (RgbaImage::Pixel{0, 0, 255, 255})) << "beyond its width: the background";

  box.outline.enabled = false;
  image = Capture();
  EXPECT_EQ(At(image, edge + 2, row), (RgbaImage::Pixel{0, 0, 255, 255}));
}

TEST_F(OnDisplay, ACameraWithATargetTextureDrawsIntoItsPixels) {
  MakeShape(PrimitiveKind::Sphere, {1, 1, 0, 1});
  MakeLight({0, 0, 1});
  Camera& camera = MakeCamera({0, 1, 0, 1});
  auto texture = std::make_shared<RenderTexture>(32, 32, "preview");
  camera.targetTexture = texture;
  const uint64_t before = texture->version();

  engine_->Frame(kFrame);
  EXPECT_GT(texture->version(), before);
  EXPECT_EQ(texture->GetPixel(0, 0), (Rgba8{0, 255, 0, 255}));  // the background, alpha kept
  Rgba8 middle = texture->GetPixel(16, 16);
  EXPECT_GT(int(middle.r), 200);
  EXPECT_GT(int(middle.g), 200);
  EXPECT_LT(int(middle.b), 30);

  // On demand, while the camera is off the frame's list.
  camera.SetEnabled(false);
  texture->Clear(Color::Black());
  const uint64_t cleared = texture->version();
  EXPECT_TRUE(camera.Render());
  EXPECT_GT(texture->version(), cleared);
  EXPECT_EQ(texture->GetPixel(0, 0), (Rgba8{0, 255, 0, 255}));
}

TEST_F(OnDisplay, TheUiIsPaintedOverTheScene) {
  MakeCamera();
  GameObject& canvasObject = engine_->CreateObject("Canvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.scaler.mode = CanvasScaleMode::ConstantPixelSize;
  GameObject& panel = engine_->CreateObject("Panel", &canvasObject.transform());
  auto& rect = RectTransform::Of(panel);
  rect.SetAnchors({0, 0});
  rect.pivot = {0, 0};
  rect.anchoredPosition = {10, 20};
  rect.sizeDelta = {40, 30};
  panel.AddComponent<Image>().color = {1, 0, 0, 1};

  RgbaImage image = Capture();
  EXPECT_EQ(At(image, 30, 35), (RgbaImage::Pixel{255, 0, 0, 255}));  // inside the panel
  EXPECT_EQ(At(image, 30, 60), (RgbaImage::Pixel{0, 0, 255, 255}));  // above it: the scene
  EXPECT_GT(renderer_->lastFrame().uiItems, 0);
}

TEST_F(OnDisplay, WindowEventsReachTheEngine) {
  WindowEvents events(*engine_, *window_);
  Input& input = Input::Of(*engine_);
  ApplicationInfo& app = ApplicationInfo::Of(*engine_);
  auto send = [&](SDL_Event e) { events.Handle(e); };

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 20;
  down.button.y = 30;
  send(down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  send(key);
  key.key.keysym.sym = SDLK_ESCAPE;
  send(key);
  engine_->Frame(kFrame);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{20, kHeight - 30}));  // flipped to bottom-left origin
  EXPECT_TRUE(input.GetKey("w"));
  EXPECT_TRUE(input.GetKey("escape"));

  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.windowID = window_->windowId();
  window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(window);
  engine_->Frame(kFrame);
  EXPECT_FALSE(input.GetKey("w"));  // released with the focus
  EXPECT_FALSE(input.GetMouseButton(kMouseLeft));

  window.window.event = SDL_WINDOWEVENT_MINIMIZED;
  send(window);
  EXPECT_TRUE(app.isPaused());
  window.window.event = SDL_WINDOWEVENT_RESTORED;
  send(window);
  EXPECT_FALSE(app.isPaused());

  SetScreenSize(*engine_, 1, 1);
  window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  send(window);
  EXPECT_EQ(Screen::Of(*engine_).size(), window_->pixelSize());

  EXPECT_FALSE(engine_->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  send(quit);
  EXPECT_TRUE(engine_->quitRequested());
}

// A library archive "T.sh3f" of the given files (name, content).
void WriteLibrary(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  fs::create_directories(folder);
  int error = 0;
  zip_t* zip = zip_open((folder / "T.sh3f").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, content] : files)
    zip_file_add(zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
  ASSERT_EQ(zip_close(zip), 0);
}

// A one-model library: a green cube, 1 x 1 x 1 units, "T#cube".
void WriteCubeLibrary(const fs::path& folder) {
  static const std::vector<std::pair<std::string, std::string>> kFiles = {
      {"PluginFurnitureCatalog.properties",
       "id#1=T#cube\nname#1=Cube\nmodel#1=/cube/cube.obj\nwidth#1=100\ndepth#1=100\nheight#1=100\n"},
      {"cube/cube.obj",
       "mtllib cube.mtl\nusemtl green\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
       "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 4 3 7 8\nf 1 4 8 5\nf 2 6 7 3\n"},
      {"cube/cube.mtl", "newmtl green\nKd 0 1 0\n"}};
  WriteLibrary(folder, kFiles);
}

// "T#cube" again, its front and back faces textured half red, half blue (a 2 x 1 picture), the rest green.
void WriteStripedCubeLibrary(const fs::path& folder) {
  fs::create_directories(folder);
  const fs::path png = folder / "stripes.png";
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  ASSERT_TRUE(WritePng(png, 2, 1, pixels));
  std::ifstream in(png, std::ios::binary);
  const std::vector<std::pair<std::string, std::string>> files = {
      {"PluginFurnitureCatalog.properties",
       "id#1=T#cube\nname#1=Cube\nmodel#1=/cube/cube.obj\nwidth#1=100\ndepth#1=100\nheight#1=100\n"},
      {"cube/cube.obj",
       "mtllib cube.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
       "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl stripes\nf 1/1 2/2 3/3 4/4\nf 5/2 8/3 7/4 6/1\n"
       "usemtl green\nf 1 5 6 2\nf 4 3 7 8\nf 1 4 8 5\nf 2 6 7 3\n"},
      {"cube/cube.mtl", "newmtl stripes\nKd 1 1 1\nmap_Kd stripes.png\nnewmtl green\nKd 0 1 0\n"},
      {"cube/stripes.png", std::string(std::istreambuf_iterator<char>(in), {})}};
  WriteLibrary(folder, files);
}

// A scene renderer with the cube library and a dressing of the object "Box", fitted to its shape.
struct DressedScene {
  explicit DressedScene(const fs::path& folder) : models({folder, folder / "cache", {}}) {
    dressing.objects = {"Box"};
    dressing.fit = ModelFit::Box;
  }
  void Dress(const std::string& model) {
    dressing.model = model;
    scene->SetModels(&models, {&dressing});
  }
  void Draw(Engine& engine, const Camera& camera, int passes) {
    for (int i = 0; i < passes; ++i) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      scene->Draw(camera, RenderWorld::Of(engine), kWidth, kHeight);
    }
  }
  TextureCache textures;
  std::unique_ptr<SceneRenderer> scene = SceneRenderer::Create(textures);
  ModelLibrary models;
  ModelDressing dressing;
};

// A dressed object is drawn as its library model in place of its shape; without the model, as its shape.
TEST_F(OnDisplay, ADressedObjectDrawsItsModelAndFallsBackToItsShape) {
  const fs::path folder = fs::temp_directory_path() / ("house-models-" + std::to_string(::getpid()));
  WriteCubeLibrary(folder);
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  Camera& camera = MakeCamera();
  MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});  // red, named "Box"
  engine_->Frame(kFrame);
  DressedScene dressed(folder);
  ASSERT_TRUE(dressed.scene);
  auto& [textures, scene, models, dressing] = dressed;
  auto centre = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scene->Draw(camera, RenderWorld::Of(*engine_), kWidth, kHeight);
    uint8_t p[4] = {};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return RgbaImage::Pixel{p[0], p[1], p[2], 255};
  };
  struct Case {
    const char* model;
    int models, meshes;
    bool green;
  } cases[] = {{"T#cube", 1, 0, true}, {"T#none", 0, 1, false}};
  for (const Case& c : cases) {
    dressing.model = c.model;
    scene->SetModels(&models, {&dressing});
    auto pixel = centre();
    EXPECT_EQ(scene->lastStats().models, c.models) << c.model;
    EXPECT_EQ(scene->lastStats().meshes, c.meshes) << c.model;
    EXPECT_EQ(pixel.g > 60 && pixel.r < 30, c.green) << c.model << ": " << int(pixel.r) << " " << int(pixel.g);
  }
  EXPECT_EQ(log->Count("no model \"T#none\""), 1u) << "said once, however often it is drawn";
  centre();
  EXPECT_EQ(log->Count("no model \"T#none\""), 1u);
  EXPECT_TRUE(fs::exists(folder / "cache" / "T" / "T_cube.mesh"));
  fs::remove_all(folder);
}

// Models carrying the same picture share one texture; another picture has its own.
TEST_F(OnDisplay, ModelsWithTheSamePictureShareOneTexture) {
  const fs::path folder = fs::temp_directory_path() / ("house-shared-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto png = [&](const std::vector<uint8_t>& pixels) {
    const fs::path file = folder / "picture.png";
    EXPECT_TRUE(WritePng(file, 2, 1, pixels));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string pictures[] = {png({255, 0, 0, 255, 0, 0, 255, 255}), png({0, 255, 0, 255, 0, 0, 255, 255})};
  std::string catalogue;
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 1; i <= 3; ++i) {  // 1 and 2 the same picture, 3 another
    const std::string n = std::to_string(i);
    catalogue += "id#" + n + "=T#m" + n + "\nname#" + n + "=M\nmodel#" + n + "=/m" + n + "/m.obj\nwidth#" + n +
                 "=100\ndepth#" + n + "=100\nheight#" + n + "=100\n";
    files.push_back({"m" + n + "/m.obj", "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\n"
                                         "usemtl p\nf 1/1 2/2 3/3\n"});
    files.push_back({"m" + n + "/m.mtl", "newmtl p\nKd 1 1 1\nmap_Kd p.png\n"});
    files.push_back({"m" + n + "/p.png", pictures[i == 3 ? 1 : 0]});
  }
  files.push_back({"PluginFurnitureCatalog.properties", catalogue});
  WriteLibrary(folder, files);
  ModelLibrary models({folder, {}, {}});
  const auto texture = [&](const char* id) {
    const GpuModel* model = models.Get(id);
    return model && model->textures.size() == 1 ? model->textures[0] : 0u;
  };
  const GLuint first = texture("T#m1"), second = texture("T#m2"), other = texture("T#m3");
  EXPECT_NE(first, 0u);
  EXPECT_EQ(second, first);
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, first);
  fs::remove_all(folder);
}

// A dressed object at rest is drawn merged into the static batch, where it drew before; once moved, on its own.
TEST_F(OnDisplay, ARestingModelIsBatchedAndAMovedOneFallsBack) {
  const fs::path folder = fs::temp_directory_path() / ("house-batch-" + std::to_string(::getpid()));
  WriteCubeLibrary(folder);
  Camera& camera = MakeCamera();
  MeshRenderer& box = MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});
  engine_->Frame(kFrame);
  DressedScene dressed(folder);
  ASSERT_TRUE(dressed.scene);
  dressed.Dress("T#cube");
  auto draw = [&](int passes) {
    dressed.Draw(*engine_, camera, passes);
    uint8_t p[4] = {};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return p[1] > 60 && p[0] < 30;  // green
  };
  struct Step {
    const char* name;
    int passes;
    Vec3 position;
    int batched;
  } steps[] = {{"settling", 1, {0, 0, 0}, 0},
               {"at rest", StaticModelBatch::kSettlePasses, {0, 0, 0}, 1},
               {"moved", 1, {0.2f, 0, 0}, 0},
               {"at rest again", StaticModelBatch::kSettlePasses + 1, {0.2f, 0, 0}, 0}};
  for (const Step& step : steps) {
    box.transform().SetPosition(step.position);
    EXPECT_TRUE(draw(step.passes)) << step.name;
    EXPECT_EQ(dressed.scene->lastStats().models, 1) << step.name;
    EXPECT_EQ(dressed.scene->lastStats().modelsBatched, step.batched) << step.name;
  }
  fs::remove_all(folder);
}

// Textured parts keep their texture coordinates in the batch, beside the untextured ones without: the face
// shows both halves of its picture, merged as on its own.
TEST_F(OnDisplay, ABatchedModelDrawsItsTextureAsOnItsOwn) {
  const fs::path folder = fs::temp_directory_path() / ("house-striped-" + std::to_string(::getpid()));
  WriteStripedCubeLibrary(folder);
  Camera& camera = MakeCamera({0, 0, 0, 1});
  MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});
  engine_->Frame(kFrame);
  DressedScene dressed(folder);
  ASSERT_TRUE(dressed.scene);
  dressed.Dress("T#cube");
  // Pixels that are mostly red, and mostly blue, on the row through the middle.
  auto halves = [&] {
    std::vector<uint8_t> row(size_t(kWidth) * 4);
    glReadPixels(0, kHeight / 2, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    int red = 0, blue = 0;
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = &row[size_t(x) * 4];
      red += p[0] > 2 * (p[1] + p[2]) + 20;
      blue += p[2] > 2 * (p[0] + p[1]) + 20;
    }
    return std::pair{red, blue};
  };
  dressed.Draw(*engine_, camera, 1);
  const auto alone = halves();
  EXPECT_EQ(dressed.scene->lastStats().modelsBatched, 0);
  EXPECT_GT(alone.first, 4);
  EXPECT_GT(alone.second, 4);
  dressed.Draw(*engine_, camera, StaticModelBatch::kSettlePasses + 1);
  EXPECT_EQ(dressed.scene->lastStats().modelsBatched, 1);
  const auto merged = halves();
  EXPECT_NEAR(merged.first, alone.first, 2);
  EXPECT_NEAR(merged.second, alone.second, 2);
  fs::remove_all(folder);
}

// A model whose objects all rest in the batch gives its own buffers up; the batch still draws it, also when its
// patch is rebuilt around it (read from the cache file), and it draws on its own again once it moves.
TEST_F(OnDisplay, AModelAllInTheBatchIsParkedAndComesBackWhenOneMoves) {
  const fs::path folder = fs::temp_directory_path() / ("house-park-" + std::to_string(::getpid()));
  WriteCubeLibrary(folder);
  Camera& camera = MakeCamera();
  MeshRenderer& left = MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});
  MeshRenderer& right = MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});
  left.transform().SetPosition({0.2f, 0, 0});  // both on one patch of floor
  right.transform().SetPosition({1.4f, 0, 0});
  engine_->Frame(kFrame);
  DressedScene dressed(folder);
  ASSERT_TRUE(dressed.scene);
  dressed.Dress("T#cube");
  const auto& [textures, scene, models, dressing] = dressed;
  const int kLeftX = 88, kRightX = 136;  // on the boxes' fronts
  auto green = [&](int x) {
    uint8_t p[4] = {};
    glReadPixels(x, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return p[1] > 60 && p[0] < 30;
  };
  auto draw = [&](int passes) { dressed.Draw(*engine_, camera, passes); };
  const GpuModel* cube = dressed.models.Get("T#cube");
  ASSERT_TRUE(cube);
  draw(4 * StaticModelBatch::kSettlePasses);
  EXPECT_FALSE(cube->resident) << "both boxes are in the batch";
  EXPECT_EQ(models.stats().parked, 1);
  EXPECT_TRUE(green(kLeftX) && green(kRightX)) << "drawn by the batch";

  // The right one goes: the patch is rebuilt around the left one, whose vertices come from the cache file.
  engine_->Destroy(right.gameObject());
  engine_->Frame(kFrame);
  draw(1);
  EXPECT_FALSE(cube->resident);
  EXPECT_EQ(scene->lastStats().modelsBatched, 1);
  EXPECT_TRUE(green(kLeftX)) << "rebuilt from the cache";
  EXPECT_FALSE(green(kRightX));

  // The left one moves: it draws on its own, its buffers back.
  left.transform().SetPosition({0.3f, 0, 0});
  draw(1);
  EXPECT_TRUE(cube->resident);
  EXPECT_EQ(scene->lastStats().modelsBatched, 0);
  EXPECT_TRUE(green(kLeftX));
  fs::remove_all(folder);
}

// Objects that only settled before they join leave nothing for their model's buffers to do: it is parked in the
// pass they join, before their patch is built (which then reads the cache file), and that pass draws them merged.
TEST_F(OnDisplay, AModelIsParkedInThePassItsObjectsJoinTheBatch) {
  const fs::path folder = fs::temp_directory_path() / ("house-join-" + std::to_string(::getpid()));
  WriteCubeLibrary(folder);
  Camera& camera = MakeCamera();
  MeshRenderer& box = MakeShape(PrimitiveKind::Box, {1, 0, 0, 1});
  box.transform().SetPosition({0.2f, 0, 0});
  engine_->Frame(kFrame);
  DressedScene dressed(folder);
  ASSERT_TRUE(dressed.scene);
  dressed.Dress("T#cube");
  const GpuModel* cube = dressed.models.Get("T#cube");
  ASSERT_TRUE(cube);
  auto green = [&] {
    uint8_t p[4] = {};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return p[1] > 60 && p[0] < 30;
  };
  dressed.Draw(*engine_, camera, StaticModelBatch::kSettlePasses - 1);
  EXPECT_TRUE(cube->resident) << "settling: drawn on its own";
  EXPECT_TRUE(green());
  dressed.Draw(*engine_, camera, 1);
  EXPECT_FALSE(cube->resident) << "joined";
  EXPECT_EQ(dressed.scene->lastStats().models, 1);
  EXPECT_EQ(dressed.scene->lastStats().modelsBatched, 1);
  EXPECT_TRUE(green()) << "drawn by its patch, built from the cache file";
  fs::remove_all(folder);
}

TEST_F(OnDisplay, ScreenshotsAreWrittenAfterTheNextFrame) {
  MakeCamera({1, 1, 1, 1});
  fs::path file = fs::temp_directory_path() / ("house-shot-" + std::to_string(::getpid()) + ".png");
  renderer_->RequestScreenshot(file);
  EXPECT_TRUE(renderer_->screenshotPending());
  engine_->Frame(kFrame);
  EXPECT_FALSE(renderer_->screenshotPending());
  auto image = ReadPng(file);
  fs::remove(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, kWidth);
  EXPECT_EQ(image->height, kHeight);
  EXPECT_EQ(image->At(kWidth / 2, kHeight / 2), (RgbaImage::Pixel{255, 255, 255, 255}));
  EXPECT_FALSE(renderer_->SaveScreenshot("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace engine
