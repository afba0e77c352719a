#pragma once
// What a level's route shows about its stealth: played frame by frame, how far the
// player went and how long it took, how close the guards came without seeing them, and
// how many times a guard passed close by with nothing between them while the player
// went unseen (behind the guard's back, hidden in a bed, or with the guard stunned).
#include <map>
#include <ostream>
#include <string>

namespace tiptoe::levelplay {

class LevelRun;

struct RouteReport {
  std::string level;
  double length = 0.0;   ///< m walked on the ground plane
  double seconds = 0.0;  ///< s of unscaled time until the win, or the whole run
  bool won = false;
  bool lost = false;
  bool seen = false;             ///< some guard was alerted on the way
  double closestUnseen = -1.0;   ///< m, nearest guard in clear line while unnoticed; -1: none in clear line
  int closePasses = 0;
  std::map<std::string, int> passesBy;  ///< guard name -> close passes
};

/// Watches a run and adds up its report; call `sample` after every frame.
class ReportWatcher {
 public:
  /// A guard within this many metres, with a clear line, while the player goes unseen.
  static constexpr double kCloseDistance = 6.0;
  /// A pass ends once its conditions have failed for this long (a guard turning on the
  /// spot for a frame is the same pass).
  static constexpr double kPassGap = 1.0;

  explicit ReportWatcher(LevelRun& run);
  void sample();
  const RouteReport& report() const { return report_; }

 private:
  struct GuardState {
    bool inPass = false;
    double lastClose = -1e9;
  };
  LevelRun& run_;
  RouteReport report_;
  std::map<std::string, GuardState> guards_;
  bool havePrevious_ = false;
  double prevX_ = 0.0, prevZ_ = 0.0;
  unsigned sightMask_ = 0;
};

/// The README's table: a header and one row per report.
void printReportHeader(std::ostream& out);
void printReportRow(std::ostream& out, const RouteReport& r);

}  // namespace tiptoe::levelplay
