/*
 * Turns typed analytics calls into JSON lines and appends them to a file. Design, Progression,
 * Resource, Ad and Custom each pack their arguments into a JSON object, work out an event name and
 * hand both to Record. Record alone takes the lock, stamps the time, counts the event and writes
 * the line, so the other methods touch no shared state. Without an open file, events are still
 * built and counted.
 */
#include "engine/services/analytics_recorder.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Empty parts leave no gap: {"Start", "Gameplay", "", "Day1"} gives "Start:Gameplay:Day1". The
// joined name therefore can't tell which part was empty; the separate fields on the line can.
std::string JoinNonEmpty(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += ':';
    out += part;
  }
  return out;
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder(const std::filesystem::path& profileDir, Clock clock) : clock_(std::move(clock)) {
  // The default clock captures its start here, so t begins near 0 for each recorder, and being
  // steady it doesn't jump when the system time is changed.
  if (!clock_) {
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  }
  // Both ways of having no file, an empty folder and a failed open, leave file_ null, which is
  // what Record and the destructor test.
  if (profileDir.empty()) return;
  path_ = profileDir / kFileName;
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) LogError("analytics: cannot open '{}' for appending: {}", path_.string(), std::strerror(errno));
}

AnalyticsRecorder::~AnalyticsRecorder() {
  if (file_) std::fclose(file_);
}

void AnalyticsRecorder::Design(std::string_view sdk, std::string_view eventId, std::optional<double> value) {
  Json fields = Json::object();
  if (value) fields["value"] = *value;
  Record(sdk, "design", eventId, fields);
}

void AnalyticsRecorder::Progression(std::string_view sdk, std::string_view status, std::string_view progression1,
                                    std::string_view progression2, std::string_view progression3,
                                    std::optional<int> score) {
  Json fields = Json::object();
  fields["status"] = status;
  fields["progression1"] = progression1;
  fields["progression2"] = progression2;
  fields["progression3"] = progression3;
  if (score) fields["score"] = *score;
  Record(sdk, "progression", JoinNonEmpty({status, progression1, progression2, progression3}), fields);
}

void AnalyticsRecorder::Resource(std::string_view sdk, std::string_view flowType, std::string_view currency,
                                 double amount, std::string_view itemType, std::string_view itemId) {
  Json fields = Json::object();
  fields["flowType"] = flowType;
  fields["currency"] = currency;
  fields["amount"] = amount;
  fields["itemType"] = itemType;
  fields["itemId"] = itemId;
  Record(sdk, "resource", JoinNonEmpty({flowType, currency, itemType, itemId}), fields);
}

void AnalyticsRecorder::Ad(std::string_view sdk, std::string_view action, std::string_view adType,
                           std::string_view adNetwork, std::string_view placement) {
  Json fields = Json::object();
  fields["action"] = action;
  fields["adType"] = adType;
  fields["adNetwork"] = adNetwork;
  fields["placement"] = placement;
  Record(sdk, "ad", JoinNonEmpty({action, adType, adNetwork, placement}), fields);
}

void AnalyticsRecorder::Custom(std::string_view sdk, std::string_view name, const Json& parameters) {
  Json fields = Json::object();
  fields["parameters"] = parameters;
  Record(sdk, "custom", name, fields);
}

void AnalyticsRecorder::Record(std::string_view sdk, std::string_view kind, std::string_view event,
                               const Json& fields) {
  // The clock is read under the same lock as the write, so the order of lines matches the order of
  // clock readings. The mutex is not recursive: a clock that calls back into the recorder would
  // deadlock.
  std::lock_guard lock(mutex_);
  Json line = Json::object();
  line["t"] = clock_();
  line["sdk"] = sdk;
  line["kind"] = kind;
  line["event"] = event;
  // Fields land after the four fixed keys. A field that reuses one of those names, such as
  // "event", replaces its value in place, and anything that isn't an object adds nothing.
  if (fields.is_object())
    for (const auto& [key, value] : fields.items()) line[key] = value;
  // Counted before the file is looked at, so a failed write still counts as an event.
  ++count_;
  if (!file_) return;
  // Invalid UTF-8 in a caller's text is replaced, never thrown over.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0)
    LogError("analytics: cannot write to '{}': {}", path_.string(), std::strerror(errno));
}

size_t AnalyticsRecorder::eventCount() const {
  std::lock_guard lock(mutex_);
  return count_;
}

}  // namespace engine
