/*
 * Downloads from a local test server into a per-test folder and checks the callback's result
 * together with what is left on disk. The rule behind the tests is that the target holds either
 * its old content or the complete new body, and that no temporary remains once a transfer ends.
 * Callbacks arrive through the MainThreadExecutor, so a test must pump it to see an outcome;
 * WaitUntil alone only watches progress made on other threads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/main_thread_executor.h"
#include "engine/net/http_client.h"
#include "http_test_server.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace nettest;

// A file that cannot be opened reads as an empty string, so a target that has vanished fails a
// comparison with "old".
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before any download starts.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Names in a folder, sorted; a leftover temporary shows up here.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Outcome {
  int calls = 0;
  HttpResult result;
};

// Holds a reference, so the Outcome must outlive every delivery. Counting the calls lets a test
// tell a missing callback from a repeated one.
HttpCallback RecordInto(Outcome& outcome) {
  return [&outcome](HttpResult result) {
    ++outcome.calls;
    outcome.result = std::move(result);
  };
}

class HttpClientDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running against a server that has no port.
    ASSERT_TRUE(server.IsListening());
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id plus test name keeps tests that run at the same time apart. Clearing the folder
    // first matters when an earlier process with the same id left one behind.
    folder = fs::temp_directory_path() /
             ("house-net-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    client.reset();  // before the folder goes: nothing may still write into it
    fs::remove_all(folder);
  }

  TestServer server;
  MainThreadExecutor executor;
  // Declared after the executor it is built on, so it is also destroyed before it.
  std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(executor);
  fs::path folder;
};

TEST_F(HttpClientDownloadTest, TargetKeepsItsOldContentUntilTheDownloadIsComplete) {
  const fs::path target = folder / "campaigns";
  WriteFile(target, "old");
  Outcome outcome;
  client->Download(server.Url("/halves"), target, {}, RecordInto(outcome));

  // Half the body is in: it sits in a temporary beside the target, not in the target.
  fs::path temporary;
  // The server holds the second half back at halfGate, so this state stays put while it is
  // inspected. Waiting for at least kHalfSize bytes (2048) skips the moments when the temporary is
  // still empty or partly written. Its name is not assumed, only that it is not the target.
  ASSERT_TRUE(WaitUntil([&] {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path() != target && entry.file_size() >= kHalfSize) temporary = entry.path();
    }
    return !temporary.empty();
  }));
  EXPECT_EQ(temporary.parent_path(), folder);
  EXPECT_EQ(ReadFile(target), "old");

  server.halfGate.Open();
  ASSERT_TRUE(PumpUntil(executor, [&] { return outcome.calls == 1; }));
  EXPECT_TRUE(outcome.result.Succeeded()) << outcome.result.error;
  EXPECT_EQ(outcome.result.statusCode, 200);
  // The bytes went to the file, so the result carries no body.
  EXPECT_EQ(outcome.result.body, "");
  EXPECT_EQ(ReadFile(target), std::string(kHalfSize, 'a') + std::string(kHalfSize, 'b'));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"campaigns"});
}

TEST_F(HttpClientDownloadTest, OnlyASuccessfulDownloadReplacesTheTarget) {
  using enum HttpResultKind;
  struct Case {
    const char* name;
    const char* path;
    HttpOptions options;
    HttpResultKind kind;
    long status;
    std::string contentAfter;
  };
  // The status is whatever had arrived before the failure: /drop sends its headers and then hangs
  // up, giving 200, while /stall sends nothing within 0.3 s, giving 0. Both /big routes send 4096
  // bytes against a cap of 1000, with and without an announced length.
  const std::vector<Case> cases = {
      {"200", "/hello", {}, Success, 200, kHelloBody},
      {"404", "/missing", {}, ProtocolError, 404, "old"},
      {"announced body over the cap", "/big", {.maxBytes = 1000}, DataProcessingError, 200, "old"},
      {"streamed body over the cap", "/big-chunked", {.maxBytes = 1000}, DataProcessingError, 200, "old"},
      {"server hangs up mid-body", "/drop", {}, ConnectionError, 200, "old"},
      {"stalled past the timeout", "/stall", {.timeoutSeconds = 0.3}, ConnectionError, 0, "old"},
  };
  // Side by side, each into a folder of its own holding an older copy of the target.
  std::vector<Outcome> outcomes(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const fs::path caseFolder = folder / std::to_string(i);
    fs::create_directory(caseFolder);
    WriteFile(caseFolder / "target", "old");
    client->Download(server.Url(cases[i].path), caseFolder / "target", cases[i].options, RecordInto(outcomes[i]));
  }
  ASSERT_TRUE(PumpUntil(executor, [&] {
    // Any count above zero ends the wait, so a duplicate callback fails the exact check below
    // instead of running into the deadline.
    return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls > 0; });
  }));

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcomes[i].calls, 1);
    EXPECT_STREQ(HttpResultKindName(outcomes[i].result.kind), HttpResultKindName(c.kind)) << outcomes[i].result.error;
    EXPECT_EQ(outcomes[i].result.statusCode, c.status);
    EXPECT_EQ(ReadFile(folder / std::to_string(i) / "target"), c.contentAfter);
    // The target is the only entry after failures too, so an aborted transfer must remove its
    // temporary.
    EXPECT_EQ(Entries(folder / std::to_string(i)), std::vector<std::string>{"target"});
  }
}

TEST_F(HttpClientDownloadTest, TargetsThatCannotBeWrittenAreDataProcessingErrors) {
  // No folder to hold the temporary; a folder standing where the file should go.
  const fs::path inMissingFolder = folder / "absent" / "target";
  const fs::path occupied = folder / "occupied";
  fs::create_directory(occupied);
  WriteFile(occupied / "inside", "kept");

  Outcome missing, onFolder;
  client->Download(server.Url("/hello"), inMissingFolder, {}, RecordInto(missing));
  client->Download(server.Url("/hello"), occupied, {}, RecordInto(onFolder));
  ASSERT_TRUE(PumpUntil(executor, [&] { return missing.calls == 1 && onFolder.calls == 1; }));

  EXPECT_EQ(missing.result.kind, HttpResultKind::DataProcessingError);
  EXPECT_NE(missing.result.error, "");
  EXPECT_EQ(onFolder.result.kind, HttpResultKind::DataProcessingError);
  // The message has to name the path that could not be replaced.
  EXPECT_NE(onFolder.result.error.find("occupied"), std::string::npos) << onFolder.result.error;
  // Also shows that the missing parent folder was not created along the way.
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"occupied"});
  EXPECT_EQ(ReadFile(occupied / "inside"), "kept");
}

TEST_F(HttpClientDownloadTest, DestroyingTheClientCancelsTransfersInFlight) {
  const fs::path target = folder / "target";
  WriteFile(target, "old");
  Outcome got, downloaded;
  client->Get(server.Url("/stall"), {}, RecordInto(got));
  client->Download(server.Url("/stall"), target, {}, RecordInto(downloaded));
  // Both requests must have reached the server; otherwise the reset could come before a transfer
  // is really in flight.
  ASSERT_TRUE(WaitUntil([&] { return server.StalledCount() == 2; }));

  client.reset();  // returns without waiting for the stalled server
  // Gives any callback that was queued despite the reset its chance to run, so the zero counts
  // below mean something.
  executor.RunPending();
  EXPECT_EQ(got.calls, 0);
  EXPECT_EQ(downloaded.calls, 0);
  EXPECT_EQ(executor.PendingCount(), 0u);
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"target"});
}

}  // namespace
}  // namespace engine
