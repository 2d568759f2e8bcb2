#pragma once
// What the HTTP client tests share: a cpp-httplib server on 127.0.0.1 with one
// route per situation, a port where nothing listens, and waiting helpers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/main_thread_executor.h"

namespace engine::nettest {

// Upper bound of every wait, so a broken client fails a test instead of hanging it.
inline constexpr std::chrono::seconds kPatience{10};

inline const std::string kHelloBody = "hello, house";
inline constexpr size_t kBigSize = 4096;
inline constexpr size_t kDropAnnounced = 1000;  // /drop announces this many bytes
inline constexpr size_t kDropSent = 100;        // and sends only these
inline constexpr size_t kHalfSize = 2048;       // /halves sends two halves of this size

// A door the server's handlers wait at until the test opens it.
class Gate {
 public:
  void Open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kPatience, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// Routes:
//   /hello        200, kHelloBody
//   /missing      404, "no such file"
//   /stall        waits at stallGate, then 200
//   /big          kBigSize bytes with a Content-Length
//   /big-chunked  kBigSize bytes, chunked (no length announced)
//   /drop         announces kDropAnnounced bytes, sends kDropSent, closes
//   /halves       2 x kHalfSize bytes ('a' then 'b'), waiting at halfGate between them
//   /redirect     302 to /hello;  /loop: 302 to itself;  /to-file: 302 to a file:// address
class TestServer {
 public:
  TestServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kHelloBody, "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such file", "text/plain");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      ++stalled_;
      stallGate.Wait();
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigSize, 'x'), "application/octet-stream");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= kBigSize) {
          sink.done();
          return true;
        }
        const std::string chunk(512, 'x');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(kDropAnnounced, "application/octet-stream",
                               [](size_t, size_t, httplib::DataSink& sink) {
                                 const std::string part(kDropSent, 'd');
                                 sink.write(part.data(), part.size());
                                 return false;  // hang up mid-body
                               });
    });
    server_.Get("/halves", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(2 * kHalfSize, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= kHalfSize) halfGate.Wait();
                                 const std::string half(kHalfSize, offset < kHalfSize ? 'a' : 'b');
                                 return sink.write(half.data(), half.size());
                               });
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket listens from here on; connections queue until the loop accepts them.
    if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  ~TestServer() {
    stallGate.Open();  // lets stalled handlers end so the server can stop
    halfGate.Open();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  bool IsListening() const { return port_ > 0; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int StalledCount() const { return stalled_.load(); }  // /stall requests received so far

  Gate stallGate;
  Gate halfGate;

 private:
  httplib::Server server_;
  int port_ = -1;
  std::atomic<int> stalled_{0};
  std::thread thread_;
};

// A TCP port on 127.0.0.1 that is bound but not listening: connecting is refused,
// and no other program can take the port while this holds it.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/hello"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Waits, without running the executor, until `done` holds; false after kPatience.
inline bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs frames (RunPending on this thread) until `done` holds; false after kPatience.
inline bool PumpUntil(MainThreadExecutor& executor, const std::function<bool()>& done) {
  return WaitUntil([&] {
    executor.RunPending();
    return done();
  });
}

}  // namespace engine::nettest
