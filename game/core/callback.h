#pragma once
// The game's plain continuation, apart from the bus so headers that only pass
// callbacks on need not include event_manager.h.

#include <functional>

namespace Game {

using Callback = std::function<void()>;

}  // namespace Game
