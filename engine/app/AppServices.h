#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Cover.h"

namespace tiptoe {

class World;

/// What the game asks of the application: quit, open an address in the browser or
/// store app, the system language, the frame counter.
class AppServices {
 public:
  /// Starts the program that shows an address; returns false if it could not start.
  using Opener = std::function<bool(const std::string& url)>;

  explicit AppServices(World& world);

  /// Asks the host to stop after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Opens an http or https address; anything else is refused with a log line.
  /// Returns whether the address was handed on.
  bool openUrl(std::string_view url);
  /// Replaces how addresses are opened (the headless host only logs them).
  void setOpener(Opener opener) { opener_ = std::move(opener); }

  /// The system language as a lower-case code ("ru", "pt", "en" when unknown).
  std::string systemLanguage() const;
  void setLanguageOverride(std::string code) { languageOverride_ = std::move(code); }

  /// Frames begun since the application started.
  std::uint64_t frameCount() const;

  /// Suspends the game behind `cover` until it closes (see Cover). A second cover
  /// while one is up replaces nothing and is refused: returns false.
  bool suspend(std::shared_ptr<Cover> cover);
  bool suspended() const { return cover_ != nullptr; }
  Cover* cover() const { return cover_.get(); }
  /// Hosts call this instead of running a frame while suspended; the suspension
  /// ends once the cover has closed.
  void advanceCover(double seconds);

  /// Strips over the bottom-left corner (banners), in the order they were shown.
  void showStrip(CornerStrip strip);
  void hideStrip(const std::string& owner);
  const std::vector<CornerStrip>& strips() const { return strips_; }

 private:
  World& world_;
  bool quitRequested_ = false;
  Opener opener_;
  std::string languageOverride_;
  std::shared_ptr<Cover> cover_;
  std::vector<CornerStrip> strips_;
};

/// Whether `url` is an http or https address with a host and no blanks or control
/// characters.
bool isWebAddress(std::string_view url);
/// Opens `url` with xdg-open, started directly (no shell) with the address as its
/// one argument.
bool openWithDesktop(const std::string& url);
/// The language code from locale variables as POSIX ranks them: LC_ALL, then
/// LC_MESSAGES, then LANG; LANGUAGE's first entry wins unless the locale is C.
/// `getenv` is injectable for tests.
std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv);

}  // namespace tiptoe
