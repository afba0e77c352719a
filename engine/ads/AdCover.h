#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/app/Cover.h"

namespace tiptoe {

/// A full-window ad over the game. An interstitial counts down, then offers its
/// close button, and counts as completed once closed. A rewarded video may be closed
/// at any time but completes only if it ran to its end; closing it earlier is
/// skipped. Headless, nobody presses anything: the ad closes itself after its
/// length, or at half of it when the simulation drew a skip.
class AdCover : public Cover {
 public:
  enum class Kind { Interstitial, Rewarded };
  struct Plan {
    Kind kind = Kind::Interstitial;
    std::string network;  ///< shown in the title: which network's ad this is
    std::string id;       ///< placement or ad unit
    double lengthSeconds = 5.0;
    double closeAfterSeconds = 5.0;
    bool headless = true;
    bool skipWhenHeadless = false;
  };

  AdCover(Plan plan, std::function<void(AdShowState)> onClosed);

  void advance(double seconds) override;
  void requestClose() override;
  bool closed() const override { return closed_; }
  CoverView view() const override;

  double elapsed() const { return elapsed_; }

 private:
  bool closable() const;
  void close(AdShowState state);

  Plan plan_;
  std::function<void(AdShowState)> onClosed_;
  double elapsed_ = 0.0;
  bool closed_ = false;
};

}  // namespace tiptoe
