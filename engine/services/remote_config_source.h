#pragma once
// RemoteConfigSource: the stand-in of the analytics SDK's remote
// configuration. The "server" holds the values of the services settings
// (key -> text); a fetch delivers them on a later frame (after the settings'
// latency), and every fetch that completes raises valuesUpdated. Until the
// first fetch has completed, every read answers the caller's default, as the
// real SDK does before its values arrive.
//
//   engine::Connection c = remote.valuesUpdated().Connect([&] { interval = remote.GetValue("popupInterval", "90"); });
//   remote.Fetch();                    // the handler runs on a later frame
//   Listen(remote.valuesUpdated(), &PopUpManager::OnRemotesUpdated);  // a component, until it is disabled
//
// Main thread only.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/signal.h"
#include "engine/services/later_frame_calls.h"

namespace engine {

class RemoteConfigSource final : public EngineSystem {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  explicit RemoteConfigSource(Values serverValues = {}, double fetchSeconds = 0.0);

  // Fetching.
  void Fetch();                                 // completes on a later frame; joins a fetch under way
  bool isFetching() const { return fetchCall_ != 0; }
  bool isReady() const { return ready_; }       // a fetch has completed
  int completedFetches() const { return completedFetches_; }

  // Values (what the last completed fetch delivered).
  std::string GetValue(std::string_view key, std::string_view defaultValue) const;  // the default before the first fetch and for unknown keys
  bool HasValue(std::string_view key) const;
  void SetServerValue(std::string key, std::string value);  // seen from the next fetch on

  // "Values updated": raised after every completed fetch.
  Signal<void()>& valuesUpdated() { return valuesUpdated_; }

  void BeginFrame(Engine& engine) override;

 private:
  void CompleteFetch();

  Values server_;                 // what the server would send
  Values fetched_;                // what the game sees
  double fetchSeconds_;
  bool ready_ = false;
  int completedFetches_ = 0;
  LaterFrameCalls::CallId fetchCall_ = 0;
  LaterFrameCalls calls_;
  Signal<void()> valuesUpdated_;
};

}  // namespace engine
