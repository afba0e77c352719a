#include "engine/core/StrictJson.h"

#include <set>
#include <string>
#include <vector>

namespace tiptoe {

namespace {

/// Follows the parser through the document so a refusal can say where it happened.
template <class Json>
class StrictWatch {
 public:
  bool operator()(int depth, typename Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        if (depth >= kMaxJsonDepth) {
          fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + path(open_.size()));
        }
        open_.push_back({event == Json::parse_event_t::object_start, {}, {}, 0});
        break;
      case Json::parse_event_t::key: {
        Frame& f = open_.back();
        f.key = parsed.template get<std::string>();
        if (!f.keys.insert(f.key).second) fail("the key \"" + f.key + "\" appears twice in the object at " + path(open_.size() - 1));
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        open_.pop_back();
        finishedValue();
        break;
      case Json::parse_event_t::value:
        finishedValue();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
    std::size_t index;
  };

  void finishedValue() {
    if (!open_.empty() && !open_.back().object) ++open_.back().index;
  }

  /// A JSON pointer through the first `levels` open containers, "/" for the top.
  std::string path(std::size_t levels) const {
    std::string p;
    for (std::size_t i = 0; i < levels; ++i) {
      p += "/" + (open_[i].object ? open_[i].key : std::to_string(open_[i].index));
    }
    return p.empty() ? "/" : p;
  }

  [[noreturn]] static void fail(const std::string& what) { throw Json::parse_error::create(101, 0, what, nullptr); }

  std::vector<Frame> open_;
};

/// The parser refuses a number beyond a double's range (1e309) as out of range, not as a
/// syntax error; callers report syntax errors with their place, so it becomes one here.
template <class Json>
[[noreturn]] void refuseHugeNumber(std::string_view text, const typename Json::out_of_range& e) {
  const std::string what = e.what();
  const auto open = what.find('\'');
  const auto close = what.rfind('\'');
  const std::string token = open < close ? what.substr(open + 1, close - open - 1) : std::string();
  const auto at = token.empty() ? std::string_view::npos : text.find(token);
  const std::size_t byte = at == std::string_view::npos ? 0 : at + 1;
  throw Json::parse_error::create(101, byte, "the number " + token + " is beyond the range of numbers", nullptr);
}

template <class Json>
Json parseStrict(std::string_view text, bool allowComments) {
  StrictWatch<Json> watch;
  try {
    return Json::parse(text.begin(), text.end(), std::ref(watch), true, allowComments);
  } catch (const typename Json::out_of_range& e) {
    refuseHugeNumber<Json>(text, e);
  }
}

}  // namespace

nlohmann::json parseStrictJson(std::string_view text, bool allowComments) {
  return parseStrict<nlohmann::json>(text, allowComments);
}

nlohmann::ordered_json parseStrictOrderedJson(std::string_view text, bool allowComments) {
  return parseStrict<nlohmann::ordered_json>(text, allowComments);
}

std::string withoutJsonTags(std::string text) {
  for (auto at = text.find("[json.exception."); at != std::string::npos; at = text.find("[json.exception.", at)) {
    const auto close = text.find("] ", at);
    if (close == std::string::npos) break;
    text.erase(at, close + 2 - at);
  }
  return text;
}

}  // namespace tiptoe
