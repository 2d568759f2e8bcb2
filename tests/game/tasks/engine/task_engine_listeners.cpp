// The task engine scene's recorder, apart from the header (and from the scene's set-up
// and the stand-ins, task_engine_stand_ins.cpp) so no one file makes every bus connection.
#include "tests/game/tasks/engine/task_engine_scene.h"

namespace Game::testing {

// The handlers write only to the recorder's own fields, so a test can run frames first and read
// the lists and counters afterwards.
void EngineRecorder::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &EngineRecorder::OnActivated);
  Listen(EventManager::Tasks::OnTaskCompleted, &EngineRecorder::OnCompleted);
  Listen(EventManager::Experience::AddExperience, &EngineRecorder::OnExperience);
  Listen(EventManager::Tasks::CompletedTasksNum, &EngineRecorder::OnCompletedNum);
  Listen(EventManager::Day::DayCompleted, &EngineRecorder::OnDayCompleted);
  Listen(EventManager::Day::OnDayStart, &EngineRecorder::OnDayStart);
  Listen(EventManager::UI::OpenPanel, &EngineRecorder::OnOpenPanel);
  Listen(EventManager::UI::HideBottomButtons, &EngineRecorder::OnHideBottom);
  Listen(EventManager::UI::ShowBottomButtons, &EngineRecorder::OnShowBottom);
  Listen(EventManager::InputEvents::DisableInput, &EngineRecorder::OnDisableInput);
  Listen(EventManager::InputEvents::EnableInput, &EngineRecorder::OnEnableInput);
  Listen(EventManager::AdEvents::ShowSquareBanner, &EngineRecorder::OnShowBanner);
  Listen(EventManager::AdEvents::HideSquareBanner, &EngineRecorder::OnHideBanner);
  Listen(OrvCore::Analytics::OrvAnalyticsManager::OnLogDesignEvent, &EngineRecorder::OnNative);
}

void EngineRecorder::OnActivated(const Task& task) { activated.push_back(task.id()); }
// Both lists grow in the same call, so completedAt[i] is the time of completed[i]. A task raised
// twice appears twice, which lets a test catch a repeated completion.
void EngineRecorder::OnCompleted(const Task& task) {
  completed.push_back(task.id());
  completedAt.push_back(engine().time().time);
}
void EngineRecorder::OnExperience(int xp) { experience.push_back(xp); }
void EngineRecorder::OnCompletedNum(int done, int total) { completedNums.emplace_back(done, total); }
void EngineRecorder::OnDayCompleted() { dayCompletedAt.push_back(engine().time().time); }
// Keeps the address of the day, not a copy, so a test can compare it with the day it built. The
// day has to outlive the recorded list.
void EngineRecorder::OnDayStart(const DayData& day) { dayStarts.push_back(&day); }
// The stored day is read while the panel request is being raised, so the entry shows whether the
// day was saved before or after the panel opened. The fallback of -100 stands apart from a real
// day number when nothing is stored. Other panels leave no entry, and the null result means that
// no panel object was made.
engine::GameObject* EngineRecorder::OnOpenPanel(UIPanels panel, CanvasType) {
  if (panel == UIPanels::UI_LevelComplete) storedDayAtPanel.push_back(UserPrefs::GetValue("CurrentDay", -100));
  return nullptr;
}
void EngineRecorder::OnHideBottom() { ++bottomHidden; }
void EngineRecorder::OnShowBottom() { ++bottomShown; }
void EngineRecorder::OnDisableInput() { ++disableInput; }
void EngineRecorder::OnEnableInput() { ++enableInput; }
void EngineRecorder::OnShowBanner(engine::AdPosition) { ++bannerShown; }
void EngineRecorder::OnHideBanner() { ++bannerHidden; }
// The view does not own its characters, so they are copied into a string that stays valid after
// the raise.
void EngineRecorder::OnNative(std::string_view path) { nativeEvents.emplace_back(path); }

}  // namespace Game::testing
