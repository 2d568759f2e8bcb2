#pragma once
// CrossPromotionBannerSlot: a container of the main menu that shows the overall
// cross-promotion banner once the service has its campaign (it starts some
// seconds after the game, so the slot asks again every half second, for at most
// kPatienceSeconds, and gives up quietly: the menu simply has no banner then).

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
template <typename T>
class FieldSet;
}

namespace OrvCore::CrossPromotion::UI {

class CrossPromotionBannerSlot : public engine::Component {
  HOUSE_COMPONENT(CrossPromotionBannerSlot)

 public:
  static constexpr double kPatienceSeconds = 30.0;
  bool shown = false;  // a banner was placed here

  static void Describe(engine::FieldSet<CrossPromotionBannerSlot>& f);

 protected:
  void OnEnable() override;

 private:
  engine::Routine WaitAndShow();
};

}  // namespace OrvCore::CrossPromotion::UI
