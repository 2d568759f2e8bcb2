#pragma once
// Slots of the event bus: engine signals with a group and a name, so the bus
// can say which slots still hold handlers.
//
//   ActionSlot<ItemType, InteractionTarget> ItemUseEvent;     // a broadcast
//   QuerySlot<int()> GetDayNum;                               // a question one owner answers
//   CallSlot<> HideWaypointIndicators;                        // a call one owner takes
//
//   Listen(EventManager::Day::StartDay, &DayManager::SetCurrentDay);   // in OnEnable
//   EventManager::Day::StartDay.Raise();
//   std::optional<int> day = EventManager::Day::GetDayNum.Ask();
//
// The rules of raising and asking are the signal's (engine/core/signal.h).
// Slots are constant-initialized (declare them `constinit`), so no static
// initialization order can find one unready.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace Game {

// --- What every slot shares: its name and its handler count, for diagnostics.
class SlotBase {
 public:
  constexpr SlotBase(std::string_view group, std::string_view name) : group_(group), name_(name) {}
  SlotBase(const SlotBase&) = delete;
  SlotBase& operator=(const SlotBase&) = delete;

  std::string_view group() const { return group_; }
  std::string_view name() const { return name_; }
  std::string fullName() const;                 // "Group.Slot"
  virtual size_t HandlerCount() const = 0;      // live connections

  // Every slot that has ever held a handler, in the order of first connection.
  static const std::vector<const SlotBase*>& Used();

 protected:
  ~SlotBase();                                  // leaves Used()
  void NoteUsed();                              // joins Used() on the first connection
  void ReportMiss() const;                      // nobody took a slot of one owner

 private:
  std::string_view group_;
  std::string_view name_;
  bool used_ = false;
};

// Who takes a slot: every listener (a broadcast), or one owner (a question, or
// a call that stands for a direct call to one owner). A slot of one owner that
// nobody takes is a miss: it is reported to the running engine's MissRecorder
// as "Group.Slot".
enum class SlotTaker { Everyone, OneOwner };

// A named signal of the bus.
template <typename Signature, SlotTaker Taker>
class NamedSlot final : public SlotBase, public engine::Signal<Signature> {
 public:
  constexpr NamedSlot(std::string_view group, std::string_view name) : SlotBase(group, name) {}

  size_t HandlerCount() const override { return this->size(); }
  bool HasHandlers() const { return !this->empty(); }

 protected:
  void Connected() override { NoteUsed(); }
  void Unanswered() override {
    if constexpr (Taker == SlotTaker::OneOwner) ReportMiss();
  }
};

// A broadcast: every connected handler runs with the same arguments; nobody
// listening is normal.
template <typename... Args>
using ActionSlot = NamedSlot<void(Args...), SlotTaker::Everyone>;

// A call to one owner (hide the waypoints, set up the selfie): a raise that no
// live handler takes is recorded as a miss.
template <typename... Args>
using CallSlot = NamedSlot<void(Args...), SlotTaker::OneOwner>;

// A question answered by one owner: the last live handler connected. An ask
// with no answer is recorded as a miss.
template <typename Signature>
using QuerySlot = NamedSlot<Signature, SlotTaker::OneOwner>;

}  // namespace Game
