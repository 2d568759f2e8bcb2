// The shipped gameplay scene loads through the assets loader without errors
// and holds what the HUD and the UI manager need.

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "game/core/cash_manager.h"
#include "game/core/event_manager.h"
#include "game/core/ui_helpers.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(GameplayScene, LoadsWithoutErrorsAndHoldsTheHud) {
  engine::testing::TempDir profile;
  auto sink = std::make_shared<engine::CaptureSink>();
  {
    engine::ScopedLogSink scope(sink);
    engine::Engine engine;
    engine::Screen::Of(engine).SetSize({540, 960});
    engine::LoadResult setUp =
        house::SetUpGame(engine, {std::filesystem::path(HOUSE_SOURCE_DIR) / "data", profile.path(), false, {}});
    ASSERT_TRUE(bool(setUp)) << setUp.error();
    ASSERT_TRUE(engine.LoadSceneNow(3));
    engine.RunFrames(3);

    EXPECT_EQ(engine.activeScene().buildIndex(), 3);
    Game::UI_HUD* hud = engine.FindObjectOfType<Game::UI_HUD>();
    ASSERT_NE(hud, nullptr);
    for (bool wired : {bool(hud->pauseBtn), bool(hud->hintBtn), bool(hud->interactionButton), bool(hud->dropButton),
                       bool(hud->progressBar), bool(hud->taskBanner), bool(hud->_fillImage)})
      EXPECT_TRUE(wired);
    EXPECT_NE(engine.FindObjectOfType<Game::UIManager>(), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Game::CashManager>().size(), 2u);
    EXPECT_NE(engine.Find("Player"), nullptr);
    EXPECT_GE(engine.FindObjectsOfType<engine::Canvas>().size(), 2u);

    // The hand's buttons show only when they can act: none with nothing aimed at and empty hands;
    // Use comes and goes with Interact, Drop stays with the hand.
    auto shown = [](const auto& button) { return button && button->gameObject().activeSelf(); };
    EXPECT_FALSE(shown(hud->interactionButton) || shown(hud->secondInteractionBtn) || shown(hud->dropButton));
    hud->ShowPickupButton();
    EXPECT_TRUE(shown(hud->interactionButton) && shown(hud->secondInteractionBtn));
    EXPECT_FALSE(shown(hud->dropButton));
    hud->HidePickupButton();
    EXPECT_FALSE(shown(hud->secondInteractionBtn));
    engine.Quit();
  }
  for (const auto& line : sink->Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
  EXPECT_EQ(Game::EventManager::SlotsWithHandlers(), std::vector<std::string>{});
}

}  // namespace
