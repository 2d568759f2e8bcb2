/*
 * Keeps two maps, what the server holds and what the game sees, and copies the first over the
 * second when a scheduled fetch completes. BeginFrame ticks the queue that holds the completion,
 * so no fetch finishes without it.
 */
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
  // Cleared before the signal is raised, so that a handler can start the next fetch.
  fetchCall_ = 0;
  // Copied on completion, not on request: a value set on the server during the fetch is delivered
  // too.
  fetched_ = server_;
  ready_ = true;
  ++completedFetches_;
  LogDebug("remote config: {} values updated", fetched_.size());
  valuesUpdated_.Raise();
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

void RemoteConfigSource::BeginFrame(Engine& engine) {
  calls_.Tick(engine.time().frameCount, engine.time().unscaledTime);
}

}  // namespace engine
