/*
 * Runs the WebClient against a real server on the loopback interface and checks what a finished
 * request reports. Each test starts a LoopbackServer whose paths stand for one behaviour each,
 * asks for a URL, then polls the request until it is done. An HTTP error status still counts as an
 * answer, while a refused connection, a forbidden scheme, an endless redirect, an oversized body
 * or a timeout must give a connection error and no body.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/WebClient.h"
#include "tests/engine/net/LoopbackServer.h"

namespace tiptoe {
namespace {

using test::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Short limits, so a request that must fail does so quickly even on a busy machine.
const WebRequestOptions kQuick{1.0, 1.0, 64 * 1024, 5};

/// Waits (for at most 5 s) until the request is done; returns the seconds it took.
double finish(const WebRequest& request) {
  // Returning does not prove the request is done, as the wait may have run out, so callers check
  // isDone() afterwards.
  const auto begin = Clock::now();
  while (!request.isDone() && Clock::now() - begin < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::chrono::duration<double>(Clock::now() - begin).count();
}

LoopbackServer::Respond routes() {
  return [](const LoopbackServer::Exchange& x) {
    if (x.path == "/text") return LoopbackServer::answer(x, 200, "off");
    if (x.path == "/missing") return LoopbackServer::answer(x, 404, "no such page");
    if (x.path == "/hop") return LoopbackServer::answer(x, 302, "", "Location: /text\r\n");
    if (x.path == "/to-file") return LoopbackServer::answer(x, 302, "", "Location: file:///etc/hostname\r\n");
    if (x.path == "/loop") return LoopbackServer::answer(x, 302, "", "Location: /loop\r\n");
    // 10 MiB is far over the 64 KiB that kQuick allows, and without a Content-Length the client
    // can notice only while the body is arriving.
    if (x.path == "/big") return LoopbackServer::chunked(x, 10 * 1024 * 1024);
    if (x.path == "/never") return LoopbackServer::hang(x);
    LoopbackServer::answer(x, 500, "unexpected " + x.path);
  };
}

TEST(WebClient, AnswersAreBodiesWhateverTheirStatusAndRedirectsAreFollowed) {
  LoopbackServer server(routes());
  WebClient client;
  struct Case {
    const char* path;
    long status;
    const char* body;
  } cases[] = {{"/text", 200, "off"}, {"/missing", 404, "no such page"}, {"/hop", 200, "off"}};
  for (const Case& c : cases) {
    auto request = client.get(server.url(c.path), kQuick);
    finish(*request);
    ASSERT_TRUE(request->isDone()) << c.path;
    EXPECT_FALSE(request->connectionError()) << c.path << ": " << request->error();
    EXPECT_EQ(request->status(), c.status) << c.path;
    EXPECT_EQ(request->body(), c.body) << c.path;
  }
}

TEST(WebClient, WhatGivesNoWholeAnswerIsAConnectionErrorWithoutABody) {
  LoopbackServer server(routes());
  WebClient client;
  struct Case {
    std::string url;
    const char* errorPart;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", "127.0.0.1"},
      {server.url("/to-file"), "file"},
      {server.url("/loop"), "redirect"},
      {server.url("/big"), "larger than 65536 bytes"},
      {server.url("/never"), "timed out"},
      {"file:///etc/hostname", "file"},
      {"ftp://127.0.0.1/x", "ftp"},
  };
  // The file scheme is tried both directly and as a redirect target, since a check on the first
  // URL alone would miss the second.
  for (const Case& c : cases) {
    auto request = client.get(c.url, kQuick);
    const double took = finish(*request);
    ASSERT_TRUE(request->isDone()) << c.url;
    EXPECT_TRUE(request->connectionError()) << c.url;
    EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << c.url << ": " << request->error();
    EXPECT_TRUE(request->body().empty()) << c.url;
    // Nothing waits longer than the total limit (and a little for the thread).
    EXPECT_LT(took, 2.0) << c.url;
  }
}

TEST(WebClient, ARequestDroppedWhileRunningEndsWithTheClient) {
  LoopbackServer server(routes());
  const auto begin = Clock::now();
  {
    WebClient client;
    auto request = client.get(server.url("/never"), {10.0, 10.0, 1024, 5});
    // Gives the request time to get under way, so that a running transfer is dropped and not one
    // still waiting to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Only the handle goes here; the client is destroyed at the end of the block. The server
    // outlives both and keeps hanging, so the quick end cannot come from an answer.
    request.reset();
  }
  // Cancelled, not waited out: well under the request's own 10 s.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - begin).count(), 3.0);
}

}  // namespace
}  // namespace tiptoe
