#include "engine/core/file_read.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool ReadFileBounded(const fs::path& file, size_t maxBytes, std::string& bytes, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) {
    error = "missing file";
    return false;
  }
  if (fs::is_directory(status)) {
    error = "a folder, not a file";
    return false;
  }
  // A device or pipe may never end (/dev/zero) or never answer (a fifo): never opened.
  if (!fs::is_regular_file(status)) {
    error = "not a regular file";
    return false;
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    error = "cannot read file";
    return false;
  }
  if (size > maxBytes) {
    error = fmt::format("too large ({} bytes, at most {})", size, maxBytes);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open file";
    return false;
  }
  // One byte past the measured size shows a file that grew while read; it is refused, not followed.
  bytes.resize(size_t(size) + 1);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  if (in.bad()) {
    error = "cannot read file";
    return false;
  }
  const size_t got = size_t(in.gcount());
  if (got > size_t(size)) {
    error = "changed while read";
    return false;
  }
  bytes.resize(got);
  return true;
}

namespace {

// A hostile name may hold control bytes or run on for pages: messages show it printable and short.
std::string Printable(std::string_view name) {
  constexpr size_t kShown = 80;
  std::string out;
  for (char c : name.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) out += fmt::format("\\x{:02x}", byte);
    else out += c;
  }
  if (name.size() > kShown) out += "...";
  return out;
}

}  // namespace

std::optional<fs::path> ResolveInside(const fs::path& folder, std::string_view name, std::string& error) {
  auto refuse = [&](std::string_view why) {
    error = fmt::format("\"{}\": {}", Printable(name), why);
    return std::nullopt;
  };
  if (name.empty()) return refuse("empty name");
  if (name.find('\0') != std::string_view::npos) return refuse("a name holds no NUL");
  if (name.front() == '/' || name.front() == '\\') return refuse("a name is a relative path, not an absolute one");
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..")
      return refuse("a name is made of plain folder and file names (no \"..\", \".\" or empty part)");
    start = end + 1;
  }
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return refuse("its folder cannot be resolved");
  fs::path resolved = fs::weakly_canonical(folder / fs::path(std::string(name)), ec);
  if (ec) return refuse("cannot be resolved");
  // Symlinks are resolved above; what is left must still start with the folder, part by part.
  auto r = root.begin(), p = resolved.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty() && std::next(r) == root.end()) break;  // "folder/" ends in an empty part
    if (p == resolved.end() || *p != *r) return refuse("leads outside its folder");
  }
  if (p == resolved.end()) return refuse("leads outside its folder");
  return resolved;
}

}  // namespace engine
