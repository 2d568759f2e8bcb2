// Menus built from scene files: the UI components' fields as the assets
// module's loader reads them, and the built menu working through the event system.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/pressable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_registration.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// The default screen is 1080x1920; a reference resolution of half that gives two pixels per canvas unit.
constexpr const char* kMenu = R"({"objects": [
  {"id": "canvas", "name": "Canvas", "layer": "UI", "components": [
    {"type": "Canvas", "fields": {"sortingOrder": 5, "scaler": {"referenceResolution": [540, 960], "matchWidthOrHeight": 1}}},
    {"type": "GraphicRaycaster"}],
   "children": [
    {"id": "panel", "name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": "#20202080", "raycastTarget": false}},
      {"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}],
     "children": [
      {"id": "playBtn", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [50, 750], "sizeDelta": [200, 60]}},
        {"type": "Image", "fields": {"color": "#3366ff", "sprite": "button"}},
        {"type": "Button", "fields": {"transition": "ColorTint", "targetGraphic": "playBtn",
                                      "colors": {"pressedColor": [0.5, 0.5, 0.5], "fadeDuration": 0}}}],
       "children": [
        {"id": "playLabel", "name": "Label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "<b>Play</b>", "fontSize": 48, "alignment": "MiddleCenter",
                                      "color": [1, 1, 1], "raycastTarget": false}}]}]},
      {"id": "volume", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [50, 600], "sizeDelta": [400, 40]}},
        {"type": "Image"},
        {"type": "Slider", "fields": {"value": 7, "minValue": 0, "maxValue": 10, "wholeNumbers": true,
                                      "direction": 0, "fillRect": "volumeFill"}}],
       "children": [{"id": "volumeFill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"id": "music", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [50, 450], "sizeDelta": [80, 80]}},
        {"type": "Image"},
        {"type": "Toggle", "fields": {"isOn": true, "graphic": "musicCheck", "group": "panel"}}],
       "children": [{"id": "musicCheck", "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]}]}]}
]})";

// Fixture that loads scene text into the UITest engine's active scene. Members are built in
// declaration order, after the engine in the base class, and destroyed in reverse, so each one
// declared below may use those above it.
class UISceneFileTest : public UITest {
 protected:
  // Component types have to be registered before the first Build, since the JSON names them by
  // strings such as "Slider".
  UISceneFileTest() {
    RegisterUiComponents(registry);
    events();  // the event system is there before the first canvas wakes
  }
  // The label takes no part in the lookup of objects; it is the file name that error messages
  // begin with. A failed build converts to false and carries its message in error().
  LoadResult Build(std::string_view label, std::string_view text) {
    return loader.BuildText(label, text, engine.activeScene());
  }
  // The T on the object at `path` of the active scene; null when either is missing.
  template <typename T>
  T* ComponentAt(std::string_view path) {
    // Path steps are object names, and an object without a "name" goes by its id:
    // "Canvas/Panel/playBtn" mixes two names and one id.
    GameObject* object = engine.activeScene().Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Declared before logGuard, whose initialiser uses it; the guard is therefore also destroyed
  // while this pointer still holds the sink.
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  ScopedLogSink logGuard{log};
  ComponentRegistry registry;
  AssetDatabase assets;
  // Stays below registry and assets, because its initialiser needs both already constructed.
  SceneLoader loader{registry, assets};
};

// Goes from stored fields to behaviour: first what each component took from the JSON, then the
// layout computed from it, and last touches and a press by name on the same objects.
TEST_F(UISceneFileTest, AMenuFromAFileTakesItsFieldsAndAnswersTheButton) {
  LoadResult built = Build("scenes/menu.json", kMenu);
  ASSERT_TRUE(built) << built.error();

  const auto* canvas = ComponentAt<Canvas>("Canvas");
  auto* button = ComponentAt<Button>("Canvas/Panel/playBtn");
  auto* image = ComponentAt<Image>("Canvas/Panel/playBtn");
  const auto* label = ComponentAt<Text>("Canvas/Panel/playBtn/Label");
  const auto* slider = ComponentAt<Slider>("Canvas/Panel/volume");
  const auto* toggle = ComponentAt<Toggle>("Canvas/Panel/music");
  const auto* check = ComponentAt<Image>("Canvas/Panel/music/musicCheck");
  // Stops the test here if a lookup failed, as every pointer is dereferenced further down.
  ASSERT_TRUE(canvas && button && image && label && slider && toggle && check);

  EXPECT_EQ(canvas->sortingOrder, 5);
  // Height gives 1920 / 960 = 2 and width 1080 / 540 = 2, so the factor is 2 whichever side the
  // scaler matches.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);

  // "#3366ff" has no alpha digits and becomes opaque: 0x33 is 51 / 255 = 0.2, 0x66 is 102 / 255 =
  // 0.4, 0xff is 1.
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 1.0f, 1.0f}));
  EXPECT_EQ(image->sprite, "button");
  // The file gives an object id, "playBtn"; the typed field ends up holding the graphic found on
  // that object, here the Image beside the button itself.
  EXPECT_EQ(button->targetGraphic.get(), image);
  // A colour written as three numbers gets alpha 1.
  EXPECT_EQ(button->colors.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(button->colors.normalColor, Color::White()) << "fields not named keep their defaults";
  // Position (50, 750) and size (200, 60) are doubled. The panel stretches over the whole canvas
  // and the button's anchors and pivot are at the lower left, so no other offset enters.
  EXPECT_EQ(image->screenRect(), (Rect{100, 1500, 400, 120})) << "canvas units times the scaler's factor";

  EXPECT_EQ(label->plainText(), "Play");
  // The bold tag wraps the whole string, which leaves one run. The assertion also guards the index
  // on the next line.
  ASSERT_EQ(label->runs().size(), 1u);
  EXPECT_TRUE(label->runs()[0].bold);
  EXPECT_FLOAT_EQ(label->fontSize, 48.0f);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(label->raycastTarget);
  EXPECT_EQ(registry.Write(*label)->at("fields").at("alignment"), "MiddleCenter") << "written back by name";

  EXPECT_FLOAT_EQ(slider->value(), 7.0f);
  EXPECT_FLOAT_EQ(slider->maxValue, 10.0f);
  ASSERT_NE(slider->fillRect.get(), nullptr) << "a reference to an object listed later";
  // The fill's right anchor is the value's share of the range: (7 - 0) / (10 - 0) = 0.7.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.7f) << "the fill shows the value from the file";

  EXPECT_TRUE(toggle->isOn());
  // The reference uses the id "panel", while the path uses the name "Panel".
  EXPECT_EQ(toggle->group.get(), ComponentAt<ToggleGroup>("Canvas/Panel"));
  EXPECT_EQ(toggle->graphic.get(), check);

  // A tap on the button (hit-tested through the file's rects) and a press by name both reach the listener.
  int clicks = 0;
  // The connection must stay in a variable: letting it go would disconnect the listener and leave
  // clicks at 0.
  engine::Connection heard = button->onClick.Connect([&] { ++clicks; });
  // Middle of the pixel rect checked above: 100 + 400 / 2 = 300 and 1500 + 120 / 2 = 1560.
  const Vec2 buttonCentre{300, 1560};
  // The label covers the same rect, but both it and the panel's image have raycastTarget off, so
  // the button's object is the one hit.
  EXPECT_EQ(events().HitTest(buttonCentre), &button->gameObject());
  Tap(buttonCentre);
  EXPECT_EQ(clicks, 1);
  Pressable* byName = FindPressable(engine, "playBtn");
  ASSERT_EQ(byName, static_cast<Pressable*>(button));
  // No frame runs between this press and the check, so the listener has to be called from within
  // Press itself.
  byName->Press();
  EXPECT_EQ(clicks, 2);

  // The group from the file allows switching off: a tap turns the toggle and its check mark off.
  Tap({180, 980});
  // The toggle covers (100, 900) to (260, 1060) in pixels, with (180, 980) as its centre. It
  // started on, so one tap takes it to off.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
}

