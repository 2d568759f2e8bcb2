#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"
#include "engine/net/atomic_file_writer.h"

namespace engine {
namespace {

// Schemes spoken, for the first request and for every redirect.
constexpr const char* kAllowedSchemes = "http,https";
// Longest wait of the worker when nothing happens; new requests and shutdown wake it at once.
constexpr int kIdlePollMilliseconds = 1000;

// libcurl's process-wide set-up is not thread-safe and must happen once.
// It is never undone: other users (and the OpenSSL state it sets up) may still need it.
bool InitCurlOnce() {
  static std::once_flag once;
  static CURLcode status = CURLE_OK;
  std::call_once(once, [] {
    status = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (status != CURLE_OK) LogError("http: curl_global_init failed: {}", curl_easy_strerror(status));
  });
  return status == CURLE_OK;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

long Milliseconds(double seconds) {
  if (!(seconds > 0.0)) return 0;  // also NaN
  return static_cast<long>(std::lround(seconds * 1000.0));
}

// One request as the caller made it.
struct Request {
  std::string url;
  std::optional<std::filesystem::path> destination;  // set for Download
  HttpOptions options;
  HttpCallback callback;
};

// One request in flight on the worker. Heap-held: curl keeps its address.
struct Transfer {
  Request request;
  EasyHandle easy;
  std::string body;       // Get
  AtomicFileWriter file;  // Download
  std::uint64_t received = 0;
  bool overCap = false;
  std::string writeError;  // why the file could not take the body
  std::string statusLine;  // last "HTTP/x y reason" seen (redirects overwrite it)
  char curlError[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  const std::uint64_t cap = transfer.request.options.maxBytes;
  if (cap > 0 && transfer.received + bytes > cap) {
    transfer.overCap = true;
    return CURL_WRITEFUNC_ERROR;  // aborts the transfer
  }
  transfer.received += bytes;
  if (transfer.request.destination) {
    if (!transfer.file.Write(data, bytes, transfer.writeError)) return CURL_WRITEFUNC_ERROR;
  } else {
    transfer.body.append(data, bytes);
  }
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    transfer.statusLine.assign(line);
  }
  return bytes;
}

// Sets every option of one transfer; false names the first one libcurl refused.
bool Configure(Transfer& transfer, std::string& error) {
  CURL* easy = transfer.easy.get();
  const HttpOptions& options = transfer.request.options;
  CURLcode status = CURLE_OK;
  const char* failed = nullptr;
  auto set = [&](const char* name, CURLoption option, auto value) {
    if (failed) return;
    status = curl_easy_setopt(easy, option, value);
    if (status != CURLE_OK) failed = name;
  };
  set("error buffer", CURLOPT_ERRORBUFFER, transfer.curlError);
  set("url", CURLOPT_URL, transfer.request.url.c_str());
  set("protocols", CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
  set("redirect protocols", CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
  set("follow redirects", CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
  set("max redirects", CURLOPT_MAXREDIRS, options.maxRedirects);
  set("connect timeout", CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
  set("timeout", CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
  // Timeouts must not use signals: this runs on a worker thread.
  set("no signal", CURLOPT_NOSIGNAL, 1L);
  set("user agent", CURLOPT_USERAGENT, "house");
  set("write function", CURLOPT_WRITEFUNCTION, &OnBody);
  set("write data", CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
  set("header function", CURLOPT_HEADERFUNCTION, &OnHeader);
  set("header data", CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
  set("private", CURLOPT_PRIVATE, static_cast<void*>(&transfer));
  // Refuses early when the announced length is over the cap; OnBody covers the rest.
  if (options.maxBytes > 0) {
    set("max file size", CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  }
  if (failed) error = fmt::format("cannot set the {} option: {}", failed, curl_easy_strerror(status));
  return failed == nullptr;
}

// What a finished transfer amounts to.
HttpResult Judge(Transfer& transfer, CURLcode status) {
  HttpResult result;
  long code = 0;
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &code);
  result.statusCode = code;
  if (transfer.overCap || status == CURLE_FILESIZE_EXCEEDED) {
    result.kind = HttpResultKind::DataProcessingError;
    result.error = fmt::format("the response is larger than the cap of {} bytes", transfer.request.options.maxBytes);
  } else if (!transfer.writeError.empty()) {
    result.kind = HttpResultKind::DataProcessingError;
    result.error = transfer.writeError;
  } else if (status != CURLE_OK) {
    result.kind = HttpResultKind::ConnectionError;
    result.error = transfer.curlError[0] != '\0' ? transfer.curlError : curl_easy_strerror(status);
  } else if (code >= 400) {
    result.kind = HttpResultKind::ProtocolError;
    result.error = transfer.statusLine.empty() ? fmt::format("HTTP status {}", code) : transfer.statusLine;
    result.body = std::move(transfer.body);
  } else if (transfer.request.destination && !transfer.file.Commit(result.error)) {
    result.kind = HttpResultKind::DataProcessingError;
  } else {
    result.kind = HttpResultKind::Success;
    result.body = std::move(transfer.body);
  }
  if (!result.Succeeded()) transfer.file.Discard();
  return result;
}

}  // namespace

const char* HttpResultKindName(HttpResultKind kind) {
  switch (kind) {
    case HttpResultKind::Success: return "Success";
    case HttpResultKind::ConnectionError: return "ConnectionError";
    case HttpResultKind::ProtocolError: return "ProtocolError";
    case HttpResultKind::DataProcessingError: return "DataProcessingError";
  }
  return "?";
}

// The worker thread: takes queued requests into a curl multi handle and runs
// them side by side; finished ones are judged and posted to the main thread.
struct HttpClient::Worker {
  explicit Worker(MainThreadExecutor& executor);
  ~Worker();

  // --- main thread ---
  void Submit(Request request);

  // --- worker thread ---
  void Run();
  void Start(Request request);
  void CollectFinished();
  void Deliver(HttpCallback callback, HttpResult result);
  void CancelAll();

  MainThreadExecutor& executor;
  // Cleared when the client goes; posted callbacks check it before running.
  const std::shared_ptr<std::atomic<bool>> clientAlive = std::make_shared<std::atomic<bool>>(true);
  MultiHandle multi;

  std::mutex mutex;               // guards incoming and stopping
  std::vector<Request> incoming;  // submitted, not yet started
  bool stopping = false;

  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
  std::thread thread;  // started last, joined first
};

HttpClient::Worker::Worker(MainThreadExecutor& executor) : executor(executor) {
  if (!InitCurlOnce()) return;
  multi.reset(curl_multi_init());
  if (!multi) {
    LogError("http: curl_multi_init failed; requests will fail");
    return;
  }
  thread = std::thread([this] { Run(); });
}

HttpClient::Worker::~Worker() {
  clientAlive->store(false);
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  if (thread.joinable()) {
    curl_multi_wakeup(multi.get());
    thread.join();
  }
}

void HttpClient::Worker::Submit(Request request) {
  if (!thread.joinable()) {
    Deliver(std::move(request.callback), {HttpResultKind::ConnectionError, 0, {}, "the HTTP client could not start"});
    return;
  }
  {
    const std::lock_guard lock(mutex);
    incoming.push_back(std::move(request));
  }
  curl_multi_wakeup(multi.get());
}

void HttpClient::Worker::Run() {
  for (;;) {
    std::vector<Request> fresh;
    {
      const std::lock_guard lock(mutex);
      if (stopping) break;
      fresh.swap(incoming);
    }
    for (Request& request : fresh) Start(std::move(request));

    int running = 0;
    const CURLMcode performed = curl_multi_perform(multi.get(), &running);
    if (performed != CURLM_OK) LogError("http: curl_multi_perform failed: {}", curl_multi_strerror(performed));
    CollectFinished();
    // Returns early on socket activity, curl's own timers, or curl_multi_wakeup.
    const CURLMcode polled = curl_multi_poll(multi.get(), nullptr, 0, kIdlePollMilliseconds, nullptr);
    if (polled != CURLM_OK) {
      LogError("http: curl_multi_poll failed: {}", curl_multi_strerror(polled));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));  // no busy loop on a broken poll
    }
  }
  CancelAll();
}

void HttpClient::Worker::Start(Request request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  const std::string& url = transfer->request.url;
  std::string error;
  if (transfer->request.destination && !transfer->file.Open(*transfer->request.destination, error)) {
    LogWarning("http: download of {} failed: {}", url, error);
    Deliver(std::move(transfer->request.callback), {HttpResultKind::DataProcessingError, 0, {}, error});
    return;
  }
  transfer->easy.reset(curl_easy_init());
  if (!transfer->easy) {
    error = "curl_easy_init failed";
  } else if (Configure(*transfer, error)) {
    const CURLMcode added = curl_multi_add_handle(multi.get(), transfer->easy.get());
    if (added == CURLM_OK) {
      CURL* key = transfer->easy.get();
      active.emplace(key, std::move(transfer));
      return;
    }
    error = fmt::format("cannot start the transfer: {}", curl_multi_strerror(added));
  }
  LogError("http: GET {} failed: {}", url, error);
  transfer->file.Discard();
  Deliver(std::move(transfer->request.callback), {HttpResultKind::ConnectionError, 0, {}, error});
}

void HttpClient::Worker::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode status = message->data.result;  // read before the handle is removed
    const auto found = active.find(easy);
    if (found == active.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active.erase(found);
    curl_multi_remove_handle(multi.get(), easy);
    HttpResult result = Judge(*transfer, status);
    if (!result.Succeeded()) {
      LogWarning("http: GET {} failed ({}): {}", transfer->request.url, HttpResultKindName(result.kind), result.error);
    }
    Deliver(std::move(transfer->request.callback), std::move(result));
  }
}

void HttpClient::Worker::Deliver(HttpCallback callback, HttpResult result) {
  if (!callback) return;
  executor.Post([alive = clientAlive, callback = std::move(callback), result = std::move(result)]() mutable {
    if (alive->load()) callback(std::move(result));
  });
}

void HttpClient::Worker::CancelAll() {
  // Unfinished transfers end here without a result; their temporaries are removed.
  for (auto& [easy, transfer] : active) {
    curl_multi_remove_handle(multi.get(), easy);
    transfer->file.Discard();
  }
  active.clear();
}

HttpClient::HttpClient(MainThreadExecutor& executor) : worker_(std::make_unique<Worker>(executor)) {}

HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, const HttpOptions& options, HttpCallback callback) {
  worker_->Submit({std::move(url), std::nullopt, options, std::move(callback)});
}

void HttpClient::Download(std::string url, std::filesystem::path path, const HttpOptions& options,
                          HttpCallback callback) {
  worker_->Submit({std::move(url), std::move(path), options, std::move(callback)});
}

}  // namespace engine
