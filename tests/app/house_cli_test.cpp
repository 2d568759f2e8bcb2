// Runs the real `house` executable as a player or a script would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/options.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the pipe cannot be opened or the command does not exit normally, so
// neither can pass for the 0 or 2 that the tests expect.
struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// The shell splits args at spaces and acts on its special characters, so a path put into args must
// hold none of them.
RunResult RunHouse(const std::string& args) {
  std::string command = std::string(HOUSE_BINARY_DIR) + "/house " + args + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  // fread gives 0 at the end of the stream, once the program has closed its output. Reading up to
  // there before pclose keeps long output whole and lets the program finish writing.
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS takes the 2 out of it.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Gives each test a profile and a data folder of its own under the temporary folder. Process id
// and test name are part of both names, so tests running side by side do not touch each other's
// files.
class HouseCli : public ::testing::Test {
 protected:
  void SetUp() override {
    profile_ = fs::temp_directory_path() / ("house-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run that had the same process id. The folder is not created
    // again here: a test that puts files in it first has to create it, and the others leave that
    // to the program.
    fs::remove_all(profile_);
    fs::create_directories(emptyData_);
  }
  void TearDown() override {
    fs::remove_all(profile_);
    fs::remove_all(emptyData_);
  }
  std::string Profile() const { return "--profile " + profile_.string(); }
  std::string ShippedData() const { return std::string("--data ") + HOUSE_SOURCE_DIR + "/data"; }
  // A data folder without the game's scenes: a broken one.
  std::string EmptyData() const { return "--data " + emptyData_.string(); }
  fs::path profile_;
  fs::path emptyData_ = fs::temp_directory_path() / ("house-cli-data-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(HouseCli, HeadlessRunOfFixedFramesExitsZero) {
  RunResult r = RunHouse("--headless --frames 120 " + ShippedData() + " " + Profile());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(profile_ / "prefs.db"));
  EXPECT_TRUE(fs::exists(profile_ / "house.log"));
  std::ifstream log(profile_ / "house.log");
  const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("Misses at quit:"), std::string::npos) << "the summary of misses at quit";
}

// The consent platform's form is up at boot (inside the consent region); the input
// script's player answers it, and the start-up goes on to the splash with consent.
TEST_F(HouseCli, AConsentFormAnsweredByInputLetsTheStartUpGoOn) {
  // An ofstream does not create folders: without this the services file and the input script would
  // silently not be written.
  fs::create_directories(profile_);
  const fs::path services = profile_ / "services.json";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the program starts.
  std::ofstream(services) << R"({"consent": {"region": "inside", "answer": "player"}})";
  const fs::path input = profile_ / "input.txt";
  std::ofstream(input) << "4 press ConsentAccept\n";
  RunResult r = RunHouse("--headless --seconds 14 --services " + services.string() + " --input " + input.string() +
                         " " + ShippedData() + " " + Profile());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::ifstream log(profile_ / "house.log");
  const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  const size_t shown = text.find("consent platform: form shown");
  const size_t answered = text.find("consent platform: form answered, consent given");
  const size_t tracking = text.find("TrackingResponseUpdated, isTrackingAllowed: True");
  // These checks have to come before the comparisons: npos is the largest size_t, so with the
  // tracking line missing answered < tracking would still hold.
  ASSERT_NE(shown, std::string::npos) << text;
  ASSERT_NE(answered, std::string::npos);
  ASSERT_NE(tracking, std::string::npos);
  EXPECT_LT(shown, answered);
  EXPECT_LT(answered, tracking);
  std::ifstream analytics(profile_ / "analytics.jsonl");
  const std::string lines{std::istreambuf_iterator<char>(analytics), std::istreambuf_iterator<char>()};
  EXPECT_NE(lines.find(R"("kind":"consent","event":"ConsentMode","analytics_storage":"granted")"), std::string::npos)
      << lines;
}

TEST_F(HouseCli, BadCommandLinesExitTwoWithAReason) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--headless --frames many", "--frames needs a whole number"},
      {"--headless --bogus", "unknown option '--bogus'"},
      {"--headless --size 10x", "--size needs WxH"},
      {"--headless --frames 1 --data /nonexistent/house-data", "/nonexistent/house-data: data folder not found"},
  };
  for (const Case& c : cases) {
    RunResult r = RunHouse(std::string(c.args) + " " + Profile());
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(HouseCli, BrokenDataFolderExitsTwoNamingFileAndField) {
  fs::path data = profile_ / "data";
  fs::create_directories(data / "scenes");
  std::ofstream(data / "scenes" / "scenes.json") << R"({"scenes": ["boot.json"]})";
  std::ofstream(data / "scenes" / "boot.json") << R"({"objects": [{"id": "cam", "position": "up"}]})";
  RunResult r = RunHouse("--headless --frames 5 --data " + data.string() + " " + Profile());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("boot.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"cam\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("position"), std::string::npos) << r.output;

  // Opening for writing empties the file, so the good list is replaced by one cut short. Text that
  // does not parse has no field to name, so the file name is enough.
  std::ofstream(data / "scenes" / "scenes.json") << R"({"scenes": [)";
  r = RunHouse("--headless --frames 5 --data " + data.string() + " " + Profile());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("scenes.json"), std::string::npos) << r.output;
}

