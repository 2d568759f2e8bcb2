#include "engine/services/remote_config_source.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

RemoteConfigSource::RemoteConfigSource(Values serverValues, double fetchSeconds)
    : server_(std::move(serverValues)), fetchSeconds_(std::max(0.0, fetchSeconds)) {}

void RemoteConfigSource::Fetch() {
  if (fetchCall_) return;
  LogDebug("remote config: fetch ({} values on the server)", server_.size());
  fetchCall_ = calls_.Schedule(fetchSeconds_, [this] { CompleteFetch(); });
}

void RemoteConfigSource::CompleteFetch() {
  fetchCall_ = 0;
  fetched_ = server_;
  ready_ = true;
  ++completedFetches_;
  LogDebug("remote config: {} values updated", fetched_.size());
  // A copy, so listeners may add or remove listeners; one removed meanwhile is skipped.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere && listener) listener();
  }
}

std::string RemoteConfigSource::GetValue(std::string_view key, std::string_view defaultValue) const {
  if (!ready_) return std::string(defaultValue);
  auto it = fetched_.find(key);
  return it == fetched_.end() ? std::string(defaultValue) : it->second;
}

bool RemoteConfigSource::HasValue(std::string_view key) const { return ready_ && fetched_.contains(key); }

void RemoteConfigSource::SetServerValue(std::string key, std::string value) {
  server_[std::move(key)] = std::move(value);
}

RemoteConfigSource::ListenerId RemoteConfigSource::AddValuesUpdatedListener(std::function<void()> listener) {
  const ListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void RemoteConfigSource::RemoveValuesUpdatedListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void RemoteConfigSource::BeginFrame(Engine& engine) {
  calls_.Tick(engine.time().frameCount, engine.time().unscaledTime);
}

}  // namespace engine
