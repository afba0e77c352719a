#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/ads/SimulatedAdsConfig.h"

namespace tiptoe::game {

/// The values that belong to the publisher's accounts and sites rather than to a
/// scene: the ad networks' identifiers, the remote ad switch, the store page and the
/// other-apps address. They come from one settings file (assets/settings.json unless
/// `--settings FILE` names another); what the file leaves out keeps its default.
struct GameSettings {
  /// The primary ad network's game id (digits, as the network hands them out).
  std::string gameId = "5713291";
  /// The mediation SDK key: 86 letters, digits, '-' or '_'.
  std::string mediationSdkKey =
      "tq3Fh7Kp_Zx2Wm9Lb4Rv8Nc1Yd6Gs0Je5Hu-Ta3Pk7Qw2Ei9Ox4Ul8Mz1Vn6Cr0Bf5Dy3Sg7Xh2Ka9Lj4Wq8Np";
  /// Mediation ad units, 16 lowercase hexadecimal digits each: the ad manager's three
  /// and the gameplay screen's two rewarded units.
  std::string mediationInterstitialUnit = "3f9c1a7e52b04d86";
  std::string mediationRewardedUnit = "a41e6c0b9d27f583";
  std::string mediationBannerUnit = "0c5d8e2f71a94b36";
  std::string windowRewardUnit = "e87b3d1c40f6a925";
  std::string ghostRewardUnit = "5b2a9f6e0d83c147";
  /// The plain-text document whose body "off" switches banners and interstitials
  /// off; empty: no remote switch (the shipped settings name one).
  std::string remoteSwitchAddress;
  /// How long the remote switch may take: to connect, and in all.
  double remoteSwitchConnectSeconds = 10.0;
  double remoteSwitchTotalSeconds = 20.0;
  /// The game's store page: no default, the file must give it for `VoteApp` and
  /// `RateAppLink` to open anything.
  std::string storePage;
  /// The publisher's other games; empty: nothing to open.
  std::string otherAppsAddress;

  /// How the simulated ad networks behave, per placement or ad unit.
  SimulatedAdsConfig simulatedAds;

  /// False after a broken file: the ad manager then runs unconfigured for the run.
  bool valid = true;
  /// Why not: one message naming the file and the key.
  std::string problem;
  /// The file the values came from (empty: the defaults alone).
  std::filesystem::path source;

  /// Reads `file`. A missing file gives the defaults. A broken one, or one with an
  /// unknown key or a malformed value, gives `valid` false and the `problem`.
  static GameSettings load(const std::filesystem::path& file);
};

/// 16 lowercase hexadecimal digits.
bool isAdUnitId(const std::string& text);
/// 86 characters, each a letter, digit, '-' or '_'.
bool isSdkKey(const std::string& text);

}  // namespace tiptoe::game
