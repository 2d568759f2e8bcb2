#include "engine/render/ui_painter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/imgui_layer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

constexpr float kScreenHeight = 960;
constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255);

struct Box {
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  int count = 0;
};

// Paints onto ImGui's foreground list in a context with no renderer: the
// vertices are what the GPU would be given.
class UiPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {540, kScreenHeight};
    fonts_ = LoadUiFonts({});  // ImGui's built-in face
    io.Fonts->Build();
    ImGui::NewFrame();
    out_ = ImGui::GetForegroundDrawList();
    start_ = out_->VtxBuffer.Size;
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext(context_);
  }

  UIDrawItem& AddImage(Image& image, Rect rect) {
    UIDrawItem item;
    item.graphic = &image;
    item.image = &image;
    item.rect = rect;
    item.color = image.color;
    item.modulate = Color::White();
    list_.items.push_back(item);
    return list_.items.back();
  }
  void Paint() { UiPainter(nullptr, fonts_).Paint(list_, kScreenHeight, *out_); }

  // Bounds of the vertices painted in one colour.
  Box VerticesOf(ImU32 colour) const {
    Box box;
    for (int i = start_; i < out_->VtxBuffer.Size; ++i) {
      const ImDrawVert& v = out_->VtxBuffer[i];
      if (v.col != colour) continue;
      box.x0 = std::min(box.x0, v.pos.x);
      box.y0 = std::min(box.y0, v.pos.y);
      box.x1 = std::max(box.x1, v.pos.x);
      box.y1 = std::max(box.y1, v.pos.y);
      ++box.count;
    }
    return box;
  }
  // The clip rectangles of the draw commands (x0, y0, x1, y1 in window pixels).
  std::vector<ImVec4> ClipRects() const {
    std::vector<ImVec4> rects;
    for (const ImDrawCmd& cmd : out_->CmdBuffer) rects.push_back(cmd.ClipRect);
    return rects;
  }

  ImGuiContext* context_ = nullptr;
  UiFonts fonts_;
  ImDrawList* out_ = nullptr;
  int start_ = 0;
  UIDrawList list_;
};

bool HasClip(const std::vector<ImVec4>& rects, ImVec4 want) {
  return std::any_of(rects.begin(), rects.end(), [&](const ImVec4& r) {
    return std::abs(r.x - want.x) < 0.01f && std::abs(r.y - want.y) < 0.01f && std::abs(r.z - want.z) < 0.01f &&
           std::abs(r.w - want.w) < 0.01f;
  });
}

TEST_F(UiPainterTest, ImagesLandOnTheirRectsCountedFromTheTop) {
  Image image;
  image.color = {1, 0, 0, 1};
  AddImage(image, {100, 50, 80, 40});  // screen pixels from the bottom-left corner
  Paint();
  Box box = VerticesOf(kRed);
  ASSERT_EQ(box.count, 4);
  EXPECT_FLOAT_EQ(box.x0, 100);
  EXPECT_FLOAT_EQ(box.x1, 180);
  EXPECT_FLOAT_EQ(box.y0, kScreenHeight - 90);
  EXPECT_FLOAT_EQ(box.y1, kScreenHeight - 50);
}

TEST_F(UiPainterTest, FilledImagesDrawTheirCoveredPart) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Color color;  // tells the cases apart in the one list
    ImU32 painted;
    Box expected;  // x0 y0 x1 y1 in window pixels
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {1, 0, 0, 1}, IM_COL32(255, 0, 0, 255), {100, 870, 120, 910}},  // from the
                                                                                                         // left
      {FillMethod::Horizontal, 1, 0.5f, {0, 1, 0, 1}, IM_COL32(0, 255, 0, 255), {140, 870, 180, 910}},   // from the
                                                                                                         // right
      {FillMethod::Vertical, 0, 0.5f, {0, 0, 1, 1}, IM_COL32(0, 0, 255, 255), {100, 890, 180, 910}},  // from the bottom
  };
  Image images[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) {
    images[i].color = cases[i].color;
    images[i].type = ImageType::Filled;
    images[i].fillMethod = cases[i].method;
    images[i].fillOrigin = cases[i].origin;
    images[i].fillAmount = cases[i].amount;
    AddImage(images[i], {100, 50, 80, 40});
  }
  Paint();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.method)) + " from " + std::to_string(c.origin));
    Box box = VerticesOf(c.painted);
    EXPECT_FLOAT_EQ(box.x0, c.expected.x0);
    EXPECT_FLOAT_EQ(box.y0, c.expected.y0);
    EXPECT_FLOAT_EQ(box.x1, c.expected.x1);
    EXPECT_FLOAT_EQ(box.y1, c.expected.y1);
  }
}