// Each registered type, written with its defaults, reads back from a file and runs a frame inside a canvas.
TEST_F(UISceneFileTest, EveryUiComponentReadsBackWhatItWrites) {
  nlohmann::json children = nlohmann::json::array();
  // Walking the registry's own names means a newly registered type is covered here without a
  // change to the test.
  for (std::string_view name : registry.Names()) {
    // The name before :: is looked up among namespaces and types only, so the fixture's member
    // called engine does not get in the way.
    std::unique_ptr<engine::Component> fresh = registry.Create(name);
    ASSERT_NE(fresh, nullptr) << name;
    std::optional<nlohmann::json> written = registry.Write(*fresh);
    ASSERT_TRUE(written) << name;
    // The type name keeps each id distinct, for example "SliderObject". json::array makes the
    // one-element list explicit, where nlohmann would otherwise decide from the contents what bare
    // braces mean.
    children.push_back({{"id", std::string(name) + "Object"}, {"components", nlohmann::json::array({*written})}});
  }
  // Without a lower bound, an empty or half-filled registry would pass the loop unnoticed.
  ASSERT_GE(children.size(), 19u);
  nlohmann::json scene = {{"objects", nlohmann::json::array({{{"id", "canvas"},
                                                              {"components", {{{"type", "Canvas"}}}},
                                                              {"children", children}}})}};
  LoadResult built = loader.Build("scenes/everything.json", scene, engine.activeScene());
  ASSERT_TRUE(built) << built.error();
  // Lets the components live through two frames with default fields, most of their references
  // being unset.
  Frame(2);
  GameObject* slider = engine.activeScene().Find("canvas/SliderObject");
  ASSERT_NE(slider, nullptr);
  // Compares whole JSON values after the frames have run, so a frame that altered a written field
  // would show up too.
  EXPECT_EQ(registry.Write(*slider->GetComponent<Slider>()), registry.Write(Slider())) << "the same fields came back";
}

// An enum name has to match exactly. The message leads from the file through the object's path and
// component to the field, so the mistake can be found without a debugger.
TEST_F(UISceneFileTest, AWrongAlignmentNameNamesFileObjectComponentAndField) {
  LoadResult built = Build("scenes/menu.json", R"({"objects": [
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "title", "components": [{"type": "Text", "fields": {"text": "Menu", "alignment": "Centre"}}]}]}]})");
  ASSERT_FALSE(built);
  EXPECT_EQ(built.error(),
            "scenes/menu.json: object \"canvas/title\": component \"Text\": field \"alignment\": "
            "unknown TextAnchor name \"Centre\"");
  // The canvas comes before the faulty object and is valid by itself, yet it must not remain in
  // the scene either.
  EXPECT_TRUE(engine.activeScene().roots().empty()) << "a broken file builds nothing";
}

}  // namespace
}  // namespace engine::test
