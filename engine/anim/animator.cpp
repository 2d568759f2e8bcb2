/*
 * Plays the layered state machines of a shared AnimatorController: it moves clip times, follows
 * transitions and cross-fades, and reports clip events. SetController calls Rebind, which fills
 * values_ and layers_ in the order of the controller's parameters and layers, so one index serves
 * both sides. AnimatorSystem calls Advance on the active animators after each update; layers that
 * only need their time moved take a short path, and the others go through StepLayer,
 * TryTransitions and StartTransition. Classify picks the path and must run after any change to a
 * layer's state or next. Events are gathered during the step and dispatched once all layers are
 * done, so handlers may call back into the animator.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kMaxPassesPerStep = 1000;  // a tiny looping clip in a long step cannot spin

// Appends the events of `state` whose times playback passes going from `prev` to `cur`
// (clip seconds). `fresh`: the state starts at `prev`, so an event exactly there fires too.
void CollectEvents(const AnimatorStateSpec& state, double prev, double cur, bool fresh,
                   std::vector<const AnimationEventSpec*>& out) {
  // A step that did not move time fires nothing, and its callers then leave the fresh flag set, so
  // an event at the very start waits for the first real movement.
  if (state.events.empty() || !(cur > prev)) return;
  // The range excludes prev and includes cur, so an event exactly on the border of two steps fires
  // in the first one only.
  auto passed = [&](double t) { return (fresh ? t >= prev : t > prev) && t <= cur; };
  const double length = state.length;
  if (!state.loop) {
    for (const auto& e : state.events)
      if (passed(e.time)) out.push_back(&e);
    return;
  }
  // Time is not wrapped, so each pass k has its own copy of the event times. With length 2, an
  // event at 0.5 and a step from 3.5 to 4.5, passes 1 and 2 are tried: 2.5 is outside, 4.5 fires.
  // The length must be above zero.
  long long first = static_cast<long long>(std::floor(prev / length));
  long long last = static_cast<long long>(std::floor(cur / length));
  // Events of passes beyond this bound are dropped, not delayed.
  last = std::min(last, first + kMaxPassesPerStep);
  for (long long k = first; k <= last; ++k)
    for (const auto& e : state.events)
      if (passed(k * length + e.time)) out.push_back(&e);
}

// Has the source state's time reached a transition's exit time during this step?
bool ExitTimeReached(const AnimatorTransitionSpec& t, const AnimatorStateSpec& source, double prevN, double curN,
                     bool fresh) {
  if (!t.hasExitTime) return true;
  const double exit = t.exitTime;
  if (source.loop && exit < 1.0) {
    // Once per pass: the latest exit point not after now must lie within this step.
    double k = std::floor(curN - exit);
    // The first pass has not reached the exit point yet.
    if (k < 0) return false;
    double point = exit + k;
    // With exit 0.75, a step from 1.5 to 1.8 finds the point 1.75 and passes. A step from 1.8 to
    // 2.2 finds 1.75 again, which is behind it, and fails until 2.75 comes.
    return fresh ? point >= prevN : point > prevN;
  }
  // For a state that does not loop, or an exit time of 1 or more, this stays true once reached. An
  // exit time of 2.5 on a loop therefore waits two and a half passes.
  return curN >= exit;
}

}  // namespace

// ---- controller ----

void Animator::Describe(FieldSet<Animator>& f) {
  // A resource name, which Awake turns into a controller if none was set in code.
  f.Field("controller", &Animator::controllerName);
  f.Field("speed", &Animator::speed);
  f.Field("updateMode", &Animator::updateMode);
  f.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

// The remembered warnings and the cached parameter lookup belong to the old controller: a kept
// index could point at another parameter, or past the end. A null controller is accepted and
// leaves the animator without layers or parameters.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  warned_.clear();
  foundIndex_ = -1;
  foundFloat_ = false;
  Rebind();
}

// Goes back to the controller's defaults, so parameter values, running fades and layer weights set
// before are lost.
void Animator::Rebind() {
  values_.clear();
  layers_.clear();
  timeOnly_ = false;
  resetOnEnable_ = false;
  if (!controller_) return;
  // All values must be in place before the layers are classified, because Classify keeps pointers
  // into values_ and a later push_back could move them.
  for (const auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const auto& spec : controller_->layers) {
    LayerState layer;
    layer.state = spec.defaultState;
    layer.weight = spec.defaultWeight;
    layers_.push_back(layer);
    Classify(layerCount() - 1);
  }
}

namespace {

// Controllers read from resource files, by name, for this engine's run; a failed read is kept as none.
struct AnimatorControllerFiles {
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
};

// Animators that name the same resource share one immutable controller, while each keeps its own
// playback state.
std::shared_ptr<const AnimatorController> ControllerResource(Engine& engine, std::string_view name) {
  auto& files = engine.State<AnimatorControllerFiles>().byName;
  if (auto it = files.find(name); it != files.end()) return it->second;
  std::shared_ptr<const AnimatorController> controller;
  const AssetSystem* data = engine.GetSystem<AssetSystem>();
  std::optional<std::filesystem::path> file = data ? data->assets().ResourceFile(name) : std::nullopt;
  if (!file) {
    LogError("animator controller \"{}\": no such resource", name);
  } else if (std::optional<AnimatorController> read = AnimatorController::FromFile(*file)) {
    controller = std::make_shared<const AnimatorController>(std::move(*read));
  }
  // A null result is stored too, so a missing resource is looked up and reported once per engine.
  files.emplace(std::string(name), controller);
  return controller;
}

}  // namespace

void Animator::Awake() {
  if (!controller_ && !controllerName.empty()) SetController(ControllerResource(engine(), controllerName));
}

void Animator::OnEnable() {
  AnimatorSystem::Of(engine()).Add(*this);
  if (resetOnEnable_) Rebind();
}

// The reset is only noted here and done by the next OnEnable, so parameters and state can still be
// read while the component is disabled.
void Animator::OnDisable() {
  AnimatorSystem::Of(engine()).Remove(*this);
  if (!keepStateOnDisable) resetOnEnable_ = true;
}

// ---- warnings and lookups ----

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // The key is a parameter name, "#" with an id, or "#controller". The set is emptied by
  // SetController, so a new controller is reported on afresh.
  if (!warned_.insert(key).second) return;
  LogWarning("animator on {}: {}", gameObject().name(), message);
}

// Serves as the range check for the layer functions: null means no controller or no such layer.
const AnimatorLayerSpec* Animator::LayerSpec(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
  return &controller_->layers[static_cast<size_t>(layer)];
}

// The returned index is valid in both the controller's parameters and values_. On -1 the setters
// do nothing and the getters give 0 or false.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* use) const {
  if (!controller_) {
    WarnOnce("#controller", "no controller");
    return -1;
  }
  int index = controller_->FindParameter(name);
  if (index < 0) {
    WarnOnce(std::string(name), fmt::format("no parameter \"{}\" ({})", name, use));
    return -1;
  }
  return OfType(index, type, use);
}

// The types must match exactly: SetBool on a Trigger warns and changes nothing, though both are
// stored in b.
int Animator::OfType(int index, AnimatorParameterType type, const char* use) const {
  const AnimatorParameter& p = controller_->parameters[static_cast<size_t>(index)];
  if (p.type != type) {
    WarnOnce(p.name, fmt::format("parameter \"{}\" is a {}, not a {} ({})", p.name, p.type, type, use));
    return -1;
  }
  return index;
}

int Animator::ParameterIndex(int32_t hash, AnimatorParameterType type, const char* use) const {
  if (!controller_) {
    WarnOnce("#controller", "no controller");
    return -1;
  }
  int index = IndexOfHash(hash);
  if (index < 0) {
    WarnOnce(fmt::format("#{}", hash), fmt::format("no parameter with id {} ({})", hash, use));
    return -1;
  }
  // Names are unique in a controller: the index found by id is the one its name finds.
  return OfType(index, type, use);
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }
bool Animator::HasParameter(int32_t hash) const { return controller_ && IndexOfHash(hash) >= 0; }

// Remembers the last id found, which makes repeated calls with one id cheap. Ids that are not
// found are not remembered. The caller must have checked controller_ first.
int Animator::IndexOfHash(int32_t hash) const {
  if (foundIndex_ >= 0 && foundHash_ == hash) return foundIndex_;
  const int index = controller_->FindParameterByHash(hash);
  if (index >= 0) {
    foundHash_ = hash;
    foundIndex_ = index;
    foundFloat_ = controller_->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Float;
  }
  return index;
}

// ---- parameters ----

void Animator::SetFloat(std::string_view name, float v) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) values_[i].f = v;
}
void Animator::SetFloat(int32_t hash, float v) {
  if (int i = ParameterIndex(hash, AnimatorParameterType::Float, "SetFloat"); i >= 0) values_[i].f = v;
}
// The result tells whether the parameter exists, not whether it was written: a parameter of
// another type warns and still gives true. An absent one gives false without a warning.
bool Animator::SetFloatIfPresentLookedUp(int32_t hash, float v) {
  if (!controller_) return false;
  const int found = IndexOfHash(hash);
  if (found < 0) return false;
  if (controller_->parameters[static_cast<size_t>(found)].type == AnimatorParameterType::Float) {
    values_[static_cast<size_t>(found)].f = v;
  } else {
    OfType(found, AnimatorParameterType::Float, "SetFloat");  // warns as SetFloat does
  }
  return true;
}
float Animator::GetFloat(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[i].f : 0.0f;
}
float Animator::GetFloat(int32_t hash) const {
  int i = ParameterIndex(hash, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int v) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) values_[i].i = v;
}
void Animator::SetInteger(int32_t hash, int v) {
  if (int i = ParameterIndex(hash, AnimatorParameterType::Int, "SetInteger"); i >= 0) values_[i].i = v;
}
int Animator::GetInteger(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[i].i : 0;
}
int Animator::GetInteger(int32_t hash) const {
  int i = ParameterIndex(hash, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[i].i : 0;
}
void Animator::SetBool(std::string_view name, bool v) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[i].b = v;
}
void Animator::SetBool(int32_t hash, bool v) {
  if (int i = ParameterIndex(hash, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[i].b = v;
}
bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i].b;
}
bool Animator::GetBool(int32_t hash) const {
  int i = ParameterIndex(hash, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i].b;
}
// The trigger stays set across frames until a transition that has it as a condition is taken, or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) values_[i].b = true;
}
void Animator::SetTrigger(int32_t hash) {
  if (int i = ParameterIndex(hash, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}
void Animator::ResetTrigger(int32_t hash) {
  if (int i = ParameterIndex(hash, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Trigger, "GetTrigger");
  return i >= 0 && values_[i].b;
}

// ---- states ----

bool Animator::FindState(std::string_view state, int layer, int& layerOut, int& stateOut, const char* use) const {
  if (!controller_) {
    WarnOnce("#controller", "no controller");
    return false;
  }
  // Unlike parameter warnings, these are logged on every failed call.
  if (layer >= layerCount()) {
    LogWarning("animator on {}: {} \"{}\": no layer {}", gameObject().name(), use, state, layer);
    return false;
  }
  // A negative layer searches all layers from 0 up and the first match wins; otherwise the loop
  // runs once. The outputs are written only on success.
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount() : layer + 1); ++l) {
    int s = controller_->layers[static_cast<size_t>(l)].FindState(state);
    if (s >= 0) {
      layerOut = l;
      stateOut = s;
      return true;
    }
  }
  LogWarning("animator on {}: {}: no state \"{}\"{}", gameObject().name(), use, state,
             layer < 0 ? std::string() : fmt::format(" in layer {}", layer));
  return false;
}

// Drops a running cross-fade without finishing it. kKeepTime lets a state that is already playing
// go on undisturbed, while any other state starts at 0.
void Animator::PlayIn(int layer, int state, float normalizedTime) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  L.next = -1;
  if (normalizedTime != kKeepTime || L.state != state) {
    L.state = state;
    // Normalised time becomes clip seconds: 0.5 in a clip of 4 s starts at 2 s.
    L.time = double(normalizedTime == kKeepTime ? 0.0f : normalizedTime) *
             controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].length;
    // Lets an event placed exactly at the start time fire on the next step.
    L.fresh = true;
  }
  Classify(layer);  // also when it only ended a cross-fade
}

// Works out whether the layer needs more than its time moved: a fade, any transition in the layer
// or an event in the current state rules out the short path. The animator as a whole takes it only
// if all layers can.
void Animator::Classify(int layer) {
  static constexpr float kNoMultiplier = 1.0f;  // state.speed x 1 is state.speed exactly
  LayerState& L = layers_[static_cast<size_t>(layer)];
  const AnimatorLayerSpec& spec = controller_->layers[static_cast<size_t>(layer)];
  const AnimatorStateSpec& current = spec.states[static_cast<size_t>(L.state)];
  L.timeOnly = L.next < 0 && spec.transitions.empty() && current.events.empty() ? &current : nullptr;
  // Points at the live value, so a later SetFloat changes the speed without another Classify.
  // Rebind rebuilds values_ and layers_ together, which keeps the pointer valid.
  L.multiplier = current.speedParameter >= 0 ? &values_[static_cast<size_t>(current.speedParameter)].f : &kNoMultiplier;
  timeOnly_ = std::all_of(layers_.begin(), layers_.end(), [](const LayerState& l) { return l.timeOnly != nullptr; });
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int l, s;
  if (FindState(state, layer, l, s, "Play")) PlayIn(l, s, normalizedTime);
}

void Animator::Play(int32_t hash, int layer, float normalizedTime) {
  if (!controller_) {
    WarnOnce("#controller", "no controller");
    return;
  }
  // A layer that is too high leaves the loop empty and ends in the warning below.
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount() : std::min(layer + 1, layerCount())); ++l) {
    int s = controller_->layers[static_cast<size_t>(l)].FindStateByHash(hash);
    if (s >= 0) {
      PlayIn(l, s, normalizedTime);
      return;
    }
  }
  LogWarning("animator on {}: Play: no state with id {}", gameObject().name(), hash);
}

// Both times are in seconds. With a duration of 0 or less the state switches at once; otherwise
// both states play until StepLayer finds the fade complete.
void Animator::StartTransition(int layer, int to, double durationSeconds, double startSeconds) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  // Only the cross-fade calls can arrive here during a fade, since TryTransitions gives up when
  // one is running.
  if (L.next >= 0) {  // a running transition ends where it was going
    L.state = L.next;
    L.time = L.nextTime;
    L.fresh = L.nextFresh;
    L.next = -1;
  }
  if (durationSeconds <= 0) {
    L.state = to;
    L.time = startSeconds;
    L.fresh = true;
  } else {
    L.next = to;
    L.nextTime = startSeconds;
    L.nextFresh = true;
    L.fadeElapsed = 0.0;
    L.fadeDuration = durationSeconds;
  }
  Classify(layer);
}

// The duration is a fraction of the current state's length and the offset a fraction of the
// target's: 0.25 from a 2 s state fades for 0.5 s.
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
  int l, s;
  if (!FindState(state, layer, l, s, "CrossFade")) return;
  const auto& spec = controller_->layers[static_cast<size_t>(l)];
  const LayerState& L = layers_[static_cast<size_t>(l)];
  // Calling this every frame with the same target must not restart the fade, or it would never
  // end.
  if (L.next == s) return;  // already on its way there
  double duration = double(std::max(0.0f, normalizedDuration)) * spec.states[static_cast<size_t>(L.state)].length;
  StartTransition(l, s, duration, double(Clamp01(normalizedOffset)) * spec.states[static_cast<size_t>(s)].length);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float offsetSeconds) {
  int l, s;
  if (!FindState(state, layer, l, s, "CrossFadeInFixedTime")) return;
  if (layers_[static_cast<size_t>(l)].next == s) return;
  StartTransition(l, s, std::max(0.0f, seconds), std::max(0.0f, offsetSeconds));
}

// Clamped at zero, so playback can stop but not run backwards; event collection relies on time
// that only grows during a step.
float Animator::StateSpeed(const AnimatorStateSpec& state) const {
  float multiplier = state.speedParameter >= 0 ? values_[static_cast<size_t>(state.speedParameter)].f : 1.0f;
  return std::max(0.0f, state.speed * multiplier);
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
  AnimatorStateInfo info;
  const AnimatorLayerSpec* spec = LayerSpec(layer);
  if (!spec || state < 0) return info;
  const AnimatorStateSpec& s = spec->states[static_cast<size_t>(state)];
  info.valid = true;
  info.name = s.name;
  info.layerName = spec->name;
  info.shortNameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  // Completed passes are counted as well: 5 s into a 2 s clip gives 2.5.
  info.normalizedTime = static_cast<float>(time / s.length);
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? values_[static_cast<size_t>(s.speedParameter)].f : 1.0f;
  float effective = StateSpeed(s);
  // The length as played: a 2 s clip at speed 2 reports 1 s. At speed 0 the plain length is given,
  // which avoids dividing by zero. The animator's own speed is not included.
  info.length = effective > 0 ? s.length / effective : s.length;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (!LayerSpec(layer)) return {};
  const LayerState& L = layers_[static_cast<size_t>(layer)];
  return Info(layer, L.state, L.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (!LayerSpec(layer)) return {};
  const LayerState& L = layers_[static_cast<size_t>(layer)];
  return L.next >= 0 ? Info(layer, L.next, L.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return LayerSpec(layer) && layers_[static_cast<size_t>(layer)].next >= 0;
}

std::string_view Animator::GetCurrentClipName(int layer) const {
  const AnimatorLayerSpec* spec = LayerSpec(layer);
  if (!spec) return {};
  return spec->states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)].clip;
}

// ---- layers ----

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

// The view refers to text inside the controller, so it must not be kept longer than the controller
// lives.
std::string_view Animator::GetLayerName(int layer) const {
  const AnimatorLayerSpec* spec = LayerSpec(layer);
  return spec ? std::string_view(spec->name) : std::string_view{};
}

float Animator::GetLayerWeight(int layer) const {
  return LayerSpec(layer) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

// Needs no Classify, because the weight plays no part in choosing the short path.
void Animator::SetLayerWeight(int layer, float weight) {
  if (!LayerSpec(layer)) {
    LogWarning("animator on {}: SetLayerWeight: no layer {}", gameObject().name(), layer);
    return;
  }
  layers_[static_cast<size_t>(layer)].weight = Clamp01(weight);
}

// ---- stepping ----

bool Animator::ConditionsHold(const AnimatorTransitionSpec& t) const {
  // All conditions must hold, so a transition without conditions passes and depends on its exit
  // time alone.
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
    AnimatorParameterType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
    float number = type == AnimatorParameterType::Int ? float(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      // The threshold is rounded to the nearest whole number before comparing: 2.6 matches 3.
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only for the transition being taken, so a trigger that was tested but did not lead
// anywhere stays set for later steps.
void Animator::ConsumeTriggers(const AnimatorTransitionSpec& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)].b = false;
}

// Takes at most one transition per call, the first that qualifies. prevN and curN are the step's
// start and end in lengths of the current state, and fresh says that the state began at prevN.
bool Animator::TryTransitions(int layer, double prevN, double curN, bool fresh) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  if (L.next >= 0) return false;
  const AnimatorLayerSpec& spec = controller_->layers[static_cast<size_t>(layer)];
  const AnimatorStateSpec& source = spec.states[static_cast<size_t>(L.state)];
  // Any-state transitions first, then the current state's own, each in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransitionSpec& t : spec.transitions) {
      if (pass == 0 ? t.from != -1 : t.from != L.state) continue;
      // Without this, an any-state transition whose conditions keep holding would restart its own
      // target again and again.
      if (t.from == -1 && t.to == L.state && !t.canTransitionToSelf) continue;
      if (!ExitTimeReached(t, source, prevN, curN, fresh) || !ConditionsHold(t)) continue;
      ConsumeTriggers(t);
      const AnimatorStateSpec& target = spec.states[static_cast<size_t>(t.to)];
      // A relative duration is measured in the source's length: 0.25 of a 2 s state is 0.5 s.
      double duration = t.fixedDuration ? t.duration : double(t.duration) * source.length;
      StartTransition(layer, t.to, duration, double(t.offset) * target.length);
      return true;
    }
  }
  return false;
}

void Animator::StepLayer(int layer, double dt, std::vector<const AnimationEventSpec*>& events) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  const AnimatorLayerSpec& spec = controller_->layers[static_cast<size_t>(layer)];
  // The base layer fires events at any weight. Other layers at weight 0 stay silent, but their
  // time and transitions go on.
  const bool fires = layer == 0 || L.weight > 0;

  const AnimatorStateSpec& current = spec.states[static_cast<size_t>(L.state)];
  // Both are saved before they are overwritten, since the events and the exit-time test need the
  // whole range of the step.
  const double prev = L.time;
  const bool fresh = L.fresh;
  L.time += dt * StateSpeed(current);
  if (L.time > prev) {
    if (fires && !current.events.empty()) CollectEvents(current, prev, L.time, fresh, events);
    L.fresh = false;
  }

  if (L.next < 0) {
    if (!spec.transitions.empty()) TryTransitions(layer, prev / current.length, L.time / current.length, fresh);
    return;
  }
  const AnimatorStateSpec& next = spec.states[static_cast<size_t>(L.next)];
  const double nextPrev = L.nextTime;
  const bool nextFresh = L.nextFresh;
  L.nextTime += dt * StateSpeed(next);
  if (L.nextTime > nextPrev) {
    // During a fade both states play, so both may fire events in the same step, the source's
    // first.
    if (fires && !next.events.empty()) CollectEvents(next, nextPrev, L.nextTime, nextFresh, events);
    L.nextFresh = false;
  }
  L.fadeElapsed += dt;
  // The small slack absorbs rounding in the summed steps; a sum a hair below the duration would
  // otherwise cost one more step.
  if (L.fadeElapsed + 1e-9 < L.fadeDuration) return;
  // The cross-fade is over: the target is the current state, and may move on at once.
  L.state = L.next;
  // The target keeps the time it built up during the fade, so playback does not jump.
  L.time = L.nextTime;
  L.fresh = L.nextFresh;
  L.next = -1;
  // The exit time is tested over the target's own part of this step, hence nextPrev and nextFresh.
  if (!spec.transitions.empty()) TryTransitions(layer, nextPrev / next.length, L.time / next.length, nextFresh);
}

// A negative delta or speed counts as zero.
void Animator::Advance(float deltaSeconds) {
  if (!controller_) return;
  const double dt = double(std::max(0.0f, deltaSeconds)) * std::max(0.0f, speed);
  if (timeOnly_) {
    // Locals for the bounds: the stores into the layers could otherwise alias the vector.
    for (LayerState *L = layers_.data(), *end = L + layers_.size(); L != end; ++L) {
      const double prev = L->time;
      // The same sum as StateSpeed, read through the pointers that Classify prepared.
      L->time += dt * std::max(0.0f, L->timeOnly->speed * *L->multiplier);
      if (L->time > prev) L->fresh = false;
    }
    return;
  }
  // The list is kept from step to step, so a step allocates nothing; it is taken out for the
  // handlers, so one that steps this animator again fills a list of its own.
  firedEvents_.clear();
  for (int l = 0; l < layerCount(); ++l) {
    // A layer playing one state with no events and nothing to transition to only moves its time.
    LayerState& L = layers_[static_cast<size_t>(l)];
    if (const AnimatorStateSpec* current = L.timeOnly) {
      const double prev = L.time;
      L.time += dt * StateSpeed(*current);
      if (L.time > prev) L.fresh = false;
      continue;
    }
    StepLayer(l, dt, firedEvents_);
    // The step may have changed the state or ended a fade, so the layer may now qualify for the
    // short path, or no longer do so.
    Classify(l);
  }
  if (firedEvents_.empty()) return;
  std::vector<const AnimationEventSpec*> events = std::move(firedEvents_);
  // On false a handler has destroyed this animator, so no member may be touched, not even to give
  // the list back.
  if (DispatchEvents(events)) firedEvents_ = std::move(events);
}

// Calls the receivers on the object first, then the listeners, event by event. Returns false as
// soon as the animator is gone.
bool Animator::DispatchEvents(const std::vector<const AnimationEventSpec*>& events) {
  // Held by its own shared pointer, so the flag can still be read after the animator is destroyed.
  std::shared_ptr<LifeFlag> alive = lifeFlag();
  // The events point into the controller: a handler that swaps it must not free them.
  std::shared_ptr<const AnimatorController> keep = controller_;
  for (const AnimationEventSpec* event : events) {
    const std::string_view name = event->name;
    // Looked up anew for each event, so components added or removed by one event's handlers count
    // for the next.
    for (IAnimationEventReceiver* r : gameObject().GetComponents<IAnimationEventReceiver>()) {
      r->OnAnimationEvent(name);
      if (!alive->alive) return false;
    }
    listeners_.Raise(name);
    if (!alive->alive) return false;
  }
  return true;
}

Connection Animator::AddEventListener(std::function<void(std::string_view)> listener) {
  return listeners_.Connect(std::move(listener));
}

Connection Animator::AddEventListener(const LifeAnchor& owner, std::function<void(std::string_view)> listener) {
  return listeners_.Connect(owner, std::move(listener));
}

// ---- system ----

AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<AnimatorSystem>()) return *s;
  return engine.AddSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator) {
  Change change{Ref<Animator>(&animator), true};
  // Handlers run inside AfterUpdate and may enable or disable animators. Their changes wait,
  // because altering animators_ now would upset its index loop.
  if (stepping_) {
    pending_.push_back(std::move(change));
  } else {
    Apply(change);
  }
}

void AnimatorSystem::Remove(Animator& animator) {
  Change change{Ref<Animator>(&animator), false};
  if (stepping_) {
    pending_.push_back(std::move(change));
  } else {
    Apply(change);
  }
}

void AnimatorSystem::Apply(const Change& change) {
  const Animator* target = change.animator.getUnchecked();
  // Removing first means that adding an animator twice leaves one entry. References to destroyed
  // animators are cleared out on the way.
  std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.getUnchecked() == target; });
  if (change.add) animators_.push_back(change.animator);
}

void AnimatorSystem::AfterUpdate(Engine& engine) {
  const Time& time = engine.time();
  stepping_ = true;
  for (size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator* a = animators_[i].get();
    // An animator can be destroyed or disabled by a handler earlier in the same pass while its
    // entry is still listed.
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  stepping_ = false;
  if (pending_.empty()) return;
  // Applied in the order they were made, so disabling and then enabling leaves the animator
  // listed. One enabled during the pass takes its first step in the next one.
  for (const Change& change : pending_) Apply(change);
  pending_.clear();
}

}  // namespace engine
