/*
 * Keeps a tally of misses by their text, one map per engine. Static reports find the running
 * engine first, while unset references go to the component's own engine, and both end in Record.
 * The summary is built from the same map and then logged line by line.
 */
#include "engine/core/miss_recorder.h"

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

MissRecorder& MissRecorder::Of(Engine& engine) { return engine.State<MissRecorder>(); }

void MissRecorder::Report(std::string_view miss) {
  if (Engine* running = Engine::Current()) Of(*running).Record(miss);
}

void MissRecorder::Record(std::string_view miss) {
  auto it = counts_.find(miss);
  // The string is built only for a miss not seen before; the lookup above works on the view
  // itself.
  if (it == counts_.end()) it = counts_.emplace(std::string(miss), 0).first;
  ++it->second;
}

size_t MissRecorder::Count(std::string_view miss) const {
  auto it = counts_.find(miss);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> MissRecorder::SummaryLines() const {
  std::vector<std::string> lines;
  lines.reserve(counts_.size() + 1);
  // The header is present even with no misses, reading 0 distinct.
  lines.push_back(fmt::format("{} {} distinct", kMissSummaryHeader, counts_.size()));
  for (const auto& [miss, count] : counts_) lines.push_back(fmt::format("{} x {}", count, miss));
  return lines;
}

void MissRecorder::LogSummary() const {
  for (const std::string& line : SummaryLines()) LogInfo("{}", line);
}

void RecordUnsetReference(const Component& component, std::string_view field) {
  std::string path;
  // Walks from the object up to its root, putting each name in front: Button, then Panel/Button,
  // then UI/Panel/Button.
  for (const Transform* t = &component.gameObject().transform(); t; t = t->parent())
    path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
  const std::string_view type = component.TypeName().empty() ? std::string_view("Component") : component.TypeName();
  const std::string miss = fmt::format("{}: {}: {}.{}", component.gameObject().scene().name(), path, type, field);
  MissRecorder::Of(component.engine()).Record(miss);
}

}  // namespace engine
