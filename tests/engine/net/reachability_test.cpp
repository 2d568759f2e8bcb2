/*
 * Checks how network reachability is decided: a forced value wins while it is set, and otherwise
 * the operating system is asked. Classify is tested on hand-made interface lists, so those cases
 * do not depend on the machine's network.
 */
#include "engine/net/reachability.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Reachability, OverrideDecidesUntilCleared) {
  Reachability reachability;
  EXPECT_EQ(reachability.Override(), std::nullopt);
  for (const NetworkReachability forced : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrier,
                                           NetworkReachability::ReachableViaLocalArea}) {
    reachability.SetOverride(forced);
    EXPECT_EQ(reachability.Current(), forced) << NetworkReachabilityName(forced);
  }
  reachability.SetOverride(std::nullopt);
  // The real answer varies by machine, so it is compared with a direct query and not with a
  // constant.
  EXPECT_EQ(reachability.Current(), Reachability::QueryOperatingSystem());
}

TEST(Reachability, ClassifiesTheInterfaceList) {
  using enum NetworkReachability;
  const InterfaceAddress loopback{"lo", true, true, false};
  const InterfaceAddress ethernet{"eth0", true, false, true};
  // Differs from ethernet only in its first flag, and linkLocalOnly has only the third flag
  // changed, so each isolates one reason for not being reachable.
  const InterfaceAddress ethernetDown{"eth0", false, false, true};
  const InterfaceAddress linkLocalOnly{"eth1", true, false, false};
  // Carries the same flags as wifi, so only the interface name can tell carrier from local area.
  const InterfaceAddress modem{"wwan0", true, false, true};
  const InterfaceAddress wifi{"wlan0", true, false, true};
  struct Case {
    const char* name;
    std::vector<InterfaceAddress> addresses;
    NetworkReachability expected;
  };
  // The last case lists the modem first, so simply taking the first usable interface would give
  // the wrong answer.
  const std::vector<Case> cases = {
      {"no interfaces", {}, NotReachable},
      {"loopback only", {loopback}, NotReachable},
      {"cable unplugged", {loopback, ethernetDown}, NotReachable},
      {"link-local address only", {loopback, linkLocalOnly}, NotReachable},
      {"ethernet", {loopback, ethernet}, ReachableViaLocalArea},
      {"modem only", {loopback, modem}, ReachableViaCarrier},
      {"wi-fi beats the modem", {modem, wifi}, ReachableViaLocalArea},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Reachability::Classify(c.addresses), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace engine
