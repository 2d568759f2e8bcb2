#pragma once
// Rigging as data: inverse-kinematics and look-at constraints with weights
// and targets, grouped into rigs that a RigBuilder switches on and off. Nothing
// here moves bones (there are no skinned meshes); the game tweens the weights
// and moves the targets, and the window renderer may show the result.
//
//   hand object:   RigBuilder (on/off) with its rigs
//   rig object:    Rig (weight) and, on it or below it, the constraints

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class Rig;
template <typename T>
class FieldSet;

// What every constraint shares: its own weight, and the weight it takes effect with.
class RigConstraint : public Component {
 public:
  float weight = 1.0f;                // 0..1
  static void Describe(FieldSet<RigConstraint>& f);
  // weight x its rig's weight, 0 while the rig's builder is off (or the constraint is disabled).
  float EffectiveWeight() const;
};

// A two-bone inverse-kinematics chain (upper arm, forearm, hand) reaching for a target.
class IKConstraint : public RigConstraint {
 public:
  HOUSE_COMPONENT(IKConstraint)
  static void Describe(FieldSet<IKConstraint>& f);  // scene-file fields

  Ref<GameObject> root, mid, tip;     // the chain's bones
  Ref<GameObject> target;             // where the tip reaches
  Ref<GameObject> hint;               // which way the middle joint bends
  float targetPositionWeight = 1.0f;
  float targetRotationWeight = 1.0f;
  float hintWeight = 1.0f;
};

// One object a look-at constraint aims at, with its share.
struct ConstraintSource {
  Ref<GameObject> target;
  float weight = 1.0f;
  static void Describe(FieldSet<ConstraintSource>& f);
};

// Turns its object (a head bone) towards the weighted sources.
class LookAtConstraint : public RigConstraint {
 public:
  HOUSE_COMPONENT(LookAtConstraint)
  static void Describe(FieldSet<LookAtConstraint>& f);  // scene-file fields

  bool constraintActive = true;       // off: the constraint is ignored whatever its weight
  // --- Sources
  int AddSource(ConstraintSource source);   // its index
  void RemoveSource(int index);             // outside the range: ignored
  void SetSource(int index, ConstraintSource source);
  ConstraintSource GetSource(int index) const;
  int sourceCount() const { return static_cast<int>(sources_.size()); }
  Ref<GameObject> target() const { return sources_.empty() ? Ref<GameObject>() : sources_.front().target; }

 private:
  std::vector<ConstraintSource> sources_;
};

// A set of constraints (this object's and its descendants') with one weight.
class Rig : public Component {
 public:
  HOUSE_COMPONENT(Rig)
  static void Describe(FieldSet<Rig>& f);  // scene-file fields

  float weight = 1.0f;                // 0..1
  std::vector<RigConstraint*> constraints() const;  // looked up now; do not keep
};

// Switches its rigs on and off: a disabled builder (SetEnabled(false)) turns every rig off.
class RigBuilder : public Component {
 public:
  HOUSE_COMPONENT(RigBuilder)
  static void Describe(FieldSet<RigBuilder>& f);  // scene-file field "layers": [{rig, active}]

  struct Layer {
    Ref<Rig> rig;
    bool active = true;
    static void Describe(FieldSet<Layer>& f);
  };
  std::vector<Layer> layers;
  bool Drives(const Rig& rig) const;  // the rig is one of its active layers
};

}  // namespace engine
