/*
 * Sends each message to the registered sinks, one after another under a single lock. The sinks and
 * the minimum level live in one process-wide state, built on first use. The level is tested by the
 * LogAt helpers, not by Log::Write, so a direct Write reaches the sinks at any level. Text sinks
 * escape the message first; the capturing sink stores it raw.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrSink>()};
  std::atomic<int> minimum{static_cast<int>(LogLevel::Info)};
};

LogState& State() {
  // A function-local static is initialised once, even with several threads arriving, and also
  // serves logging done during static initialisation.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached by a value cast to LogLevel from outside the enumerators.
  return "?";
}

std::string EscapeLogLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (const char c : message) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, count as below 0x20 and
    // be escaped; unsigned, it passes through. A tab becomes \x09.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      line += fmt::format("\\x{:02X}", byte);
    } else {
      line += c;
    }
  }
  return line;
}

namespace {

void WriteLine(std::FILE* file, LogLevel level, std::string_view message) {
  const std::string line = EscapeLogLine(message);
  std::fprintf(file, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace

void StderrSink::Write(LogLevel level, std::string_view message) { WriteLine(stderr, level, message); }

// A failed open leaves file_ null: IsOpen then reports false and Write drops its lines.
FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, std::string_view message) {
  if (!file_) return;
  WriteLine(file_, level, message);
  std::fflush(file_);
}

void CaptureSink::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(message)});
}

std::vector<CaptureSink::Line> CaptureSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock here: Count locks the same non-recursive mutex.
bool CaptureSink::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool CaptureSink::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level == level && line.message.find(fragment) != std::string::npos;
  });
}

size_t CaptureSink::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.message.find(fragment) != std::string::npos;
  }));
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& state = State();
  // Held while the sinks run, so a sink's Write must not log or add or remove sinks itself.
  std::lock_guard lock(state.mutex);
  for (auto& sink : state.sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Compares pointers: every entry for this same sink goes, and an unregistered one changes
  // nothing.
  std::erase(state.sinks, sink);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = static_cast<int>(level); }

// Relaxed is enough, since the level guards no other data.
LogLevel Log::MinimumLevel() { return static_cast<LogLevel>(State().minimum.load(std::memory_order_relaxed)); }

}  // namespace engine
