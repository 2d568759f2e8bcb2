/*
 * Gives physics tests an Engine with its PhysicsWorld, helpers that place named colliders, and a
 * component that records callbacks. A test builds its scene first, then calls Step, which runs
 * whole frames of one fixed step, and afterwards reads transforms, queries or the log. Each test
 * gets a fresh fixture, so object names and world settings do not carry over.
 */
#pragma once
// Small scenes for the physics tests: a real Engine stepped one fixed step per frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::test {

// Writes every physics callback it hears as "Kind:otherName".
class CallbackLog : public Component, public ICollisionListener {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;  // of OnCollisionEnter
  // Matches the whole string, so "TriggerEnter:a" does not count "TriggerEnter:ab". An event that
  // was never heard gives 0.
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  void OnTriggerEnter(const Collider& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay(const Collider& other) override { Add("TriggerStay", other); }
  void OnTriggerExit(const Collider& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    // A collision without a game object is logged as "?" instead of being dereferenced.
    events.push_back("CollisionEnter:" + std::string(c.gameObject ? c.gameObject->name() : "?"));
    collisions.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override {
    events.push_back("CollisionStay:" + std::string(c.gameObject ? c.gameObject->name() : "?"));
  }
  void OnCollisionExit(const Collision& c) override {
    events.push_back("CollisionExit:" + std::string(c.gameObject ? c.gameObject->name() : "?"));
  }

 private:
  void Add(const char* kind, const Collider& other) { events.push_back(std::string(kind) + ":" + other.gameObject().name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // At 50 steps a second, Step(50) is one second of simulated time.
  static constexpr float kStep = 1.0f / 50.0f;

  Engine engine;
  // Must stay declared after engine: members are initialised in declaration order, and Of needs a
  // constructed engine.
  PhysicsWorld& physics = PhysicsWorld::Of(engine);

  GameObject& Object(const std::string& name, Vec3 position, int layer = 0) {
    GameObject& o = engine.CreateObject(name);
    // Box and Sphere add their collider only after this returns, so it joins an object whose
    // position and layer are already set.
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
    auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
  SphereCollider& Sphere(const std::string& name, Vec3 position, float radius, int layer = 0, bool trigger = false) {
    auto& sphere = Object(name, position, layer).AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
  }
  // A 20 x 1 x 20 floor whose top is at y = 0.
  BoxCollider& Floor() { return Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }
  // Runs `steps` frames of one fixed step each.
  void Step(int steps = 1) { engine.RunFrames(steps, kStep); }
};

}  // namespace engine::test
