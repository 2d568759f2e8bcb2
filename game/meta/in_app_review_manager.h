#pragma once
// InAppReviewManager: a scene's own rule for the rate-us popup. On days whose
// number is a multiple of reviewFormLevel (remote "reviewLvl"; 0 or less never)
// it opens the popup 0.1 s after the day starts, unless rating is done. It
// does not look at the onboarding and does not touch the popup rotation, so a
// scene that also holds a PopUpManager would offer the popup twice on a due
// day; the shipped gameplay scene holds the rotation only.

#include "engine/core/component.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DayData;

class InAppReviewManager : public engine::Component {
  HOUSE_COMPONENT(InAppReviewManager)

 public:
  static constexpr double kOpenDelay = 0.1;  // real seconds

  int reviewFormLevel = 0;

  static void Describe(engine::FieldSet<InAppReviewManager>& f);

  void GetRemoteConfig();
  void OnDayStart(const DayData& data);
  void StartInAppReview();

 protected:
  void OnEnable() override;
};

}  // namespace Game
