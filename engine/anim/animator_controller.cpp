/*
 * Turns the JSON description of an animator controller into an AnimatorController and looks up its
 * parameters, layers and states by name or hash. FromFile reads the JSON and hands it to FromJson,
 * which descends from the controller to its parameters and layers, and from each layer to its
 * states and transitions. One Reader is passed all the way down. It holds the first error, and
 * each step returns false on failure, so reading stops there and no partly read controller gets
 * out. The order matters: parameters come before layers and a layer's states before its
 * transitions, because names are turned into vector indices as they are read.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <set>

#include "engine/assets/json_text.h"
#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

// 32-bit FNV-1a over the bytes of the name. The arithmetic is unsigned so that overflow wraps, and
// the bytes are taken as unsigned char so that non-ASCII names hash alike whether plain char is
// signed or not. About half of the results are negative as int32_t, so a negative hash is an
// ordinary value and not a "none" marker.
int32_t AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

// ---- lookups ----

int AnimatorLayerSpec::FindState(std::string_view wanted) const {
  // A linear scan in file order; the first match wins. ReadState also uses it to find duplicates,
  // so a state called "Base.Run" is refused in layer "Base" once that layer has "Run".
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string& n = states[i].name;
    if (n == wanted) return static_cast<int>(i);
    // The qualified form "<layer>.<state>". The length is compared first: it makes the index of
    // the dot valid and keeps prefix and suffix from overlapping. For layer "Base" and state "Run"
    // only a text of 4 + 1 + 3 = 8 characters is looked at further.
    if (wanted.size() == this->name.size() + 1 + n.size() && wanted.starts_with(this->name) &&
        wanted[this->name.size()] == '.' && wanted.ends_with(n))
      return static_cast<int>(i);
  }
  return -1;
}

// Takes the hash of either form that FindState accepts, the plain name or "<layer>.<state>".
int AnimatorLayerSpec::FindStateByHash(int32_t hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// The returned index is what states and conditions store as their parameter, so the order of
// `parameters` must not change once layers have been read.
int AnimatorController::FindParameter(std::string_view wanted) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == wanted) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameterByHash(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view wanted) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == wanted) return static_cast<int>(i);
  return -1;
}

// ---- reading ----

namespace {

// Reads one file's JSON, remembering the first error with the field's path.
class Reader {
 public:
  explicit Reader(std::string_view file) : file_(file) {}
  const std::string& error() const { return error_; }

  // Always returns false, so that callers can write `return r.Fail(...)`. Later errors are
  // dropped, since the first one is nearest to the cause.
  bool Fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = fmt::format("{}: {}: {}", file_, path.empty() ? "(top)" : path, problem);
    return false;
  }

  // Together with Index this builds paths such as "layers[0].states[2].name", which lead the
  // reader of an error to the exact spot in the file.
  static std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }
  static std::string Index(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

  // Each Read function calls this before it takes any field. Without it a misspelled optional
  // field would silently keep its default, and a value of the wrong kind would be reported as
  // lacking its first required field. A new field must be added to the caller's list as well as
  // read there, or files that use it are refused.
  bool Object(const json& v, const std::string& path, std::initializer_list<std::string_view> fields) {
    if (!v.is_object()) return Fail(path, fmt::format("expected an object, got {}", JsonKind(v)));
    for (const auto& [key, value] : v.items()) {
      (void)value;
      if (std::find(fields.begin(), fields.end(), key) == fields.end()) {
        std::string known;
        for (std::string_view f : fields) known += (known.empty() ? "" : ", ") + std::string(f);
        return Fail(Join(path, key), fmt::format("unknown field (fields: {})", known));
      }
    }
    return true;
  }

  // Optional fields keep `out` when absent; required ones fail.
  bool String(const json& o, std::string_view key, const std::string& path, std::string& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? Fail(Join(path, key), "missing") : true;
    if (!it->is_string()) return Fail(Join(path, key), fmt::format("expected a string, got {}", JsonKind(*it)));
    out = it->get<std::string>();
    return true;
  }
  // The value is narrowed to float here, so the range checks in the callers see the rounded
  // number.
  bool Number(const json& o, std::string_view key, const std::string& path, float& out, bool required = false) {
    auto it = o.find(key);
    if (it == o.end()) return required ? Fail(Join(path, key), "missing") : true;
    if (!it->is_number()) return Fail(Join(path, key), fmt::format("expected a number, got {}", JsonKind(*it)));
    out = it->get<float>();
    return true;
  }
  bool Bool(const json& o, std::string_view key, const std::string& path, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) return Fail(Join(path, key), fmt::format("expected true or false, got {}", JsonKind(*it)));
    out = it->get<bool>();
    return true;
  }
  // An array field (absent: empty unless required).
  const json* Array(const json& o, std::string_view key, const std::string& path, bool required) {
    // Static, because the caller gets a pointer that has to outlive this call. A null result means
    // that the error is already recorded and the caller only has to return false; an absent
    // optional list comes back as this empty one, so the caller's loop simply runs zero times.
    static const json kEmpty = json::array();
    auto it = o.find(key);
    if (it == o.end()) {
      if (required) Fail(Join(path, key), "missing");
      return required ? nullptr : &kEmpty;
    }
    if (!it->is_array()) {
      Fail(Join(path, key), fmt::format("expected a list, got {}", JsonKind(*it)));
      return nullptr;
    }
    return &*it;
  }

 private:
  std::string file_;
  std::string error_;
};

// The parameter is built in a local and appended as the last step, so the check for a repeated
// name sees only the parameters before it.
bool ReadParameter(Reader& r, const json& v, const std::string& path, AnimatorController& c) {
  if (!r.Object(v, path, {"name", "type", "default"})) return false;
  AnimatorParameter p;
  std::string type;
  if (!r.String(v, "name", path, p.name, true) || !r.String(v, "type", path, type, true)) return false;
  if (p.name.empty()) return r.Fail(Reader::Join(path, "name"), "empty name");
  if (c.FindParameter(p.name) >= 0) return r.Fail(Reader::Join(path, "name"), fmt::format("\"{}\" named twice", p.name));
  auto parsed = EnumFromName<AnimatorParameterType>(type);
  if (!parsed) return r.Fail(Reader::Join(path, "type"), fmt::format("unknown type \"{}\" (Float, Int, Bool, Trigger)", type));
  p.type = *parsed;
  p.hash = AnimatorHash(p.name);
  // Only the default that belongs to the parameter's type is written; the other default fields
  // keep their initial values.
  auto def = v.find("default");
  if (def != v.end()) {
    std::string at = Reader::Join(path, "default");
    switch (p.type) {
      case AnimatorParameterType::Float:
        if (!def->is_number()) return r.Fail(at, fmt::format("expected a number, got {}", JsonKind(*def)));
        p.defaultFloat = def->get<float>();
        break;
      case AnimatorParameterType::Int:
        // The JSON number itself must be an integer: 3 passes, while 3.0 is parsed as floating
        // point and refused.
        if (!def->is_number_integer()) return r.Fail(at, fmt::format("expected a whole number, got {}", JsonKind(*def)));
        p.defaultInt = def->get<int>();
        break;
      case AnimatorParameterType::Bool:
        if (!def->is_boolean()) return r.Fail(at, fmt::format("expected true or false, got {}", JsonKind(*def)));
        p.defaultBool = def->get<bool>();
        break;
      case AnimatorParameterType::Trigger:
        // Refused whatever the value is, even false.
        return r.Fail(at, "a trigger has no default");
    }
  }
  c.parameters.push_back(std::move(p));
  return true;
}

// Needs s.length to be final, since the event's time is checked against it.
bool ReadEvent(Reader& r, const json& v, const std::string& path, AnimatorStateSpec& s) {
  if (!r.Object(v, path, {"name", "time"})) return false;
  AnimationEventSpec e;
  if (!r.String(v, "name", path, e.name, true) || !r.Number(v, "time", path, e.time, true)) return false;
  if (e.name.empty()) return r.Fail(Reader::Join(path, "name"), "empty name");
  // Both ends are allowed: in a clip of 1.5 s an event at 0 or at 1.5 is accepted and one at 1.6
  // is refused.
  if (e.time < 0 || e.time > s.length)
    return r.Fail(Reader::Join(path, "time"), fmt::format("{} is outside the clip (0 to {} s)", e.time, s.length));
  s.events.push_back(std::move(e));
  return true;
}

// `layer` must already have its name, which goes into the duplicate check and the full path hash,
// and `c` must already have all its parameters.
bool ReadState(Reader& r, const json& v, const std::string& path, const AnimatorController& c, AnimatorLayerSpec& layer) {
  if (!r.Object(v, path, {"name", "clip", "length", "speed", "loop", "speedParameter", "events"})) return false;
  AnimatorStateSpec s;
  if (!r.String(v, "name", path, s.name, true)) return false;
  // "*" is reserved: as the "from" of a transition it stands for no particular state, so a state
  // of that name could not be told apart from it.
  if (s.name.empty() || s.name == "*") return r.Fail(Reader::Join(path, "name"), fmt::format("\"{}\" is not a state name", s.name));
  if (layer.FindState(s.name) >= 0) return r.Fail(Reader::Join(path, "name"), fmt::format("\"{}\" named twice", s.name));
  // Set before the optional "clip" is read, which leaves it alone when absent: a state "Run"
  // without a clip field plays the clip "Run".
  s.clip = s.name;
  std::string speedParameter;
  if (!r.String(v, "clip", path, s.clip, false) || !r.Number(v, "length", path, s.length) ||
      !r.Number(v, "speed", path, s.speed) || !r.Bool(v, "loop", path, s.loop) ||
      !r.String(v, "speedParameter", path, speedParameter, false))
    return false;
  // Zero has to be refused because normalized time is time divided by this length. A positive
  // number too small for a float has become 0 by now and is refused too.
  if (!(s.length > 0)) return r.Fail(Reader::Join(path, "length"), fmt::format("{} s is not a clip length", s.length));
  if (s.speed < 0) return r.Fail(Reader::Join(path, "speed"), "must not be negative");
  // An empty string counts the same as an absent field. The name is kept only as an index into
  // c.parameters, and it must be a Float because its value multiplies the speed.
  if (!speedParameter.empty()) {
    s.speedParameter = c.FindParameter(speedParameter);
    if (s.speedParameter < 0) return r.Fail(Reader::Join(path, "speedParameter"), fmt::format("no parameter \"{}\"", speedParameter));
    if (c.parameters[s.speedParameter].type != AnimatorParameterType::Float)
      return r.Fail(Reader::Join(path, "speedParameter"), fmt::format("\"{}\" is not a Float", speedParameter));
  }
  const json* events = r.Array(v, "events", path, false);
  if (!events) return false;
  for (size_t i = 0; i < events->size(); ++i)
    if (!ReadEvent(r, (*events)[i], Reader::Index(Reader::Join(path, "events"), i), s)) return false;
  // Events end up in time order, whatever their order in the file. The sort is stable, so events
  // at the same time keep their file order: a at 0.5, b at 0.5, c at 0.2 become c, a, b.
  std::stable_sort(s.events.begin(), s.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  s.nameHash = AnimatorHash(s.name);
  // The same "<layer>.<state>" text that FindState accepts, so looking up by name and by hash
  // agree on the qualified form.
  s.fullPathHash = AnimatorHash(layer.name + "." + s.name);
  layer.states.push_back(std::move(s));
  return true;
}

// Bools and triggers are only tested for being set or not. Equals and NotEqual are for Int alone;
// a Float can only be compared with Greater and Less. A new parameter type needs a case here, or
// every condition on it is refused.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (type) {
    case T::Bool:
    case T::Trigger:
      return mode == M::If || mode == M::IfNot;
    case T::Float:
      return mode == M::Greater || mode == M::Less;
    case T::Int:
      return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
  }
  return false;
}

// The threshold may be left out, and it is accepted without complaint for If and IfNot as well.
bool ReadCondition(Reader& r, const json& v, const std::string& path, const AnimatorController& c,
                   AnimatorTransitionSpec& t) {
  if (!r.Object(v, path, {"parameter", "mode", "threshold"})) return false;
  std::string parameter, mode;
  AnimatorCondition cond;
  if (!r.String(v, "parameter", path, parameter, true) || !r.String(v, "mode", path, mode, true) ||
      !r.Number(v, "threshold", path, cond.threshold))
    return false;
  cond.parameter = c.FindParameter(parameter);
  if (cond.parameter < 0) return r.Fail(Reader::Join(path, "parameter"), fmt::format("no parameter \"{}\"", parameter));
  auto parsed = EnumFromName<AnimatorConditionMode>(mode);
  if (!parsed)
    return r.Fail(Reader::Join(path, "mode"),
                  fmt::format("unknown mode \"{}\" (If, IfNot, Greater, Less, Equals, NotEqual)", mode));
  cond.mode = *parsed;
  // The index was checked just above, so it can be used directly. The mode is tested against the
  // type here, while the file's path is still at hand for the message.
  AnimatorParameterType type = c.parameters[cond.parameter].type;
  if (!ModeFits(cond.mode, type))
    return r.Fail(Reader::Join(path, "mode"), fmt::format("{} does not apply to the {} \"{}\"", mode, type, parameter));
  t.conditions.push_back(cond);
  return true;
}

// Runs after all states of the layer are read, so a transition may name states in any order. Both
// ends are searched in this layer only; a transition can't lead into another layer.
bool ReadTransition(Reader& r, const json& v, const std::string& path, const AnimatorController& c,
                    AnimatorLayerSpec& layer) {
  if (!r.Object(v, path, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
                          "offset", "canTransitionToSelf"}))
    return false;
  AnimatorTransitionSpec t;
  std::string from, to;
  if (!r.String(v, "from", path, from, true) || !r.String(v, "to", path, to, true)) return false;
  // With "*" t.from keeps its initial value and no state is looked up.
  if (from != "*") {
    t.from = layer.FindState(from);
    if (t.from < 0) return r.Fail(Reader::Join(path, "from"), fmt::format("no state \"{}\" in layer \"{}\"", from, layer.name));
  }
  t.to = layer.FindState(to);
  if (t.to < 0) return r.Fail(Reader::Join(path, "to"), fmt::format("no state \"{}\" in layer \"{}\"", to, layer.name));
  if (!r.Bool(v, "hasExitTime", path, t.hasExitTime) || !r.Number(v, "exitTime", path, t.exitTime) ||
      !r.Number(v, "duration", path, t.duration) || !r.Bool(v, "fixedDuration", path, t.fixedDuration) ||
      !r.Number(v, "offset", path, t.offset) || !r.Bool(v, "canTransitionToSelf", path, t.canTransitionToSelf))
    return false;
  // There is no upper limit: an exit time of 2.5 is valid and lies in the third pass of a looping
  // clip. The ranges are checked even when hasExitTime is false.
  if (t.exitTime < 0) return r.Fail(Reader::Join(path, "exitTime"), "must not be negative");
  if (t.duration < 0) return r.Fail(Reader::Join(path, "duration"), "must not be negative");
  if (t.offset < 0 || t.offset > 1) return r.Fail(Reader::Join(path, "offset"), "must be within 0..1");
  const json* conditions = r.Array(v, "conditions", path, false);
  if (!conditions) return false;
  for (size_t i = 0; i < conditions->size(); ++i)
    if (!ReadCondition(r, (*conditions)[i], Reader::Index(Reader::Join(path, "conditions"), i), c, t)) return false;
  // An exit time alone is enough, and so are conditions alone.
  if (t.conditions.empty() && !t.hasExitTime)
    return r.Fail(path, "a transition needs conditions or an exit time (it would never be taken)");
  layer.transitions.push_back(std::move(t));
  return true;
}

// Fills a local layer and moves it into the controller at the end, so until then c.layers holds
// just the layers before this one. The duplicate check and the base layer test rely on that.
bool ReadLayer(Reader& r, const json& v, const std::string& path, AnimatorController& c) {
  if (!r.Object(v, path, {"name", "weight", "defaultState", "states", "transitions"})) return false;
  AnimatorLayerSpec layer;
  std::string defaultState;
  if (!r.String(v, "name", path, layer.name, true) || !r.Number(v, "weight", path, layer.defaultWeight) ||
      !r.String(v, "defaultState", path, defaultState, false))
    return false;
  if (layer.name.empty()) return r.Fail(Reader::Join(path, "name"), "empty name");
  if (c.FindLayer(layer.name) >= 0) return r.Fail(Reader::Join(path, "name"), fmt::format("\"{}\" named twice", layer.name));
  if (layer.defaultWeight < 0 || layer.defaultWeight > 1) return r.Fail(Reader::Join(path, "weight"), "must be within 0..1");
  // Comes after the range check, so a first layer with weight 0.3 is read as 1, while one with
  // weight 2 is still an error.
  if (c.layers.empty()) layer.defaultWeight = 1.0f;  // the base layer always counts fully
  const json* states = r.Array(v, "states", path, true);
  if (!states) return false;
  if (states->empty()) return r.Fail(Reader::Join(path, "states"), "a layer needs at least one state");
  for (size_t i = 0; i < states->size(); ++i)
    if (!ReadState(r, (*states)[i], Reader::Index(Reader::Join(path, "states"), i), c, layer)) return false;
  // The name was read at the top but can be looked up only now that the states exist. Without one
  // the layer keeps the initial defaultState index.
  if (!defaultState.empty()) {
    layer.defaultState = layer.FindState(defaultState);
    if (layer.defaultState < 0) return r.Fail(Reader::Join(path, "defaultState"), fmt::format("no state \"{}\"", defaultState));
  }
  const json* transitions = r.Array(v, "transitions", path, false);
  if (!transitions) return false;
  for (size_t i = 0; i < transitions->size(); ++i)
    if (!ReadTransition(r, (*transitions)[i], Reader::Index(Reader::Join(path, "transitions"), i), c, layer)) return false;
  c.layers.push_back(std::move(layer));
  return true;
}

// Parameters may be missing altogether, but at least one layer is required, and each layer in turn
// needs at least one state.
bool ReadController(Reader& r, const json& v, AnimatorController& c) {
  if (!r.Object(v, "", {"name", "parameters", "layers"})) return false;
  if (!r.String(v, "name", "", c.name, false)) return false;
  const json* parameters = r.Array(v, "parameters", "", false);
  if (!parameters) return false;
  for (size_t i = 0; i < parameters->size(); ++i)
    if (!ReadParameter(r, (*parameters)[i], Reader::Index("parameters", i), c)) return false;
  const json* layers = r.Array(v, "layers", "", true);
  if (!layers) return false;
  if (layers->empty()) return r.Fail("layers", "a controller needs at least one layer");
  for (size_t i = 0; i < layers->size(); ++i)
    if (!ReadLayer(r, (*layers)[i], Reader::Index("layers", i), c)) return false;
  return true;
}

}  // namespace

// A failure is always logged; `error` may be null and is written only on failure. `fileName` is
// not opened here: it labels the messages and supplies the fallback name.
std::optional<AnimatorController> AnimatorController::FromJson(const json& v, std::string_view fileName,
                                                               std::string* error) {
  Reader reader(fileName);
  AnimatorController c;
  if (!ReadController(reader, v, c)) {
    LogError("animator controller {}", reader.error());
    if (error) *error = reader.error();
    return std::nullopt;
  }
  // Covers an absent and an empty "name" alike: "anim/hand.json" gives "hand".
  if (c.name.empty()) c.name = std::filesystem::path(fileName).stem().string();
  return c;
}

// Only a failure to read the JSON is logged here. Errors in its content are logged by FromJson, so
// each problem appears in the log once.
std::optional<AnimatorController> AnimatorController::FromFile(const std::filesystem::path& file, std::string* error) {
  std::string problem;
  std::optional<json> v = ReadJsonFile(file, problem);
  if (!v) {
    LogError("animator controller {}", problem);
    if (error) *error = problem;
    return std::nullopt;
  }
  return FromJson(*v, FileLabel(file), error);
}

}  // namespace engine
