/*
 * Cuts memory use on weak devices by hiding listed objects, turning off outlines and dropping ads.
 * A delayed check after Start and the system's low-memory signal both lead to
 * SetLowMemorySettings, so it can run more than once.
 */
#include "game/core/memory_manager.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/world/application.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"

namespace Game {

namespace {
// No answer counts as enough memory.
bool IsLowMemoryDevice() { return ServiceLinks::IsLowMemory.Ask().value_or(false); }
}  // namespace

void MemoryManager::Describe(engine::FieldSet<MemoryManager>& f) {
  f.Field("objsToDisable", &MemoryManager::objsToDisable);
  f.Field("outlinesToDisable", &MemoryManager::outlinesToDisable);
  f.Field("isGameplayScene", &MemoryManager::isGameplayScene);
}

void MemoryManager::OnEnable() {
  Listen(engine::ApplicationInfo::Of(engine()).lowMemorySignal(), [this] { SetLowMemorySettings(); });
}

void MemoryManager::Start() {
  Invoke("CheckLowMemory", kFirstCheckDelay, [this] {
    if (IsLowMemoryDevice()) SetLowMemorySettings();
  });
}

void MemoryManager::SetLowMemorySettings() {
  engine::LogInfo("Orv >> Setting Low Memory Settings");
  // Outside gameplay scenes the two lists are ignored, but the ads below are still dropped.
  if (isGameplayScene) {
    for (const auto& ref : objsToDisable)
      engine::SetActive(ref, false);
    // Only the outline is switched off; the renderer keeps drawing. References that are empty are
    // skipped.
    for (const auto& ref : outlinesToDisable)
      if (engine::MeshRenderer* renderer = ref.get()) renderer->outline.enabled = false;
  }
  Invoke("DestroySquareBanner", kSquareBannerDelay, [] { EventManager::AdEvents::DestroySquareBanner.Raise(); });
  Invoke("DestroyFallBackInterstitialAd", kFallbackAdDelay,
         [] { ServiceLinks::DestroyFallBackInterstitialAd.Raise(); });
}

}  // namespace Game

namespace Tosquel {

// Only ever turns haptics off, and the choice goes through UserPrefs; with enough memory or no
// answer the setting is left as it is.
void QualitySettings::Start() {
  if (Game::ServiceLinks::IsLowMemory.Ask().value_or(false)) Game::UserPrefs::SetIsHaptics(false);
}

}  // namespace Tosquel
