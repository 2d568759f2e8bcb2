#pragma once
// DayManager: owns the day counter of the gameplay scene. It picks the DayData
// that is played, announces the start of a day on the bus, answers the day
// queries and takes a completed day to its end (the finish cut scene, the
// stored counter raised by one, the level-complete panel).
//
// The preferences key "CurrentDay" counts the days finished so far (default 0)
// and keeps growing past the number of days; the day played is the entry of
// daysData at that count modulo the number of days, so after the last day the
// first one comes again. A negative or unreadable count reads as 0.
//
//   {"type": "DayManager", "fields": {"daysData": ["day1", "day2"], "experienceData": "experience",
//       "canShowCutScene": true, "cashBar": "CashBar"}}
//
// Bus: DayCompleted, StartDay and the query GetDayNum,
// the query GetCurrentDay; raises OnDayStart, StartCutScene and asks OpenPanel.
// Answers the HUD's HudLinks::DayFacts (its day layout and task slots).

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DayData;
struct ExperienceData;
struct HudDayFacts;

class DayManager : public engine::Component {
 public:
  HOUSE_COMPONENT(DayManager)
  static void Describe(engine::FieldSet<DayManager>& f);

  static constexpr std::string_view kCurrentDayKey = "CurrentDay";
  static constexpr double kReleaseAssetsDelay = 0.5;  // real seconds after a later day starts
  static constexpr double kCollectGarbageDelay = 1.0;

  // Scene settings
  std::vector<const DayData*> daysData;              // every day in play order; must not be empty
  const ExperienceData* experienceData = nullptr;    // experience per completed task, by day
  bool canShowCutScene = false;                      // false: no finish cut scenes at all
  engine::Ref<engine::GameObject> cashBar;           // hidden while a finish cut scene plays

  // Day queries
  static int GetCurrentDay();                        // the stored count of finished days (never negative)
  int GetCurrentDayNormalized();                     // dayNumber of the day the stored count names
  const DayData* GetCurrentDayData() const;                // the day being played; null before the first start
  const DayData* currentDayData() const { return currentDayData_; }
  int currentDay() const { return currentDay_; }     // the stored count as last read
  int GetTaskCompletionXP() const;                   // the table's entry for the day, else 50
  int GetTotalTasks() const;                         // tasks of the current day
  static HudDayFacts HudFactsOf(const DayData& day); // what the HUD lays out for a day

  // Day flow
  void SetCurrentDay();                              // start the day the stored count names
  void StartNextDay() { SetCurrentDay(); }
  void OnDayComplete();                              // the finish cut scene, then FinishDay
  void FinishDay();                                  // count +1 (saved at once), level-complete panel

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  const DayData* DayAt(int count) const;             // daysData[count % size]; null without days
  void ReleaseUnusedAssets() const;
  void CollectGarbage() const;

  const DayData* currentDayData_ = nullptr;
  int currentDay_ = 0;
  bool awaitingCutScene_ = false;                    // a finish cut scene was asked for and has not ended
};

}  // namespace Game
