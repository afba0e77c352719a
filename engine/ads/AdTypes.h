#pragma once
#include <string>
#include <string_view>

namespace tiptoe {

/// Where a banner sits on the screen.
enum class BannerPosition { BottomLeft, BottomCenter, TopLeft, TopCenter };

/// Why the primary network could not initialize.
enum class AdInitError { Internal, InvalidArgument };
/// Why a placement did not load.
enum class AdLoadError { NoFill, Internal, Timeout, NotInitialized };
/// Why a placement could not be shown.
enum class AdShowError { NotReady, NotInitialized, VideoPlayerError, AlreadyShowing };
/// How a shown ad ended; Completed marks a video watched to the end.
enum class AdShowState { Completed, Skipped, Unknown };

/// The names the log prints for the kinds above, as the network reports them.
std::string_view adErrorName(AdInitError e);
std::string_view adErrorName(AdLoadError e);
std::string_view adErrorName(AdShowError e);
std::string_view adStateName(AdShowState s);

/// An RGBA colour of a banner's background, each 0..1.
struct BannerColor {
  float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace tiptoe
