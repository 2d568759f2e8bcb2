/*
 * Sends GET requests to a local server, to a port that refuses connections and to a literal
 * address, and checks how each outcome is classified and delivered. Transfers end on a worker
 * thread, but their callbacks wait in the MainThreadExecutor until the test thread calls
 * RunPending. The tests therefore use WaitUntil to let results pile up in the queue, and PumpUntil
 * when a callback should actually run.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"
#include "http_test_server.h"

namespace engine {
namespace {

using namespace nettest;

// What reached one callback.
struct Delivery {
  int calls = 0;
  std::thread::id thread;
  HttpResult result;
};

// The thread id is taken inside the callback, so it records where the callback ran and not where
// it was created. The Delivery is held by reference and must outlive the request.
HttpCallback RecordInto(Delivery& delivery) {
  return [&delivery](HttpResult result) {
    ++delivery.calls;
    delivery.thread = std::this_thread::get_id();
    delivery.result = std::move(result);
  };
}

class HttpClientGetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.IsListening()); }

  TestServer server;
  // Keeps its port bound for the whole test, so nothing else can start listening there.
  RefusingPort refusing;
  MainThreadExecutor executor;
  std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(executor);
};

enum class Where { Server, RefusingPort, Literal };

struct GetCase {
  const char* name;
  Where where;
  std::string target;  // path on the server, or the whole address for Literal
  HttpOptions options;
  HttpResultKind kind;
  long status;
  std::optional<std::string> body;  // checked when given
  const char* errorHas;             // fragment of the error text; "" means no error text
};

TEST_F(HttpClientGetTest, EachOutcomeArrivesOnceOnTheFrameThatRunsIt) {
  using enum HttpResultKind;
  // A 302 that is deliberately not followed counts as Success, while a redirect that cannot be
  // completed is a ConnectionError that keeps the 302. The cap is inclusive: the 4096 bytes of
  // /big pass with maxBytes 4096 and fail with 1000. The fragment "onnect" matches whether or not
  // the message capitalises the word.
  const std::vector<GetCase> cases = {
      {"200 with body", Where::Server, "/hello", {}, Success, 200, kHelloBody, ""},
      {"404", Where::Server, "/missing", {}, ProtocolError, 404, "no such file", "404 Not Found"},
      {"stalled past the timeout", Where::Server, "/stall", {.timeoutSeconds = 0.3}, ConnectionError, 0, "", "timed out"},
      {"announced body over the cap", Where::Server, "/big", {.maxBytes = 1000}, DataProcessingError, 200, "", "cap of 1000"},
      {"streamed body over the cap", Where::Server, "/big-chunked", {.maxBytes = 1000}, DataProcessingError, 200, "",
       "cap of 1000"},
      {"body exactly at the cap", Where::Server, "/big", {.maxBytes = kBigSize}, Success, 200, std::string(kBigSize, 'x'),
       ""},
      {"refused connection", Where::RefusingPort, "", {}, ConnectionError, 0, std::nullopt, "onnect"},
      {"dropped mid-body", Where::Server, "/drop", {}, ConnectionError, 200, std::nullopt, "transfer closed"},
      {"redirect followed", Where::Server, "/redirect", {}, Success, 200, kHelloBody, ""},
      {"redirect not followed", Where::Server, "/redirect", {.followRedirects = false}, Success, 302, std::nullopt, ""},
      {"redirect loop", Where::Server, "/loop", {.maxRedirects = 3}, ConnectionError, 302, std::nullopt, "redirects"},
      {"redirect to file://", Where::Server, "/to-file", {}, ConnectionError, 302, std::nullopt, "file"},
      {"file:// address", Where::Literal, "file:///etc/hostname", {}, ConnectionError, 0, "", "file"},
  };
  auto capture = std::make_shared<CaptureSink>();
  // Must be in place before the first request, or the warning checked further down could be logged
  // elsewhere.
  const ScopedLogSink logged(capture);

  // Full size from the start: the callbacks refer to the elements, so the vector must not
  // reallocate.
  std::vector<Delivery> deliveries(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const GetCase& c = cases[i];
    const std::string url = c.where == Where::Server         ? server.Url(c.target)
                            : c.where == Where::RefusingPort ? refusing.Url()
                                                             : c.target;
    client->Get(url, c.options, RecordInto(deliveries[i]));
  }

  // Every transfer finishes on the worker, but nothing runs until this thread runs a frame.
  ASSERT_TRUE(WaitUntil([&] { return executor.PendingCount() >= cases.size(); }));
  for (const Delivery& delivery : deliveries) EXPECT_EQ(delivery.calls, 0);
  // The wait above accepts more than the expected number; the exact count here is what exposes a
  // callback queued twice.
  EXPECT_EQ(executor.RunPending(), cases.size());

  for (size_t i = 0; i < cases.size(); ++i) {
    const GetCase& c = cases[i];
    const Delivery& delivery = deliveries[i];
    SCOPED_TRACE(c.name);
    // Fatal, because without a delivery the remaining checks would only compare default values.
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.thread, std::this_thread::get_id());
    EXPECT_STREQ(HttpResultKindName(delivery.result.kind), HttpResultKindName(c.kind)) << delivery.result.error;
    EXPECT_EQ(delivery.result.statusCode, c.status);
    if (c.body) {
      EXPECT_EQ(delivery.result.body, *c.body);
    }
    if (*c.errorHas == '\0') {
      EXPECT_EQ(delivery.result.error, "");
    } else {
      EXPECT_NE(delivery.result.error.find(c.errorHas), std::string::npos) << delivery.result.error;
    }
  }
  // An HTTP error status is also logged as a warning that contains the address.
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, server.Url("/missing")));

  // A late duplicate would be queued ahead of a request made now.
  Delivery after;
  client->Get(server.Url("/hello"), {}, RecordInto(after));
  ASSERT_TRUE(PumpUntil(executor, [&] { return after.calls == 1; }));
  for (const Delivery& delivery : deliveries) EXPECT_EQ(delivery.calls, 1);
}

TEST_F(HttpClientGetTest, CallbacksStillQueuedWhenTheClientGoesAreDropped) {
  // The first callback destroys the client while the second waits in the same frame.
  Delivery second;
  int firstCalls = 0;
  // Destroys the client from inside one of its own callbacks, so delivering a result must not
  // touch the client afterwards.
  client->Get(server.Url("/hello"), {}, [&](HttpResult) {
    ++firstCalls;
    client.reset();
  });
  // Waiting for the first result before sending the second request fixes their order in the queue.
  ASSERT_TRUE(WaitUntil([&] { return executor.PendingCount() == 1; }));
  client->Get(server.Url("/hello"), {}, RecordInto(second));
  ASSERT_TRUE(WaitUntil([&] { return executor.PendingCount() == 2; }));

  executor.RunPending();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(client, nullptr);
  EXPECT_EQ(second.calls, 0);
  // A second run shows that the callback was dropped and not merely put off to the next frame.
  executor.RunPending();
  EXPECT_EQ(second.calls, 0);
}

}  // namespace
}  // namespace engine
