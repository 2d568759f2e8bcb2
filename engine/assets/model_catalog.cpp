/*
 * Finds furniture models in a folder of .sh3f zip archives and reads their files on demand. The
 * FurnitureLibrary constructor opens the archives in path order, reads the catalogue text of each
 * and has ParseCatalogProperties turn it into entries, indexed by id. A lookup then goes from Find
 * to an entry, from ArchiveOf to its ZipArchive, and from there to Read or ReadStream. Archive
 * handles are closed between uses and reopened by the next read, so an archive file has to stay in
 * place while the library is in use.
 */
#include "engine/assets/model_catalog.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/log.h"

namespace engine {

namespace {

// Writes one to three bytes, enough for the callers here, who pass a single byte or four hex
// digits. For example 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// One logical line's value with the properties escapes undone (\uXXXX, \t, \n, \\, \: ...). The file itself is
// Latin-1, so bytes above 0x7F are widened to UTF-8.
std::string Unescape(std::string_view raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(raw[i]);
    if (ch == '\\' && i + 1 < raw.size()) {
      char next = raw[++i];
      // i stands on the u, so the four digits are at i + 1 to i + 4 and must all lie inside the
      // text.
      if (next == 'u' && i + 4 < raw.size()) {
        uint32_t code = 0;
        auto [end, ec] = std::from_chars(raw.data() + i + 1, raw.data() + i + 5, code, 16);
        // All four characters have to be hex digits; otherwise the escape falls through and yields
        // a plain u, with the rest read as ordinary text.
        if (ec == std::errc() && end == raw.data() + i + 5) {
          AppendUtf8(out, code);
          i += 4;
          continue;
        }
      }
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    } else {
      AppendUtf8(out, ch);
    }
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\f')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Key and value of every line; a trailing backslash continues the line.
std::map<std::string, std::string, std::less<>> ParseProperties(std::string_view text) {
  std::map<std::string, std::string, std::less<>> out;
  std::string logical;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    size_t slashes = 0;
    while (slashes < line.size() && line[line.size() - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 1) {  // continued on the next line
      logical.append(line.substr(0, line.size() - 1));
      // When the text itself ends in a continuation, pos is past its end and what was gathered is
      // still handled as a line.
      if (pos <= text.size()) continue;
    } else {
      logical.append(line);
    }
    std::string_view l = Trim(logical);
    if (!l.empty() && l.front() != '#' && l.front() != '!') {
      // "name#1=Chair" splits into name#1 and Chair. A line without a separator becomes a key with
      // an empty value.
      size_t split = l.find_first_of("=:");
      std::string_view key = Trim(l.substr(0, split));
      std::string_view value = split == std::string_view::npos ? std::string_view{} : Trim(l.substr(split + 1));
      // Escapes are undone after splitting and trimming, so an escaped tab at the edge of a value
      // survives. A repeated key keeps its last value.
      out[Unescape(key)] = Unescape(value);
    }
    logical.clear();
    if (end == text.size()) break;
  }
  return out;
}

// The whole string must be a finite number, so "1.5cm", "inf" and an empty string give 0.
// ParseCatalogProperties refuses an entry with such a size.
float ParseFloat(const std::string& s) {
  float v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(v) ? v : 0.0f;
}

// Accepts one part of an entry path; the dot names are refused outright rather than resolved.
bool PlainSegment(std::string_view s) {
  return !s.empty() && s != "." && s != ".." && s.find('\0') == std::string_view::npos &&
         s.find('\\') == std::string_view::npos;
}

}  // namespace

// Joins a name to the folder it is relative to, or takes it from the root if it starts with a
// slash. "/a/b.obj" gives "a/b.obj" whatever the folder, while "a/../b.obj" gives nothing.
std::optional<std::string> ArchiveEntryName(std::string_view folder, std::string_view name) {
  std::string joined;
  if (!name.empty() && name.front() == '/') {
    joined = name.substr(1);  // from the archive's root
  } else {
    joined = std::string(folder);
    if (!joined.empty()) joined += '/';
    joined += name;
  }
  if (joined.empty()) return std::nullopt;
  size_t pos = 0;
  // The <= gives a trailing slash one more round with an empty segment, so "a/" is refused.
  while (pos <= joined.size()) {
    size_t end = joined.find('/', pos);
    if (end == std::string::npos) end = joined.size();
    if (!PlainSegment(std::string_view(joined).substr(pos, end - pos))) return std::nullopt;
    pos = end + 1;
  }
  return joined;
}

std::vector<CatalogEntry> ParseCatalogProperties(std::string_view text, std::string_view archive,
                                                 std::vector<std::string>* skipped) {
  auto props = ParseProperties(text);
  // Looks up a numbered property such as "width#3"; a missing one reads as empty.
  auto get = [&](std::string_view key, int n) -> std::string {
    auto it = props.find(std::string(key) + "#" + std::to_string(n));
    return it == props.end() ? std::string{} : it->second;
  };
  std::string catalogueLicense;
  if (auto it = props.find("license"); it != props.end()) catalogueLicense = it->second;

  // Numbers need not be contiguous: gather every "id#N".
  std::vector<int> numbers;
  for (const auto& [key, value] : props) {
    if (key.rfind("id#", 0) != 0) continue;
    int n = 0;
    auto [ptr, ec] = std::from_chars(key.data() + 3, key.data() + key.size(), n);
    // The digits must run to the end of the key, so "id#2x" and "id#0" name no entry.
    if (ec == std::errc() && ptr == key.data() + key.size() && n > 0) numbers.push_back(n);
  }
  // The map orders keys as text, with "id#10" before "id#2"; sorting restores numeric order.
  std::sort(numbers.begin(), numbers.end());

  std::vector<CatalogEntry> out;
  for (int n : numbers) {
    CatalogEntry e;
    e.archive = std::string(archive);
    e.id = get("id", n);
    e.name = get("name", n);
    e.category = get("category", n);
    e.creator = get("creator", n);
    e.license = get("license", n);
    if (e.license.empty()) e.license = catalogueLicense;
    e.width = ParseFloat(get("width", n));
    e.depth = ParseFloat(get("depth", n));
    e.height = ParseFloat(get("height", n));
    // A missing model gives an empty name, which ArchiveEntryName refuses, so the entry is skipped
    // below.
    std::optional<std::string> model = ArchiveEntryName("", get("model", n));
    std::string icon = get("icon", n);
    // An unusable icon path merely leaves the icon empty; the entry itself is kept.
    if (!icon.empty()) e.icon = ArchiveEntryName("", icon).value_or("");
    if (std::string rotation = get("modelRotation", n); !rotation.empty()) {
      std::array<float, 9> m{};
      size_t count = 0, pos = 0;
      while (count < 9 && pos < rotation.size()) {
        size_t end = rotation.find(' ', pos);
        if (end == std::string::npos) end = rotation.size();
        // Repeated spaces make empty pieces, which are not counted. Fewer than nine numbers leave
        // modelRotation unset by this code, and those after the ninth are ignored.
        if (end > pos) m[count++] = ParseFloat(rotation.substr(pos, end - pos));
        pos = end + 1;
      }
      if (count == 9) e.modelRotation = m;
    }
    // An entry needs an id, a model and three sizes above zero. Others are reported, when the
    // caller passed a list, as for example "entry #7 (no id)".
    if (e.id.empty() || !model || !(e.width > 0 && e.depth > 0 && e.height > 0)) {
      if (skipped) skipped->push_back(fmt::format("entry #{} ({})", n, e.id.empty() ? "no id" : e.id));
      continue;
    }
    e.model = *model;
    out.push_back(std::move(e));
  }
  return out;
}

// ---- zip ----

namespace {

zip_t* OpenZip(const std::filesystem::path& file, std::string& error) {
  int code = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // The message belongs to e, so it is copied before zip_error_fini frees it.
    error = zip_error_strerror(&e);
    zip_error_fini(&e);
  }
  return zip;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::filesystem::path& file, std::string& error) {
  zip_t* zip = OpenZip(file, error);
  if (!zip) return nullptr;
  // The new object takes over the handle, and its destructor closes it.
  return std::unique_ptr<ZipArchive>(new ZipArchive(zip, file));
}

ZipArchive::~ZipArchive() { Release(); }

// Closes the handle without writing to the file. Calling it twice does no harm, and the next read
// reopens the archive through Zip.
void ZipArchive::Release() const {
  if (zip_) zip_discard(static_cast<zip_t*>(zip_));
  zip_ = nullptr;
}

// Returns the open handle, opening the file again after a Release; null with `error` set if that
// fails.
void* ZipArchive::Zip(std::string& error) const {
  if (!zip_) zip_ = OpenZip(file_, error);
  return zip_;
}

namespace {

// The entry's size and an open handle, after the name and size checks; null with `error` otherwise.
zip_file_t* OpenEntry(zip_t* zip, std::string_view entry, size_t maxBytes, zip_uint64_t& size, std::string& error) {
  std::string name(entry);
  zip_stat_t st;
  zip_stat_init(&st);
  // A NUL inside the name would cut it short at c_str() and look up a different entry, so it
  // counts as missing.
  if (name.find('\0') != std::string::npos || zip_stat(zip, name.c_str(), 0, &st) != 0 ||
      !(st.valid & ZIP_STAT_SIZE)) {
    error = "missing entry";
    return nullptr;
  }
  // The declared size is checked before anything is unpacked, which also bounds the buffer that
  // Read allocates.
  if (st.size > maxBytes) {
    error = fmt::format("too large ({} bytes, at most {})", st.size, maxBytes);
    return nullptr;
  }
  zip_file_t* f = zip_fopen(zip, name.c_str(), 0);
  if (!f) error = zip_strerror(zip);
  size = st.size;
  return f;
}

// Pulls an entry through a small window; counts what it got so a short read shows.
class ZipReadBuffer : public std::streambuf {
 public:
  // The window starts out empty, so the first read goes to underflow. The file handle is borrowed;
  // ReadStream closes it.
  explicit ZipReadBuffer(zip_file_t* file) : file_(file) { setg(window_, window_, window_); }
  zip_uint64_t got() const { return got_; }
  bool failed() const { return failed_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Once a read has failed no further one is tried. Zero bytes means the end of the entry and a
    // negative count an error; the stream sees both as its end, so failed() is what tells them
    // apart.
    zip_int64_t n = failed_ ? -1 : zip_fread(file_, window_, sizeof window_);
    if (n < 0) failed_ = true;
    if (n <= 0) return traits_type::eof();
    got_ += zip_uint64_t(n);
    setg(window_, window_, window_ + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  zip_file_t* file_;
  char window_[64 * 1024];
  zip_uint64_t got_ = 0;
  bool failed_ = false;
};

}  // namespace

// Hands `read` a stream over the entry, valid during that call alone. If `read` returns false, so
// does this, and `error` is left for the callback to have filled in.
bool ZipArchive::ReadStream(std::string_view entry, size_t maxBytes, const std::function<bool(std::istream&)>& read,
                            std::string& error) const {
  zip_uint64_t size = 0;
  auto* zip = static_cast<zip_t*>(Zip(error));
  zip_file_t* f = zip ? OpenEntry(zip, entry, maxBytes, size, error) : nullptr;
  if (!f) return false;
  auto buffer = std::make_unique<ZipReadBuffer>(f);  // the window is too big for the stack of a deep caller
  std::istream in(buffer.get());
  bool ok = read(in);
  // A reader may stop early (a parse error); the rest is drained so a damaged entry still shows as one.
  if (ok) in.ignore(std::numeric_limits<std::streamsize>::max());
  // A reader that returns true must not leave the stream failed with data unread: ignore() would
  // then skip nothing, and the short count would refuse the entry.
  const bool whole = !buffer->failed() && buffer->got() == size;
  zip_fclose(f);
  if (ok && !whole) {
    error = "unreadable entry";
    return false;
  }
  return ok;
}

bool ZipArchive::Read(std::string_view entry, size_t maxBytes, std::string& bytes, std::string& error) const {
  zip_uint64_t size = 0;
  auto* zip = static_cast<zip_t*>(Zip(error));
  zip_file_t* f = zip ? OpenEntry(zip, entry, maxBytes, size, error) : nullptr;
  if (!f) return false;
  // The string is sized up front and filled by one read. An empty entry succeeds without reading,
  // and a short read is an error even though `bytes` has already been overwritten.
  bytes.assign(size_t(size), '\0');
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), size);
  zip_fclose(f);
  if (got < 0 || zip_uint64_t(got) != size) {
    error = "unreadable entry";
    return false;
  }
  return true;
}

// ---- library ----

FurnitureLibrary::FurnitureLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() == ".sh3f" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // The order decides which archive wins a shared id, so it must not depend on how the folder
  // happens to be listed.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string error, text;
    auto archive = ZipArchive::Open(file, error);
    // An archive that cannot be opened, or has no readable catalogue, costs a warning and its own
    // models; the others still load.
    if (!archive || !archive->Read("PluginFurnitureCatalog.properties", file_cap::kCatalog, text, error)) {
      LogWarning("furniture: {}: {}; its models are left out", file.string(), error);
      continue;
    }
    archive->Release();  // until a model or icon is read from it
    std::string stem = file.stem().string();
    // The maps hold positions rather than pointers, because the vectors move their elements as
    // they grow.
    archiveByStem_[stem] = archives_.size();
    archives_.push_back(std::move(archive));
    for (CatalogEntry& e : ParseCatalogProperties(text, stem)) {
      if (byId_.count(e.id)) continue;  // the first archive that names an id keeps it
      byId_[e.id] = entries_.size();
      entries_.push_back(std::move(e));
    }
  }
}

// The pointer leads into the library's own list and must not outlive the library; an unknown id
// gives null.
const CatalogEntry* FurnitureLibrary::Find(std::string_view id) const {
  auto it = byId_.find(std::string(id));
  return it == byId_.end() ? nullptr : &entries_[it->second];
}

void FurnitureLibrary::ReleaseArchives() const {
  for (const auto& archive : archives_) archive->Release();
}

// The entry carries its archive's file stem, set when the catalogue was parsed. The library keeps
// ownership of the archive returned.
const ZipArchive* FurnitureLibrary::ArchiveOf(const CatalogEntry& entry) const {
  auto it = archiveByStem_.find(entry.archive);
  return it == archiveByStem_.end() ? nullptr : archives_[it->second].get();
}

}  // namespace engine
