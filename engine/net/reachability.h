#pragma once
// Reachability: the platform's network reachability flag, as the game's
// connectivity check reads it. It reports what the operating system knows (an
// interface that is up with a usable address), never sends a request, and can
// be overridden so tests and the headless game decide what the check sees.

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrier,    // only through a mobile-broadband modem
  ReachableViaLocalArea,  // through Ethernet, Wi-Fi or any other local link
};

const char* NetworkReachabilityName(NetworkReachability reachability);

// One address of one interface, as the operating system lists it.
struct InterfaceAddress {
  std::string name;       // "eth0", "wlan0", "wwan0", ...
  bool up = false;        // administratively up and with a carrier
  bool loopback = false;
  bool routable = false;  // an IPv4 or IPv6 address outside loopback and link-local ranges
};

class Reachability {
 public:
  // --- the flag ---
  NetworkReachability Current() const;  // the override when set, else the operating system's view

  // --- override (tests, headless runs) ---
  void SetOverride(std::optional<NetworkReachability> reachability);  // nullopt: back to the OS view
  std::optional<NetworkReachability> Override() const;

  // --- the operating system's view ---
  static NetworkReachability QueryOperatingSystem();  // classifies ListInterfaces()
  static std::vector<InterfaceAddress> ListInterfaces();  // via getifaddrs
  // Reachable when a non-loopback interface is up with a routable address; a local
  // link wins over a modem, as phones prefer Wi-Fi to mobile data.
  static NetworkReachability Classify(std::span<const InterfaceAddress> addresses);

 private:
  mutable std::mutex mutex_;  // the flag may be read from any thread
  std::optional<NetworkReachability> override_;
};

}  // namespace engine
