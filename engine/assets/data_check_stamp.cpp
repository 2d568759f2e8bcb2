/*
 * Hashes the running program's identity and a data folder's files into one 64-bit key, and keeps
 * the key of data that passed its checks in a small text file. The format string goes into both
 * the key and the stamp's text, so changing it makes older stamps stop matching. A caller compares
 * the key with the stamp, and after a mismatch runs its checks before writing a new one.
 */
#include "engine/assets/data_check_stamp.h"

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <system_error>

#include "engine/assets/json_text.h"
#include "engine/core/content_hash.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::string_view kStampFormat = "house data check 1";
// A data folder's files are each well under this; a bigger one is hashed by size and time only.
constexpr size_t kHashedBytes = size_t(64) << 20;

}  // namespace

std::optional<uint64_t> DataCheckKey(const std::filesystem::path& dataDir) {
  std::error_code ec;
  // This link is a Linux facility; where it cannot be read there is no key.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const uintmax_t programSize = std::filesystem::file_size(program, ec);
  if (ec) return std::nullopt;
  const auto programTime = std::filesystem::last_write_time(program, ec);
  if (ec) return std::nullopt;
  ContentHash hash;
  hash.Add(kStampFormat);
  hash.Add(program.string());
  hash.AddValue(programSize);
  hash.AddValue(programTime.time_since_epoch().count());
  std::string bytes, error;
  for (const std::filesystem::path& file : FilesUnder(dataDir, "")) {
    // The path is relative, so moving the data folder keeps this part of the key, while renaming a
    // file inside it changes it.
    hash.Add(file.lexically_relative(dataDir).generic_string());
    if (ReadFileBounded(file, kHashedBytes, bytes, error)) {
      hash.Add(bytes);
    } else {
      // Unreadable or huge: its size and time still tell an edit.
      hash.AddValue(std::filesystem::file_size(file, ec));
      hash.AddValue(std::filesystem::last_write_time(file, ec).time_since_epoch().count());
    }
  }
  return hash.value();
}

bool DataCheckStamped(const std::filesystem::path& stampFile, uint64_t key) {
  std::string text, error;
  // A full stamp is 36 bytes: 18 of format, 16 hex digits and two newlines. The whole text must
  // match, so a cut-off stamp counts as none.
  if (!ReadFileBounded(stampFile, 256, text, error)) return false;
  return text == fmt::format("{}\n{:016x}\n", kStampFormat, key);
}

void StampDataCheck(const std::filesystem::path& stampFile, uint64_t key) {
  std::error_code ec;
  std::filesystem::create_directories(stampFile.parent_path(), ec);
  const std::filesystem::path temporary = stampFile.string() + ".tmp";
  {
    // The inner block closes the stream before the rename below, so the finished file is what
    // takes the stamp's name.
    std::ofstream out(temporary, std::ios::trunc);
    out << fmt::format("{}\n{:016x}\n", kStampFormat, key);
    if (!out.flush()) {
      LogWarning("{}: could not be written", FileLabel(stampFile));
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  std::filesystem::rename(temporary, stampFile, ec);
  if (ec) {
    LogWarning("{}: could not be written ({})", FileLabel(stampFile), ec.message());
    std::filesystem::remove(temporary, ec);
  }
}

}  // namespace engine
