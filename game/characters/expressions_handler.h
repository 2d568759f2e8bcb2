#pragma once
// ExpressionsHandler: a character's face on the blend shapes of its face mesh
// (engine::BlendShapes: "Anger", "Smile", "Sad", "Eyelid1", "Eyelid2").
//   Express(exp, s)          every shape to 0 in 0.2 s, then the expression's
//                            shape up in 0.2 s, held s seconds, down in 0.2 s
//   SetFacialExpression(exp) the same, but the shape stays (Sleep closes the eyes)
// A character that canBlink blinks every 2 to 5 s (drawn once) from its start.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
class BlendShapes;
}  // namespace engine

namespace Game {

class ExpressionsHandler : public engine::Component {
 public:
  HOUSE_COMPONENT(ExpressionsHandler)
  static void Describe(engine::FieldSet<ExpressionsHandler>& f);

  enum class BlendShapes { Anger = 0, Smile = 1, Sad = 2, Eyelid1 = 3, Eyelid2 = 4 };
  struct ExpressionValue {
    Expression expression{};
    int value = 100;
    static void Describe(engine::FieldSet<ExpressionValue>& f);
  };

  static constexpr float kShapeSeconds = 0.2f;

  // Authored.
  bool canBlink = true;
  engine::Ref<engine::BlendShapes> _mesh;          // the face; expressions do nothing without one
  std::vector<ExpressionValue> expressionValues;   // target weight per expression; missing: 100

  void Express(Expression exp, float duration);
  void SetFacialExpression(Expression exp);
  void BlinkEye();
  void GiveExpression(int index, float time, int value);
  void SetExpression(int index, int value);
  void ResetExpression(std::function<void()> onComplete);

  int ShapeIndex(BlendShapes shape) const;         // -1 when the mesh lacks it
  bool isBlinking() const { return eyeblink.IsActive(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int ValueOf(Expression exp) const;
  float Weight(int index) const;
  engine::TweenHandle TweenShape(int index, float from, float to);

  std::map<BlendShapes, int> expresssionIndex;
  std::map<int, engine::TweenHandle> _tweeners;
  engine::SequenceHandle eyeblink;
};

}  // namespace Game
