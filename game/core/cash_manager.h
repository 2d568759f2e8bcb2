#pragma once
// CashManager: carries out the bus's cash requests for one UI canvas.
//   EventManager::Economy::AddCash      coin flight to the attractor; the amount is credited 2 s
//                                       of real time later (also while the game is paused), then
//                                       UI::UpdateCashText and the GemsCollect sound
//   EventManager::Economy::ConsumeCash  coin flight when a target is given; the amount is taken at
//                                       once (no lower bound), UI::UpdateCashText at once, the sound
//                                       1.75 s later
// A scene holds one per canvas (ScreenSpace and Overlay); each acts only for
// requests naming its own canvas, so every request is carried out once.
//
// The stored total ("cash", UserPrefs::totalCash) is read when a credit is
// made, so overlapping gains all count. A credit still waiting when its
// manager is destroyed, or when the application pauses or quits, is made at
// once (and stored), so a reward is never lost; the credit happens whether
// or not the coin flight has a target.
//
// Positions are screen pixels (x, y; z is not used).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_particle_flight.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CashManager : public engine::Component {
 public:
  HOUSE_COMPONENT(CashManager)
  static void Describe(engine::FieldSet<CashManager>& f);

  // Delays, seconds of real time.
  static constexpr double kCreditDelay = 2.0;        // gain: until the amount is credited
  static constexpr double kSpendSoundDelay = 1.75;   // spending: until the sound
  static constexpr double kEmitterResetDelay = 3.0;  // until the emitter goes back to its place

  // Scene references.
  engine::Ref<engine::UIParticleFlight> _particles;  // the coin flight; optional
  CanvasType canvas = CanvasType::ScreenSpace;        // the canvas served

  // Bus handlers.
  void CollectCash(int amount, engine::Vec3 targetPosition, engine::Transform* attractor, CanvasType canvasType);
  void SpendCash(int amount, engine::Vec3 cashPosition, engine::Transform* pos, CanvasType canvasType);
  // Raises UI::UpdateCashText with the stored total.
  void UpdateCash();

  // Credits still waiting for their delay.
  int pendingCreditCount() const { return static_cast<int>(pending_.size()); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  struct PendingCredit {
    uint64_t id;
    int amount;
    engine::DelayedCallHandle call;
  };

  void PlayFlight(engine::Vec3 from, engine::Transform* attractor);
  void CommitCredit(uint64_t id);        // the delay has passed
  void CommitPendingCredits();           // every waiting credit, now, flushed to disk
  static int Saturate(std::int64_t value);  // clamped to the range of int

  std::vector<PendingCredit> pending_;
  uint64_t nextCreditId_ = 1;
};

}  // namespace Game
