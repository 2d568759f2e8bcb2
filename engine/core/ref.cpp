/*
 * Logs the error before aborting, so the log names the cause.
 */
#include "engine/core/ref.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void FailEmptyRefDereference() {
  LogError("Ref: dereference of an empty handle (never set, reset, or its target was destroyed)");
  std::abort();
}

}  // namespace engine
