#pragma once
// HttpClient: asynchronous HTTP GET on libcurl, to memory or to a file.
//
// Transfers run on one worker thread owned by the client (curl multi, so a slow
// download does not hold up a small request). Each result is posted through the
// MainThreadExecutor, so a callback runs on the main thread at the start of the
// next frame, exactly once. Destroying the client cancels what is in flight and
// drops callbacks not yet delivered: none runs after the client is gone.
// Create and destroy the client on the main thread (the one running RunPending);
// the executor must outlive it. Only http and https are spoken, redirects included.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class MainThreadExecutor;

// How a request ended.
enum class HttpResultKind {
  Success,              // a response with status below 400 (and, for a download, the file in place)
  ConnectionError,      // no usable response: refused, unresolved, timed out, dropped mid-body, bad URL or scheme
  ProtocolError,        // the server answered with status 400 or above
  DataProcessingError,  // the response could not be taken: over the size cap, the file could not be written
};

const char* HttpResultKindName(HttpResultKind kind);

struct HttpResult {
  HttpResultKind kind = HttpResultKind::ConnectionError;
  long statusCode = 0;  // final HTTP status; 0 when no response arrived
  std::string body;     // response bytes of Get (also for a ProtocolError); empty for Download
  std::string error;    // what went wrong, e.g. "HTTP/1.1 404 Not Found"; empty on success

  bool Succeeded() const { return kind == HttpResultKind::Success; }
};

struct HttpOptions {
  double connectTimeoutSeconds = 10.0;  // until the connection stands; 0: libcurl's default
  double timeoutSeconds = 60.0;         // the whole transfer; 0: no limit
  std::uint64_t maxBytes = 0;           // body size cap (a body of exactly this size passes); 0: no cap
  bool followRedirects = true;
  long maxRedirects = 5;  // redirects followed before the request fails
};

using HttpCallback = std::function<void(HttpResult)>;

class HttpClient {
 public:
  explicit HttpClient(MainThreadExecutor& executor);
  ~HttpClient();  // cancels transfers, joins the worker, drops undelivered callbacks
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // --- requests (main thread; the callback runs on the main thread at a later frame) ---
  void Get(std::string url, const HttpOptions& options, HttpCallback callback);  // body in memory
  // Body into `path`, atomically: written beside it under a temporary name and moved
  // over it only on success. A failed download leaves an existing file as it was.
  void Download(std::string url, std::filesystem::path path, const HttpOptions& options, HttpCallback callback);

 private:
  struct Worker;  // the transfer thread and its curl state (http_client.cpp)
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
