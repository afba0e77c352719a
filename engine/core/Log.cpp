/*
 * Passes each line to the sinks in the order they were added, before write returns. LogCapture is
 * one such sink.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace tiptoe {

void Log::write(std::string_view line) {
  if (sinks_.empty()) {
    // A view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    return;
  }
  for (const Entry& e : sinks_) e.sink(line);
}

int Log::addSink(Sink sink) {
  sinks_.push_back({nextId_, std::move(sink)});
  return nextId_++;
}

void Log::removeSink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

// The sink keeps `this`, so the destructor must remove it and the log must outlive the capture.
LogCapture::LogCapture(Log& log)
    : log_(log), id_(log.addSink([this](std::string_view l) { lines_.emplace_back(l); })) {}

LogCapture::~LogCapture() { log_.removeSink(id_); }

bool LogCapture::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

int LogCapture::count(std::string_view exactLine) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), exactLine));
}

}  // namespace tiptoe
