#include "game/core/slot.h"

#include "engine/core/miss_recorder.h"

namespace Game {

namespace {
// The bus's own bookkeeping: which slots have been used. Slots are static by
// design (the bus has no instance), so their registry is too.
// Never freed: static slots leave it while the program exits.
std::vector<const SlotBase*>& UsedSlots() {
  static auto* used = new std::vector<const SlotBase*>();
  return *used;
}
}  // namespace

std::string SlotBase::fullName() const {
  std::string out(group_);
  out += '.';
  out += name_;
  return out;
}

SlotBase::~SlotBase() {
  if (used_) std::erase(UsedSlots(), this);
}

const std::vector<const SlotBase*>& SlotBase::Used() { return UsedSlots(); }

void SlotBase::NoteUsed() {
  if (used_) return;
  used_ = true;
  UsedSlots().push_back(this);
}

void SlotBase::ReportMiss() const { engine::MissRecorder::Report(fullName()); }

}  // namespace Game
