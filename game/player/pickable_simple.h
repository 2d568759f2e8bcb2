#pragma once
// The small carried items: each is a generic pickable plus one trait of its own.
//
//   BoxPickable, PickableMilk   carried and thrown, never dropped (canThrow)
//   PickableFood, PickablePerfume (its mist is played by the object that uses it)
//   PickableWatercan            a use plays the shower; the can stays in the hand
//   PickableBasketball          a use on anything (the hoop) sends it home, free to roll
//   PickableFriedEgg            shows its plate while held; goes home hidden (the pan shows it)
//   EdibleCookie                eaten bite by bite; whole again at home

#include <vector>

#include "engine/core/ref.h"
#include "game/player/pickable_generic.h"

namespace engine {
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace Game {

class BoxPickable : public PickableWith<IThrowable, IHighlight, IName> {
 public:
  HOUSE_COMPONENT(BoxPickable)
  static void Describe(engine::FieldSet<BoxPickable>& f);

  bool canThrow = false;
  bool CanThrow() const override { return canThrow; }
};

class PickableMilk : public PickableWith<IThrowable, IHighlight, IName, IChangeable> {
 public:
  HOUSE_COMPONENT(PickableMilk)
  static void Describe(engine::FieldSet<PickableMilk>& f);

  bool canThrow = false;
  bool CanThrow() const override { return canThrow; }
};

class PickableFood : public GenericBasePickable {
 public:
  HOUSE_COMPONENT(PickableFood)
  static void Describe(engine::FieldSet<PickableFood>& f);
};

class PickablePerfume : public GenericBasePickable {
 public:
  HOUSE_COMPONENT(PickablePerfume)
  static void Describe(engine::FieldSet<PickablePerfume>& f);

  engine::Ref<engine::ParticleEffect> mist;         // played by the object that uses the perfume
};

class PickableWatercan : public GenericBasePickable {
 public:
  HOUSE_COMPONENT(PickableWatercan)
  static void Describe(engine::FieldSet<PickableWatercan>& f);

  engine::Ref<engine::ParticleEffect> shower;

  void OnUse() override;                            // plays the shower; keeps the hand layer
};

class PickableBasketball : public GenericBasePickable {
 public:
  HOUSE_COMPONENT(PickableBasketball)
  static void Describe(engine::FieldSet<PickableBasketball>& f);

  void ResetObject() override;                      // home, then a free physics body
  void OnItemUse(ItemType item, InteractionTarget target);  // bus handler

 protected:
  void OnEnable() override;

 private:
};

class PickableFriedEgg : public GenericBasePickable {
 public:
  HOUSE_COMPONENT(PickableFriedEgg)
  static void Describe(engine::FieldSet<PickableFriedEgg>& f);

  engine::Ref<engine::GameObject> plate;

  void OnPickUp(engine::Transform& hand) override;  // generic pick-up, plate shown
  void ResetObject() override;                      // home, plate and egg hidden
};

class EdibleCookie : public GenericBasePickable {
 public:
  HOUSE_COMPONENT(EdibleCookie)
  static void Describe(engine::FieldSet<EdibleCookie>& f);

  // Authored.
  engine::Ref<engine::ParticleEffect> particles;    // crumbs; may be absent
  std::vector<engine::Ref<engine::GameObject>> bites;  // in eating order, one per bite
  SoundEffect sound = SoundEffect::CookieCrunch;

  // Eating.
  int totalBites() const { return static_cast<int>(bites.size()); }
  int bitesCount() const { return bitesCount_; }
  void TakeBite();                                  // nothing once every bite is taken
  void ResetObject() override;                      // home, whole again

 private:
  int bitesCount_ = 0;
};

}  // namespace Game
