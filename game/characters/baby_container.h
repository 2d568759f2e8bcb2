#pragma once
// IBabyContainer: anything that can seat the baby (crib, baby chair, stroller,
// toy horse). BabyPositioner finds it on the container's object.

namespace engine {
class Transform;
}  // namespace engine

namespace Game {

class IBabyContainer {
 public:
  virtual ~IBabyContainer() = default;
  virtual void SetPosition(engine::Transform& baby) = 0;  // seats the baby there
};

}  // namespace Game
