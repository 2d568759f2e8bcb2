/*
 * Tests small scene helpers: particles, crosshair, buttons, day-based activation, the character
 * preview, scrolling materials and frozen rotation. Each case builds its objects by hand in the
 * GameScene engine, drives them with an event, a queued touch, a direct call or some frames, and
 * reads the resulting state. Components that need their references at wake-up are put on an
 * inactive object, which is activated once it is wired.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/application.h"
#include "engine/world/camera.h"
#include "engine/world/line_renderer.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/core/character_rotate_with_return.h"
#include "game/core/particles_manager.h"
#include "game/core/scene_effects.h"
#include "game/core/ui_helpers.h"
#include "game_test_support.h"

namespace Game {
namespace {

class UtilitiesTest : public testing::GameScene {
 protected:
  // An object built inactive, for components whose references must be set before they wake.
  engine::GameObject& Dormant(const std::string& name, engine::GameObject* parent = nullptr) {
    // The object is switched off before it gets components, so they don't wake when added. The
    // caller sets their references and then calls SetActive(true).
    engine::GameObject& object = engine().CreateObject(name, parent ? &parent->transform() : nullptr);
    object.SetActive(false);
    return object;
  }
};

// --- Particles

TEST_F(UtilitiesTest, ParticlesPlayEveryEffectOfTheTypeAndNothingForOthers) {
  auto& a = engine().CreateObject("ConfettiA").AddComponent<engine::ParticleEffect>();
  auto& b = engine().CreateObject("ConfettiB").AddComponent<engine::ParticleEffect>();
  auto& sparks = engine().CreateObject("Sparks").AddComponent<engine::ParticleEffect>();
  // The effects are stopped first so that a later isPlaying can come only from the manager's Play.
  for (engine::ParticleEffect* effect : {&a, &b, &sparks}) effect->Stop(true);
  auto& manager = engine().CreateObject("Particles").AddComponent<ParticlesManager>();
  // Two entries share one type, so Play has to go through the whole list and not stop at the first
  // match.
  manager._particles = {{ParticleType::ConfettiCircle, &a}, {ParticleType::ConfettiCircle, &b},
                        {ParticleType::Sparks, &sparks}};
  ASSERT_EQ(ParticlesManager::Instance(), &manager);

  ParticlesManager::Instance()->Play(ParticleType::Sushi);
  ParticlesManager::Instance()->Play(ParticleType::None);
  EXPECT_FALSE(a.isPlaying() || b.isPlaying() || sparks.isPlaying());
  ParticlesManager::Instance()->Play(ParticleType::ConfettiCircle);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  EXPECT_FALSE(sparks.isPlaying());
}

// --- Crosshair and buttons

TEST_F(UtilitiesTest, TheCrosshairFollowsTheHighlight) {
  engine::GameObject& highlight = engine().CreateObject("Highlight");
  engine::GameObject& plain = engine().CreateObject("Default");
  auto& crosshair = engine().CreateObject("Crosshair").AddComponent<CrosshairManager>();
  crosshair.highlightCrosshair = &highlight;
  crosshair.defaultCrosshair = &plain;
  // The references were set after the component was added, so the handler must read them when the
  // event arrives and not when the component wakes.
  EventManager::Interactions::HighlightCrossHair.Raise(true);
  EXPECT_TRUE(highlight.activeSelf());
  EXPECT_FALSE(plain.activeSelf());
  EventManager::Interactions::HighlightCrossHair.Raise(false);
  EXPECT_FALSE(highlight.activeSelf());
  EXPECT_TRUE(plain.activeSelf());
}

TEST_F(UtilitiesTest, ThePointerDownListenerFiresBeforeTheRelease) {
  engine::UIEventSystem::Of(engine());
  engine::GameObject& canvas = engine().CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::GraphicRaycaster>();
  engine::GameObject& pad = engine().CreateObject("Pad", &canvas.transform());
  pad.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
  pad.AddComponent<engine::Image>();
  int downs = 0;
  engine::Connection heard1 = pad.AddComponent<ButtonPointerDownListener>().onPointerDown.Connect([&] { ++downs; });

  // The touch lands on the 200 x 200 pad. The count reaches 1 while the finger is still down, and
  // the release must not add to it, which sets this listener apart from a click.
  engine::Input::Of(engine()).QueueTouch(0, engine::TouchPhase::Began, {540, 960});
  engine().RunFrames(2);
  EXPECT_EQ(downs, 1);
  engine::Input::Of(engine()).QueueTouch(0, engine::TouchPhase::Ended, {540, 960});
  engine().RunFrames(2);
  EXPECT_EQ(downs, 1);
}

class SelectableButtonTest : public UtilitiesTest {
 protected:
  // Wires the button while its root is inactive and wakes it last, so the sizes it starts from are
  // 100 for the root, 50 for the icon and 110 for the frame. The frame starts hidden, as selection
  // is what shows it.
  void SetUp() override {
    UtilitiesTest::SetUp();
    engine::GameObject& root = Dormant("Option");
    root.AddComponent<engine::RectTransform>().sizeDelta = {100, 100};
    button_ = &root.AddComponent<SelectableButton>();
    button_->_btn = &root.AddComponent<engine::Button>();
    engine::GameObject& icon = engine().CreateObject("Icon", &root.transform());
    icon.AddComponent<engine::RectTransform>().sizeDelta = {50, 50};
    button_->icon = &icon.AddComponent<engine::Image>();
    engine::GameObject& frame = engine().CreateObject("Frame", &root.transform());
    frame.AddComponent<engine::RectTransform>().sizeDelta = {110, 110};
    button_->_slctImg = &frame.AddComponent<engine::Image>();
    frame.SetActive(false);
    button_->_adIcon = &engine().CreateObject("Ad", &root.transform());
    root.SetActive(true);
  }
  engine::Vec2 Size(engine::GameObject& object) { return object.GetComponent<engine::RectTransform>()->sizeDelta; }
  SelectableButton* button_ = nullptr;
};

TEST_F(SelectableButtonTest, SelectingTwiceEnlargesOnceAndDeselectingRestores) {
  button_->_btn->Press();  // a press selects
  button_->Select();
  EXPECT_TRUE(button_->selected);
  EXPECT_TRUE(button_->_slctImg->gameObject().activeSelf());
  // Selecting scales each element by 1.2: 100 gives 120, 50 gives 60 and 110 gives 132. A second
  // enlargement would make the root 144.
  EXPECT_NEAR(Size(button_->gameObject()).x, 120.0f, 1e-3);
  EXPECT_NEAR(Size(button_->icon->gameObject()).y, 60.0f, 1e-3);
  EXPECT_NEAR(Size(button_->_slctImg->gameObject()).x, 132.0f, 1e-3);

  button_->DeSelect();
  // The repeated call guards the way back: dividing by 1.2 twice would leave the root at about 83
  // instead of 100.
  button_->DeSelect();
  EXPECT_FALSE(button_->selected);
  EXPECT_FALSE(button_->_slctImg->gameObject().activeSelf());
  EXPECT_NEAR(Size(button_->gameObject()).x, 100.0f, 1e-3);
  EXPECT_NEAR(Size(button_->icon->gameObject()).x, 50.0f, 1e-3);
}

TEST_F(SelectableButtonTest, AMissingElementIsLoggedAndSkipped) {
  testing::LogCapture log;
  button_->_adIcon = nullptr;
  button_->SetRAd(true);
  // The flag is set even though there is no badge to show, so the button's state doesn't depend on
  // its optional elements.
  EXPECT_TRUE(button_->isRad);
  EXPECT_TRUE(log.sink->Contains("no ad badge"));
}

TEST_F(UtilitiesTest, APromoterOpensItsLinkWithThePlatform) {
  engine::GameObject& object = Dormant("Promo");
  auto& promoter = object.AddComponent<Promoter>();
  promoter.button = &object.AddComponent<engine::Button>();
  promoter.url = "https://example.com/other-game";
  object.SetActive(true);
  promoter.button->Press();
  // The opened addresses are recorded by ApplicationInfo, so the press can be checked without
  // leaving the test.
  EXPECT_EQ(engine::ApplicationInfo::Of(engine()).openedUrls(),
            std::vector<std::string>{"https://example.com/other-game"});
}

// --- Objects by day

struct DayCase {
  // Stored days count from 0 while enablesAtDay counts from 1. With enablesAtDay = 3, a stored 1
  // is day 2 and too early, and a stored 2 is day 3 and enough.
  int storedDay;  // "CurrentDay", from 0
  bool enabled;
};
class ItemEnablerByDay : public UtilitiesTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ItemEnablerByDay, ActivatesFromItsDayOn) {
  UserPrefs::SetValue("CurrentDay", GetParam().storedDay);
  engine::GameObject& item = engine().CreateObject("Swing");
  item.SetActive(false);
  auto& enabler = engine().CreateObject("Enabler").AddComponent<ItemEnabler>();
  enabler.itemsToEnable = {&item};
  enabler.enablesAtDay = 3;
  engine().RunFrames(1);
  EXPECT_EQ(item.activeSelf(), GetParam().enabled);
}
INSTANTIATE_TEST_SUITE_P(Days, ItemEnablerByDay,
                         ::testing::Values(DayCase{0, false}, DayCase{1, false}, DayCase{2, true}, DayCase{7, true}));

TEST_F(UtilitiesTest, AnItemEnablerAlreadyMarkedEnabledDoesNothing) {
  // A stored 5 is day 6, past the default cases' limit of 3, so the day alone would not be what
  // holds the item back if that limit applied here.
  UserPrefs::SetValue("CurrentDay", 5);
  engine::GameObject& item = engine().CreateObject("Swing");
  item.SetActive(false);
  auto& enabler = engine().CreateObject("Enabler").AddComponent<ItemEnabler>();
  enabler.itemsToEnable = {&item};
  // The flag is set before the first frame, which is when the enabler makes its decision.
  enabler._isEnabled = true;
  engine().RunFrames(1);
  EXPECT_FALSE(item.activeSelf());
}

// --- Character preview

class CharacterPreviewTest : public UtilitiesTest {
 protected:
  void SetUp() override {
    UtilitiesTest::SetUp();
    engine::GameObject& eye = engine().CreateObject("PreviewCamera");
    eye.transform().SetPosition({0, 1, -5});
    camera_ = &eye.AddComponent<engine::Camera>();
    engine::GameObject& model = Dormant("Model");
    model.transform().SetPosition({0, 1, 0});
    // The collider sits on a child of the model, 5 m straight in front of the camera. A touch on
    // the body must therefore be matched to the rotator on its parent.
    engine().CreateObject("Body", &model.transform()).AddComponent<engine::BoxCollider>().SetSize({1, 2, 1});
    rotator_ = &model.AddComponent<CharacterRotateWithReturn>();
    rotator_->camera = camera_;
    model.SetActive(true);
    engine().RunFrames(1);
  }
  // Runs one frame for each queued touch, so every phase is handled before the next one is queued.
  void Touch(int finger, engine::TouchPhase phase, engine::Vec2 at) {
    engine::Input::Of(engine()).QueueTouch(finger, phase, at);
    engine().RunFrames(1);
  }
  float Yaw() { return rotator_->transform().eulerAngles().y; }

  engine::Camera* camera_ = nullptr;
  CharacterRotateWithReturn* rotator_ = nullptr;
  const engine::Vec2 centre_{540, 960};
};

TEST_F(CharacterPreviewTest, AFingerOnTheModelTurnsItAndASecondFingerLetsItTurnBack) {
  Touch(0, engine::TouchPhase::Began, centre_);
  ASSERT_TRUE(rotator_->isDragging);
  Touch(0, engine::TouchPhase::Moved, centre_ + engine::Vec2{-100, 0});
  // The finger moved 100 to the left: -(-100) x 0.2 = 20 degrees.
  EXPECT_NEAR(Yaw(), 20.0f, 1e-2) << "-(x - last x) x 0.2 degrees";

  Touch(1, engine::TouchPhase::Began, {100, 100});
  EXPECT_FALSE(rotator_->isDragging);
  engine().RunFrames(60);
  // Angles may be reported just below 360, so the yaw is folded into -180..180 first: 359.9 + 180
  // = 539.9, less 360 is 179.9, less 180 is -0.1, which is close to 0.
  EXPECT_NEAR(std::fmod(Yaw() + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
}

TEST_F(CharacterPreviewTest, ATouchBesideTheModelDoesNotDrag) {
  Touch(0, engine::TouchPhase::Began, {60, 1800});
  EXPECT_FALSE(rotator_->isDragging);
  // The finger goes on moving after missing the model. A drag is decided where the touch begins,
  // so this move must not turn anything.
  Touch(0, engine::TouchPhase::Moved, {300, 1800});
  EXPECT_NEAR(std::fmod(Yaw() + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3);
}

// --- Lines, water and materials

TEST_F(UtilitiesTest, TheGuideLineJoinsItsEndsAndScrollsPerMetre) {
  engine::GameObject& from = engine().CreateObject("Player");
  engine::GameObject& to = engine().CreateObject("Target");
  to.transform().SetPosition({0, 0, 4});
  engine::GameObject& holder = Dormant("Line");
  auto& line = holder.AddComponent<engine::LineRenderer>();
  auto& guide = holder.AddComponent<LineToPoint>();
  guide.tilingMultiplier = 2.0f;
  // The targets and offsets are set while the holder is inactive, so the line has both ends when
  // it wakes.
  guide.SetTargets(&from.transform(), &to.transform());
  guide.SetOffset({0, 0.5f, 0}, {0, 0.1f, 0});
  holder.SetActive(true);
  engine().RunFrames(30);  // half a second

  ASSERT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.GetPosition(0), engine::Vec3(0, 0.5f, 0));
  EXPECT_EQ(line.GetPosition(1), engine::Vec3(0, 0.1f, 4));
  const engine::Vec4 st = line.material->GetVector(kMainTextureST);
  // The length is measured between the targets without their offsets. The offset ends are about
  // 4.02 m apart and would give 8.04 instead of 8.
  EXPECT_FLOAT_EQ(st.x, 8.0f) << "4 m x 2";
  EXPECT_NEAR(st.z, 0.5f, 1e-3);
  guide.SetTargets(nullptr, nullptr);
  EXPECT_EQ(guide.character.get(), &from) << "a missing end leaves the end as it was";
}

TEST_F(UtilitiesTest, WaterBreathesBetweenItsTilings) {
  engine::GameObject& pool = engine().CreateObject("Pool");
  auto& renderer = pool.AddComponent<engine::MeshRenderer>();
  pool.AddComponent<Water>();
  engine().RunFrames(1);
  // After one frame of 1/60 s the tiling is compared with the static TilingAt for the same moment,
  // so the component and the formula can't drift apart.
  EXPECT_FLOAT_EQ(renderer.material().GetVector(kMainTextureST).x, Water::TilingAt({20, 20}, {25, 25}, 1.0f / 60).x);
  RunSeconds(1.0);   // up to 1 and turning
  RunSeconds(0.5);   // half way back
  // Half way back between 20 and 25 is 22.5. The value alone would be the same half way up, so the
  // direction flag is checked as well.
  EXPECT_NEAR(renderer.material().GetVector(kMainTextureST).y, 22.5f, 0.1f);
  EXPECT_FALSE(pool.GetComponent<Water>()->increasing);
}

TEST(MaterialOffsetterTest, ScrollsTheMainTextureAndRefusesANullMaterial) {
  testing::LogCapture log;
  MaterialOffsetter offsetter;
  offsetter.SetMaterial(nullptr);
  EXPECT_TRUE(log.sink->Contains("Attempted to set null material in MaterialOffsetter"));
  // With the null refused, the offsetter still has no material, and an update must do nothing
  // instead of failing.
  offsetter.UpdateOffset(1.0f);  // nothing to scroll

  auto material = std::make_shared<engine::Material>("Hint");
  offsetter.scrollSpeed = 2.0f;
  offsetter.SetMaterial(material);
  offsetter.UpdateOffset(0.5f);
  const engine::Vec4 st = material->GetVector(kMainTextureST);
  // A speed of 2 over 0.5 s moves the offset by 0.1, a tenth of their product, and along the first
  // axis only.
  EXPECT_FLOAT_EQ(st.z, 0.1f);
  EXPECT_FLOAT_EQ(st.w, 0.0f);
  EXPECT_FLOAT_EQ(st.x, 1.0f) << "the scale is left alone";
}

TEST_F(UtilitiesTest, AFrozenRotationStaysLevelUnderATurningParent) {
  engine::GameObject& parent = engine().CreateObject("Arm");
  engine::GameObject& child = engine().CreateObject("Label", &parent.transform());
  child.AddComponent<RotationFreeze>();
  // The parent turns after the child was set up, so the child is level again only because its
  // component undoes the turn during the next frame.
  parent.transform().SetEulerAngles({30, 45, 10});
  engine().RunFrames(1);
  EXPECT_TRUE(engine::ApproxEqual(child.transform().rotation(), engine::Quat::Identity()));
}

}  // namespace
}  // namespace Game
