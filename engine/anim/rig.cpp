/*
 * Registers the fields of the rigging components under fixed names and works out how strongly a
 * constraint acts right now. That strength starts as the constraint's own weight, is scaled by the
 * weight of its rig, and is then let through or cut to zero by the builder that drives the rig.
 * Nothing is cached, so a changed weight, switch or parent shows in the next call to
 * EffectiveWeight.
 */
#include "engine/anim/rig.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"

namespace engine {

// ---- fields ----

void RigConstraint::Describe(FieldSet<RigConstraint>& f) { f.Field("weight", &RigConstraint::weight); }

// Include adds the base class's "weight" to the same set, so the shared weight needs no line of
// its own here.
void IKConstraint::Describe(FieldSet<IKConstraint>& f) {
  f.Include<RigConstraint>();
  f.Field("root", &IKConstraint::root);
  f.Field("mid", &IKConstraint::mid);
  f.Field("tip", &IKConstraint::tip);
  f.Field("target", &IKConstraint::target);
  f.Field("hint", &IKConstraint::hint);
  f.Field("targetPositionWeight", &IKConstraint::targetPositionWeight);
  f.Field("targetRotationWeight", &IKConstraint::targetRotationWeight);
  f.Field("hintWeight", &IKConstraint::hintWeight);
}

void ConstraintSource::Describe(FieldSet<ConstraintSource>& f) {
  f.Field("target", &ConstraintSource::target);
  f.Field("weight", &ConstraintSource::weight);
}

void LookAtConstraint::Describe(FieldSet<LookAtConstraint>& f) {
  f.Include<RigConstraint>();
  f.Field("constraintActive", &LookAtConstraint::constraintActive);
  f.Field("sources", &LookAtConstraint::sources_);
}

void Rig::Describe(FieldSet<Rig>& f) { f.Field("weight", &Rig::weight); }

void RigBuilder::Layer::Describe(FieldSet<Layer>& f) {
  f.Field("rig", &Layer::rig);
  f.Field("active", &Layer::active);
}

void RigBuilder::Describe(FieldSet<RigBuilder>& f) { f.Field("layers", &RigBuilder::layers); }

// ---- weights ----

float RigConstraint::EffectiveWeight() const {
  // This method isn't virtual, so the look-at constraint's extra switch is tested by a cast on the
  // next line.
  if (!isActiveAndEnabled()) return 0.0f;
  if (auto* look = dynamic_cast<const LookAtConstraint*>(this); look && !look->constraintActive) return 0.0f;
  float w = Clamp01(weight);
  const Rig* rig = gameObject().GetComponentInParent<Rig>();
  if (!rig) return w;  // a constraint outside any rig acts alone
  if (!rig->isActiveAndEnabled()) return 0.0f;
  // Both factors are clamped before multiplying, so the result stays within 0..1: a constraint at
  // 1.5 in a rig at 0.5 gives 1 * 0.5 = 0.5.
  w *= Clamp01(rig->weight);
  // The builder that drives this rig, anywhere above it.
  for (const Transform* t = &rig->transform(); t; t = t->parent())
    for (const RigBuilder* b : t->gameObject().GetComponents<RigBuilder>())
      if (b->Drives(*rig)) return b->isActiveAndEnabled() ? w : 0.0f;
  return w;  // no builder lists it: the rig's own weight decides
}

int LookAtConstraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return sourceCount() - 1;
}

// Later sources move down by one, so indices kept from AddSource go stale; removing index 0 also
// changes what target() returns.
void LookAtConstraint::RemoveSource(int index) {
  if (index < 0 || index >= sourceCount()) return;
  sources_.erase(sources_.begin() + index);
}

void LookAtConstraint::SetSource(int index, ConstraintSource source) {
  if (index < 0 || index >= sourceCount()) return;
  sources_[static_cast<size_t>(index)] = std::move(source);
}

// Returns a copy, so edits need SetSource. Outside the range it is a default source: no target,
// but weight 1.
ConstraintSource LookAtConstraint::GetSource(int index) const {
  if (index < 0 || index >= sourceCount()) return {};
  return sources_[static_cast<size_t>(index)];
}

std::vector<RigConstraint*> Rig::constraints() const { return gameObject().GetComponentsInChildren<RigConstraint>(true); }

// Compares addresses, so a layer matches this very rig and not one with equal values.
bool RigBuilder::Drives(const Rig& rig) const {
  for (const Layer& l : layers)
    if (l.active && l.rig.get() == &rig) return true;
  return false;
}

}  // namespace engine
