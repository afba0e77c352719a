#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/SimulatedMediation.h"
#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/core/Log.h"
#include "game/ads/ADManage.h"

namespace tiptoe::game::test {

using Json = nlohmann::json;

/// A run that starts in a logo scene carrying only the ad manager, headless, with
/// the settings a test gives (merged over quick defaults: every ad fills at once
/// after 0.1 s and completes; no remote switch). "MainMenu" brings a second ad
/// manager. Log lines are kept with the game time they were written at.
class AdRun {
 public:
  struct Line {
    std::string text;
    double gameTime;
  };
  static constexpr double kFrame = 1.0 / 60.0;

  explicit AdRun(const Json& settings = Json::object(), int adsRemoved = 0);
  /// The same with the settings file written as is (for broken files).
  static std::unique_ptr<AdRun> withSettingsText(const std::string& text);
  ~AdRun();

  World& world() { return session_->world(); }
  GameSession& session() { return *session_; }
  ADManage& ads() { return *ADManage::instance; }
  SimulatedAdNetwork& primary() { return dynamic_cast<SimulatedAdNetwork&>(world().services().get<AdNetwork>()); }
  SimulatedMediation& mediation() { return dynamic_cast<SimulatedMediation&>(world().services().get<MediationAds>()); }
  const std::filesystem::path& settingsFile() const { return settingsFile_; }

  void frame() { session_->runFrame(kFrame); }
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) frame();
  }
  /// Runs frames until `done` or `wallSeconds` of real time have passed (for answers
  /// that come from another thread); returns whether `done` came true.
  bool until(const std::function<bool()>& done, double wallSeconds = 4.0);

  const std::vector<Line>& lines() const { return lines_; }
  bool logged(const std::string& text) const;
  int count(const std::string& text) const;
  /// Game times of the lines that are exactly `text`.
  std::vector<double> timesOf(const std::string& text) const;

 private:
  AdRun(const std::string& settingsText, int adsRemoved, bool);
  void setUp(const std::string& settingsText, int adsRemoved);

  ModuleList modules_;
  std::filesystem::path root_;
  std::filesystem::path settingsFile_;
  std::unique_ptr<GameSession> session_;
  std::vector<Line> lines_;
  int sink_ = 0;
};

}  // namespace tiptoe::game::test
