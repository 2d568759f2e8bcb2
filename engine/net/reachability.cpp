/*
 * Reports whether the machine has a usable network, from the system's interface list or from a
 * forced value. Current() takes the override first; without one it lists the interface addresses,
 * marks each as up, loopback or routable, and reduces the list to a single value. Listing and
 * classifying are static and share no state, so Classify also works on a hand-made list, and the
 * mutex guards just the override.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

// Name prefixes Linux gives mobile-broadband modems.
constexpr std::array<std::string_view, 4> kCarrierPrefixes = {"wwan", "rmnet", "ppp", "ccmni"};

// Matches the start of the name, so "wwan0" counts as a modem, while "wlan0" matches no prefix and
// is treated as a local link.
bool IsCarrierInterface(std::string_view name) {
  for (const std::string_view prefix : kCarrierPrefixes) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

// Loopback and link-local addresses exist without any network behind them.
bool IsRoutable(const sockaddr& address) {
  if (address.sa_family == AF_INET) {
    const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
    const std::uint32_t host = ntohl(ipv4.sin_addr.s_addr);
    const bool loopback = (host >> 24) == 127;
    const bool linkLocal = (host >> 16) == 0xA9FE;  // 169.254.0.0/16
    return host != 0 && !loopback && !linkLocal;
  }
  if (address.sa_family == AF_INET6) {
    const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
    return !IN6_IS_ADDR_UNSPECIFIED(&ipv6.sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&ipv6.sin6_addr) &&
           !IN6_IS_ADDR_LINKLOCAL(&ipv6.sin6_addr);
  }
  // getifaddrs also lists entries of other families, such as link-layer ones, which carry no IP
  // address.
  return false;
}

}  // namespace

const char* NetworkReachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrier: return "ReachableViaCarrier";
    case NetworkReachability::ReachableViaLocalArea: return "ReachableViaLocalArea";
  }
  return "?";
}

NetworkReachability Reachability::Current() const {
  // Override() returns a copy and releases the lock, so the mutex is not held during the system
  // query.
  if (const std::optional<NetworkReachability> forced = Override()) return *forced;
  return QueryOperatingSystem();
}

void Reachability::SetOverride(std::optional<NetworkReachability> reachability) {
  const std::lock_guard lock(mutex_);
  override_ = reachability;
}

std::optional<NetworkReachability> Reachability::Override() const {
  const std::lock_guard lock(mutex_);
  return override_;
}

NetworkReachability Reachability::QueryOperatingSystem() {
  const std::vector<InterfaceAddress> addresses = ListInterfaces();
  return Classify(addresses);
}

std::vector<InterfaceAddress> Reachability::ListInterfaces() {
  std::vector<InterfaceAddress> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    LogWarning("reachability: getifaddrs failed; reporting no network");
    // The empty list makes Classify answer NotReachable.
    return addresses;
  }
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An interface without an address has a null ifa_addr, which IsRoutable would dereference.
    if (entry->ifa_addr == nullptr || entry->ifa_name == nullptr) continue;
    InterfaceAddress address;
    // Copied into a string, since freeifaddrs releases the list's names.
    address.name = entry->ifa_name;
    address.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
    address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    address.routable = IsRoutable(*entry->ifa_addr);
    addresses.push_back(std::move(address));
  }
  ::freeifaddrs(list);
  return addresses;
}

NetworkReachability Reachability::Classify(std::span<const InterfaceAddress> addresses) {
  NetworkReachability best = NetworkReachability::NotReachable;
  for (const InterfaceAddress& address : addresses) {
    if (!address.up || address.loopback || !address.routable) continue;
    // A local link settles the answer at once, while a modem is just remembered, so list order
    // does not matter: wwan0 before eth0 still gives ReachableViaLocalArea.
    if (!IsCarrierInterface(address.name)) return NetworkReachability::ReachableViaLocalArea;
    best = NetworkReachability::ReachableViaCarrier;
  }
  return best;
}

}  // namespace engine
