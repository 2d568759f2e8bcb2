// The task cards scene's set-up, apart from the header so the test file does not compile
// the asset loading and the registrations; the probe connects in task_cards_probe.cpp.
#include "tests/game/tasks/cards/task_cards_scene.h"

#include <filesystem>

#include "engine/assets/asset_system.h"
#include "engine/input/screen.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/ui_registration.h"
#include "game/tasks/task_card_types.h"

namespace Game::testing {

void TaskCards::SetUp() {
  GameScene::SetUp();
  engine::TweenRunner::Of(engine());
  engine::Screen::Of(engine()).SetSize({800, 600});
  auto& data = engine().AddSystem<engine::AssetSystem>(engine());
  engine::RegisterUiComponents(data.components());
  RegisterTaskCardComponents(data.components());
  const std::filesystem::path templates = dataDir_.path() / "templates" / "tasks";
  std::filesystem::create_directories(templates);
  for (const char* file : {"task_panel.json", "task_card.json", "task_bar.json"})
    std::filesystem::copy_file(std::filesystem::path(HOUSE_SOURCE_DIR) / "data/templates/tasks" / file,
                               templates / file);
  ASSERT_TRUE(data.assets().LoadFolder(dataDir_.path()).ok());

  engine::GameObject& probeObject = engine().CreateObject("Probe");
  probe = &probeObject.AddComponent<TaskBusProbe>();
  probe->cashCounter = &engine().CreateObject("CashCounter").transform();
  engine::GameObject* panelObject = data.Instantiate("tasks/task_panel");
  ASSERT_NE(panelObject, nullptr);
  panel = panelObject->GetComponent<UITaskManager>();
  ASSERT_NE(panel, nullptr);
  RunSeconds(0.1);
}

}  // namespace Game::testing
