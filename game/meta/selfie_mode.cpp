#include "game/meta/selfie_mode.h"

#include "game/core/event_manager.h"
#include "game/core/toast.h"

namespace Game {

void SelfieMode::SetupSelfie() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  // No selfie spot stands in the house yet, so the player is never where a selfie may be taken.
  Toast::current(engine()).Show(kNotHereToast, kToastSeconds, false);
}

}  // namespace Game
