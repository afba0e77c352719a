#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace tiptoe::test {

/// A small HTTP server on a free loopback port, for as long as it lives. Each
/// connection's request line and headers are read, then `respond` writes whatever
/// it likes to the socket (helpers below) and the connection closes. A response
/// that waits for the server to stop (`hang`) stands for a server that never answers.
class LoopbackServer {
 public:
  struct Exchange {
    int socket;
    std::string path;  ///< of the request line, "/switch.txt"
    const std::atomic<bool>& stopping;
  };
  using Respond = std::function<void(const Exchange&)>;

  explicit LoopbackServer(Respond respond);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  /// "http://127.0.0.1:PORT" followed by `path`.
  std::string url(const std::string& path = "/") const;
  int requests() const { return requests_.load(); }

  /// A port that refuses connections: bound once, then released.
  static int closedPort();

  // Responses.
  static void send(const Exchange& x, const std::string& bytes);
  /// A whole answer with Content-Length.
  static void answer(const Exchange& x, int status, const std::string& body,
                     const std::string& extraHeaders = "");
  /// `total` bytes of 'a' in chunks of 64 KiB, without Content-Length.
  static void chunked(const Exchange& x, std::size_t total);
  /// Holds the connection open, answering nothing, until the server stops.
  static void hang(const Exchange& x);

 private:
  void serve();

  Respond respond_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace tiptoe::test
