#pragma once
// CONSTANTS: fixed texts shared across the game, and a title helper.
// MinorTransform: a stored pose (home poses of carried items, task props).

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace Game {

struct CONSTANTS {
  CONSTANTS() = delete;

  // The store page of this application: "market://details?id=" and its identifier.
  static std::string ANDROID_RATEUS_LINK(engine::Engine& engine);

  // Preference keys of the daily reward.
  static constexpr std::string_view REWARD_CLAIM_DATE = "REWARD_CLAIM_DATE";
  static constexpr std::string_view CLAIMED_REWARD_DAY = "CLAIMED_REWARD_DAY";

  // "BabyCot" -> "Baby Cot": a space before every upper-case letter but the first.
  static std::string AddSpacesBeforeCapitals(std::string_view text);
};

struct MinorTransform {
  engine::Vec3 position;
  engine::Vec3 rotation;            // Euler degrees
  engine::Vec3 scale = engine::Vec3::One();

  MinorTransform() = default;
  // Position x, y, z, rotation x, y, z, scale x, y, z.
  MinorTransform(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz)
      : position(px, py, pz), rotation(rx, ry, rz), scale(sx, sy, sz) {}
};

}  // namespace Game
