/*
 * Every frame sets the bar to the plugin start-up progress scaled by UI_Splash::kFillFrom, so half
 * the progress gives half that mark; without an initializer instance it shows 0.
 */
#include "game/ui/boot_progress.h"

#include "engine/assets/field_set.h"
#include "engine/ui/graphic.h"
#include "game/sdk/plugins_initializer.h"
#include "game/ui/ui_splash.h"

namespace Game {

void BootProgress::Describe(engine::FieldSet<BootProgress>& f) { f.Field("filler", &BootProgress::filler); }

void BootProgress::Update() {
  engine::Image* bar = filler.get();
  if (!bar) return;
  const auto* initializer = OrvCore::Utilities::PluginsInitializer::Instance();
  const float progress = initializer ? initializer->startUpProgress() : 0.0f;
  bar->fillAmount = UI_Splash::kFillFrom * progress;
}

}  // namespace Game
