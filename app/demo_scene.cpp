/*
 * Fills the active scene with a small 3D set and a touch UI, purely by creating objects and
 * setting up their components. BuildDemoScene fetches the render system first, then runs the 3D
 * half and the UI half, which share nothing but the engine. The solid shapes come from one
 * constant table walked by a loop. The UI half works top-down, because a parent must exist before
 * UiObject can hang a child from it; the child's rectangle is set after that. Nothing here looks
 * for an earlier build, so a second call creates a second set of objects.
 */
#include "app/demo_scene.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/line_renderer.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "engine/world/render_world.h"

namespace house {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// One row of the shape table. The yaw becomes the middle Euler angle, so a shape turns about the
// vertical axis only.
struct ShapeSpec {
  const char* name;
  engine::PrimitiveKind kind;
  Vec3 position;
  Vec3 scale;
  float yaw;
  Color color;
  bool outlined;
};

// Height and scale belong together in these rows, so that the shapes stand on y 0. Box and sphere
// rows sit at half their y scale (1.5 gives 0.75), capsule and cylinder rows at the full y scale
// (0.5 gives 0.5). Resizing a shape means moving it too.
constexpr ShapeSpec kShapes[] = {
    {"BlueBox", engine::PrimitiveKind::Box, {-2.0f, 0.5f, 0.5f}, {1, 1, 1}, 20.0f, {0.25f, 0.45f, 0.9f, 1}, false},
    {"YellowBox",
     engine::PrimitiveKind::Box,
     {0.0f, 0.75f, 1.5f},
     {1.5f, 1.5f, 1.5f},
     -15.0f,
     {0.95f, 0.8f, 0.25f, 1},
     true},
    {"GreenBox",
     engine::PrimitiveKind::Box,
     {2.0f, 0.4f, 0.0f},
     {0.8f, 0.8f, 0.8f},
     40.0f,
     {0.35f, 0.8f, 0.45f, 1},
     false},
    {"Ball",
     engine::PrimitiveKind::Sphere,
     {-0.9f, 0.35f, -1.0f},
     {0.7f, 0.7f, 0.7f},
     0.0f,
     {0.9f, 0.45f, 0.6f, 1},
     false},
    {"Pillar", engine::PrimitiveKind::Capsule, {3.0f, 1.0f, 2.5f}, {0.6f, 1, 0.6f}, 0.0f, {0.7f, 0.6f, 0.9f, 1}, false},
    {"Drum",
     engine::PrimitiveKind::Cylinder,
     {-3.0f, 0.5f, 2.5f},
     {0.8f, 0.5f, 0.8f},
     0.0f,
     {0.85f, 0.5f, 0.3f, 1},
     false},
};

void BuildWorld(engine::Engine& engine) {
  GameObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 3.2f, -6.5f});
  // Aims from the position set just before, so moving the camera after this call would leave it
  // looking past the shapes.
  cameraObject.transform().LookAt({0.0f, 0.6f, 0.8f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;

  GameObject& sun = engine.CreateObject("Directional Light");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<engine::Light>().intensity = 0.9f;

  GameObject& floor = engine.CreateObject("Floor");
  auto& floorRenderer = floor.AddComponent<engine::MeshRenderer>();
  floorRenderer.primitive = engine::PrimitiveKind::Plane;
  floorRenderer.SetSharedMaterial(std::make_shared<engine::Material>("Floor", Color{0.55f, 0.6f, 0.5f, 1}));

  for (const ShapeSpec& spec : kShapes) {
    GameObject& shape = engine.CreateObject(spec.name);
    shape.transform().SetPosition(spec.position);
    shape.transform().SetLocalScale(spec.scale);
    shape.transform().SetEulerAngles({0.0f, spec.yaw, 0.0f});
    auto& renderer = shape.AddComponent<engine::MeshRenderer>();
    renderer.primitive = spec.kind;
    renderer.material().color = spec.color;
    renderer.outline.enabled = spec.outlined;
    // Set on every shape, outlined or not, so switching an outline on later needs no colour.
    renderer.outline.color = Color::White();
  }

  GameObject& path = engine.CreateObject("Path");
  auto& line = path.AddComponent<engine::LineRenderer>();
  // The points lie at y 0.02, just above the floor, so that the line and the plane do not compete
  // for the same depth.
  line.SetPositions({{-3.5f, 0.02f, 3.5f}, {-1.0f, 0.02f, 3.0f}, {1.0f, 0.02f, 3.8f}, {3.5f, 0.02f, 3.2f}});
  line.SetWidth(0.12f);
  line.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
  line.endColor = {0.3f, 0.9f, 1.0f, 0.9f};

  GameObject& sparkles = engine.CreateObject("Sparkles");
  // Straight above YellowBox, which shares x 0 and z 1.5: its top is at 0.75 + 0.75 = 1.5, so the
  // effect starts 0.3 higher.
  sparkles.transform().SetPosition({0.0f, 1.8f, 1.5f});
  auto& effect = sparkles.AddComponent<engine::ParticleEffect>();
  effect.effectName = "Sparkles";
  effect.loop = true;
  effect.duration = 1.0f;
  effect.burstCount = 12;
  effect.startSpeed = 1.2f;
  effect.startSize = 0.08f;
  effect.startLifetime = 0.9f;
  effect.startColor = {1.0f, 0.95f, 0.5f, 1};
}

// Creates a UI child under the parent's transform. RectTransform::Of is called here for its effect
// on the new object; callers fetch the same rectangle again through Of or Place.
GameObject& UiObject(engine::Engine& engine, const char* name, GameObject& parent) {
  GameObject& object = engine.CreateObject(name, &parent.transform());
  engine::RectTransform::Of(object);
  return object;
}

// Pins a rectangle of fixed size to a single anchor point of its parent. With both anchors equal,
// sizeDelta is the real size. For example, the coin has anchor and pivot at the left middle, width
// 110 and x 20, so it covers 20 to 130 from the strip's left edge. Stretched rectangles set their
// two anchors by hand instead.
engine::RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
  auto& rect = engine::RectTransform::Of(object);
  rect.SetAnchors(anchor);
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}

