#pragma once
// Enum fields that scene files spell by name ("Box", "DepthOnly") instead of by
// number. A type opts in with a FieldCodec specialisation that derives from
// NamedEnumCodec and lists its names once.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace tiptoe {

template <class E, std::size_t N>
struct NamedEnumCodec {
  using Names = std::array<std::pair<E, std::string_view>, N>;

  static void read(const Names& names, const Json& j, E& out) {
    if (!j.is_string()) detail::wrongType("a name", j);
    const std::string text = j.get<std::string>();
    for (const auto& [value, name] : names) {
      if (name == text) {
        out = value;
        return;
      }
    }
    std::string known;
    for (const auto& [value, name] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    throw FieldError("unknown name \"" + text + "\" (expected one of " + known + ")");
  }
  static Json write(const Names& names, E v) {
    for (const auto& [value, name] : names) {
      if (value == v) return std::string(name);
    }
    return static_cast<int>(v);
  }
};

}  // namespace tiptoe

/// Declares FieldCodec<E> reading and writing the names in `table` (a constexpr
/// std::array of {E, "Name"} pairs). Use inside namespace tiptoe.
#define TIPTOE_NAMED_ENUM_CODEC(E, table)                                         \
  template <>                                                                     \
  struct FieldCodec<E> {                                                          \
    using Base = NamedEnumCodec<E, std::tuple_size_v<decltype(table)>>;           \
    static std::string typeName() { return "name"; }                              \
    static void read(const Json& j, E& out, LoadContext&) { Base::read(table, j, out); } \
    static Json write(E v) { return Base::write(table, v); }                      \
  }
