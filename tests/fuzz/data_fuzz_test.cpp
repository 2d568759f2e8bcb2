// Every data file the game reads, damaged on purpose (a fixed seed, so every run tries the same
// variants) and played through the real executable: a copy of data/ with one file changed, a short
// headless run. Each variant must end cleanly: exit 0, or exit 2 with a message naming the file and
// where in it. A crash, a sanitizer report, another exit code or a hang fails the variant.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A run that reaches the kitchen (about 11 s of a first launch) and plays a few seconds of it.
constexpr int kFrames = 900;
constexpr auto kTimeLimit = std::chrono::seconds(120);  // per variant, generous for the sanitizer build
constexpr unsigned kSeed = 20261228;
// Half the machine's cores, at least four: the sanitizer build's runs are slow, and the other tests
// have mostly finished by the time this one is the last running.
const size_t kWorkers = std::max<size_t>(4, std::thread::hardware_concurrency() / 2);

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// ---- mutations ----

struct Variant {
  std::string file;  // inside data/, "templates/items/baby.json"
  std::string kind;
  std::string bytes;
};

// Stands for raw text the JSON writer cannot produce (1e999, a deep nest); replaced after dumping.
constexpr const char* kMark = "\x01" "fuzz" "\x01";
const std::string kMarkDumped = json(kMark).dump();

struct Node {
  json::json_pointer at;
  std::string key;  // the member name it sits under, if any
};

void Collect(const json& value, const json::json_pointer& at, const std::string& key, std::vector<Node>& out) {
  out.push_back({at, key});
  if (value.is_object())
    for (const auto& [k, v] : value.items()) Collect(v, at / k, k, out);
  else if (value.is_array())
    for (size_t i = 0; i < value.size(); ++i) Collect(value[i], at / i, key, out);
}

class JsonMutator {
 public:
  JsonMutator(const std::string& text, std::mt19937& random)
      : random_(random), document_(json::parse(text, nullptr, true, /*ignore_comments=*/true)) {
    Collect(document_, json::json_pointer(), {}, nodes_);
  }

  // A node the test picks among those `fits`, or any node when none fits.
  template <typename Fits>
  const Node& Pick(Fits fits) {
    std::vector<const Node*> fitting;
    for (const Node& n : nodes_)
      if (fits(n, document_[n.at])) fitting.push_back(&n);
    if (fitting.empty())
      for (const Node& n : nodes_) fitting.push_back(&n);
    return *fitting[std::uniform_int_distribution<size_t>(0, fitting.size() - 1)(random_)];
  }

  // The document with the node at `at` replaced by `value`, or by `raw` text when `value` is the mark.
  std::string With(const json::json_pointer& at, const json& value, const std::string& raw = {}) const {
    json copy = document_;
    copy[at] = value;
    std::string text = copy.dump(1);
    if (const size_t mark = text.find(kMarkDumped); mark != std::string::npos) text.replace(mark, kMarkDumped.size(), raw);
    return text;
  }

  template <typename T>
  const T& OneOf(const std::vector<T>& options) {
    return options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random_)];
  }
  const json& document() const { return document_; }

 private:
  std::mt19937& random_;
  json document_;
  std::vector<Node> nodes_;
};