// The text fills its parent, so the caller sizes and places the parent box rather than the label.
// The returned reference lets the caller set the colour, which is left at its default here.
engine::Text& Label(engine::Engine& engine, GameObject& parent, const char* name, std::string text, float size,
                    engine::TextAnchor alignment) {
  GameObject& object = UiObject(engine, name, parent);
  engine::RectTransform::Of(object).StretchToParent();
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = alignment;
  // Text takes no pointer hits, so a press on a caption reaches the graphic behind it, such as the
  // play button.
  label.raycastTarget = false;
  return label;
}

void BuildUi(engine::Engine& engine) {
  engine::UIEventSystem::Of(engine);
  GameObject& canvasObject = engine.CreateObject("Canvas");
  engine::RectTransform::Of(canvasObject);
  canvasObject.AddComponent<engine::Canvas>();  // overlay, scaled from 1080 x 1920
  canvasObject.AddComponent<engine::GraphicRaycaster>();

  // HUD strip along the top: a coin icon without art (drawn as its name), an energy bar, a dial.
  GameObject& hud = UiObject(engine, "Hud", canvasObject);
  auto& hudRect = engine::RectTransform::Of(hud);
  hudRect.anchorMin = {0, 1};
  hudRect.anchorMax = {1, 1};
  hudRect.pivot = {0.5f, 1};
  // The anchors span the parent's width, so the x value is a difference: on a 1080 wide canvas the
  // strip is 1080 - 60 = 1020 wide, 30 in from each side. The y anchors are equal, so 150 is the
  // plain height.
  hudRect.sizeDelta = {-60, 150};
  hudRect.anchoredPosition = {0, -40};
  auto& hudBack = hud.AddComponent<engine::Image>();
  hudBack.color = {0.08f, 0.1f, 0.16f, 0.7f};

  GameObject& coin = UiObject(engine, "coinIcon", hud);
  Place(coin, {0, 0.5f}, {0, 0.5f}, {110, 110}, {20, 0});
  auto& coinImage = coin.AddComponent<engine::Image>();
  coinImage.sprite = "icon_coin";
  coinImage.color = {1.0f, 0.8f, 0.2f, 1};

  GameObject& day = UiObject(engine, "dayLabel", hud);
  // Starts 20 after the coin's right edge at 130 and ends at 570, clear of the energy bar, which
  // begins at 610 on a 1020 wide strip.
  Place(day, {0, 0.5f}, {0, 0.5f}, {420, 110}, {150, 0});
  day.AddComponent<engine::Text>();
  auto& dayText = *day.GetComponent<engine::Text>();
  dayText.text = "Day <color=#ffd34d>1</color> - <b>Morning</b>";
  dayText.fontSize = 44;
  dayText.alignment = engine::TextAnchor::MiddleLeft;
  dayText.raycastTarget = false;

  GameObject& barBack = UiObject(engine, "energyBack", hud);
  // Measured from the right edge: the bar covers 150 to 410 from it, and the dial below covers 25
  // to 125, which leaves a gap of 25.
  Place(barBack, {1, 0.5f}, {1, 0.5f}, {260, 44}, {-150, 0});
  barBack.AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.25f, 1};
  GameObject& bar = UiObject(engine, "energyBar", barBack);
  engine::RectTransform::Of(bar).StretchToParent();
  auto& barImage = bar.AddComponent<engine::Image>();
  barImage.color = {0.3f, 0.85f, 0.4f, 1};
  barImage.type = engine::ImageType::Filled;
  barImage.fillMethod = engine::FillMethod::Horizontal;
  // The fill image keeps the full size of its background and shows only a share of it: 0.65 of 260
  // is 169 units.
  barImage.fillAmount = 0.65f;

  GameObject& dial = UiObject(engine, "clockDial", hud);
  Place(dial, {1, 0.5f}, {1, 0.5f}, {100, 100}, {-25, 0});
  auto& dialImage = dial.AddComponent<engine::Image>();
  dialImage.color = {0.95f, 0.95f, 1.0f, 0.9f};
  dialImage.type = engine::ImageType::Filled;
  dialImage.fillMethod = engine::FillMethod::Radial360;
  dialImage.fillOrigin = 2;
  dialImage.fillAmount = 0.4f;

  // Bottom panel with the title and the play button.
  GameObject& panel = UiObject(engine, "Panel", canvasObject);
  auto& panelRect = engine::RectTransform::Of(panel);
  panelRect.anchorMin = {0, 0};
  panelRect.anchorMax = {1, 0};
  panelRect.pivot = {0.5f, 0};
  panelRect.sizeDelta = {0, 620};
  panelRect.anchoredPosition = {0, 0};
  panel.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.15f, 0.8f};

  GameObject& titleBox = UiObject(engine, "TitleBox", panel);
  // Hangs from the panel's top edge and covers 430 to 590 above its bottom. The play button is
  // centred at 200 with height 180, so it covers 110 to 290 and the two never overlap.
  Place(titleBox, {0.5f, 1}, {0.5f, 1}, {1000, 160}, {0, -30});
  Label(engine, titleBox, "Title", "<b>house</b>\n<size=34>a day in the family home</size>", 72,
        engine::TextAnchor::MiddleCenter)
      .color = Color::White();

  GameObject& play = UiObject(engine, kDemoPlayButton, panel);
  Place(play, {0.5f, 0}, {0.5f, 0.5f}, {560, 180}, {0, 200});
  auto& playImage = play.AddComponent<engine::Image>();
  playImage.color = kDemoPlayButtonColor;
  auto& button = play.AddComponent<engine::Button>();
  // The callback captures nothing, so it depends on no local of this function after the build
  // returns.
  button.ListenWhileAlive(button.onClick, [] { engine::LogInfo("{} pressed", kDemoPlayButton); });
  // The label sits in the button's lower part, so its middle shows the button's own colour.
  GameObject& labelBox = UiObject(engine, "LabelBox", play);
  auto& labelRect = engine::RectTransform::Of(labelBox);
  labelRect.anchorMin = {0, 0};
  // 0.45 of the button's 180 is 81, below its middle at 90, so a pixel sampled at the centre is
  // not covered by the text.
  labelRect.anchorMax = {1, 0.45f};
  labelRect.sizeDelta = {0, 0};
  Label(engine, labelBox, "Label", "PLAY", 56, engine::TextAnchor::MiddleCenter).color = Color::White();
}

}  // namespace

void BuildDemoScene(engine::Engine& engine) {
  engine::RenderWorld::Of(engine);
  BuildWorld(engine);
  BuildUi(engine);
}

}  // namespace house
