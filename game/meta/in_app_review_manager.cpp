/*
 * Opens the rate-us popup on due days. Enabling first subscribes the remote refresh and then the
 * day-start handler, which tests the day against the interval last stored and passes a due day on
 * to a delayed open.
 */
#include "game/meta/in_app_review_manager.h"

#include <limits>

#include "engine/assets/field_set.h"
#include "engine/core/log.h"
#include "engine/services/remote_number.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "game/meta/remote_values.h"

namespace Game {

void InAppReviewManager::Describe(engine::FieldSet<InAppReviewManager>& f) {
  f.Field("reviewFormLevel", &InAppReviewManager::reviewFormLevel);
}

void InAppReviewManager::GetRemoteConfig() {
  reviewFormLevel = engine::TryParseRemoteInt(RemoteText(engine(), "reviewLvl", "0"),
                                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                              reviewFormLevel);
  engine::LogInfo("Orv >> Review: {}", reviewFormLevel);
}

void InAppReviewManager::OnDayStart(const DayData& data) {
  // The > 0 test has to come first, since an interval of 0 would make the modulo divide by zero.
  // With 3, days 3, 6 and 9 pass.
  if (reviewFormLevel > 0 && data.dayNumber % reviewFormLevel == 0) StartInAppReview();
}

void InAppReviewManager::StartInAppReview() {
  // Read when the day starts; the delayed open does not ask again.
  if (UserPrefs::isRateDone()) return;
  DelayRealtime(kOpenDelay, [] { EventManager::UI::OpenPanel.Ask(UIPanels::UI_Popup_RateUs, CanvasType::ScreenSpace); });
}

void InAppReviewManager::OnEnable() {
  SubscribeRemoteValues(*this, &InAppReviewManager::GetRemoteConfig);
  Listen(EventManager::Day::OnDayStart, &InAppReviewManager::OnDayStart);
}

}  // namespace Game
