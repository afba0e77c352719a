#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

class Log;

/// Integers and floats under string keys, kept across runs in one JSON file. A key
/// never written reads 0. Writes stay in memory; the file is rewritten by `flush`
/// (the host calls it on a short delay, on scene change and on exit), always as a new
/// file that is synced and renamed over the old one, so after a crash at any moment
/// the file holds either the old or the new values, whole.
///
/// A file that cannot be read is moved aside (same folder, ".unreadable-<time>"
/// appended), reported in the log, and the store starts empty.
class PreferenceStore {
 public:
  /// Points of a write where a test can stop the process.
  enum class WriteStage { Written, Synced, Renamed };

  /// Opens the store at `file` (created on the first flush). `log` may be null.
  explicit PreferenceStore(std::filesystem::path file, Log* log = nullptr);
  /// Flushes what is still in memory.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// $XDG_DATA_HOME/tiptoe/preferences.json, else ~/.local/share/tiptoe/preferences.json.
  static std::filesystem::path defaultFile();

  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);

  /// Writes the file if anything changed since the last write. False, after a log
  /// line, when it could not be written (the values stay in memory and dirty).
  bool flush();
  /// Each frame, with unscaled time: flushes once the oldest unwritten change is
  /// `flushDelay` seconds old.
  void tick(double now);
  void setFlushDelay(double seconds) { flushDelay_ = seconds; }
  bool dirty() const { return dirty_; }

  const std::filesystem::path& file() const { return file_; }
  /// Where an unreadable file was moved at open, if it was.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
  /// The file's text for the current values.
  std::string serialize() const;

  /// Test hook: runs after each stage of every write.
  void setWriteHook(std::function<void(WriteStage)> hook) { writeHook_ = std::move(hook); }

 private:
  struct Value {
    bool isFloat = false;
    int i = 0;
    float f = 0.0f;
  };
  void open();
  bool parse(const std::string& text, std::string& error);
  void moveAside(const std::string& reason);
  void report(const std::string& line) const;
  void markDirty();

  std::filesystem::path file_;
  Log* log_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  double dirtySince_ = -1.0;
  double flushDelay_ = 1.0;
  std::optional<std::filesystem::path> setAside_;
  std::function<void(WriteStage)> writeHook_;
};

}  // namespace tiptoe
