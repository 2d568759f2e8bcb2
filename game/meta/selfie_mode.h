#pragma once
// SelfieMode: the selfie mode of the gameplay scene, reached through its
// static Instance. What the rest of the game reads of it lives here already:
//   isSelfieOpen      true while selfie mode is open (the area unlock does not
//                     give the camera and input back meanwhile);
//   SelfieTutorial    the preferences key of the selfie-mode tutorial (stored
//                     as 0 or 1; 0: the selfie panel plays its tutorial steps);
//   kRemainingSelfiesKey  the selfies left before a rewarded video refills
//                     them (int, default kSelfiesPerRefill); selfie mode takes
//                     one per capture, the HUD shows and refills them.
// SetupSelfie() is the HUD's selfie button: it clicks, and enters selfie mode
// where the player stands on a selfie spot; elsewhere it shows the toast
// "Cannot Take Selfie Here". The house has no selfie spot yet, so for now it
// always shows the toast; the spots, the selfie camera and the selfie panel
// (entering, capturing and leaving) grow here.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"

namespace Game {

// Selfie mode's run state (engine/core/run_state.h).
struct SelfieRunState {
  bool isSelfieOpen = false;
};

class SelfieMode : public engine::Component {
  HOUSE_COMPONENT(SelfieMode)

 public:
  // The live selfie mode (the first created), or empty.
  static constexpr engine::RunInstance<SelfieMode> Instance{};

  // Shared state and keys.
  static constexpr engine::RunValue<&SelfieRunState::isSelfieOpen> isSelfieOpen{};
  static constexpr std::string_view SelfieTutorial = "SelfieTuturialDone";
  static constexpr std::string_view kRemainingSelfiesKey = "RemainingSelfies";
  static constexpr int kSelfiesPerRefill = 3;
  static constexpr std::string_view kNotHereToast = "Cannot Take Selfie Here";
  static constexpr float kToastSeconds = 1.5f;

  // The HUD's selfie button (after its own guards and the refill ad).
  void SetupSelfie();

 protected:
  void Awake() override {
    engine().ClaimInstance(*this);
  }
};

}  // namespace Game
