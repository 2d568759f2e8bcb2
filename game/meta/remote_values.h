#pragma once
// The remote configuration as the meta-progression reads it: the analytics
// SDK's values (engine::RemoteConfigSource) as text. The SDK layer sits above
// game_meta, so its components subscribe here, the way
// OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent does: held until the
// component is disabled, and called at once when values are already there.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/services/remote_config_source.h"

namespace Game {

template <typename C>
void SubscribeRemoteValues(C& owner, void (C::*callback)()) {
  engine::RemoteConfigSource* remote = owner.engine().template GetSystem<engine::RemoteConfigSource>();
  if (!remote) return;
  owner.ListenOnce(remote->valuesUpdated(), callback);
  if (remote->isReady()) (owner.*callback)();
}

inline std::string RemoteText(engine::Engine& engine, std::string_view key, std::string_view defaultValue) {
  const engine::RemoteConfigSource* remote = engine.GetSystem<engine::RemoteConfigSource>();
  return remote ? remote->GetValue(key, defaultValue) : std::string(defaultValue);
}

}  // namespace Game
