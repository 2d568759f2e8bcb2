/*
 * Tests the toast message through Toast::current(engine()), which hands back one shared toast and
 * builds it from a template if the data holds one. Show sets the text and starts the wait;
 * RunSeconds then moves time to just before and just after the expected end, where isShowing is
 * read.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_registration.h"
#include "game/core/game_core_types.h"
#include "game/core/toast.h"
#include "game_test_support.h"

namespace Game {
namespace {

class ToastTest : public testing::GameScene {};

TEST_F(ToastTest, ShowsAndHidesAfterItsDelayOfRealTimeAlsoWhilePaused) {
  Toast& toast = Toast::current(engine());
  EXPECT_FALSE(toast.isShowing());
  // With the time scale at 0, a wait counted in scaled time would never end. The two checks sit at
  // 1.4 s and 1.6 s, either side of the 1.5 s delay.
  engine().SetTimeScale(0.0f);
  toast.Show("Reward Not Available", 1.5f, false);
  EXPECT_TRUE(toast.isShowing());
  EXPECT_EQ(toast.text(), "Reward Not Available");
  RunSeconds(1.4);
  EXPECT_TRUE(toast.isShowing());
  RunSeconds(0.2);
  EXPECT_FALSE(toast.isShowing());
}

TEST_F(ToastTest, ASecondToastReplacesTheTextAndRestartsTheWait) {
  Toast::current(engine()).Show("first", 1.5f, true);
  RunSeconds(1.0);
  // The first wait would run out 0.5 s after this call. Still showing 1.4 s later proves that the
  // old wait can't hide the new text.
  Toast::current(engine()).Show("second", 1.5f, false);
  EXPECT_EQ(Toast::current(engine()).text(), "second");
  RunSeconds(1.4);
  EXPECT_TRUE(Toast::current(engine()).isShowing()) << "1.5 s from the second call, not the first";
  RunSeconds(0.2);
  EXPECT_FALSE(Toast::current(engine()).isShowing());
}

TEST_F(ToastTest, OneToastServesTheRunAcrossSceneLoads) {
  Toast& toast = Toast::current(engine());
  scenes_[2] = [](engine::Scene&) { return true; };
  ASSERT_TRUE(engine().LoadSceneNow(2));
  engine().RunFrames(1);
  ASSERT_TRUE(Toast::instance);
  EXPECT_EQ(&Toast::current(engine()), &toast);
  toast.Show("still here", 1.0f, false);
  EXPECT_TRUE(toast.isShowing());
}

TEST_F(ToastTest, IsBuiltFromTheToastResourceWhenTheDataHasOne) {
  auto& data = engine().AddSystem<engine::AssetSystem>(engine());
  engine::RegisterUiComponents(data.components());
  RegisterGameCoreComponents(data.components());
  ASSERT_TRUE(data.assets().templates().AddText("toast.json", R"({
      "id": "root", "name": "BrandedToast",
      "components": [{"type": "Canvas"},
                     {"type": "Toast", "fields": {"toast_Text": "label", "_canvasGroupToast": "box",
                                                  "_canvasGroupLayer": "layer"}}],
      "children": [{"id": "box", "components": [{"type": "CanvasGroup"}],
                    "children": [{"id": "label", "components": [{"type": "Text"}]}]},
                   {"id": "layer", "components": [{"type": "CanvasGroup"}]}]})",
                                                "Toast"));
  // The component types and the template have to be registered before this first call, as it
  // creates the toast. The name checked next tells the template's object from a default one.
  Toast& toast = Toast::current(engine());
  EXPECT_EQ(toast.gameObject().name(), "BrandedToast");
  EXPECT_FALSE(toast.isShowing()) << "hidden when created";
  toast.Show("Ad Not Available", 1.5f, false);
  EXPECT_TRUE(toast.isShowing());
  EXPECT_EQ(toast._canvasGroupLayer->alpha, 0.0f) << "the second layer stays hidden";
}

}  // namespace
}  // namespace Game
