/*
 * Tests the parts that save frame time and memory: the resolution scaler, camera and layer
 * culling, the low-memory manager, the haptics setting, the frame rate label and the panel of test
 * buttons. Most fixtures build an inactive object, set the component's fields and then activate
 * it, so that the component starts with its final settings. The tests then run simulated time and
 * read the component's public state. Memory tests also use a BusRecorder, which answers the
 * low-memory question and counts the ad calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "bus_recorder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/application.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/culling.h"
#include "game/core/diagnostic_overlays.h"
#include "game/core/memory_manager.h"
#include "game/core/resolution_scaler.h"
#include "game_test_support.h"

namespace Game {
namespace {

// --- Resolution scaler

struct LengthCase {
  // One screen side in pixels, the scale applied to it, the multiple the result must have, and the
  // expected length.
  float screen;
  float scale;
  int alignment;
  int length;
};
class ScaledLength : public ::testing::TestWithParam<LengthCase> {};

// For 1080 at 0.501 the product is 541.08, which rounds to 541; alignment 2 lifts it to 542 and
// alignment 1 leaves it. Halves go to the even neighbour: 540.5 gives 540 and 541.5 gives 542. An
// alignment of 0 acts like 1, and a length that rounds to 0 becomes 1 before it is aligned.
TEST_P(ScaledLength, RoundsHalvesToEvenThenUpToTheAlignment) {
  EXPECT_EQ(GLES3MobileResolutionScaler::ScaledLength(GetParam().screen, GetParam().scale, GetParam().alignment),
            GetParam().length);
}
INSTANTIATE_TEST_SUITE_P(Sizes, ScaledLength,
                         ::testing::Values(LengthCase{1080, 0.5f, 2, 540}, LengthCase{1080, 0.501f, 2, 542},
                                           LengthCase{1080, 0.501f, 1, 541}, LengthCase{1081, 0.5f, 1, 540},
                                           LengthCase{1083, 0.5f, 0, 542}, LengthCase{1, 0.1f, 1, 1},
                                           LengthCase{1, 0.1f, 4, 4}));

class ResolutionScalerTest : public testing::GameScene {
 protected:
  GLES3MobileResolutionScaler& AddScaler(bool autoScale, float scale = 1.0f) {
    engine::GameObject& object = engine().CreateObject("MainCamera");
    // Inactive while it is put together, so the scaler is not enabled before its camera exists and
    // its fields are set.
    object.SetActive(false);
    camera_ = &object.AddComponent<engine::Camera>();
    auto& scaler = object.AddComponent<GLES3MobileResolutionScaler>();
    scaler.autoScale = autoScale;
    scaler.resolutionScale = scale;
    object.SetActive(true);
    return scaler;
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(ResolutionScalerTest, SlowFramesLowerTheScaleByAtMostTheAdjustSpeedPerSecondDownToTheMinimum) {
  GLES3MobileResolutionScaler& scaler = AddScaler(true);
  const float slowFrame = 2.0f / 60.0f;  // twice the budget of 60 frames a second
  float previous = scaler.appliedScale;
  // Going from 1.0 to 0.5 at no more than 0.12 a second takes at least 4.2 seconds, so 8 leave
  // room to reach the minimum and to show that the scale stops there.
  for (int second = 0; second < 8; ++second) {
    engine().RunSeconds(1.0, slowFrame);
    // The small margin covers float error built up over the frames of one second.
    EXPECT_LE(previous - scaler.appliedScale, 0.12f + 1e-3f) << "second " << second;
    previous = scaler.appliedScale;
  }
  EXPECT_FLOAT_EQ(scaler.appliedScale, 0.5f);
  ASSERT_NE(scaler.scaledRT, nullptr);
  // The name spells out the target's description. Half of the 1080 by 1920 screen is 540 by 960.
  EXPECT_EQ(scaler.scaledRT->name(), "ScaledRT_540x960_D16_MSAA1_RGB565");
  EXPECT_EQ(camera_->targetTexture, nullptr) << "the camera keeps drawing to the screen";
}

TEST_F(ResolutionScalerTest, FramesWithinTheBudgetKeepFullScale) {
  GLES3MobileResolutionScaler& scaler = AddScaler(true);
  // These frames last exactly the budget, so this also covers the limit itself. At full scale no
  // target is created.
  engine().RunSeconds(3.0, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scaler.appliedScale, 1.0f);
  EXPECT_EQ(scaler.scaledRT, nullptr);
}

TEST_F(ResolutionScalerTest, AManualScaleKeepsItsTargetUntilFullScaleOrDisabled) {
  GLES3MobileResolutionScaler& scaler = AddScaler(false, 0.5f);
  // The two odd values are treated differently: 3 samples appear unchanged in the name, while a
  // depth of 30 becomes 24.
  scaler.msaaSamples = 3;
  scaler.depthBits = 30;
  engine().RunFrames(1);
  ASSERT_NE(scaler.scaledRT, nullptr);
  EXPECT_EQ(scaler.scaledRT->name(), "ScaledRT_540x960_D24_MSAA3_RGB565");
  // Holding a reference keeps the first target alive, so a new one could not reuse its address and
  // pass the comparison below.
  auto kept = scaler.scaledRT;
  engine().RunFrames(3);
  EXPECT_EQ(scaler.scaledRT, kept) << "an unchanged description keeps the target";

  // Full scale needs no extra target, so the existing one is released.
  scaler.resolutionScale = 1.0f;
  engine().RunFrames(1);
  EXPECT_EQ(scaler.scaledRT, nullptr);

  scaler.resolutionScale = 0.7f;
  scaler.bindToCamera = true;
  engine().RunFrames(1);
  EXPECT_EQ(camera_->targetTexture, scaler.scaledRT);
  // Disabling has to detach the target from the camera as well as release it, or the camera would
  // go on drawing into it instead of the screen. The applied scale returns to 1.
  scaler.SetEnabled(false);
  EXPECT_EQ(camera_->targetTexture, nullptr);
  EXPECT_EQ(scaler.scaledRT, nullptr);
  EXPECT_FLOAT_EQ(scaler.appliedScale, 1.0f);
}

TEST_F(ResolutionScalerTest, HdrCamerasGetAnHdrTarget) {
  GLES3MobileResolutionScaler& scaler = AddScaler(false);
  scaler.cameraHDR = true;
  // An HDR camera tries DefaultHDR and then ARGBHalf. Other cameras use RGB565, or Default where
  // that is not supported. DescribeTarget can be asked directly, without running a frame.
  EXPECT_EQ(scaler.DescribeTarget({100, 100}, 0.5f).format, ScaledTargetFormat::DefaultHDR);
  scaler.support.defaultHDR = false;
  EXPECT_EQ(scaler.DescribeTarget({100, 100}, 0.5f).format, ScaledTargetFormat::ARGBHalf);
  scaler.cameraHDR = false;
  scaler.support.rgb565 = false;
  EXPECT_EQ(scaler.DescribeTarget({100, 100}, 0.5f).format, ScaledTargetFormat::Default);
}

// --- Culling

class CullingTest : public testing::GameScene {
 protected:
  engine::Camera& MakeCamera(engine::Vec3 at) {
    engine::GameObject& object = engine().CreateObject("Camera");
    object.transform().SetPosition(at);
    return object.AddComponent<engine::Camera>();
  }
  engine::MeshRenderer& MakeRenderer(engine::GameObject& parent, engine::Vec3 at) {
    engine::GameObject& object = engine().CreateObject("Prop", &parent.transform());
    object.transform().SetPosition(at);
    return object.AddComponent<engine::MeshRenderer>();
  }
};

TEST_F(CullingTest, RenderersBeyondTheDistanceAreNotDrawn) {
  engine::Camera& camera = MakeCamera({0, 0, 0});
  engine::GameObject& props = engine().CreateObject("Props");
  engine::MeshRenderer& near = MakeRenderer(props, {0, 0, 10});
  engine::MeshRenderer& far = MakeRenderer(props, {0, 0, 60});
  engine::GameObject& holder = engine().CreateObject("Culling");
  // The renderers are collected when the holder becomes active, so the camera and the parents must
  // be set before that. The count of 2 is checked before any frame has run.
  holder.SetActive(false);
  auto& culling = holder.AddComponent<CameraDistanceCulling>();
  culling.mainCamera = &camera;
  culling.parentObjects = {&props};
  holder.SetActive(true);
  ASSERT_EQ(culling.meshRenderers.size(), 2u);

  engine().RunFrames(1);
  EXPECT_TRUE(near.enabled());
  EXPECT_FALSE(far.enabled());
  // From 0 the props are 10 and 60 away. From 65 they are 55 and 5 away, so the two swap. This
  // also shows that a renderer that was switched off is still measured and can come back.
  camera.transform().SetPosition({0, 0, 65});
  engine().RunFrames(1);
  EXPECT_FALSE(near.enabled());
  EXPECT_TRUE(far.enabled());

  // Adding a listed parent again or adding null changes nothing. A duplicate would otherwise put
  // its renderers in the list twice.
  culling.AddParentObject(&props);  // already listed
  culling.AddParentObject(nullptr);
  EXPECT_EQ(culling.parentObjects.size(), 1u);
  engine::GameObject& more = engine().CreateObject("More");
  MakeRenderer(more, {0, 0, 0});
  culling.AddParentObject(&more);
  EXPECT_EQ(culling.meshRenderers.size(), 3u);
  // Removing a parent takes out its own two renderers and leaves the one under the other parent.
  culling.RemoveParentObject(&props);
  EXPECT_EQ(culling.meshRenderers.size(), 1u);
}

TEST_F(CullingTest, LayerDistancesDefaultToFortyAndAnUnknownLayerIsSkippedWithAWarning) {
  testing::LogCapture log;
  engine::Camera& camera = MakeCamera({0, 0, 0});
  // Only layer 0 is drawn at first, which makes the bit added for Water visible in the result.
  camera.cullingMask = 1u;
  engine::GameObject& holder = engine().CreateObject("LayerCulling");
  auto& culling = holder.AddComponent<LayerCulling>();
  culling.cameras = {&camera};
  // The unknown name comes first, so the test also shows that a bad entry does not stop the ones
  // after it.
  culling.layerCullingSettings = {{"NoSuchLayer", 5.0f}, {"Water", 12.0f}};
  engine().RunFrames(1);

  EXPECT_TRUE(log.sink->Contains("Invalid layer name: NoSuchLayer"));
  // Water is layer 4, so its bit joins the mask. Layers without a setting get a distance of 40,
  // checked here at both ends of the range, 0 and 31.
  EXPECT_EQ(camera.cullingMask, 1u | (1u << 4));
  EXPECT_FLOAT_EQ(camera.layerCullDistances[4], 12.0f);
  EXPECT_FLOAT_EQ(camera.layerCullDistances[0], 40.0f);
  EXPECT_FLOAT_EQ(camera.layerCullDistances[31], 40.0f);
  EXPECT_TRUE(camera.layerCullSpherical);
  // The mask is remembered as it was before Water was added.
  EXPECT_EQ(culling.originalCullingMasks, std::vector<uint32_t>{1u});
}

// --- Low memory

class MemoryTest : public testing::GameScene {
 protected:
  // The recorder is created before any manager, so the low-memory question has an owner when a
  // manager asks it.
  void SetUp() override {
    GameScene::SetUp();
    recorder_ = &engine().CreateObject("Recorder").AddComponent<testing::BusRecorder>();
    heavy_ = &engine().CreateObject("Heavy");
    outlined_ = &engine().CreateObject("Outlined").AddComponent<engine::MeshRenderer>();
    outlined_->outline.enabled = true;
  }
  // The object and the outline to switch off are assigned while the holder is inactive. The flag
  // tells the manager whether it may touch scene objects at all.
  MemoryManager& AddManager(bool gameplayScene) {
    engine::GameObject& holder = engine().CreateObject("Memory");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<MemoryManager>();
    manager.isGameplayScene = gameplayScene;
    manager.objsToDisable = {heavy_};
    manager.outlinesToDisable = {outlined_};
    holder.SetActive(true);
    return manager;
  }
  testing::BusRecorder* recorder_ = nullptr;
  engine::GameObject* heavy_ = nullptr;
  engine::MeshRenderer* outlined_ = nullptr;
};

TEST_F(MemoryTest, ALowMemoryDeviceIsTrimmedTwoSecondsAfterTheFirstFrame) {
  testing::LogCapture log;
  recorder_->lowMemory = true;
  AddManager(true);
  // The steps are checked by their time windows: nothing at 1.9 seconds, the scene trimmed by 2.1,
  // the banner gone by 3.1 and the fallback ad by 3.6. The ads go one after the other, not
  // together with the trimming.
  RunSeconds(1.9);
  EXPECT_TRUE(heavy_->activeSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(log.sink->Contains("Orv >> Setting Low Memory Settings"));
  EXPECT_FALSE(heavy_->activeSelf());
  EXPECT_FALSE(outlined_->outline.enabled);
  EXPECT_EQ(recorder_->squareBannerDestroyed, 0);
  RunSeconds(1.0);
  EXPECT_EQ(recorder_->squareBannerDestroyed, 1);
  EXPECT_EQ(recorder_->fallbackAdDestroyed, 0);
  RunSeconds(0.5);
  EXPECT_EQ(recorder_->fallbackAdDestroyed, 1);
}

TEST_F(MemoryTest, ANotificationOutsideTheGameplaySceneOnlyReleasesTheAds) {
  AddManager(false);
  RunSeconds(3.0);
  EXPECT_EQ(recorder_->squareBannerDestroyed, 0) << "not a low-memory device";
  // The recorder still answers that this is not a low-memory device, so the notification alone
  // must start the release. Outside gameplay the object and the outline stay as they were.
  engine::ApplicationInfo::Of(engine()).RaiseLowMemory();
  RunSeconds(2.0);
  EXPECT_TRUE(heavy_->activeSelf());
  EXPECT_TRUE(outlined_->outline.enabled);
  EXPECT_EQ(recorder_->squareBannerDestroyed, 1);
  EXPECT_EQ(recorder_->fallbackAdDestroyed, 1);
}

TEST_F(MemoryTest, ADisabledManagerIgnoresNotifications) {
  MemoryManager& manager = AddManager(true);
  // Disabled after it was set up, so this checks that the manager stops listening and not merely
  // that it never started.
  manager.SetEnabled(false);
  engine::ApplicationInfo::Of(engine()).RaiseLowMemory();
  RunSeconds(2.0);
  EXPECT_TRUE(heavy_->activeSelf());
}

TEST_F(MemoryTest, QualitySettingsTurnHapticsOffOnALowMemoryDeviceOnly) {
  for (bool low : {false, true}) {
    // Switched on again in each round, so the result depends on this round's component and not on
    // the previous one.
    UserPrefs::SetIsHaptics(true);
    recorder_->lowMemory = low;
    engine::GameObject& object = engine().CreateObject("Quality");
    object.AddComponent<Tosquel::QualitySettings>();
    engine().RunFrames(1);
    EXPECT_EQ(UserPrefs::isHaptics(), !low);
    // Removed so that the next round tests a new component with the other answer.
    engine().Destroy(object);
  }
}

// --- Frame rate label

struct RateCase {
  // The frame times 0.0625 and 0.03125 are exact in binary, so their rates are exactly 16 and 32.
  // The others cover the edges: 0.3 gives 3.33, cut to 3; zero and negative times give 0 instead
  // of a division; and 1e-30 would exceed an int, so the rate is capped at 1000000.
  float frameSeconds;
  int rate;
};
class FrameRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRate, IsTheWholePartOfOneOverTheFrameTime) {
  EXPECT_EQ(FPSSettings::FrameRateOf(GetParam().frameSeconds), GetParam().rate);
}
INSTANTIATE_TEST_SUITE_P(Frames, FrameRate,
                         ::testing::Values(RateCase{0.0625f, 16}, RateCase{0.03125f, 32}, RateCase{0.3f, 3},
                                           RateCase{0.0f, 0}, RateCase{-1.0f, 0}, RateCase{1e-30f, 1000000}));

TEST(FPSLabel, ShowsTheRateAndKeepsItsTextForAFrameOfNoDuration) {
  // A plain engine is enough here, without the preferences and services that GameScene adds.
  engine::Engine engine;
  auto& label = engine.CreateObject("Fps").AddComponent<engine::Text>();
  auto& fps = label.gameObject().AddComponent<FPSSettings>();
  fps.fpsTxt = &label;
  engine.Frame(0.0625f);
  engine.Frame(0.0625f);
  EXPECT_EQ(label.text, "16 FPS");
  // A frame of no duration sets the rate to 0, but the label keeps its last text instead of
  // showing "0 FPS".
  engine.Frame(0.0f);
  EXPECT_EQ(fps.avgFrameRate, 0);
  EXPECT_EQ(label.text, "16 FPS");
}

TEST(PerformancePanel, ItsButtonsHideAndShowTheObjects) {
  engine::Engine engine;
  engine::GameObject& particles = engine.CreateObject("Particles");
  engine::GameObject& character = engine.CreateObject("Character");
  auto& panel = engine.CreateObject("Test").AddComponent<test_performance>();
  panel.hideParticles = {&particles};
  panel.characters = {&character};
  // One frame has to run first, because the buttons are looked up only after it.
  engine.Frame(1.0f / 60);
  ASSERT_NE(panel.FindButton("Hide 1"), nullptr);
  panel.FindButton("Hide 1")->Press();
  panel.FindButton("Hide Characters")->Press();
  EXPECT_FALSE(particles.activeSelf());
  EXPECT_FALSE(character.activeSelf());
  panel.FindButton("Show 2")->Press();
  // Buttons are found by their exact label, so the two spaces here matter.
  panel.FindButton("Show  Characters")->Press();
  EXPECT_TRUE(particles.activeSelf());
  EXPECT_TRUE(character.activeSelf());
  // The expected place is measured from the centre of a 1080 by 1920 screen: the left side at 540
  // - 150 + 20 = 410 and yMax at 960 + 100 - 20 = 1040.
  const engine::Rect hide = panel.FindButton("Hide 1")->gameObject().GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(hide.x, 1080 / 2 - 150 + 20, 1e-3);
  EXPECT_NEAR(hide.yMax(), 1920 / 2 + 100 - 20, 1e-3);
  EXPECT_NEAR(hide.width, 120, 1e-3);
}

}  // namespace
}  // namespace Game
