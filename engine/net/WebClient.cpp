/*
 * Runs each web GET as a blocking curl transfer on its own thread. Client, worker and request
 * handle share one WebTransfer: the worker fills in the results and then sets its done flag, and
 * the handle shows them only once it sees that flag. Cancelling runs the other way, through a flag
 * that curl's progress callback polls.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace tiptoe {

namespace detail {

struct WebTransfer {
  std::string url;
  WebRequestOptions options;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  // Written by the worker before `done`, read on the main thread after it.
  bool connectionError = false;
  std::string error;
  std::string body;
  long status = 0;
  bool overCap = false;
};

}  // namespace detail

namespace {

std::once_flag curlInit;

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<detail::WebTransfer*>(user);
  const std::size_t n = size * count;
  // Content-Length can lie or be missing (chunked answers): the cap holds here.
  if (t.body.size() + n > t.options.maxBodyBytes) {
    // Taking fewer bytes than offered makes curl fail the transfer; the flag tells run() why. With
    // a cap of 65536 and 60000 bytes held, a chunk of 6000 is refused whole.
    t.overCap = true;
    return 0;
  }
  t.body.append(data, n);
  return n;
}

// A nonzero result makes curl abort, so a cancel takes effect at the next progress call, not at
// once.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<detail::WebTransfer*>(user)->cancelled.load() ? 1 : 0;
}

// Curl takes a timeout of 0 as "use the default" or "no limit", so the least is 1 ms: 0.0 gives 1,
// 2.5 gives 2500.
long millis(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

void run(detail::WebTransfer& t) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    t.connectionError = true;
    t.error = "the web request could not be set up";
    return;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(t.options.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis(t.options.connectSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis(t.options.totalSeconds));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBodyBytes));
  // Signals would reach whichever thread; the loopback never goes through a proxy.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Curl calls the progress function only with this off; without it a cancel would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "tiptoe");

  const CURLcode code = curl_easy_perform(curl);
  // Read after failures too, so a status such as 200 can stand beside a connection error when the
  // body broke the cap.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.status);
  if (code != CURLE_OK) {
    t.connectionError = true;
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      t.error = "the answer is larger than " + std::to_string(t.options.maxBodyBytes) + " bytes";
    } else {
      t.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    t.error = "web request " + t.url + ": " + t.error;
    t.body.clear();
  }
  curl_easy_cleanup(curl);
}

}  // namespace

WebRequest::WebRequest(std::shared_ptr<detail::WebTransfer> transfer) : transfer_(std::move(transfer)) {}

// Asks the worker to stop without waiting for it; the worker's own shared pointer keeps the
// transfer alive until it ends.
WebRequest::~WebRequest() { transfer_->cancelled = true; }

bool WebRequest::isDone() const { return transfer_->done.load(std::memory_order_acquire); }
bool WebRequest::connectionError() const { return isDone() && transfer_->connectionError; }
const std::string& WebRequest::error() const {
  static const std::string none;
  return isDone() ? transfer_->error : none;
}
const std::string& WebRequest::body() const {
  static const std::string none;
  return isDone() ? transfer_->body : none;
}
long WebRequest::status() const { return isDone() ? transfer_->status : 0; }

WebClient::WebClient() {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebClient::~WebClient() {
  // All are flagged before the first join, so the transfers wind down together instead of one
  // after another.
  for (Worker& w : workers_) w.transfer->cancelled = true;
  for (Worker& w : workers_) w.thread.join();
}

std::shared_ptr<WebRequest> WebClient::get(const std::string& url, const WebRequestOptions& options) {
  reapFinished();
  auto transfer = std::make_shared<detail::WebTransfer>();
  transfer->url = url;
  transfer->options = options;
  std::thread thread([transfer] {
    run(*transfer);
    // The release store pairs with the acquire load in isDone(), which makes the plain result
    // fields visible to the reader.
    transfer->done.store(true, std::memory_order_release);
  });
  workers_.push_back({transfer, std::move(thread)});
  return std::make_shared<WebRequest>(transfer);
}

void WebClient::reapFinished() {
  auto finished = [](Worker& w) {
    // Running workers stay. A finished one must be joined before erase, as overwriting or
    // destroying a joinable std::thread ends the program.
    if (!w.transfer->done.load(std::memory_order_acquire)) return false;
    w.thread.join();
    return true;
  };
  workers_.erase(std::remove_if(workers_.begin(), workers_.end(), finished), workers_.end());
}

}  // namespace tiptoe
