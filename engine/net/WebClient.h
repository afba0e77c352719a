#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"

namespace tiptoe {

/// Web GETs on libcurl, each on a worker thread of its own. Only http and https
/// are allowed, on the first address and on every redirect; certificates are
/// verified; the body is capped while it arrives. The client outlives every
/// transfer it started: its destructor cancels and joins them.
class WebClient {
 public:
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  std::shared_ptr<WebRequest> get(const std::string& url, const WebRequestOptions& options = {});

 private:
  struct Worker {
    std::shared_ptr<detail::WebTransfer> transfer;
    std::thread thread;
  };
  void reapFinished();

  std::vector<Worker> workers_;
};

}  // namespace tiptoe
