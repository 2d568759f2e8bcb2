#pragma once
// GuestVisit: the visitor is in the house only on the days that have a task for
// it. At every day start (Day.OnDayStart) it shows its objects (the guest and
// its chat spot) when one of the day's tasks names `character` among its task
// characters, and hides them otherwise, so a day without a visitor has nobody
// standing in the living room. It sits on an object that stays active.
//
//   {"type": "GuestVisit", "fields": {"character": "Guest", "visitors": ["guest", "guestChatSpot"]}}

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DayData;

class GuestVisit : public engine::Component {
 public:
  HOUSE_COMPONENT(GuestVisit)
  static void Describe(engine::FieldSet<GuestVisit>& f);

  TaskCharacter character = TaskCharacter::Guest;
  std::vector<engine::Ref<engine::GameObject>> visitors;

  static bool HasVisit(const DayData& day, TaskCharacter character);
  void OnDayStarted(const DayData& day);

 protected:
  void OnEnable() override;
};

}  // namespace Game
