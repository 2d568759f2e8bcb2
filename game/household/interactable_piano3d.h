#pragma once
// InteractablePiano3d: the living room's piano. Used empty-handed (never once
// the day is completed) it fades the screen, mutes the music for the visit
// (the sound manager's temporary mute: "musicVolume" keeps what the player
// set, also if the game dies while seated), opens UI_Piano and seats the
// player's model at the keys. 0.4 s later (real time, the screen is dark)
// the HUD, input and the hands go, the piano camera takes over and the panel
// gets the piano. The panel's close calls LeavePiano: a fade, and 0.4 s later
// the use is reported (Piano at the target Piano) and everything comes back.
//
// A piano panel missing at the 0.4 s step gives everything back at once,
// with nothing reported, so the player is never left without input or HUD.

#include "engine/core/ref.h"
#include "game/minigames/ui_piano.h"
#include "game/player/base_interactable.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractablePiano3d : public BaseInteractable, public IPianoHost {
 public:
  HOUSE_COMPONENT(InteractablePiano3d)
  static void Describe(engine::FieldSet<InteractablePiano3d>& f);
  static constexpr float kFadeSeconds = 0.7f;
  static constexpr double kDarkSeconds = 0.4;
  static constexpr float kSeatDrop = 0.6f;

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> pianoCamera;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> player3d;
  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<engine::ParticleEffect> pianoParticle;
  float musicState = 1.0f;

  void SetupPiano();
  void LeavePiano() override;
  void DisableHUD();
  void EnableHUD();
  bool isSeated() const { return seated_; }

  engine::ParticleEffect* PianoParticle() override { return pianoParticle.get(); }
  engine::Animator* PlayerAnim() override { return playerAnim.get(); }

 protected:
  void IdleInteraction(IPickable* pickable) override;

 private:
  void Seat(engine::Ref<engine::GameObject> panel);
  void Restore();   // the second half of leaving: music, HUD, input, hands, cameras, model
  bool seated_ = false;
};

}  // namespace Game
