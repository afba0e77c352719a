#pragma once
#include <string>

namespace tiptoe {

/// What a window shows of a cover: a title, a line of text, a countdown and whether
/// the player may close it now.
struct CoverView {
  std::string title;
  std::string text;
  double secondsLeft = 0.0;  ///< of the countdown; 0 when it has run out
  bool closable = false;
  std::string closeLabel = "Close";
};

/// Something outside the game that covers it whole, the way a full-window ad covers
/// an app on a phone. While one is up the game is suspended: the hosts run no frame,
/// so no game or unscaled time passes, sound pauses and input goes to the cover.
class Cover {
 public:
  virtual ~Cover() = default;
  /// `seconds` of real time pass for the cover alone. A headless cover ends itself.
  virtual void advance(double seconds) = 0;
  /// The player asked to close it (the close button, Escape); ignored until closable.
  virtual void requestClose() = 0;
  virtual bool closed() const = 0;
  virtual CoverView view() const = 0;
};

/// A strip drawn over the game's bottom-left corner while shown, such as a banner.
struct CornerStrip {
  std::string owner;  ///< who shows it; one strip per owner
  std::string text;
};

}  // namespace tiptoe