// An offer names its catalogue item: one the catalogue lacks ends the start-up, naming the offer's file and field.
TEST_F(HouseCli, AnOfferOfAnItemTheCatalogueLacksExitsTwoNamingFileAndField) {
  struct Case {
    const char* file;  // under data/
    const char* item;  // the offer's item, replaced by one the catalogue lacks
    const char* field;
  };
  const Case cases[] = {
      {"templates/ui/UI_PausePanel.json", "\"cz_Nail_Red\"", "customizationItems[1]"},
      {"scenes/gameplay.json", "\"data\": \"cz_Mom_Santa\"", "outfits[0].data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::path data = profile_ / "data";
    // A fresh copy for each case: a changed offer left from the case before would also be refused
    // and could be the one reported.
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(fs::path(HOUSE_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
    const fs::path file = data / c.file;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string item = c.item;
    // The first match is the one replaced, so it has to be the entry that the case's field points
    // to.
    const size_t at = text.find(item);
    ASSERT_NE(at, std::string::npos) << "the file offers " << item;
    const size_t id = item.find("cz_");
    // Swaps the id alone and keeps the quotes and any key before it. For "data": "cz_Mom_Santa" id
    // is 9 and the size 22, so 22 - 9 - 1 = 12 characters go and the last quote stays.
    text.replace(at + id, item.size() - id - 1, "cz_Nail_Plaid");
    std::ofstream(file) << text;
    RunResult r = RunHouse("--headless --frames 5 --data " + data.string() + " " + Profile());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(fs::path(c.file).filename().string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.field), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no CustomizationItemSO asset \"cz_Nail_Plaid\""), std::string::npos) << r.output;
  }
}

// A scene list naming a file outside the scenes folder once read it (and echoed /etc/passwd's first byte).
TEST_F(HouseCli, ASceneFileOutsideTheScenesFolderExitsTwoUnread) {
  fs::path data = profile_ / "data";
  fs::create_directories(data / "scenes");
  // A valid scene file that does exist, so the refusal comes from its place and not from its
  // content.
  std::ofstream(data / "outside.json") << R"({"objects": []})";
  for (const char* file : {"/etc/passwd", "../outside.json", "boot.json\\u0000.txt"}) {
    std::ofstream(data / "scenes" / "scenes.json") << R"({"scenes": [{"file": ")" << file << R"("}]})";
    RunResult r = RunHouse("--headless --frames 5 --data " + data.string() + " " + Profile());
    EXPECT_EQ(r.exitCode, 2) << file << "\n" << r.output;
    EXPECT_NE(r.output.find("scenes.json: scenes[0]: \"file\""), std::string::npos) << file << "\n" << r.output;
    // The root entry of /etc/passwd begins like this, so the check looks for the file's own text
    // in the message.
    EXPECT_EQ(r.output.find("root:"), std::string::npos) << r.output;
  }
}

// Devices and folders given for the input script or the services file once ran out of memory or read for a minute.
TEST_F(HouseCli, ADeviceOrFolderForAnInputFileExitsTwoAtOnce) {
  // The profile folder has to exist, as one case passes it as the input script; a missing path
  // would test something else.
  fs::create_directories(profile_);
  struct Case {
    std::string args;
    const char* message;
  } cases[] = {
      {"--input /dev/zero", "/dev/zero: cannot read the input script"},
      {"--input /dev/urandom", "/dev/urandom: cannot read the input script"},
      {"--input " + profile_.string(), "cannot read the input script"},
      {"--services /dev/zero", "/dev/zero: cannot read the file (not a regular file)"},
  };
  for (const Case& c : cases) {
    RunResult r = RunHouse("--headless --frames 5 " + c.args + " " + Profile());
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

// The three stages build on the same folder: no list at all, a list without scenes, then a list
// with one scene. The order matters, since each later stage overwrites or adds to what is there.
TEST_F(HouseCli, ADataFolderWithoutTheGamesScenesExitsTwoNamingWhatIsMissing) {
  RunResult r = RunHouse("--headless --frames 5 " + EmptyData() + " " + Profile());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("scenes/scenes.json: not found"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 boot, 1 splash, 2 main menu, 3 gameplay"), std::string::npos) << r.output;

  fs::create_directories(emptyData_ / "scenes");
  std::ofstream(emptyData_ / "scenes" / "scenes.json") << R"({"scenes": []})";
  r = RunHouse("--headless --frames 5 " + EmptyData() + " " + Profile());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("scenes.json: lists no scenes"), std::string::npos) << r.output;

  // Scene 0 alone: the boot loads, but the splash, the menu and the house are missing.
  std::ofstream(emptyData_ / "scenes" / "scenes.json") << R"({"scenes": ["boot.json"]})";
  std::ofstream(emptyData_ / "scenes" / "boot.json") << R"({"objects": []})";
  r = RunHouse("--headless --frames 5 " + EmptyData() + " " + Profile());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("scenes.json: lists 1 scenes; the game needs 4"), std::string::npos) << r.output;
}

TEST_F(HouseCli, BrokenServicesFileExitsTwoNamingFileAndField) {
  fs::create_directories(profile_);
  fs::path services = profile_ / "services.json";
  std::ofstream(services) << R"({"ads": {"rewarded": {"latency": "soon"}}})";
  // The data folder given here is broken too and would end the run with 2 as well, so the exit
  // code alone proves little; the text has to name the services file.
  RunResult r = RunHouse("--headless --frames 5 --services " + services.string() + " " + EmptyData() + " " + Profile());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("services.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("ads.rewarded.latency"), std::string::npos) << r.output;
}

TEST(Options, ParsesEveryOption) {
  auto parsed = house::ParseOptions({"--headless", "--fixed-step", "--frames", "10", "--seconds", "2.5", "--data", "d", "--profile",
                                     "p", "--input", "i.txt", "--services", "s.json", "--screenshot", "shot.png",
                                     "--size", "800x600"});
  // An empty error means success; the options are worth reading only then, so the test stops here
  // otherwise.
  ASSERT_EQ(parsed.error, "");
  const house::Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fixedStep);
  EXPECT_EQ(o.frames, 10);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.data, fs::path("d"));
  EXPECT_EQ(o.input, fs::path("i.txt"));
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
}

}  // namespace
