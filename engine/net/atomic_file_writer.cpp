#include "engine/net/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// strerror is not thread-safe; downloads finish on a worker thread.
std::string ErrnoText(int code) { return std::generic_category().message(code); }

// Flushes the folder entry of the rename, so the new name survives a power cut.
// Best effort: some file systems refuse fsync on a directory.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open(const std::filesystem::path& target, std::string& error) {
  Discard();
  if (!target.has_filename()) {
    error = fmt::format("'{}' does not name a file", target.string());
    return false;
  }
  target_ = target;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // Hidden, and unique through mkostemp, so two downloads of one target never share it.
  // Formatted: a literal added to a temporary string trips GCC 12's false -Wrestrict when optimising.
  std::string pattern = (folder / fmt::format(".{}.part-XXXXXX", target.filename().string())).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error = fmt::format("cannot create a temporary file beside '{}': {}", target.string(), ErrnoText(errno));
    return false;
  }
  temporary_ = name.data();
  // mkostemp makes the file private (0600); the finished file is an ordinary one.
  (void)::fchmod(fd_, 0644);
  return true;
}

bool AtomicFileWriter::Write(const char* data, size_t size, std::string& error) {
  if (fd_ < 0) {
    error = "no temporary file is open";
    return false;
  }
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = fmt::format("cannot write '{}': {}", temporary_.string(), ErrnoText(errno));
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool AtomicFileWriter::Commit(std::string& error) {
  if (fd_ < 0) {
    error = "no temporary file is open";
    return false;
  }
  // The data must be on disk before the rename makes it the target's.
  if (::fsync(fd_) != 0) {
    error = fmt::format("cannot flush '{}': {}", temporary_.string(), ErrnoText(errno));
    Discard();
    return false;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    error = fmt::format("cannot close '{}': {}", temporary_.string(), ErrnoText(errno));
    Discard();
    return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = fmt::format("cannot move the download onto '{}': {}", target_.string(), ErrnoText(errno));
    Discard();
    return false;
  }
  temporary_.clear();
  SyncFolder(target_.has_parent_path() ? target_.parent_path() : ".");
  return true;
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace engine
