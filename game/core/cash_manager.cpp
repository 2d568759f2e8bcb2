/*
 * Turns cash requests from the bus into changes of the stored total. A gain waits in pending_
 * under its own id until a delayed call commits it, while spending writes the new total at once.
 * When the component is destroyed or the application pauses or quits, the waiting gains are summed
 * into one write and their delayed calls cancelled, so that none is counted twice. Each stored
 * change is then announced with the new total, which displays can show without reading the store.
 */
#include "game/core/cash_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"

namespace Game {

void CashManager::Describe(engine::FieldSet<CashManager>& f) {
  f.Field("_particles", &CashManager::_particles);
  f.Field("canvas", &CashManager::canvas);
}

// --- Lifecycle

void CashManager::OnEnable() {
  Listen(EventManager::Economy::AddCash, &CashManager::CollectCash);
  Listen(EventManager::Economy::ConsumeCash, &CashManager::SpendCash);
}

void CashManager::OnDestroy() { CommitPendingCredits(); }

void CashManager::OnApplicationPause(bool paused) {
  if (paused) CommitPendingCredits();
}

void CashManager::OnApplicationQuit() { CommitPendingCredits(); }

// --- Requests

void CashManager::CollectCash(int amount, engine::Vec3 targetPosition, engine::Transform* attractor,
                              CanvasType canvasType) {
  if (canvasType != canvas) return;
  PlayFlight(targetPosition, attractor);
  // The delayed call carries an id rather than a position, because erasing an earlier credit
  // shifts the later entries of pending_.
  const uint64_t id = nextCreditId_++;
  engine::DelayedCallHandle call = DelayRealtime(kCreditDelay, [this, id] { CommitCredit(id); });
  pending_.push_back({id, amount, call});
}

void CashManager::SpendCash(int amount, engine::Vec3 cashPosition, engine::Transform* pos, CanvasType canvasType) {
  if (canvasType != canvas) return;
  if (pos) PlayFlight(cashPosition, pos);
  // The subtraction runs in 64 bits and is clamped afterwards, so a result outside the range of
  // int stops at the limit instead of overflowing.
  const int total = Saturate(std::int64_t{UserPrefs::totalCash()} - amount);
  UserPrefs::SetTotalCash(total);
  DelayRealtime(kSpendSoundDelay, [] { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::GemsCollect, 1.0f); });
  EventManager::UI::UpdateCashText.Raise(total);
}

void CashManager::UpdateCash() { EventManager::UI::UpdateCashText.Raise(UserPrefs::totalCash()); }

// --- Coin flight

void CashManager::PlayFlight(engine::Vec3 from, engine::Transform* attractor) {
  engine::UIParticleFlight* emitter = _particles.get();
  if (!emitter) return;  // the credit does not depend on the effect
  engine::RectTransform& rect = engine::RectTransform::Of(emitter->gameObject());
  rect.SetScreenPosition({from.x, from.y});
  // Without an attractor the target is cleared, so the flight does not head for the target of an
  // earlier one.
  emitter->target = attractor ? attractor->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  emitter->Play();
  // The transform may be destroyed before the delay ends, so the call holds a Ref and checks it
  // instead of keeping a bare reference.
  engine::Ref<engine::RectTransform> placed(&rect);
  DelayRealtime(kEmitterResetDelay, [placed] {
    if (engine::RectTransform* r = placed.get()) r->anchoredPosition = {0.0f, 0.0f};
  });
}

// --- Credits

void CashManager::CommitCredit(uint64_t id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const PendingCredit& c) { return c.id == id; });
  if (it == pending_.end()) return;  // made early already
  const int amount = it->amount;
  // The amount is copied first because erasing invalidates the iterator. The entry goes before
  // anything is raised, so a handler that leads to CommitPendingCredits cannot count it again.
  pending_.erase(it);
  const int total = Saturate(std::int64_t{UserPrefs::totalCash()} + amount);
  UserPrefs::SetTotalCash(total);
  EventManager::UI::UpdateCashText.Raise(total);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::GemsCollect, 1.0f);
}

void CashManager::CommitPendingCredits() {
  // Pause, quit and destruction can follow one another; once the first has emptied the list, the
  // later calls return here without touching the store.
  if (pending_.empty()) return;
  std::vector<PendingCredit> credits = std::move(pending_);
  pending_.clear();
  std::int64_t sum = 0;
  for (const PendingCredit& credit : credits) {
    engine().Kill(credit.call);
    sum += credit.amount;
  }
  // The facade lives in the persistent scene; when it has already gone (the
  // engine is closing), the engine's store is still there to take the credit.
  engine::PrefsStore* store = UserPrefs::Instance ? UserPrefs::Store() : nullptr;
  if (!store)
    if (auto* prefs = engine().GetSystem<engine::PrefsSystem>()) store = &prefs->store();
  if (!store) {
    engine::LogError("Orv >> CashManager: {} cash could not be stored", sum);
    return;
  }
  // A missing key counts as 10, so waiting credits of 50 and 25 then give 85. The inner clamp
  // brings the stored number into the range of int before the sum is added.
  const int total = Saturate(Saturate(store->GetInt(UserPrefs::kCashKey, 10)) + sum);
  store->SetInt(UserPrefs::kCashKey, total);
  store->Flush();  // the process may not come back from a pause
  EventManager::UI::UpdateCashText.Raise(total);
}

int CashManager::Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Game
