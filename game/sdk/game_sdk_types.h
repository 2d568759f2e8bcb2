#pragma once
// Registration of the services SDK's components for scene files (the boot scene).

namespace engine {
class ComponentRegistry;
}

namespace OrvCore {

void RegisterGameSdkComponents(engine::ComponentRegistry& registry);

}  // namespace OrvCore
