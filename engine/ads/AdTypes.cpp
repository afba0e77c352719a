/*
 * Turns ad errors and end states into fixed log names. The switches have no default case, so a
 * compiler can warn about an enumerator left out, and the return after each one catches values
 * outside the enum. The views point at string literals and never dangle.
 */
#include "engine/ads/AdTypes.h"

namespace tiptoe {

std::string_view adErrorName(AdInitError e) {
  switch (e) {
    case AdInitError::Internal: return "INTERNAL_ERROR";
    case AdInitError::InvalidArgument: return "INVALID_ARGUMENT";
  }
  return "UNKNOWN";
}

std::string_view adErrorName(AdLoadError e) {
  switch (e) {
    case AdLoadError::NoFill: return "NO_FILL";
    case AdLoadError::Internal: return "INTERNAL_ERROR";
    case AdLoadError::Timeout: return "TIMEOUT";
    // Differs on purpose of lookup from the show error of the same enumerator name, which gives
    // NOT_INITIALIZED.
    case AdLoadError::NotInitialized: return "INITIALIZE_FAILED";
  }
  return "UNKNOWN";
}

std::string_view adErrorName(AdShowError e) {
  switch (e) {
    case AdShowError::NotReady: return "NOT_READY";
    case AdShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdShowError::AlreadyShowing: return "ALREADY_SHOWING";
  }
  return "UNKNOWN";
}

std::string_view adStateName(AdShowState s) {
  switch (s) {
    case AdShowState::Completed: return "COMPLETED";
    case AdShowState::Skipped: return "SKIPPED";
    case AdShowState::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

}  // namespace tiptoe
