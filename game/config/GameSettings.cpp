/*
 * Reads the settings file into a GameSettings, all or nothing. load walks the keys of the parsed
 * JSON object, finds each in the table from keys() and hands it to apply, which checks the value
 * before writing it through a member pointer. The first problem ends the read: the `broken` lambda
 * returns a fresh object of defaults marked invalid, so values accepted earlier in the file are
 * dropped.
 */
#include "game/config/GameSettings.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/StrictJson.h"
#include "engine/app/AppServices.h"
#include "engine/scene/TextFile.h"

namespace tiptoe::game {

namespace {

using Json = nlohmann::json;

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::size_t kMaxSettingsBytes = 64u * 1024u;

enum class Format { GameId, SdkKey, AdUnit, WebAddress, OptionalWebAddress, Seconds };

// Ties a JSON key to the member it fills. A Seconds entry must set `seconds` and the other formats
// `text`, because apply goes by the format alone and uses the matching pointer without a null
// check.
struct Key {
  const char* name;
  Format format;
  std::string GameSettings::*text = nullptr;
  double GameSettings::*seconds = nullptr;
};

// Built on the first call and kept for the rest of the program. A plain setting needs an entry
// here before load accepts its key; Seconds entries pass nullptr for `text` to reach the `seconds`
// slot.
const std::vector<Key>& keys() {
  static const std::vector<Key> list = {
      {"gameId", Format::GameId, &GameSettings::gameId},
      {"mediationSdkKey", Format::SdkKey, &GameSettings::mediationSdkKey},
      {"mediationInterstitialUnit", Format::AdUnit, &GameSettings::mediationInterstitialUnit},
      {"mediationRewardedUnit", Format::AdUnit, &GameSettings::mediationRewardedUnit},
      {"mediationBannerUnit", Format::AdUnit, &GameSettings::mediationBannerUnit},
      {"windowRewardUnit", Format::AdUnit, &GameSettings::windowRewardUnit},
      {"ghostRewardUnit", Format::AdUnit, &GameSettings::ghostRewardUnit},
      {"remoteSwitchAddress", Format::OptionalWebAddress, &GameSettings::remoteSwitchAddress},
      {"remoteSwitchConnectSeconds", Format::Seconds, nullptr, &GameSettings::remoteSwitchConnectSeconds},
      {"remoteSwitchTotalSeconds", Format::Seconds, nullptr, &GameSettings::remoteSwitchTotalSeconds},
      {"storePage", Format::WebAddress, &GameSettings::storePage},
      {"otherAppsAddress", Format::OptionalWebAddress, &GameSettings::otherAppsAddress},
  };
  return list;
}

bool isGameId(const std::string& s) {
  if (s.empty() || s.size() > 16) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Empty when the value fits, otherwise what it should have been.
std::string formatProblem(Format format, const std::string& v) {
  switch (format) {
    case Format::GameId: return isGameId(v) ? "" : "is not a game id (1 to 16 digits)";
    case Format::SdkKey: return isSdkKey(v) ? "" : "is not an SDK key (86 letters, digits, '-' or '_')";
    case Format::AdUnit: return isAdUnitId(v) ? "" : "is not an ad unit id (16 lowercase hexadecimal digits)";
    case Format::WebAddress: return isWebAddress(v) ? "" : "is not an http or https address";
    case Format::OptionalWebAddress:
      return v.empty() || isWebAddress(v) ? "" : "is not an http or https address (or empty)";
    // apply has already dealt with times and returned, so this case only completes the switch.
    case Format::Seconds: return "";
  }
  return "";
}

// Applies one key's value; returns the problem, empty when it fit.
std::string apply(const Key& key, const Json& value, GameSettings& out) {
  if (key.format == Format::Seconds) {
    if (!value.is_number()) return "is not a number of seconds";
    const double s = value.get<double>();
    // The range leaves out 0 and includes 600: 0.5 and 600 pass, 0 and 600.5 do not. NaN would
    // slip through both comparisons, hence the isfinite test.
    if (!std::isfinite(s) || s <= 0.0 || s > 600.0) return "is not a time between 0 and 600 s";
    out.*key.seconds = s;
    return "";
  }
  if (!value.is_string()) return "is not a text";
  const std::string text = value.get<std::string>();
  // Checked before the assignment below, so a value that does not fit leaves the member untouched.
  if (std::string problem = formatProblem(key.format, text); !problem.empty()) return problem;
  out.*key.text = text;
  return "";
}

}  // namespace

bool isAdUnitId(const std::string& text) {
  if (text.size() != 16) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool isSdkKey(const std::string& text) {
  if (text.size() != 86) return false;
  for (char c : text) {
    // Spelled out as ranges because std::isalnum depends on the locale and must not be given a
    // negative char.
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

GameSettings GameSettings::load(const std::filesystem::path& file) {
  GameSettings settings;
  std::error_code ec;
  // With an error_code, exists reports failure as false instead of throwing, so a path that cannot
  // be examined also gives the defaults, with `valid` true and `source` empty.
  if (!std::filesystem::exists(file, ec)) return settings;
  settings.source = file;
  const std::string where = "settings " + file.string() + ": ";
  auto broken = [&](std::string message) {
    GameSettings unconfigured;
    unconfigured.valid = false;
    unconfigured.source = file;
    unconfigured.problem = where + message + "; the ads stay off for this run";
    return unconfigured;
  };
  std::string readError;
  const auto text = readTextFile(file, readError, kMaxSettingsBytes);
  if (!text) return broken(readError);
  Json json;
  try {
    json = parseStrictJson(*text, true);
  } catch (const Json::parse_error& e) {
    return broken("is not valid JSON: " + withoutJsonTags(e.what()));
  }
  if (!json.is_object()) return broken("is not a JSON object");
  for (const auto& [name, value] : json.items()) {
    if (name == "//") continue;
    if (name == "simulatedAds") {
      try {
        // Has a structure of its own, so it bypasses the key table; its exception becomes an
        // ordinary `problem`.
        settings.simulatedAds = SimulatedAdsConfig::parse(value);
      } catch (const std::invalid_argument& e) {
        return broken("key \"simulatedAds\": " + std::string(e.what()));
      }
      continue;
    }
    const auto& list = keys();
    const std::string& key = name;  // a structured binding cannot be captured before C++20 compilers catch up
    const auto it = std::find_if(list.begin(), list.end(), [&key](const Key& k) { return key == k.name; });
    // Refused instead of skipped, so a misspelt key shows up as a problem and does not quietly
    // leave a default in place.
    if (it == list.end()) return broken("unknown key \"" + name + "\"");
    if (std::string problem = apply(*it, value, settings); !problem.empty()) {
      return broken("key \"" + name + "\" " + problem);
    }
  }
  return settings;
}

}  // namespace tiptoe::game