TEST_F(UiPainterTest, RadialFillIsAPieClippedToTheImage) {
  Image image;
  image.color = {1, 0, 0, 1};
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = 2;  // from the top, clockwise: a quarter is the upper-right quadrant
  image.fillAmount = 0.25f;
  AddImage(image, {100, 100, 100, 100});
  Paint();
  Box box = VerticesOf(kRed);
  ASSERT_GT(box.count, 3);
  const float cx = 150, cy = kScreenHeight - 150;
  EXPECT_NEAR(box.x0, cx, 0.01f);  // nothing left of the centre
  EXPECT_NEAR(box.y1, cy, 0.01f);  // nothing below it
  EXPECT_TRUE(HasClip(ClipRects(), {100, kScreenHeight - 200, 200, kScreenHeight - 100}));
}

// Without a file a sprite draws its colour, never its name; its name is logged once.
TEST_F(UiPainterTest, ASpriteWithoutAFileDrawsItsColourOnly) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  Image image;
  image.color = {0.1f, 0.1f, 0.1f, 1};
  image.sprite = "tutorial/mother_morning";
  AddImage(image, {0, 0, 120, 60});
  UiPainter painter(nullptr, fonts_);
  painter.Paint(list_, kScreenHeight, *out_);
  painter.Paint(list_, kScreenHeight, *out_);  // the same painter over two frames
  Box colour = VerticesOf(IM_COL32(26, 26, 26, 255));
  for (int i = start_; i < out_->VtxBuffer.Size; ++i)  // the colour and its anti-aliased fringe
    EXPECT_EQ(out_->VtxBuffer[i].col & 0x00FFFFFFu, IM_COL32(26, 26, 26, 0)) << "nothing but the colour, no caption";
  EXPECT_NEAR(colour.x0, 0, 0.6f);  // a rounded rect is drawn half a pixel inside its edge
  EXPECT_NEAR(colour.x1, 120, 0.6f);
  EXPECT_EQ(log->Count("sprite 'tutorial/mother_morning' has no file"), 1u);
}

// With the icon font: a sprite name with an obvious picture draws that glyph in the
// image's colour instead of a flat rect; texts that name an icon draw its glyph alone.
class UiPainterIconTest : public UiPainterTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(DefaultUiFontFiles().icons)) GTEST_SKIP() << "no icon font on this machine";
    context_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = {540, kScreenHeight};
    UiFontFiles files;
    files.icons = DefaultUiFontFiles().icons;
    fonts_ = LoadUiFonts(files);
    ImGui::GetIO().Fonts->Build();
    ImGui::NewFrame();
    out_ = ImGui::GetForegroundDrawList();
    start_ = out_->VtxBuffer.Size;
  }
};

TEST_F(UiPainterIconTest, MissingSpritesWithAnObviousPictureDrawItsIcon) {
  ASSERT_TRUE(fonts_.icons);
  struct Case {
    const char* sprite;
    bool icon;
  };
  for (Case c : {Case{"tick", true}, Case{"btn_close", true}, Case{"badge_1_outline", true},
                 Case{"build_sofa1", false}}) {
    list_.items.clear();
    start_ = out_->VtxBuffer.Size;
    Image image;
    image.color = {1, 0, 0, 1};
    image.sprite = c.sprite;
    AddImage(image, {100, 100, 80, 80});
    Paint();
    Box red = VerticesOf(kRed);
    if (c.icon) {  // one glyph, inside the rect and smaller than it
      EXPECT_EQ(red.count, 4) << c.sprite;
      EXPECT_GT(red.x0, 100.5f) << c.sprite;
      EXPECT_LT(red.x1, 179.5f) << c.sprite;
    } else {  // the colour over the rect
      EXPECT_NEAR(red.x0, 100, 0.6f);
      EXPECT_NEAR(red.x1, 180, 0.6f);
    }
  }
}

