// The cross-promotion cache file: its format survives hostile keys and values, a bad
// entry never takes the rest of the store with it, and a crash during a write leaves
// the old file or the new one, never a torn one.
#include "game/sdk/cross_promotion/cross_promotion_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

namespace {

using OrvCore::Utilities::CrossPromotionPrefs;
using Table = std::map<std::string, CrossPromotionPrefs::Value, std::less<>>;

// Binary mode keeps line ends as they are on disk, since the tests compare whole contents. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream is a temporary, so it is closed and its text written out by
// the end of the statement.
void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(CrossPromotionPrefs, EveryKindOfEntryReadsBackAsWritten) {
  engine::testing::TempDir dir;
  const auto file = dir.path() / "orvcps.data";
  // Each value strains one part of the format: separators inside keys and values, an empty string,
  // a trailing backslash that could swallow the separator after it, a negative number, and 0.1f,
  // which needs enough digits to come back as the same float.
  const Table written = {
      {"a:b;c", std::string("colon : semicolon ; inside")},
      {"blank-colon", std::string(" : ")},
      {"empty", std::string()},
      {"backslash", std::string("C:\\path\\")},
      {"adClicked_com.other.game", true},
      {"cpGame0_ic_tex_x_w", -512},
      {"ratio", 0.1f},
  };
  {
    CrossPromotionPrefs prefs(file);
    for (const auto& [key, value] : written) {
      // Picks the setter by the exact type held, so a bool cannot slip into SetInt and come back
      // as another kind of entry.
      std::visit([&, &k = key](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) prefs.SetString(k, v);
        if constexpr (std::is_same_v<V, int>) prefs.SetInt(k, v);
        if constexpr (std::is_same_v<V, bool>) prefs.SetBool(k, v);
        if constexpr (std::is_same_v<V, float>) prefs.SetFloat(k, v);
      }, value);
    }
    ASSERT_TRUE(prefs.Flush());
  }
  const std::string line = ReadFile(file);
  // An entry is key, value and type name joined by " : ". Colons and semicolons within the data
  // get a backslash, so only bare ones separate.
  EXPECT_NE(line.find("a\\:b\\;c : colon \\: semicolon \\; inside : System.String"), std::string::npos) << line;
  // The value's own blanks survive next to those of the separator, hence the two spaces on either
  // side of the escaped colon.
  EXPECT_NE(line.find("blank-colon :  \\:  : System.String"), std::string::npos) << line;
  EXPECT_NE(line.find("empty :  : System.String"), std::string::npos) << line;
  EXPECT_EQ(line.back(), '\n');
  // A new object reads the file from disk. The comparison covers the kind of each value as well as
  // its content.
  EXPECT_EQ(CrossPromotionPrefs(file).entries(), written);
}

TEST(CrossPromotionPrefs, ABadEntrySpoilsOnlyItself) {
  struct Case {
    const char* name;
    std::string line;
    Table expected;
  };
  // Each line mixes damage with entries that should survive. For example, "12abc" must be dropped
  // rather than read as 12, while the entry for b after it stays. A surplus fourth field is
  // ignored, and "false" is accepted although the writer produces "False".
  const std::vector<Case> cases = {
      {"two fields", "a : 1 : System.Int32 ; broken : System.Int32 ; b : x : System.String", {{"a", 1}, {"b", std::string("x")}}},
      {"unknown type", "a : 1 : System.Double ; b : True : System.Boolean", {{"b", true}}},
      {"int that is not", "a : 12abc : System.Int32 ; b : false : System.Boolean", {{"b", false}}},
      {"bool that is not", "a : yes : System.Boolean ; b : 2 : System.Int32", {{"b", 2}}},
      {"later key wins", "k : 1 : System.Int32 ; k : 2 : System.Int32", {{"k", 2}}},
      {"four fields", "a : 1 : System.Int32 : extra", {{"a", 1}}},
      {"empty line", "", {}},
      {"garbage", "\x01\x02 ;;; :::", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CrossPromotionPrefs::Deserialize(c.line), c.expected) << c.name;
}

TEST(CrossPromotionPrefs, OnlyChangesAreWrittenAndDeletionsAreChanges) {
  engine::testing::TempDir dir;
  const auto file = dir.path() / "orvcps.data";
  CrossPromotionPrefs prefs(file);
  EXPECT_FALSE(prefs.GetBool("adClicked_x", false));  // the default is added ...
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(ReadFile(file), "adClicked_x : False : System.Boolean\n");  // ... and written by the next flush
  // Foreign text acts as a marker: if the next flush wrote anything, the marker would be gone.
  WriteFile(file, "changed behind its back\n");
  ASSERT_TRUE(prefs.Flush());  // nothing changed: no write
  EXPECT_EQ(ReadFile(file), "changed behind its back\n");
  prefs.DeleteKey("adClicked_x");
  ASSERT_TRUE(prefs.Flush());
  // Deleting the last key leaves an empty table, which is written as a lone line end.
  EXPECT_EQ(ReadFile(file), "\n");
}

TEST(CrossPromotionPrefs, AWriteThatFailsIsReportedAndTriedAgain) {
  engine::testing::TempDir dir;
  CrossPromotionPrefs prefs(dir.path() / "missing-folder" / "orvcps.data");
  prefs.SetInt("k", 1);
  EXPECT_FALSE(prefs.Flush());
  // The change mark must outlive the failed write. No setter is called before the second flush, so
  // without the mark that flush would have nothing to do and the value would be lost.
  EXPECT_TRUE(prefs.hashTableChanged());
  std::filesystem::create_directories(dir.path() / "missing-folder");
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(CrossPromotionPrefs(prefs.getFileName()).GetInt("k"), 1);
}

// A child rewrites the file in a loop, alternating a small table and a big one, and is
// killed at a moment of its choosing; what is left must be one of the two whole.
TEST(CrossPromotionPrefs, AKillDuringAWriteLeavesTheOldFileOrTheNew) {
  engine::testing::TempDir dir;
  const auto file = dir.path() / "orvcps.data";
  const std::string image(256 * 1024, 'Q');  // a big line takes a while to write
  // The two tables differ in all their keys, so a mixture, such as generation 1 without the image,
  // equals neither of them.
  Table small = {{"adClicked_a", true}, {"generation", 0}};
  Table big = {{"adClicked_a", false}, {"cpGame0_ic_tex_a", image}, {"generation", 1}};
  {
    // Writes the small table first, so a child killed before its first write also leaves an
    // expected file.
    CrossPromotionPrefs seed(file);
    seed.SetBool("adClicked_a", true);
    seed.SetInt("generation", 0);
    ASSERT_TRUE(seed.Flush());
  }
  for (int round = 0; round < 8; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot return into the test runner. Each pass sets
      // or deletes all three keys, whichever table the previous round left behind.
      CrossPromotionPrefs prefs(file);
      for (int i = 0;; ++i) {
        const bool odd = i % 2 == 1;
        prefs.SetBool("adClicked_a", !odd);
        if (odd) prefs.SetString("cpGame0_ic_tex_a", image); else prefs.DeleteKey("cpGame0_ic_tex_a");
        prefs.SetInt("generation", odd ? 1 : 0);
        prefs.Flush();
      }
    }
    // The delay grows from 20 ms to 69 ms over the eight rounds, so the kill lands at different
    // points of the writing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a write.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child was ended by a signal and had not exited earlier by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    const Table left = CrossPromotionPrefs(file).entries();
    EXPECT_TRUE(left == small || left == big) << "round " << round << ": a torn file of " << left.size() << " entries";
  }
}

}  // namespace
