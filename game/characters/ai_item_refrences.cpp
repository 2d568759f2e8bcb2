/*
 * Shows and hides the props in a character's hands, with or without an arm rig. EnableItem looks
 * the type up in the authored list, works on a copy of the entry and keeps that copy in the shown
 * list; DisableAllItems, also run by the DisableNPCItems event, cleans those copies up. Props and
 * rigs are Refs, so a copy and its authored entry act on the same objects.
 */
#include "game/characters/ai_item_refrences.h"

#include <algorithm>

#include "engine/anim/rig.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"

namespace Game {

void AI_ItemRefrences::ItemData::Describe(engine::FieldSet<ItemData>& f) {
  f.Field("itemType", &ItemData::itemType);
  f.Field("item", &ItemData::item);
  f.Field("rig", &ItemData::rig);
  f.Field("animateUsingRig", &ItemData::animateUsingRig);
}

void AI_ItemRefrences::Describe(engine::FieldSet<AI_ItemRefrences>& f) {
  f.Field("_rigBuilder", &AI_ItemRefrences::_rigBuilder);
  f.Field("_itemsData", &AI_ItemRefrences::_itemsData);
}

void AI_ItemRefrences::OnEnable() {
  Listen(EventManager::Character::DisableNPCItems, &AI_ItemRefrences::DisableAllItems);
}

namespace {

void SetRigWeight(const engine::Ref<engine::Rig>& rig, float weight) {
  if (auto* r = rig.get()) r->weight = weight;
}

}  // namespace

void AI_ItemRefrences::ItemData::EnableItem(engine::Engine& engine) {
  engine::GameObject* prop = item.get();
  if (!prop) return;
  engine::Transform& t = prop->transform();
  // The authored scale is read before it is zeroed, as it is the tween's goal. Activating the prop
  // only after that keeps it from flashing up at full size.
  const engine::Vec3 scale = t.localScale();
  t.SetLocalScale({0, 0, 0});
  prop->SetActive(true);
  engine::TweenRunner::Of(engine).Scale(t, scale, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void AI_ItemRefrences::ItemData::AnimateRig(engine::Engine& engine, float start, float end, float time) {
  EnableItem(engine);
  auto& tweens = engine::TweenRunner::Of(engine);
  // The callbacks capture these Refs and not this: the caller runs the method on a local copy that
  // is gone long before the sequence ends.
  engine::Ref<engine::Rig> arm = rig;
  engine::Ref<engine::GameObject> prop = item;
  auto weight = [arm](float w) { SetRigWeight(arm, w); };
  _seq = tweens.CreateSequence();
  // With 0, 1 and 1.2 s the arm is up at 1.2 s, the prop disappears at 3.2 s and the arm is down
  // at 4.4 s.
  _seq.Append(tweens.FromTo(start, end, time, weight))
      .AppendInterval(kHoldSeconds)
      .AppendCallback([prop] { engine::SetActive(prop, false); })
      .Append(tweens.FromTo(end, start, time, weight))
      .AppendCallback([arm, prop] {
        SetRigWeight(arm, 0.0f);
        engine::SetActive(prop, false);
      });
}

void AI_ItemRefrences::ItemData::CleanUp() {
  // The sequence is stopped first; left running, it would write the rig's weight again after the
  // reset.
  _seq.Kill();
  SetRigWeight(rig, 0.0f);
  engine::SetActive(item, false);
}

bool AI_ItemRefrences::EnableItem(ItemType itemType) {
  auto found = std::ranges::find(_itemsData, itemType, &ItemData::itemType);
  if (found == _itemsData.end()) return false;
  ItemData entry = *found;
  engine::RigBuilder* builder = _rigBuilder.get();
  // Without a rig the prop just pops in. An animated rig is left to the sequence, while a held one
  // goes straight to full weight and stays there until DisableAllItems.
  if (!entry.rig) {
    entry.EnableItem(engine());
  } else if (entry.animateUsingRig) {
    if (builder) builder->SetEnabled(true);
    entry.AnimateRig(engine(), 0.0f, 1.0f, kRigSeconds);
  } else {
    entry.EnableItem(engine());
    if (builder) builder->SetEnabled(true);
    SetRigWeight(entry.rig, 1.0f);
  }
  // Stored only now, so that the copy carries the sequence handle AnimateRig has just set; CleanUp
  // needs it to stop the animation.
  _enabledItems.push_back(entry);
  return true;
}

void AI_ItemRefrences::DisableAllItems() {
  for (ItemData& entry : _enabledItems) entry.CleanUp();
  if (auto* builder = _rigBuilder.get()) builder->SetEnabled(false);
  _enabledItems.clear();
}

// Asks the prop itself and not the shown list, since a sequence can hide its prop while the entry
// is still listed.
bool AI_ItemRefrences::IsShown(ItemType itemType) const {
  for (const ItemData& entry : _itemsData)
    if (entry.itemType == itemType && entry.item && entry.item->activeSelf()) return true;
  return false;
}

}  // namespace Game
