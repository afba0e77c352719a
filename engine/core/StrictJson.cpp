#include "engine/core/StrictJson.h"

#include <string>
#include <vector>

namespace tiptoe {

namespace {

/// Builds the document from the parser's events, as the library's own builder does, and
/// refuses a key the object being built already holds, or a container opened too deep.
/// (The library's filtering parser could watch for the same, but every scene and template
/// passes through here on a level load, and it costs half as much again as this.)
template <class Json>
class StrictBuilder {
 public:
  using Object = typename Json::object_t;
  using Array = typename Json::array_t;

  Json& result() { return root_; }

  bool null() { return add(Json(nullptr)); }
  bool boolean(bool v) { return add(Json(v)); }
  bool number_integer(typename Json::number_integer_t v) { return add(Json(v)); }
  bool number_unsigned(typename Json::number_unsigned_t v) { return add(Json(v)); }
  bool number_float(typename Json::number_float_t v, const typename Json::string_t&) { return add(Json(v)); }
  bool string(typename Json::string_t& v) { return add(Json(std::move(v))); }
  bool binary(typename Json::binary_t& v) { return add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(typename Json::string_t& k) {
    auto [at, fresh] = open_.back()->template get_ref<Object&>().emplace(std::move(k), Json());
    if (!fresh) fail("the key \"" + at->first + "\" appears twice in the object at " + path());
    slot_ = &at->second;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    if (e.id >= 400 && e.id < 500) throw static_cast<const typename Json::out_of_range&>(e);
    throw static_cast<const typename Json::parse_error&>(e);
  }

 private:
  bool add(Json&& v) {
    place(std::move(v));
    return true;
  }
  Json* place(Json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    if (open_.back()->is_array()) {
      auto& list = open_.back()->template get_ref<Array&>();
      list.push_back(std::move(v));
      return &list.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool open(typename Json::value_t kind) {
    const bool tooDeep = open_.size() >= static_cast<std::size_t>(kMaxJsonDepth);
    open_.push_back(place(Json(kind)));
    if (tooDeep) fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + path());
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  /// A JSON pointer to the innermost open container, "/" for the top. Worked out only
  /// for a refusal: each container's place in the one around it is looked up.
  std::string path() const {
    std::string p;
    for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
      const Json& outer = *open_[i];
      if (outer.is_array()) {
        // Appended piece by piece: g++ 12 at -O3 takes "/" + text for an overlapping copy.
        p += '/';
        p += std::to_string(open_[i + 1] - outer.template get_ref<const Array&>().data());
        continue;
      }
      for (const auto& [name, value] : outer.template get_ref<const Object&>()) {
        if (&value != open_[i + 1]) continue;
        p += '/';
        p += name;
      }
    }
    return p.empty() ? "/" : p;
  }

  [[noreturn]] static void fail(const std::string& what) { throw Json::parse_error::create(101, 0, what, nullptr); }

  Json root_;
  std::vector<Json*> open_;
  Json* slot_ = nullptr;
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
  StrictBuilder<Json> builder;
  try {
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, allowComments);
    return std::move(builder.result());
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
