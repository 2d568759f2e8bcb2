// The SDK's safe area on a panel: its anchors from the device's safe area, on creation
// and when enabled again after the screen turned.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/sdk/safe_area.h"

namespace {

using OrvCore::Utilities::SafeArea;

// Each panel brings its own engine and so its own screen, which lets one test set up two devices
// side by side. The pointers are filled by Add and are null before it.
struct Panel {
  engine::Engine engine;
  engine::GameObject* object = nullptr;
  engine::RectTransform* rect = nullptr;

  // The component works out its anchors when it is enabled, so the object stays inactive until
  // both the rect transform and the size are in place. A test that wants a notch must set the
  // screen's safe area before calling this.
  SafeArea& Add(float size = 0.0f) {
    object = &engine.CreateObject("Panel");
    object->SetActive(false);  // set up before it wakes
    rect = &object->AddComponent<engine::RectTransform>();
    auto& area = object->AddComponent<SafeArea>();
    area.size = size;
    object->SetActive(true);
    return area;
  }
  engine::Screen& screen() { return engine::Screen::Of(engine); }
};

void ExpectAnchors(const engine::RectTransform& rect, engine::Vec2 min, engine::Vec2 max) {
  EXPECT_FLOAT_EQ(rect.anchorMin.x, min.x);
  EXPECT_FLOAT_EQ(rect.anchorMin.y, min.y);
  EXPECT_FLOAT_EQ(rect.anchorMax.x, max.x);
  EXPECT_FLOAT_EQ(rect.anchorMax.y, max.y);
}

TEST(SdkSafeArea, WithoutANotchThePanelCoversTheScreen) {
  Panel p;
  p.Add();
  ExpectAnchors(*p.rect, {0, 0}, {1, 1});
}

TEST(SdkSafeArea, ANotchAndABannerReserveTheirRoom) {
  Panel p;
  // The rectangle is x, y, width, height. It starts 100 above the bottom and ends at 100 + 1720 =
  // 1820 of 1920, giving anchors of about 0.052 and 0.948.
  p.screen().SetSafeArea({0, 100, 1080, 1720});
  p.Add();
  ExpectAnchors(*p.rect, {0, 100.0f / 1920}, {1, 1820.0f / 1920});

  Panel banner;
  banner.screen().SetSafeArea({0, 0, 1080, 1820});
  banner.Add(200.0f);
  // The banner's 200 only moves the lower edge: 1 - 1820 / (1920 + 200) is about 0.142. The upper
  // edge still divides by the plain height.
  ExpectAnchors(*banner.rect, {0, 1.0f - 1820.0f / 2120}, {1, 1820.0f / 1920});
}

TEST(SdkSafeArea, AfterTheScreenTurnsTheAnchorsDivideByItsNewSize) {
  Panel p;
  p.Add();
  p.screen().SetSize({1920, 1080});
  p.screen().SetSafeArea({100, 0, 1720, 1080});
  // Changing the screen does not by itself move the anchors in this test; switching the object off
  // and on makes the component work them out again, now with 1920 as the width: 100 / 1920 and
  // (100 + 1720) / 1920.
  p.object->SetActive(false);
  p.object->SetActive(true);
  ExpectAnchors(*p.rect, {100.0f / 1920, 0}, {1820.0f / 1920, 1});
}

TEST(SdkSafeArea, WithoutARectTransformItReportsAndRemovesItsObject) {
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scope(sink);
  engine::Engine engine;
  engine::GameObject& object = engine.CreateObject("Loose");
  object.AddComponent<SafeArea>();
  // The frame gives the removal time to happen before the object is looked up by name.
  engine.RunFrames(1);
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "Cannot apply safe area - no RectTransform found on Loose"));
  EXPECT_EQ(engine.Find("Loose"), nullptr);
}

}  // namespace
