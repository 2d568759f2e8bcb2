/*
 * Runs a pad from its first showing to the raised power-up event. Start either calls Init or hides
 * the pad until a day start finds it available; Init shows it and starts the label and model
 * motion. Walking in starts a countdown whose completion asks for a rewarded video, and the
 * video's reward raises OnPowerupStart. SetActive decides what is really shown and sets
 * _canInteract, which the trigger and the aim interface both read. The manager at the end switches
 * pads by type.
 */
#include "game/player/interactable_item.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"
#include "game/player/player_reference_manager.h"
#include "game/sdk/orv_core_wrapper.h"

namespace Game::Powerups {

namespace {
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

void InteractableItem::Describe(engine::FieldSet<InteractableItem>& f) {
  f.Field("item", &InteractableItem::item);
  f.Field("powerupType", &InteractableItem::powerupType);
  f.Field("_canvas", &InteractableItem::_canvas);
  f.Field("_renderer", &InteractableItem::_renderer);
  f.Field("_zone", &InteractableItem::_zone);
  f.Field("adIcon", &InteractableItem::adIcon);
  f.Field("_isSafeWithItemInHand", &InteractableItem::_isSafeWithItemInHand);
  f.Field("enablesAtLevel", &InteractableItem::enablesAtLevel);
}

// The stored day counts from 0: with enablesAtLevel 3, a stored 1 gives 2 and fails, a stored 2
// gives 3 and passes.
bool InteractableItem::isAvailable() const { return UserPrefs::GetValue("CurrentDay", 0) + 1 >= enablesAtLevel; }

std::string_view InteractableItem::Name() const {
  // A pet pad with no item falls through to the name of its type.
  if (isPetPowerup() && item) return item->displayName;
  return engine::EnumName(powerupType);
}

void InteractableItem::OnEnable() {
  if (isPetPowerup()) Listen(EventManager::Pet::InstantiateGameplayPet, &InteractableItem::CheckIfPetBought);
}

void InteractableItem::Start() {
  if (isAvailable()) {
    Init();
    return;
  }
  ListenOnce(EventManager::Day::OnDayStart, &InteractableItem::CheckAvailability);
  SetActive(false);
}

void InteractableItem::CheckAvailability(const DayData&) {
  if (!isAvailable()) return;
  Init();
  StopListening(EventManager::Day::OnDayStart, &InteractableItem::CheckAvailability);
}

void InteractableItem::Init() {
  SetActive(true);
  // Looked up only while the reference is empty, so a later Init can find a player that was absent
  // before.
  if (!visualTarget_) visualTarget_ = ScenePlayerObject();
  if (visualTarget_) {
    StartFacing();
    StartRendererAnim();
  }
}

void InteractableItem::SetActive(bool state) {
  // A request to show is not always granted: a pet pad with no item, or with one no longer Locked,
  // stays hidden even through EnableItem. Other pads ignore item.
  const bool shown =
      state && (!isPetPowerup() || (item && UtilityClass::GetItemState(item->itemId) == ItemState::Locked));
  engine::SetActive(_canvas, shown);
  engine::SetActive(_renderer, shown);
  engine::SetActive(_zone, shown);
  // The aim box and the trigger are the pad's own: a hidden pad neither stops the aim nor starts a fill.
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(shown);
  _canInteract = shown;
}

void InteractableItem::StartFacing() {
  // Init can run repeatedly; stopping the old routine keeps a single loop turning the label.
  if (facing_) StopRoutine(facing_);
  facing_ = StartRoutine(LookAtTarget());
}

engine::Routine InteractableItem::LookAtTarget() {
  // Together with the wait inside the loop, this puts the first turn one second after the start;
  // later ones follow every half second.
  co_await engine::Wait(kFacingSeconds);
  while (true) {
    co_await engine::Wait(kFacingSeconds);
    engine::GameObject* target = visualTarget_.get();
    engine::GameObject* canvas = _canvas.get();
    // A missing target or label skips this round only. The wait at the top of the loop still runs,
    // so continue cannot spin without yielding.
    if (!target || !canvas) continue;
    engine::Transform& label = canvas->transform();
    label.LookAt(target->transform().position());
    const float yaw = label.eulerAngles().y;
    // Only the yaw is kept, so the label stays upright however high the player is. The half turn
    // points its forward axis away from the player: a yaw of 30 becomes 210.
    label.SetEulerAngles({0, yaw + 180.0f, 0});
  }
}

void InteractableItem::StartRendererAnim() {
  // The spin is relative and endless, so a second tween on the same model would compete with the
  // first.
  StopRendererAnim();
  engine::GameObject* model = _renderer.get();
  if (!model) return;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  // A full turn ends at the angle it began with, so the restart of each loop shows no jump.
  _rendererTween = tweens
                       .Rotate(model->transform(), engine::Vec3{0, 360, 0}, kSpinSeconds, engine::TweenSpace::Local,
                               engine::RotateMode::Beyond360)
                       .SetRelative()
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(engine::kEndlessLoops, engine::LoopType::Restart);
}

void InteractableItem::StopRendererAnim() {
  _rendererTween.Kill();
  _rendererTween = {};
}

void InteractableItem::EnableItem() { Init(); }

void InteractableItem::DisableItem() {
  if (visualTarget_) {
    if (facing_) StopRoutine(facing_);
    facing_ = {};
    StopRendererAnim();
  }
  SetActive(false);
}

void InteractableItem::CheckIfPetBought(std::string_view petId) {
  // Ids are compared because the event goes to the pads of other pets too.
  if (item && item->itemId == petId) SetActive(false);
}

// --- Walk-in road

void InteractableItem::OnTriggerEnter(const engine::Collider& other) {
  if (!isAvailable() || !_canInteract || !other.gameObject().CompareTag(kPlayerTag) || GameManager::isDayCompleted)
    return;
  const std::optional<BasePickableObject*> held = EventManager::Items::GetCurrentHeldItem.Ask();
  // An empty optional and a null pointer both count as empty hands.
  if (held && *held && !_isSafeWithItemInHand) return;
  StartFill();
}

void InteractableItem::OnTriggerExit(const engine::Collider& other) {
  // Doesn't ask whether the pad is still shown, so leaving can cancel a fill begun before it was
  // hidden.
  if (other.gameObject().CompareTag(kPlayerTag) && !GameManager::isDayCompleted) StopFill();
}

void InteractableItem::StartFill() {
  engine::SetActive(adIcon, false);
  // The countdown holds a reference, not this, because the pad may be destroyed before it
  // completes.
  engine::Ref<InteractableItem> self(this);
  EventManager::Powerups::StartCountdown.Raise([self] {
    if (InteractableItem* pad = self.get()) pad->OnFillComplete();
  });
}

void InteractableItem::StopFill() {
  EventManager::Powerups::StopCountdown.Raise();
  engine::SetActive(adIcon, true);
}

void InteractableItem::OnFillComplete() {
  // Comes before the early returns, so the ad icon is back even when no video is requested.
  StopFill();
  // The day may have been completed while the countdown was filling.
  if (GameManager::isDayCompleted) return;
  OrvCoreWrapper* wrapper = OrvCoreWrapper::Instance.get();
  if (!wrapper) {
    engine::LogWarning("Orv >> InteractableItem: no ads wrapper for the pad {}", gameObject().name());
    return;
  }
  engine::Ref<InteractableItem> self(this);
  // A Cat pad asks with the placement "Powerup_Cat".
  wrapper->ShowRewardedVideo([self] {
    if (InteractableItem* pad = self.get()) pad->Reward_Powerup();
  }, nullptr, fmt::format("Powerup_{}", engine::EnumName(powerupType)));
}

void InteractableItem::Reward_Powerup() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ActionPerformed, 1.0f);
  EnablePowerup();
}

