/*
 * Serves canned HTTP answers on the loopback interface from a background thread. The constructor
 * binds and listens before it starts that thread, so a client can connect as soon as the object
 * exists. The serving thread polls for connections and gives each its own thread, which reads the
 * request, hands its path to the callback and closes the socket. The stopping flag is shared by
 * all these threads, and the destructor relies on them noticing it.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace tiptoe::test {

namespace {

// Port 0 lets the kernel choose a free port, so test runs side by side do not collide. The number
// is then read back through getsockname.
int bindLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

bool readable(int fd, int millis) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, millis) > 0;
}

// Reads up to the blank line that ends the headers. It also gives up at 64 KiB, after 2 s of
// silence or when the client closes, and then returns what has come so far.
std::string readRequest(int fd) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    if (!readable(fd, 2000)) break;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  return request;
}

// Takes what lies between the first two spaces: "GET /text HTTP/1.1" gives "/text". With fewer
// than two spaces the path is empty.
std::string pathOf(const std::string& request) {
  const auto a = request.find(' ');
  const auto b = a == std::string::npos ? a : request.find(' ', a + 1);
  return b == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
}

}  // namespace

LoopbackServer::LoopbackServer(Respond respond) : respond_(std::move(respond)) {
  listener_ = bindLoopback(port_);
  ::listen(listener_, 16);
  thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  // Must be set before the join, or serve() would never leave its loop. The listener stays open
  // until then because that loop still polls it.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::closedPort() {
  int port = 0;
  const int fd = bindLoopback(port);
  ::close(fd);
  return port;
}

void LoopbackServer::serve() {
  std::vector<std::thread> connections;
  while (!stopping_) {
    // The short timeout bounds how long a stop goes unnoticed; a plain accept could block forever.
    if (!readable(listener_, 20)) continue;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    ++requests_;
    // One thread a connection, so a hanging answer does not hold up the next request.
    connections.emplace_back([this, fd] {
      const std::string path = pathOf(readRequest(fd));
      respond_({fd, path, stopping_});
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
    });
  }
  // The connection threads use this object, so they have to end before serve() does.
  for (std::thread& t : connections) t.join();
}

void LoopbackServer::send(const Exchange& x, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the whole test process.
    const ssize_t n = ::send(x.socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client hung up, as it may
    sent += static_cast<std::size_t>(n);
  }
}

void LoopbackServer::answer(const Exchange& x, int status, const std::string& body, const std::string& extraHeaders) {
  send(x, "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Type: text/plain\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
}

void LoopbackServer::chunked(const Exchange& x, std::size_t total) {
  send(x, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
  constexpr std::size_t kChunk = 64 * 1024;
  const std::string chunk(kChunk, 'a');
  char head[32];
  for (std::size_t sent = 0; sent < total && !x.stopping; sent += kChunk) {
    // The last chunk may be shorter: a total of 100000 goes out as 65536 and 34464 bytes, with the
    // sizes written in hex as 10000 and 86a0.
    const std::size_t n = std::min(kChunk, total - sent);
    std::snprintf(head, sizeof head, "%zx\r\n", n);
    const ssize_t ok = ::send(x.socket, head, std::char_traits<char>::length(head), MSG_NOSIGNAL);
    if (ok <= 0) return;
    send(x, chunk.substr(0, n) + "\r\n");
  }
  send(x, "0\r\n\r\n");
}

void LoopbackServer::hang(const Exchange& x) {
  while (!x.stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace tiptoe::test
