#pragma once
// CashRewarded: the shop's button that trades a watched video for cash. A tap
// asks the ad adapter for a rewarded video ("ShopCash"); a watched one pays
// cashAmount through Economy.AddCash, the coins flying from the button to the
// open shop's counter (UI_Shop::GetTransform), and logs the resource event.
// Whatever the outcome, game time stays paused afterwards, as the shop that
// holds it expects. A tap while its request is still out is ignored, so one
// video never pays twice and two taps never ask for two videos.
//
//   {"type": "CashRewarded", "fields": {"cashText": "amount", "cashAmount": 100, "btn": "button"}}

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
class Button;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CashRewarded : public engine::Component {
  HOUSE_COMPONENT(CashRewarded)

 public:
  static void Describe(engine::FieldSet<CashRewarded>& f);
  static constexpr std::string_view kPlacement = "ShopCash";

  // Authored.
  engine::Ref<engine::Text> cashText;  // shows "<amount> Cash"
  int cashAmount = 100;                // paid per watched video
  engine::Ref<engine::Button> btn;
  engine::Vec3 btnPos{};               // the button's position at the last tap (screen pixels)

  void OnClickBtn();
  bool isRequestPending() const { return requestPending_; }

 protected:
  void OnEnable() override;

 private:
  void Reward();
  CanvasType GetCanvasType() const;
  void PauseTimeScale();

  bool requestPending_ = false;
};

}  // namespace Game
