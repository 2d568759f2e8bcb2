#pragma once
// NavMeshAgent: walks its object over the navigation mesh to a destination,
// steering around other agents. While enabled and on the mesh it moves its
// transform every frame (updatePosition) and turns it toward where it walks
// (updateRotation). Moving the transform by other code moves the agent there.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_types.h"

namespace engine {

class NavMeshSystem;
struct NavMeshImpl;
template <typename T>
class FieldSet;

class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;

  // Settings (read every frame).
  float speed = 3.5f;             // top speed, units per second
  float acceleration = 8.0f;      // units per second per second
  float angularSpeed = 120.0f;    // turning, degrees per second
  float stoppingDistance = 0.0f;  // stops this far from the destination
  bool autoBraking = true;        // slows down to stop at the stopping distance
  float radius = 0.3f;            // for avoiding other agents
  float height = 1.8f;
  float baseOffset = 0.0f;        // the object's height above the mesh surface
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;         // stands still, keeping its path

  // Destination.
  bool SetDestination(Vec3 target);  // false (logged) when disabled or the target is far off the mesh
  Vec3 destination() const { return destination_; }
  void ResetPath();                  // forget the destination and stand still
  // Puts the agent at the nearest mesh point to `position`, without a path. While
  // disabled it only moves the transform; the agent starts there when enabled.
  bool Warp(Vec3 position);

  // State.
  bool isOnNavMesh() const;
  bool pathPending() const;          // a path is being computed
  bool hasPath() const;
  NavPathStatus pathStatus() const;
  float remainingDistance() const;   // along the path; 0 without one, infinite when unknown
  Vec3 velocity() const;
  Vec3 desiredVelocity() const;
  Vec3 nextPosition() const;         // the agent's own position (differs when updatePosition is off)
  NavPath path() const;              // corners from here to the end of the current path

  HOUSE_COMPONENT(NavMeshAgent)
  static void Describe(FieldSet<NavMeshAgent>& f);  // scene-file fields

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct NavMeshImpl;
  NavMeshSystem* system_ = nullptr;  // set while registered
  int crowdIndex_ = -1;              // slot in the crowd; -1 when not on a mesh
  Vec3 destination_;
  bool wantsDestination_ = false;    // asked for before the agent was on a mesh
  bool hasDestination_ = false;
  NavPathStatus lastStatus_ = NavPathStatus::Complete;
  Vec3 writtenPosition_;             // where it last put its transform
  // What an update read of it that found the whole crowd at rest: its settings and its pose's
  // change count. While none of it changes, the next update would find the same.
  struct UpdateInputs {
    uint64_t poseChanges = ~uint64_t{0};
    float speed = 0, acceleration = 0, stoppingDistance = 0, radius = 0, height = 0;
    bool isStopped = false, autoBraking = false, updatePosition = false;
    bool operator==(const UpdateInputs&) const = default;
  };
  UpdateInputs atRest_;
  // The last crowd update it took part in left it where it was, with nowhere to go, and nothing
  // was asked of it since: away from everyone else, it sits the next update out.
  bool rested_ = false;
  // Crowd updates in a row it might walk and did not get on (capped): from creepFrom_, where it last
  // got on, with creepToGo_ of its way left there (infinite when its corners did not reach the end);
  // gotOn_: it got on by its own steps in the last crowd update.
  int creeping_ = 0;
  Vec3 creepFrom_;
  float creepToGo_ = 0;
  bool gotOn_ = false;
  // It rested through the last update it took part in and came out of it with the corners and
  // corridor it went in with: its path steps would only find them again.
  bool steady_ = false;
  int stuck_ = 0;     // crowd updates in a row it stood still, nobody near, while it might walk (capped)
};

}  // namespace engine
