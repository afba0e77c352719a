#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

/// The debug log: one line per event. Lines go to every sink; with no sink they go
/// to standard error. Tests add a capturing sink and read the lines back.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void write(std::string_view line);
  /// Adds a sink and returns its id for removeSink.
  int addSink(Sink sink);
  void removeSink(int id);

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
};

/// Collects every line written to a log while it lives.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  int count(std::string_view exactLine) const;

 private:
  Log& log_;
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace tiptoe
