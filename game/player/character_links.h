#pragma once
// Seams between the carried items and door volumes of this module and the
// characters (game/characters), which build on this module and so cannot be
// included from here.
//
// IBabyWalking: the baby's walking controller, reached on the baby's object by
// interface: the baby pickable switches it off while the baby is carried.
//   if (auto* walker = object.GetComponent<IBabyWalking>()) walker->DisableAI();

namespace Game {

class IBabyWalking {
 public:
  virtual ~IBabyWalking() = default;
  virtual void DisableAI() = 0;  // navigation agent off, not on the ground
  virtual void EnableAI() = 0;   // navigation agent on, idle state, on the ground
};

}  // namespace Game
