#include "engine/input/screen.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// What the renderer walks: layers back to front, items in draw order, final colours.
TEST_F(UITest, DrawListGivesTheRendererItsWalk) {
  Screen::Of(engine).SetSize({540, 960});  // half size: half a pixel per canvas unit
  GameObject& top = MakeCanvas("Top", 2).gameObject();
  GameObject& bottom = MakeCanvas("Bottom", 0, CanvasRenderMode::ScreenSpaceCamera).gameObject();
  Image& back = MakeImage("back", bottom, {0, 0, 1080, 1920});
  back.color = {0, 0, 1, 1};
  GameObject& panel = MakeElement("panel", top, {100, 100, 400, 400});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& frame = panel.AddComponent<Image>();
  frame.sprite = "frame";
  frame.color = {1, 1, 1, 0.8f};
  auto& label = MakeElement("label", panel, {0, 0, 400, 100}).AddComponent<Text>();
  label.text = "<b>Day</b> 01";
  label.fontSize = 40;
  MakeImage("hidden", panel, {0, 0, 10, 10}).gameObject().SetActive(false);

  const UIDrawList& list = events().BuildDrawList();
  ASSERT_EQ(list.layers.size(), 2u);
  EXPECT_EQ(list.layers[0].canvas, bottom.GetComponent<Canvas>());
  EXPECT_FALSE(list.layers[0].overlay);
  EXPECT_EQ(list.layers[1].sortingOrder, 2);
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].image, &back);
  EXPECT_EQ(list.items[1].image, &frame);
  EXPECT_EQ(list.items[1].layer, 1u);
  EXPECT_EQ(list.items[1].rect, (Rect{50, 50, 200, 200}));
  EXPECT_FLOAT_EQ(list.items[1].color.a, 0.4f) << "colour alpha times the group's";
  EXPECT_EQ(list.items[2].text, &label);
  EXPECT_EQ(list.items[2].text->runs()[0].text, "Day");
  EXPECT_FLOAT_EQ(list.items[2].scaleFactor * label.fontSize, 20.0f) << "the text's size in pixels";
  EXPECT_FLOAT_EQ(list.items[2].modulate.a, 0.5f);
  EXPECT_EQ(Screen::Of(engine).ScreenToWindow(list.items[1].rect), (Rect{50, 710, 200, 200}));
}

// Root canvases (and so the layers of equal sorting order) keep hierarchy order through the moves
// that change it: siblings reordered, a canvas moved under another root, a new root canvas.
TEST_F(UITest, RootCanvasesFollowHierarchyOrderAsItChanges) {
  Canvas& a = MakeCanvas("A");
  Canvas& b = MakeCanvas("B");
  auto layers = [&] {
    std::vector<const Canvas*> out;
    for (const Canvas* canvas : events().RootCanvases()) out.push_back(canvas);
    return out;
  };
  EXPECT_EQ(layers(), (std::vector<const Canvas*>{&a, &b}));
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(layers(), (std::vector<const Canvas*>{&b, &a}));
  GameObject& holder = engine.activeScene().CreateObject("holder");
  holder.transform().SetAsFirstSibling();
  a.transform().SetParent(&holder.transform());
  EXPECT_EQ(layers(), (std::vector<const Canvas*>{&a, &b}));
  Canvas& c = MakeCanvas("C");
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(layers(), (std::vector<const Canvas*>{&c, &a, &b}));
}

}  // namespace
}  // namespace engine::test
