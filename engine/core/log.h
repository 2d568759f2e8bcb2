#pragma once
// Logging: levels and sinks. Every failure is logged where it arises; callers
// never throw for control flow.

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

// One message as one line of a text log: a newline reads "\\n" and any other
// control character "\\xNN", so a name or value holding them cannot forge a line.
std::string EscapeLogLine(std::string_view message);

// Where log lines go. Sinks may be called from any thread; the log serialises calls.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Standard error, one line per message: "[level] message" (escaped).
class StderrSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;
};

// Appends to a file (the profile folder's house.log), one escaped line per message; flushed per line.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view message) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps every line in memory; tests read what was logged.
class CaptureSink : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };
  void Write(LogLevel level, std::string_view message) override;
  std::vector<Line> Lines() const;
  bool Contains(std::string_view fragment) const;                   // any level
  bool Contains(LogLevel level, std::string_view fragment) const;   // that level only
  size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// The process's log. Lines below the minimum level are dropped before formatting.
class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  static bool Enabled(LogLevel level) { return level >= MinimumLevel(); }
};

// Adds a sink for the lifetime of the guard (tests).
class ScopedLogSink {
 public:
  explicit ScopedLogSink(std::shared_ptr<LogSink> sink) : sink_(std::move(sink)) { Log::AddSink(sink_); }
  ~ScopedLogSink() { Log::RemoveSink(sink_); }
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  std::shared_ptr<LogSink> sink_;
};

template <typename... Args>
void LogAt(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
  if (!Log::Enabled(level)) return;
  Log::Write(level, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Debug, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Info, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Warning, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  LogAt(LogLevel::Error, format, std::forward<Args>(args)...);
}

}  // namespace engine
