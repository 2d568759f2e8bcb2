#pragma once
// Set-up of this module for scene files: the components BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider, Rigidbody and
// CharacterController. Field names are the members' names; Rigidbody's
// "constraints" is a list of flag names (["FreezePositionY", "FreezeRotation"])
// and "collisionDetectionMode" is "Discrete" or "Continuous"; MeshCollider's
// "primitive" is "None", "Quad", "Plane" or "Box".

namespace engine {

class ComponentRegistry;
class Engine;

void RegisterPhysicsComponents(ComponentRegistry& registry);
// Adds the PhysicsWorld before the first frame (colliders add it on first use
// anyway; at start-up it is never added from inside another system's hook).
void AddPhysicsSystems(Engine& engine);

}  // namespace engine
