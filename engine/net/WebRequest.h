#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace tiptoe {

/// How one web GET may behave.
struct WebRequestOptions {
  double connectSeconds = 10.0;  ///< to reach the server
  double totalSeconds = 30.0;    ///< for the whole request, redirects included
  std::size_t maxBodyBytes = 64 * 1024;
  int maxRedirects = 5;
};

namespace detail {
struct WebTransfer;
}

/// One web GET running off the main thread. A timed sequence waits for it with
/// `co_await until(request)`; its results are read on the main thread once it is
/// done. Dropping the last handle cancels the transfer; the worker never touches
/// anything but its own transfer.
class WebRequest : public AsyncOperation {
 public:
  explicit WebRequest(std::shared_ptr<detail::WebTransfer> transfer);
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool isDone() const override;
  /// The request did not get a whole answer: no connection, a refused address or
  /// redirect, a timeout, a body over the cap. HTTP error statuses are answers.
  bool connectionError() const;
  /// What went wrong, for the log; empty without a connection error.
  const std::string& error() const;
  /// The answer's body as received (empty with a connection error).
  const std::string& body() const;
  /// The HTTP status of the last answer, 0 without one.
  long status() const;

 private:
  std::shared_ptr<detail::WebTransfer> transfer_;
};

}  // namespace tiptoe
