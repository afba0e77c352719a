/*
 * Runs one full-window ad from its first second to a single closing callback. Headless, advance
 * closes it on elapsed time; otherwise requestClose ends it once closable allows. Both end in
 * close, and view works out its countdown and texts from the same elapsed time.
 */
#include "engine/ads/AdCover.h"

#include <algorithm>

namespace tiptoe {

AdCover::AdCover(Plan plan, std::function<void(AdShowState)> onClosed)
    : plan_(std::move(plan)), onClosed_(std::move(onClosed)) {}

void AdCover::advance(double seconds) {
  if (closed_) return;
  elapsed_ += std::max(0.0, seconds);
  if (!plan_.headless) return;
  // The skip is tested first: a 5 s ad drawn to skip closes at 2.5 s, any other at 5 s.
  if (plan_.skipWhenHeadless && elapsed_ >= plan_.lengthSeconds * 0.5) {
    close(AdShowState::Skipped);
  } else if (elapsed_ >= plan_.lengthSeconds) {
    close(AdShowState::Completed);
  }
}

bool AdCover::closable() const {
  return plan_.kind == Kind::Rewarded || elapsed_ >= plan_.closeAfterSeconds;
}

void AdCover::requestClose() {
  if (closed_ || !closable()) return;
  const bool watched = plan_.kind == Kind::Interstitial || elapsed_ >= plan_.lengthSeconds;
  close(watched ? AdShowState::Completed : AdShowState::Skipped);
}

// closed_ is set before the callback, so an advance or requestClose made from inside it returns at
// once.
void AdCover::close(AdShowState state) {
  closed_ = true;
  if (onClosed_) onClosed_(state);
}

CoverView AdCover::view() const {
  CoverView v;
  const bool rewarded = plan_.kind == Kind::Rewarded;
  v.title = std::string(rewarded ? "Rewarded video" : "Advertisement") + " - " + plan_.network;
  if (rewarded) {
    const bool done = elapsed_ >= plan_.lengthSeconds;
    v.secondsLeft = std::max(0.0, plan_.lengthSeconds - elapsed_);
    v.text = done ? "Reward earned" : "Watch to the end for your reward";
    v.closeLabel = done ? "Close" : "Skip";
  } else {
    v.secondsLeft = std::max(0.0, plan_.closeAfterSeconds - elapsed_);
    v.text = "A word from our sponsors";
  }
  v.closable = closable();
  return v;
}

}  // namespace tiptoe
