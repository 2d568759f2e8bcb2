#pragma once
// The model a dressed object is drawn as just now: one of its dressing's
// poses when the object's animator (or, for an outfit without one, its
// parent's) plays one of the pose's states, else the dressing's own model.

#include <string>

namespace engine {

class GameObject;
class ModelDressing;

const std::string& PoseModel(const ModelDressing& dressing, const GameObject& object);

}  // namespace engine
