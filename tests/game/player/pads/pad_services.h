#pragma once
// The ads a pad test plays with: no interstitials, and a rewarded video that fills and pays, or neither.

#include "tests/game/sdk/sdk_test_support.h"

namespace sdk_testing {

inline engine::ServicesSettings RewardedOnly(bool videoPays) {
  engine::ServicesSettings settings;
  settings.ad(engine::AdFormat::Interstitial).fill = false;
  settings.ad(engine::AdFormat::Rewarded).fill = videoPays;
  settings.ad(engine::AdFormat::Rewarded).rewarded = videoPays;
  return settings;
}

}  // namespace sdk_testing
