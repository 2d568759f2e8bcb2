#pragma once
// AtomicFileWriter: replaces a file all at once or not at all. Bytes go to a
// temporary file beside the target (same folder, so the final rename never
// crosses a file system); Commit flushes it to disk and renames it over the
// target. Anything short of a successful Commit removes the temporary and leaves
// an existing target exactly as it was, so a reader sees the old file or the new.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();  // discards an uncommitted temporary
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // --- writing; each failure returns false with the reason in `error` ---
  bool Open(const std::filesystem::path& target, std::string& error);  // creates the temporary
  bool Write(const char* data, size_t size, std::string& error);      // appends to the temporary
  bool Commit(std::string& error);  // fsync, rename over the target; the temporary is gone either way
  void Discard();                   // removes the temporary; the target is untouched

  // --- state ---
  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& TemporaryPath() const { return temporary_; }  // empty when none

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

}  // namespace engine
