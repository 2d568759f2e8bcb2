/*
 * Reports which event slots still have handlers, skipping those with a count of zero and sorting
 * the lines as text.
 */
#include "game/core/event_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game {

std::vector<std::string> EventManager::SlotsWithHandlers() {
  std::vector<std::string> out;
  for (const SlotBase* slot : SlotBase::Used())
    if (size_t n = slot->HandlerCount()) out.push_back(fmt::format("{}: {}", slot->fullName(), n));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace Game
