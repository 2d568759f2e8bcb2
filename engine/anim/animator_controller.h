#pragma once
// AnimatorController: the state machine an Animator runs, as data. There are
// no skinned meshes here; a state is a clip's name and length, and what the
// game sees is the state, its normalised time, transitions and clip events.
//
// File format (JSON; unknown fields are errors):
//   {
//     "name": "RightHand",
//     "parameters": [ {"name": "isMoving", "type": "Bool", "default": false},
//                     {"name": "pickUp", "type": "Trigger"},
//                     {"name": "speed", "type": "Float", "default": 0} ],
//     "layers": [ {
//       "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [ {"name": "Idle", "clip": "hand_idle", "length": 2, "loop": true,
//                    "speed": 1, "speedParameter": "speed",
//                    "events": [ {"name": "Step", "time": 0.5} ]} ],
//       "transitions": [ {"from": "Idle", "to": "Walk",
//                         "conditions": [ {"parameter": "isMoving", "mode": "If"} ],
//                         "hasExitTime": false, "exitTime": 0.9,
//                         "duration": 0.25, "fixedDuration": true, "offset": 0} ]
//     } ]
//   }
// "from": "*" is a transition from any state (tried before the current state's own).
// Parameter types: Float, Int, Bool, Trigger. Condition modes: If, IfNot (Bool,
// Trigger), Greater, Less (Float, Int), Equals, NotEqual (Int); "threshold" is the
// number compared with. Defaults of optional fields are those shown above, except
// "loop" false, "speedParameter" none, "events" none, "hasExitTime" false,
// "duration" 0, "offset" 0, "canTransitionToSelf" true; the first state is the
// default state when "defaultState" is absent; the first layer's weight is always 1.
// Durations: seconds when fixedDuration, else a fraction of the source state's length.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/enum_table.h"

namespace engine {

#define HOUSE_ANIMATOR_PARAMETER_TYPE_LIST(X) X(Float, 1) X(Int, 3) X(Bool, 4) X(Trigger, 9)
HOUSE_ENUM(AnimatorParameterType, uint8_t, HOUSE_ANIMATOR_PARAMETER_TYPE_LIST)

#define HOUSE_ANIMATOR_CONDITION_MODE_LIST(X) \
  X(If, 1) X(IfNot, 2) X(Greater, 3) X(Less, 4) X(Equals, 6) X(NotEqual, 7)
HOUSE_ENUM(AnimatorConditionMode, uint8_t, HOUSE_ANIMATOR_CONDITION_MODE_LIST)

// A stable 32-bit id of a name (parameters and states): FNV-1a.
int32_t AnimatorHash(std::string_view name);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  int32_t hash = 0;                  // AnimatorHash(name)
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = -1;                // index into the controller's parameters
  float threshold = 0.0f;
};

// A named moment of a clip, in seconds from its start.
struct AnimationEventSpec {
  std::string name;
  float time = 0.0f;
};

struct AnimatorStateSpec {
  std::string name;
  std::string clip;                  // the clip's name ("" when the state has none)
  float length = 1.0f;               // clip length, seconds (> 0)
  float speed = 1.0f;
  bool loop = false;
  int speedParameter = -1;           // a Float parameter multiplying the speed; -1: none
  std::vector<AnimationEventSpec> events;  // in time order
  int32_t nameHash = 0;              // AnimatorHash(name)
  int32_t fullPathHash = 0;          // AnimatorHash("<layer>.<name>")
};

struct AnimatorTransitionSpec {
  int from = -1;                     // state index; -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalised time of the source state
  float duration = 0.0f;             // seconds, or normalised when !fixedDuration
  bool fixedDuration = true;
  float offset = 0.0f;               // normalised time the target starts at
  bool canTransitionToSelf = true;   // any-state transitions only
};

struct AnimatorLayerSpec {
  std::string name;
  float defaultWeight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorStateSpec> states;
  std::vector<AnimatorTransitionSpec> transitions;  // in file order

  int FindState(std::string_view name) const;    // by name or "<layer>.<name>"; -1 when none
  int FindStateByHash(int32_t hash) const;       // name or full-path hash; -1 when none
};

class AnimatorController {
 public:
  // --- Loading: nullopt (and the error logged and stored in `error`) when the file is broken.
  // Errors read "<file>: <field path>: <problem>", e.g. "hand.json: layers[0].states[1].length: ...".
  static std::optional<AnimatorController> FromJson(const nlohmann::json& json, std::string_view fileName,
                                                    std::string* error = nullptr);
  static std::optional<AnimatorController> FromFile(const std::filesystem::path& file, std::string* error = nullptr);

  // --- Contents
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerSpec> layers;

  int FindParameter(std::string_view name) const;       // -1 when none
  int FindParameterByHash(int32_t hash) const;
  int FindLayer(std::string_view name) const;
};

}  // namespace engine
