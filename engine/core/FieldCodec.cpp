/*
 * Holds the checks that the JSON codecs share, and the colour reader built on them. Single numbers
 * go through readNumber, and fixed-length lists apply it to each element. A value that does not
 * fit raises FieldError instead of being replaced by a default.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <limits>

namespace tiptoe::detail {

std::string jsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    // Signed and unsigned integers are separate kinds in the JSON library; both end up here.
    default: return "a whole number";
  }
}

void wrongType(const char* expected, const Json& j) {
  throw FieldError(std::string("expected ") + expected + ", got " + jsonKind(j));
}

float readNumber(const Json& j) {
  if (!j.is_number()) wrongType("a number", j);
  const double v = j.get<double>();
  if (!std::isfinite(v)) throw FieldError("number is not finite");
  // Stored as a float: a larger double would run as infinity.
  if (std::fabs(v) > std::numeric_limits<float>::max()) throw FieldError("number " + j.dump() + " is beyond the float range");
  return static_cast<float>(v);
}

Vec3 readVec(const Json& j, int n) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) {
    throw FieldError("expected a list of " + std::to_string(n) + " numbers, got " + jsonKind(j));
  }
  // Starts at zero, so a two-number list leaves z at 0.
  Vec3 v{0.0f};
  for (int i = 0; i < n; ++i) v[i] = readNumber(j[static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace tiptoe::detail

namespace tiptoe {

void FieldCodec<Vec4>::read(const Json& j, Vec4& out, LoadContext&) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::wrongType("a colour [r, g, b(, a)]", j);
  // Filling with 1 first makes a colour without alpha opaque: [0.2, 0.4, 0.6] gets alpha 1.
  out = Vec4(1.0f);
  for (std::size_t i = 0; i < j.size(); ++i) out[static_cast<int>(i)] = detail::readNumber(j[i]);
}

}  // namespace tiptoe
