/*
 * Checks the two guards around reading files, on real files, folders, links and a pipe in a
 * temporary folder. ReadFileBounded must return a regular file whole or refuse it with an exact
 * reason, and ResolveInside must turn a name into a path within a folder or say why it will not.
 */
#include "engine/core/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(ReadFileBounded, ReadsARegularFileWhole) {
  TempDir dir;
  // The explicit length keeps the NUL and what follows it in the string. The file's 7 bytes equal
  // the limit given below, which shows that the limit itself is still allowed.
  Write(dir / "a.txt", std::string("one\0two", 7));
  std::string bytes, error;
  ASSERT_TRUE(ReadFileBounded(dir / "a.txt", 7, bytes, error)) << error;
  EXPECT_EQ(bytes, std::string("one\0two", 7));
}

// Each of these once ran out of memory, read for a minute or hung: all are refused before a byte is read.
TEST(ReadFileBounded, RefusesWhatIsNotASmallRegularFile) {
  TempDir dir;
  Write(dir / "big.txt", std::string(101, 'x'));
  fs::create_directories(dir / "folder");
  // Nothing writes to this pipe, so an ordinary blocking open for reading would wait forever.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path file;
    const char* reason;
  };
  for (const Case& c : {Case{dir / "big.txt", "too large (101 bytes, at most 100)"},
                        Case{dir / "folder", "a folder, not a file"},
                        Case{dir / "pipe", "not a regular file"},
                        Case{"/dev/zero", "not a regular file"},
                        Case{"/dev/urandom", "not a regular file"},
                        Case{dir / "missing", "missing file"}}) {
    std::string bytes = "left", error;
    EXPECT_FALSE(ReadFileBounded(c.file, 100, bytes, error)) << c.file;
    EXPECT_EQ(error, c.reason) << c.file;
  }
}

TEST(ResolveInside, KeepsPlainRelativeNamesInsideTheFolder) {
  TempDir dir;
  Write(dir / "audio" / "sub" / "ring.wav", "x");
  std::string error;
  // The last name does not exist: resolving a name does not require the file to be there.
  for (const char* name : {"ring.wav", "sub/ring.wav", "not/there/yet.wav"}) {
    std::optional<fs::path> file = ResolveInside(dir / "audio", name, error);
    ASSERT_TRUE(file) << name << ": " << error;
    // weakly_canonical resolves links in the part that exists and tidies the rest, so the
    // comparison holds even if the temporary folder is itself reached through a link.
    EXPECT_EQ(*file, fs::weakly_canonical(dir / "audio" / name));
  }
}

TEST(ResolveInside, RefusesNamesThatLeaveTheFolder) {
  TempDir dir;
  Write(dir / "outside.wav", "x");
  fs::create_directories(dir / "audio");
  // Both links have plain names, so the spelling gives nothing away; they are refused for where
  // they lead.
  fs::create_symlink(dir.path(), dir / "audio" / "up");
  fs::create_symlink(dir / "outside.wav", dir / "audio" / "link.wav");
  struct Case {
    // A std::string, not a char pointer, so the case with a NUL in its middle arrives at its full
    // 24 characters.
    std::string name;
    const char* reason;
  };
  const char* plain = "a name is made of plain folder and file names (no \"..\", \".\" or empty part)";
  for (const Case& c : {Case{"", "empty name"},
                        Case{"/etc/passwd", "a name is a relative path, not an absolute one"},
                        Case{std::string("../../../etc/passwd\0.wav", 24), "a name holds no NUL"},
                        Case{"../outside.wav", plain},
                        Case{"sub/../../outside.wav", plain},
                        Case{"./ring.wav", plain},
                        Case{"sub//ring.wav", plain},
                        Case{"sub/", plain},
                        Case{"up/outside.wav", "leads outside its folder"},
                        Case{"link.wav", "leads outside its folder"}}) {
    std::string error;
    EXPECT_FALSE(ResolveInside(dir / "audio", c.name, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\0'), std::string::npos) << "the message shows a NUL as \\x00";
  }
}

}  // namespace
}  // namespace engine