std::vector<Variant> JsonVariants(const std::string& file, const std::string& text, std::mt19937& random) {
  JsonMutator m(text, random);
  std::vector<Variant> out;
  auto add = [&](std::string kind, std::string bytes) { out.push_back({file, std::move(kind), std::move(bytes)}); };
  auto any = [](const Node& n, const json&) { return !n.at.empty(); };
  auto numbers = [](const Node&, const json& v) { return v.is_number(); };
  auto strings = [](const Node&, const json& v) { return v.is_string(); };

  add("truncation", text.substr(0, std::uniform_int_distribution<size_t>(0, text.size() - 1)(random)));

  {  // a value of another kind in a place that wants one kind
    const Node& n = m.Pick(any);
    const json& was = m.document()[n.at];
    std::vector<json> others = {json("text"), json(7), json(true), json(nullptr), json::array({1, 2}),
                                json::object({{"x", 1}})};
    std::erase_if(others, [&](const json& o) { return o.type() == was.type(); });
    add("type swap", m.With(n.at, m.OneOf(others)));
  }
  {
    const Node& n = m.Pick(numbers);
    add("huge number", m.With(n.at, m.OneOf<json>({1e30, -1e30, 1e300, 4294967296LL, -2147483649LL, 2000})));
  }
  {
    const Node& n = m.Pick(numbers);
    add("non-finite number", m.With(n.at, kMark, m.OneOf<std::string>({"1e999", "-1e999"})));
  }
  {  // deeper than any file means; arrays and objects alike
    const Node& n = m.Pick(any);
    constexpr int kDepth = 20000;
    std::string nest = m.OneOf<int>({0, 1}) == 0 ? std::string(kDepth, '[') + std::string(kDepth, ']')
                                                  : [] {
                                                      std::string s;
                                                      for (int i = 0; i < kDepth; ++i) s += "{\"a\":";
                                                      return s + "1" + std::string(kDepth, '}');
                                                    }();
    add("deep nesting", m.With(n.at, kMark, nest));
  }
  {  // a component type, an enumeration name or a key the game does not know
    const Node& n = m.Pick([](const Node& node, const json& v) { return v.is_string() && node.key == "type"; });
    if (m.document()[n.at].is_string()) {
      add("unknown type", m.With(n.at, m.OneOf<json>({"rigidbody", "NoSuchComponent", ""})));
    } else {
      const Node& o = m.Pick([](const Node&, const json& v) { return v.is_object(); });
      json changed = m.document()[o.at];
      if (changed.is_object()) changed["noSuchKey"] = 1;
      add("unknown type", m.With(o.at, changed));
    }
  }
  {  // names that try to leave their folder
    const Node& n = m.Pick(strings);
    add("bad name", m.With(n.at, kMark,
                           m.OneOf<std::string>({"\"../../../../etc/passwd\"", "\"/etc/passwd\"",
                                                 "\"footstep_1\\u0000../../../etc/passwd\"", "\"a/../../outside\""})));
  }
  {  // a list asked to hold far more than a house has (20,000 colliders on one object)
    const Node& n = m.Pick([](const Node& node, const json& v) {
      return v.is_array() && !v.empty() && (node.key == "components" || node.key == "children" || node.key == "objects");
    });
    json many = json::array();
    const json& was = m.document()[n.at];
    json element = was.is_array() && !was.empty() ? was[0] : json(0);
    // The count is the damage, not what is counted: a large first entry (a whole room of the house)
    // stands in as a small one of its kind, or 900 variants held at once would need gigabytes.
    if (element.dump().size() > 512) {
      json small = json::object();
      for (const char* key : {"type", "name", "id"})
        if (element.is_object() && element.contains(key) && element[key].is_string()) small[key] = element[key];
      element = small;
    }
    for (int i = 0; i < 20000; ++i) many.push_back(element);
    add("huge count", m.With(n.at, many));
  }
  return out;
}

std::vector<Variant> WavVariants(const std::string& file, const std::string& bytes, std::mt19937& random) {
  std::vector<Variant> out;
  auto add = [&](std::string kind, std::string b) { out.push_back({file, std::move(kind), std::move(b)}); };
  add("truncation", bytes.substr(0, std::uniform_int_distribution<size_t>(0, std::min<size_t>(bytes.size(), 64))(random)));
  auto patched = [&](size_t offset, uint32_t value, size_t width) {
    std::string b = bytes;
    for (size_t i = 0; i < width && offset + i < b.size(); ++i) b[offset + i] = char((value >> (8 * i)) & 0xff);
    return b;
  };
  add("huge number", patched(40, 0xffffffffu, 4));  // the data chunk's size
  add("huge number", patched(4, 0xffffffffu, 4));   // the RIFF size
  add("type swap", patched(20, 0x0003, 2));         // float samples where PCM is expected
  add("unknown type", patched(22, 0, 2));           // no channels
  add("unknown type", patched(34, 7, 2));           // 7 bits a sample
  add("huge number", patched(24, 0xffffffffu, 4));  // the sample rate
  return out;
}

// ---- runs ----

struct Outcome {
  const Variant* variant = nullptr;
  int exitCode = -1;  // -1: killed by a signal or over the time limit
  bool timedOut = false;
  std::string output;
  bool loggedErrors = false;  // house.log holds an error: the game noticed the damage and played on
  double seconds = 0;
};