// Without the icon font the UI keeps its words: one line says so, and no glyph is promised.
TEST(UiFonts, AMissingIconFontIsOneLineAndWords) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  ImGuiContext* context = ImGui::CreateContext();
  UiFontFiles files;
  files.icons = "/nonexistent/fontawesome-webfont.ttf";
  UiFonts fonts = LoadUiFonts(files);
  EXPECT_FALSE(fonts.icons);
  EXPECT_NE(fonts.regular, nullptr);
  EXPECT_EQ(log->Count("ui icon font /nonexistent/fontawesome-webfont.ttf: missing"), 1u);
  ImGui::DestroyContext(context);
}

// The level-complete badge fills up: its stand-in icon shows only the covered part.
TEST_F(UiPainterIconTest, AFilledMissingPictureClipsItsIconToTheCoveredPart) {
  Image badge;
  badge.color = {1, 0, 0, 1};
  badge.sprite = "badge_1_fill";
  badge.type = ImageType::Filled;
  badge.fillMethod = FillMethod::Vertical;
  badge.fillAmount = 0.25f;  // from the bottom
  AddImage(badge, {100, 100, 80, 80});
  Paint();
  EXPECT_EQ(VerticesOf(kRed).count, 4) << "the glyph";
  EXPECT_TRUE(HasClip(ClipRects(), {100, kScreenHeight - 120, 180, kScreenHeight - 100}));
}

// A badge with a label on it is the label's backdrop: an icon there would sit under the words.
TEST_F(UiPainterIconTest, AMissingPictureWithElementsOnItStaysItsColour) {
  Engine engine;
  GameObject& badge = engine.CreateObject("CashBadge");
  engine.CreateObject("CashAmount", &badge.transform());
  Image& image = badge.AddComponent<Image>();
  image.color = {1, 0, 0, 1};
  image.sprite = "badge_cash";
  AddImage(image, {100, 100, 80, 30}).object = &badge;
  Paint();
  Box red = VerticesOf(kRed);
  EXPECT_NEAR(red.x0, 100, 0.6f);
  EXPECT_NEAR(red.x1, 180, 0.6f);
}

TEST_F(UiPainterIconTest, ATextNamingAnIconDrawsTheGlyphInPlaceOfItsWords) {
  Text text;
  text.text = "Tasks";
  text.icon = "tasks";
  text.fontSize = 16;
  text.color = {1, 0, 0, 1};
  UIDrawItem item;
  item.graphic = &text;
  item.text = &text;
  item.rect = {10, 10, 72, 72};
  item.modulate = Color::White();
  list_.items.push_back(item);
  Paint();
  EXPECT_EQ(VerticesOf(kRed).count, 4) << "one glyph, not five letters";
  text.icon = "no_such_icon";  // an unknown name keeps the words
  start_ = out_->VtxBuffer.Size;
  Paint();
  EXPECT_EQ(VerticesOf(kRed).count, 4 * 5);
}

TEST_F(UiPainterTest, TextsDrawTheirRunsTimesTheModulation) {
  Text text;
  text.text = "a <color=#00ff00>go</color>";
  text.fontSize = 20;
  UIDrawItem item;
  item.graphic = &text;
  item.text = &text;
  item.rect = {10, 10, 300, 40};
  item.color = text.color;
  item.modulate = {1, 1, 1, 0.5f};  // a half-transparent canvas group
  list_.items.push_back(item);
  Paint();
  Box green = VerticesOf(IM_COL32(0, 255, 0, 128));
  Box white = VerticesOf(IM_COL32(255, 255, 255, 128));
  EXPECT_EQ(green.count, 8);  // two letters
  EXPECT_EQ(white.count, 4);  // "a" (spaces draw nothing)
  EXPECT_LT(white.x1, green.x0);
  EXPECT_GE(green.y0, kScreenHeight - 50);
}

TEST_F(UiPainterTest, MasksClipAndInvisibleItemsDrawNothing) {
  Image masked, empty, clear;
  masked.color = {1, 0, 0, 1};
  UIDrawItem& item = AddImage(masked, {0, 0, 200, 200});
  item.clipped = true;
  item.clip = {50, 60, 70, 80};
  empty.type = ImageType::Filled;
  empty.fillAmount = 0;
  AddImage(empty, {0, 0, 10, 10});
  clear.color = {1, 1, 1, 0};
  AddImage(clear, {0, 0, 10, 10});
  Paint();
  EXPECT_TRUE(HasClip(ClipRects(), {50, kScreenHeight - 140, 120, kScreenHeight - 60}));
  EXPECT_EQ(out_->VtxBuffer.Size - start_, 4);  // only the masked image
}

}  // namespace
}  // namespace engine
