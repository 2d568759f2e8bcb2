/*
 * Runs the day cycle around a day count kept in the user prefs. Starting a day turns the count
 * into an entry of daysData, publishes it and logs analytics. Completing a day plays its finish
 * scene when there is one and it may be shown, then logs, saves the next count and opens the
 * level-complete panel. currentDay_ holds the count and currentDayData_ the started entry, so
 * progress is saved by count while events and logs use the entry's own dayNumber.
 */
#include "game/tasks/day_manager.h"

#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/assets/enum_table.h"
#include "engine/assets/field_set.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "game/core/event_manager.h"
#include "game/core/experience_data.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/ui/ui_hud_links.h"

namespace Game {

namespace {

// Day 3 is reported as Gameplay / Mom / Day3. The score is empty at a day's start and 1 at its
// completion.
void LogDayProgression(OrvCore::Analytics::Internal::OrvProgressionStatus status, int dayNumber,
                       std::optional<int> score) {
  OrvCoreSDK::ProgressionEventParamters parameters;
  parameters.status = status;
  parameters.progression1 = "Gameplay";
  parameters.progression2 = "Mom";
  parameters.progression3 = fmt::format("Day{}", dayNumber);
  parameters.score = score;
  OrvCoreSDK::LogPogressionEvent(parameters);
}

}  // namespace

void DayManager::Describe(engine::FieldSet<DayManager>& f) {
  f.Field("daysData", &DayManager::daysData);
  f.Field("experienceData", &DayManager::experienceData);
  f.Field("canShowCutScene", &DayManager::canShowCutScene);
  f.Field("cashBar", &DayManager::cashBar);
}

// --- Lifecycle

void DayManager::OnEnable() {
  Listen(EventManager::Day::DayCompleted, &DayManager::OnDayComplete);
  Listen(EventManager::Day::StartDay, &DayManager::SetCurrentDay);
  Listen(EventManager::Day::GetDayNum, &DayManager::GetCurrentDayNormalized);
  Listen(EventManager::Day::GetCurrentDay, &DayManager::GetCurrentDayData);
  Listen(HudLinks::DayFacts, &DayManager::HudFactsOf);
}

// An unanswered tutorial question counts as completed, so a scene without onboarding still starts
// its day here.
void DayManager::Start() {
  // While the onboarding runs, it starts the first day itself when its prompts are done.
  if (!EventManager::TutorialOnboarding::IsTutorialCompleted.Ask().value_or(true)) return;
  SetCurrentDay();
}

// --- Queries

int DayManager::GetCurrentDay() {
  // Negative days get their own warning below; the top is clamped so the next day never overflows.
  const int stored = UserPrefs::GetValue(kCurrentDayKey, 0, std::numeric_limits<int>::min(), UserPrefs::kMaxStoredDay);
  if (stored < 0) {
    engine::LogWarning("DayManager: stored \"{}\" is {}; read as 0", kCurrentDayKey, stored);
    return 0;
  }
  return stored;
}

// Maps an unbounded count onto the authored days, which repeat after the last: with 5 entries,
// count 7 gives index 2. The count must not be negative, because the cast to size_t would turn it
// into a huge number; GetCurrentDay ensures that.
const DayData* DayManager::DayAt(int count) const {
  if (daysData.empty()) {
    engine::LogError("DayManager on '{}' has no days (daysData is empty)", gameObject().name());
    return nullptr;
  }
  const DayData* day = daysData[static_cast<size_t>(count) % daysData.size()];
  if (day == nullptr) engine::LogError("DayManager on '{}': day entry {} is empty", gameObject().name(),
                                       static_cast<size_t>(count) % daysData.size());
  return day;
}

// Not a pure query: it rereads the stored count into currentDay_, while currentDayData_ stays on
// the day that was started. The result is the entry's dayNumber, or 0 without an entry.
int DayManager::GetCurrentDayNormalized() {
  currentDay_ = GetCurrentDay();
  const DayData* day = DayAt(currentDay_);
  return day ? day->dayNumber : 0;
}

const DayData* DayManager::GetCurrentDayData() const { return currentDayData_; }

// Falls back to a fixed amount until a day has started or when no experience data is assigned.
int DayManager::GetTaskCompletionXP() const {
  if (experienceData == nullptr || currentDayData_ == nullptr) return ExperienceData::kTaskExperienceFallback;
  return experienceData->TaskExpForDay(currentDayData_->dayNumber);
}

int DayManager::GetTotalTasks() const {
  return currentDayData_ ? static_cast<int>(currentDayData_->tasks.size()) : 0;
}

HudDayFacts DayManager::HudFactsOf(const DayData& day) {
  return HudDayFacts{day.dayNumber, static_cast<int>(day.tasks.size())};
}

// --- Day flow

void DayManager::SetCurrentDay() {
  currentDay_ = GetCurrentDay();
  const DayData* day = DayAt(currentDay_);
  if (day == nullptr) return;  // logged
  // Set before OnDayStart is raised, so handlers that ask for the current day already get the new
  // one. When the lookup fails, the previous entry stays.
  currentDayData_ = day;
  // Drops a finish scene still pending from the previous day; its late callback then finds the
  // flag cleared and does nothing.
  awaitingCutScene_ = false;

  EventManager::Day::OnDayStart.Raise(*day);

  if (day->dayNumber > 1) {
    DelayRealtime(kReleaseAssetsDelay, [this] { ReleaseUnusedAssets(); });
    DelayRealtime(kCollectGarbageDelay, [this] { CollectGarbage(); });
  }
  OrvCoreSDK::LogDesignEvent(fmt::format("Gameplay:Day{}:Start", day->dayNumber));
  LogDayProgression(OrvCore::Analytics::Internal::OrvProgressionStatus::Start, day->dayNumber, std::nullopt);
}

void DayManager::OnDayComplete() {
  const DayData* day = DayAt(currentDay_);
  if (day == nullptr) return;  // logged
  if (day->finishScene == CutScenes::CutScene::None || !canShowCutScene) {
    FinishDay();
    return;
  }
  if (!EventManager::CutScene::StartCutScene.HasHandlers()) {
    // Nobody would ever call back: the day would stall with the cash display hidden.
    engine::LogWarning("DayManager: no cut-scene player for finish scene {}; finishing day {} at once",
                       engine::EnumName(day->finishScene), day->dayNumber);
    engine::SetActive(cashBar, true);
    FinishDay();
    return;
  }
  engine::SetActive(cashBar, false);
  // Must be set before the raise: a scene that cannot play runs its callback at once, and with the
  // flag still false that callback would return without finishing the day.
  awaitingCutScene_ = true;
  // The callback can outlive this component, so it holds a Ref and checks it rather than capturing
  // this.
  engine::Ref<DayManager> self(this);
  EventManager::CutScene::StartCutScene.Raise(day->finishScene, [self] {
    DayManager* me = self.get();
    if (me == nullptr || !me->awaitingCutScene_) return;  // gone, or called back twice
    me->awaitingCutScene_ = false;
    engine::SetActive(me->cashBar, true);
    me->FinishDay();
  });
}

// Reached directly when no scene plays, or from the scene's callback. The next count is written
// and flushed before the panel opens.
void DayManager::FinishDay() {
  const int dayNumber = currentDayData_ ? currentDayData_->dayNumber : 0;
  OrvCoreSDK::LogDesignEvent(fmt::format("Gameplay:Day{}:Complete", dayNumber));
  LogDayProgression(OrvCore::Analytics::Internal::OrvProgressionStatus::Complete, dayNumber, 1);

  // Saved at once: the day's end must survive the app being killed on the panel.
  UserPrefs::SetValue(kCurrentDayKey, GetCurrentDay() + 1);
  // Without a store there is nothing to flush, and the panel still opens.
  if (engine::PrefsStore* store = UserPrefs::Store()) store->Flush();

  EventManager::UI::OpenPanel.Ask(UIPanels::UI_LevelComplete, CanvasType::ScreenSpace);
}

// --- Memory clean-up between days

void DayManager::ReleaseUnusedAssets() const {
  // The engine keeps loaded assets for the life of the database and offers no release of unused ones.
  engine::LogDebug("DayManager: day {} started; no unused assets to release", currentDayData_->dayNumber);
}

// Reads currentDayData_ without a null check, which holds because SetCurrentDay schedules this
// call only after setting it.
void DayManager::CollectGarbage() const {
  engine::LogDebug("DayManager: day {} started; nothing to collect (no garbage collector)",
                   currentDayData_->dayNumber);
}

}  // namespace Game