void InteractableItem::EnablePowerup() {
  // An optional extra clip, on top of the common sound Reward_Powerup has just raised.
  if (_onRewardGrantClip) EventManager::Sounds::PlaySoundOneShotClip.Raise(_onRewardGrantClip, 1.0f);
  EventManager::Powerups::OnPowerupStart.Raise(powerupType);
}

// --- InteractableItemsManager

void InteractableItemsManager::Describe(engine::FieldSet<InteractableItemsManager>& f) {
  f.Field("_items", &InteractableItemsManager::_items);
}

void InteractableItemsManager::Awake() { instance = this; }

void InteractableItemsManager::OnDestroy() {
  // If a later manager has taken over, destroying the earlier one must not clear the newer
  // instance.
  if (instance.get() == this) instance.reset();
}

void InteractableItemsManager::DisableAllItemsOfType(PowerupType type) {
  // References to pads that are gone give null and are skipped, so the list needs no pruning.
  for (const engine::Ref<InteractableItem>& pad : _items)
    if (InteractableItem* p = pad.get(); p && p->powerupType == type) p->DisableItem();
}

void InteractableItemsManager::EnableAllItemsOfType(PowerupType type) {
  for (const engine::Ref<InteractableItem>& pad : _items)
    if (InteractableItem* p = pad.get(); p && p->powerupType == type) p->EnableItem();
}

}  // namespace Game::Powerups
