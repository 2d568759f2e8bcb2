#pragma once
// MissRecorder: what the running game asked for and nobody provided. A query
// of the bus with no live owner, a call to one owner that nobody took, a panel
// opened with no template, a scene reference left empty. Each such thing works
// in a test that hand-attaches its owner and silently does nothing in the
// shipped game; the record makes the gap visible (a headless run logs the
// summary at quit, the play-through test fails on anything not allowed).
//
//   MissRecorder::Report("ServiceLinks.IsLowMemory");       // on the running engine
//   engine.State<MissRecorder>().Count("ServiceLinks.IsLowMemory");
//   RecordUnsetReference(*this, "tutorialPointer");          // a needed reference is empty at start-up
//
// One recorder per engine (its run state), so a later engine starts empty.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;

class MissRecorder {
 public:
  static MissRecorder& Of(Engine& engine);
  // Records on the running engine (Engine::Current()); dropped when none runs.
  static void Report(std::string_view miss);

  void Record(std::string_view miss);
  size_t Count(std::string_view miss) const;
  bool empty() const { return counts_.empty(); }
  // Every distinct miss with how often it happened, sorted by its text.
  const std::map<std::string, size_t, std::less<>>& counts() const { return counts_; }

  // The summary: a header line, then "<count> x <miss>" for each distinct miss, sorted.
  std::vector<std::string> SummaryLines() const;
  void LogSummary() const;

 private:
  std::map<std::string, size_t, std::less<>> counts_;
};

// The summary's first line begins so in house.log.
inline constexpr std::string_view kMissSummaryHeader = "Misses at quit:";

// A component's reference that it needs is empty at start-up: recorded as
// "<scene>: <object path>: <Component>.<field>" (the path from the scene root).
// The component logs its own warning, as it did before the record.
void RecordUnsetReference(const Component& component, std::string_view field);

}  // namespace engine
