#pragma once
// How many components of a kind one build (a scene file or a template instance) may hold, for kinds
// whose cost grows with the square of their count (colliders in one place all pair with each other).
// A component type declares `static constexpr BuildLimit kBuildLimit{...}`; its subclasses share it,
// and the loader refuses a file that asks for more, naming the file and the object.

#include <cstddef>
#include <string_view>

namespace engine {

struct BuildLimit {
  std::string_view what;  // "colliders", for the load error
  size_t most = 0;
};

}  // namespace engine
