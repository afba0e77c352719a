/*
 * Loads a small JSON file into a map when the store is constructed, answers reads from that map,
 * and writes the whole map back when it has changed. Setters only mark the store dirty; tick turns
 * that mark into a flush after a delay, and the destructor flushes what remains. A flush writes a
 * sibling file, syncs it and renames it into place, in that order. Loading is all or nothing: one
 * bad entry empties the map and moves the file aside.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/StrictJson.h"
#include "engine/core/Log.h"

namespace tiptoe {

namespace {
using Json = nlohmann::json;

// A preference file is a few hundred bytes; anything near this is not one.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// Written by serialize and compared by parse, so changing it makes files that carry the old text
// count as unreadable.
constexpr const char* kFormat = "tiptoe preferences";

std::string errnoText() { return std::strerror(errno); }

// Quotes and escapes a key. With the default handler, dump throws on invalid UTF-8, which would
// escape from flush and end the process when the destructor is flushing; replace substitutes the
// bad bytes instead.
std::string jsonString(const std::string& s) {
  return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The shortest text that reads back as the same float, so a hand-edited 4.9 stays 4.9.
std::string floatText(float f) {
  // JSON has no NaN or infinity, so 0 keeps the file parsable.
  if (!std::isfinite(f)) return "0";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  std::string s(buf, r.ptr);
  // 5 comes out of to_chars as "5" and becomes "5.0", while "1e+20" stays. This is for the
  // reader's eye: parse tells the type by the section, not by the point.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

// write may take only part of the text, so the loop goes on from where it stopped. On false, errno
// still holds the cause for the caller.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

// open runs after all members are initialised, as it may fill values_ and setAside_ and report
// through log_. It leaves dirty_ false, so opening alone never causes a write.
PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) { open(); }

PreferenceStore::~PreferenceStore() {
  // A failed flush reports here too, so a log that was passed in must outlive the store.
  if (dirty_) flush();
}

std::filesystem::path PreferenceStore::defaultFile() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::current_path();
  }
  return base / "tiptoe" / "preferences.json";
}

void PreferenceStore::report(const std::string& line) const {
  if (log_) log_->write(line);
}

int PreferenceStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  // A key holding a float reads as 0 here, not as a converted value.
  return it == values_.end() || it->second.isFloat ? 0 : it->second.i;
}

float PreferenceStore::getFloat(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->second.isFloat ? 0.0f : it->second.f;
}

void PreferenceStore::markDirty() { dirty_ = true; }

// Writing what a key already holds leaves the store clean: the menu writes the music
// volume every frame, and each write used to cost a new file and a sync a second later.

void PreferenceStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // The kind counts as well as the number: setting int 3 over float 3.0 is a change, and moves the
  // key to the other section of the file.
  if (it != values_.end() && !it->second.isFloat && it->second.i == value) return;
  if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
  it->second = Value{false, value, 0.0f};
  markDirty();
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.isFloat && it->second.f == value) return;
  if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
  it->second = Value{true, 0, value};
  markDirty();
}

void PreferenceStore::tick(double now) {
  if (!dirty_) {
    dirtySince_ = -1.0;
    return;
  }
  // The wait starts at the first tick that sees the change, and later changes don't restart it.
  // With a delay of 1.0, a change seen at 12.3 is written by the first tick at or after 13.3, even
  // if values change every frame. Negative means no wait has begun, so `now` must not be negative.
  if (dirtySince_ < 0.0) dirtySince_ = now;
  if (now - dirtySince_ >= flushDelay_) flush();
}

std::string PreferenceStore::serialize() const {
  std::string ints, floats;
  // The map is sorted by key, so equal contents give equal text whatever order they were set in.
  for (const auto& [key, v] : values_) {
    std::string& out = v.isFloat ? floats : ints;
    out += out.empty() ? "\n" : ",\n";
    out += "    " + jsonString(key) + ": " + (v.isFloat ? floatText(v.f) : std::to_string(v.i));
  }
  auto section = [](const std::string& body) { return body.empty() ? std::string("{}") : "{" + body + "\n  }"; };
  return std::string("{\n  \"format\": \"") + kFormat + "\",\n  \"version\": 1,\n  \"ints\": " + section(ints) +
         ",\n  \"floats\": " + section(floats) + "\n}\n";
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  const std::string text = serialize();
  std::error_code ec;
  const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  // The error is not looked at: if the folder is missing, the open below fails and reports it.
  std::filesystem::create_directories(dir, ec);
  // In the same folder, because rename can't cross file systems.
  const std::filesystem::path temp = file_.string() + ".new";
  auto fail = [&](const std::string& what) {
    report("preferences: could not write " + file_.string() + ": " + what);
    return false;
  };
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errnoText());
  if (!writeAll(fd, text)) {
    // Taken before close and unlink, which may overwrite errno.
    const std::string why = errnoText();
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(why);
  }
  if (writeHook_) writeHook_(WriteStage::Written);
  // Must come before the rename; otherwise a crash could leave the new name on disk with contents
  // that never got there.
  if (::fsync(fd) != 0) {
    const std::string why = errnoText();
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(why);
  }
  ::close(fd);
  if (writeHook_) writeHook_(WriteStage::Synced);
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    const std::string why = errnoText();
    ::unlink(temp.c_str());
    return fail(why);
  }
  if (writeHook_) writeHook_(WriteStage::Renamed);
  // The rename itself is only durable once the folder is synced.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  // Reached only on success, so after any failure the next flush tries again.
  dirty_ = false;
  dirtySince_ = -1.0;
  return true;
}

void PreferenceStore::open() {
  std::error_code ec;
  // A left-over new file is a write that never reached its rename: the old file is
  // still the one that counts.
  std::filesystem::remove(file_.string() + ".new", ec);
  // No file is the normal first run: the store starts empty and nothing is logged.
  if (!std::filesystem::exists(file_, ec)) return;
  const auto size = std::filesystem::file_size(file_, ec);
  if (ec) return moveAside(ec.message());
  if (size > kMaxFileBytes) return moveAside("it is " + std::to_string(size) + " bytes long");
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) return moveAside("it cannot be read");
  std::string error;
  if (!parse(text.str(), error)) {
    // parse stores values as it goes, so those read before the error must be dropped.
    values_.clear();
    moveAside(error);
  }
}

bool PreferenceStore::parse(const std::string& text, std::string& error) {
  Json j;
  try {
    j = parseStrictJson(text);
  } catch (const Json::exception& e) {
    error = "not valid JSON: " + withoutJsonTags(e.what());
    return false;
  }
  if (!j.is_object()) {
    error = "expected a JSON object";
    return false;
  }
  // Checks the top-level keys before any value is stored. "format" and "version" may be absent,
  // but an unknown key is refused; the next flush, which writes only values_, would lose it.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "format") {
      if (*it != kFormat) {
        error = "\"format\" is not \"" + std::string(kFormat) + "\"";
        return false;
      }
    } else if (k == "version") {
      if (*it != 1) {
        error = "unknown \"version\" " + it->dump();
        return false;
      }
    } else if (k != "ints" && k != "floats") {
      error = "unknown key \"" + k + "\"";
      return false;
    }
  }
  for (const char* section : {"ints", "floats"}) {
    const bool floats = section[0] == 'f';
    auto s = j.find(section);
    if (s == j.end()) continue;
    if (!s->is_object()) {
      error = std::string("\"") + section + "\" must be an object of key: value";
      return false;
    }
    for (auto it = s->begin(); it != s->end(); ++it) {
      const std::string where = std::string(section) + " \"" + it.key() + "\"";
      // Keys within one JSON object are unique, so a hit means "ints", read first, already stored
      // this key.
      if (values_.count(it.key())) {
        error = where + ": the key is also in the other section";
        return false;
      }
      if (floats) {
        // Tested as a double before narrowing: 1e39 is a finite double but beyond the float range.
        // Whole numbers are accepted too.
        if (!it->is_number() || !std::isfinite(it->get<double>()) ||
            std::fabs(it->get<double>()) > std::numeric_limits<float>::max()) {
          error = where + ": expected a number within the float range";
          return false;
        }
        values_[it.key()] = Value{true, 0, static_cast<float>(it->get<double>())};
      } else {
        // The unsigned test catches what wraps in the signed read: 18446744073709551615 becomes -1
        // as int64 and would pass the first two range tests.
        if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<int>::min() ||
            it->get<std::int64_t>() > std::numeric_limits<int>::max() ||
            (it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<int>::max())) {
          error = where + ": expected a whole number that fits in 32 bits";
          return false;
        }
        values_[it.key()] = Value{false, static_cast<int>(it->get<std::int64_t>()), 0.0f};
      }
    }
  }
  return true;
}

void PreferenceStore::moveAside(const std::string& reason) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::filesystem::path aside = file_.string() + ".unreadable-" + stamp;
  std::error_code ec;
  // rename would silently replace an earlier file of that name, so a second one in the same second
  // gets "-2", the next "-3".
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file_.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    report("preferences: " + file_.string() + " could not be read (" + reason + ") nor moved aside (" +
           ec.message() + "); starting with empty preferences");
    return;
  }
  // Set only once the move has succeeded, so setAside() never names a file that wasn't moved.
  setAside_ = aside;
  report("preferences: " + file_.string() + " could not be read (" + reason + "); kept it as " + aside.string() +
         " and starting with empty preferences");
}

}  // namespace tiptoe