// The start-up's error line ("house: <file>: <where>: <what>") names a file of the data folder and a
// place in it: a field, a key, an object, an asset, a list entry, a line of broken JSON, or the file
// as a whole when it is too large. That file is the damaged one, or, when the damage renamed an id,
// the file that refers to it.
bool NamesFileAndPlace(const std::string& output, const std::string& damaged) {
  const size_t start = output.find("house: ");
  if (start == std::string::npos) return false;
  const std::string line = output.substr(start, output.find('\n', start) - start);
  size_t file = line.find("/data/" + damaged + ": ");
  if (file != std::string::npos) {
    file += damaged.size() + 6;
  } else {
    file = line.find("/data/");
    const size_t end = file == std::string::npos ? file : line.find(".json: ", file);
    if (end == std::string::npos) return false;
    file = end + 5;
  }
  const std::string place = line.substr(file + 2);
  for (const char* where : {"field \"", "at line ", "key \"", "object \"", "asset ", "component \"",
                            "layer \"", "scenes[", "\"objects\"", "\"templates\"", "\"layers\"", "too large"})
    if (place.find(where) != std::string::npos) return true;
  return false;
}

class Runner {
 public:
  explicit Runner(const fs::path& root) : root_(root) {}

  std::vector<Outcome> RunAll(const std::vector<Variant>& variants) {
    std::vector<Outcome> outcomes(variants.size());
    struct Running {
      pid_t pid;
      size_t index;
      Clock::time_point start;
      fs::path folder;
    };
    std::vector<Running> running;
    size_t next = 0;
    while (next < variants.size() || !running.empty()) {
      while (running.size() < kWorkers && next < variants.size()) {
        const fs::path folder = root_ / std::to_string(next);
        Prepare(variants[next], folder);
        running.push_back({Spawn(folder), next, Clock::now(), folder});
        ++next;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (auto it = running.begin(); it != running.end();) {
        Outcome& o = outcomes[it->index];
        o.variant = &variants[it->index];
        int status = 0;
        const bool late = Clock::now() - it->start > kTimeLimit;
        if (late) kill(it->pid, SIGKILL);
        if (waitpid(it->pid, &status, late ? 0 : WNOHANG) != it->pid) {
          ++it;
          continue;
        }
        o.timedOut = late;
        o.exitCode = !late && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.output = ReadAll(it->folder / "out.txt");
        o.loggedErrors = ReadAll(it->folder / "profile" / "house.log").find("[error]") != std::string::npos;
        o.seconds = std::chrono::duration<double>(Clock::now() - it->start).count();
        std::error_code ec;
        fs::remove_all(it->folder, ec);
        it = running.erase(it);
      }
    }
    return outcomes;
  }

 private:
  static void Prepare(const Variant& v, const fs::path& folder) {
    fs::create_directories(folder / "profile");
    fs::copy(fs::path(HOUSE_SOURCE_DIR) / "data", folder / "data", fs::copy_options::recursive);
    WriteAll(folder / "data" / v.file, v.bytes);
  }

  static pid_t Spawn(const fs::path& folder) {
    const std::string house = std::string(HOUSE_BINARY_DIR) + "/house";
    const std::string data = (folder / "data").string(), profile = (folder / "profile").string(),
                      out = (folder / "out.txt").string(), frames = std::to_string(kFrames);
    pid_t pid = fork();
    if (pid == 0) {
      FILE* sink = std::fopen(out.c_str(), "w");
      if (sink) {
        dup2(fileno(sink), 1);
        dup2(fileno(sink), 2);
      }
      execl(house.c_str(), house.c_str(), "--headless", "--frames", frames.c_str(), "--data", data.c_str(),
            "--profile", profile.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }

  fs::path root_;
};

TEST(DataFuzz, EveryDamagedDataFileEndsInACleanExit) {
  const fs::path data = fs::path(HOUSE_SOURCE_DIR) / "data";
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::mt19937 random(kSeed);
  std::vector<Variant> variants;
  std::vector<std::string> unread;
  for (const fs::path& path : files) {
    const std::string file = path.lexically_relative(data).generic_string();
    const std::string bytes = ReadAll(path);
    std::vector<Variant> more;
    if (path.extension() == ".json")
      more = JsonVariants(file, bytes, random);
    else if (path.extension() == ".wav")
      more = WavVariants(file, bytes, random);
    else
      unread.push_back(file);  // PNGs are drawn only in the window; the README is for people
    variants.insert(variants.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }

  engine::testing::TempDir root("house-fuzz");
  const Clock::time_point start = Clock::now();
  const std::vector<Outcome> outcomes = Runner(root.path()).RunAll(variants);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::map<std::string, int> exits;
  double slowest = 0;
  std::string slowestLabel;
  for (const Outcome& o : outcomes) {
    const Variant& v = *o.variant;
    const std::string label = v.file + " (" + v.kind + ")";
    if (o.seconds > slowest) {
      slowest = o.seconds;
      slowestLabel = label;
    }
    if (o.timedOut) {
      ++exits["hang"];
      ADD_FAILURE() << label << ": still running after the time limit";
    } else if (o.exitCode == 0 || o.exitCode == 2) {
      ++exits["exit " + std::to_string(o.exitCode) + (o.exitCode == 0 && o.loggedErrors ? " (errors logged)" : "")];
      EXPECT_EQ(o.output.find("runtime error"), std::string::npos) << label << ":\n" << o.output;
      if (o.exitCode == 2) {
        EXPECT_TRUE(NamesFileAndPlace(o.output, v.file)) << label << ":\n" << o.output;
      }
    } else {
      ++exits["other"];
      ADD_FAILURE() << label << ": exit " << o.exitCode << "\n" << o.output.substr(0, 4000);
    }
  }
  std::ostringstream summary;
  summary << variants.size() << " variants of " << files.size() - unread.size() << " files in " << seconds
          << " s (slowest " << slowest << " s, " << slowestLabel << "):";
  for (const auto& [kind, count] : exits) summary << " " << kind << " " << count << ";";
  summary << " not read headless:";
  for (const std::string& file : unread) summary << " " << file;
  std::printf("%s\n", summary.str().c_str());
  RecordProperty("summary", summary.str());
}

// The first component of `type` anywhere in `value`, whose fields then take `field` = `to`.
bool SetField(json& value, const std::string& type, const json::json_pointer& field, const json& to) {
  if (value.is_object() && value.value("type", "") == type) {
    value["fields"][field] = to;
    return true;
  }
  if (value.is_structured())
    for (auto& item : value)
      if (SetField(item, type, field, to)) return true;
  return false;
}

// One number or one count, each once a crash, a hang or a minute's load, now ends the start-up.
TEST(DataFuzz, HostileNumbersAndCountsEndTheStartUpNamingFileAndField) {
  struct Case {
    std::string file, type;
    json::json_pointer field;
    json value;
    std::string expected;  // after "<data folder>/<file>: "
  };
  json colliders = json::array();
  for (int i = 0; i < 20000; ++i) colliders.push_back({{"name", "extra"}, {"components", {{{"type", "BoxCollider"}}}}});
  const std::vector<Case> cases = {
      {"templates/characters/baby.json", "NavMeshAgent", json::json_pointer("/radius"), 2000,
       R"(object "baby": component "NavMeshAgent": field "radius": 2000 is out of range (expected a number from 0.01 to 2))"},
      {"scenes/gameplay.json", "NavMeshBuilder", json::json_pointer("/settings/cellSize"), 1e30,
       R"(component "NavMeshBuilder": field "settings.cellSize": 1e+30 is out of range)"},
      {"templates/house/door.json", "BoxCollider", json::json_pointer("/size"), {1e30, 2.0, 0.05},
       R"(component "BoxCollider": field "size": 1e+30 is out of range)"},
      {"templates/characters/dad.json", "", json::json_pointer("/children"), colliders,
       R"(component "BoxCollider": more than 1024 colliders in one build)"},
  };
  std::vector<Variant> variants;
  for (const Case& c : cases) {
    const fs::path path = fs::path(HOUSE_SOURCE_DIR) / "data" / c.file;
    json document = json::parse(ReadAll(path), nullptr, true, /*ignore_comments=*/true);
    if (c.type.empty())
      document[c.field] = c.value;
    else
      ASSERT_TRUE(SetField(document, c.type, c.field, c.value)) << c.file << " has no " << c.type;
    variants.push_back({c.file, c.type, document.dump(1)});
  }
  engine::testing::TempDir root("house-fuzz");
  const std::vector<Outcome> outcomes = Runner(root.path()).RunAll(variants);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].file);
    EXPECT_EQ(outcomes[i].exitCode, 2) << outcomes[i].output;
    const size_t at = outcomes[i].output.find("/data/" + cases[i].file + ": ");
    ASSERT_NE(at, std::string::npos) << outcomes[i].output;
    EXPECT_NE(outcomes[i].output.find(cases[i].expected, at), std::string::npos) << outcomes[i].output;
  }
}

}  // namespace
