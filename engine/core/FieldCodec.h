/*
 * Turns C++ field types into JSON handlers chosen at compile time. A codec pairs a type name with
 * a read that checks the JSON before converting it and a write that does the reverse. Enums and
 * lists delegate to the codecs of simpler types, while references and assets go through the load
 * context to turn a path into a live object.
 */
#pragma once
// How each field type is read from and written to scene JSON. Adding a field type
// means adding one FieldCodec specialisation here.
#include <algorithm>
#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/MetaError.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tiptoe {

namespace detail {
std::string jsonKind(const Json& j);
float readNumber(const Json& j);
Vec3 readVec(const Json& j, int n);
[[noreturn]] void wrongType(const char* expected, const Json& j);
}  // namespace detail

// Left undefined on purpose of the language rule that an incomplete type cannot be used: a field
// type with no codec fails to compile. The Enable parameter lets enable_if select whole families,
// such as enums and asset pointers.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::string typeName() { return "bool"; }
  static void read(const Json& j, bool& out, LoadContext&) {
    if (!j.is_boolean()) detail::wrongType("true or false", j);
    out = j.get<bool>();
  }
  static Json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string typeName() { return "int"; }
  static void read(const Json& j, int& out, LoadContext&) {
    // Goes by the JSON kind and not the value, so 3.0 is refused although it is whole.
    if (!j.is_number_integer()) detail::wrongType("a whole number", j);
    // Values above LLONG_MAX would wrap when converted to a signed type: 18446744073709551615
    // would turn into -1 and pass the range check. Capping them at LLONG_MAX keeps them large, so
    // the check below rejects them.
    const auto wide = j.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(j.get<unsigned long long>(), LLONG_MAX))
                                             : j.get<long long>();
    if (wide < INT_MIN || wide > INT_MAX) throw FieldError("whole number out of range: " + j.dump());
    out = static_cast<int>(wide);
  }
  static Json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
  static std::string typeName() { return "float"; }
  static void read(const Json& j, float& out, LoadContext&) { out = detail::readNumber(j); }
  // JSON numbers are doubles, so 0.1f is written as 0.10000000149011612; reading that back gives
  // the same float.
  static Json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string typeName() { return "string"; }
  static void read(const Json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) detail::wrongType("a string", j);
    out = j.get<std::string>();
  }
  static Json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static std::string typeName() { return "vec2"; }
  static void read(const Json& j, Vec2& out, LoadContext&) {
    // The shared reader returns a Vec3, whose unused z is dropped here.
    const Vec3 v = detail::readVec(j, 2);
    out = {v.x, v.y};
  }
  static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static std::string typeName() { return "vec3"; }
  static void read(const Json& j, Vec3& out, LoadContext&) { out = detail::readVec(j, 3); }
  static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

/// Colours: [r, g, b] or [r, g, b, a], 0..1.
template <>
struct FieldCodec<Vec4> {
  static std::string typeName() { return "color"; }
  static void read(const Json& j, Vec4& out, LoadContext&);
  // Alpha is written even when the file left it out, so a three-number colour comes back with
  // four.
  static Json write(Vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

/// Rotations as Euler degrees [x, y, z] (see eulerDegrees).
template <>
struct FieldCodec<Quat> {
  static std::string typeName() { return "rotation"; }
  static void read(const Json& j, Quat& out, LoadContext&) { out = eulerDegrees(detail::readVec(j, 3)); }
  // Several sets of angles describe one rotation, so the angles written may differ from those that
  // were read.
  static Json write(const Quat& q) {
    const Vec3 e = toEulerDegrees(q);
    return Json::array({e.x, e.y, e.z});
  }
};

// Enums travel as plain integers through the int codec, which gives them its range check and
// refuses names given as strings. Renumbering the enumerators therefore changes the meaning of
// existing scene data.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string typeName() { return "int"; }
  static void read(const Json& j, E& out, LoadContext& ctx) {
    int v = 0;
    FieldCodec<int>::read(j, v, ctx);
    out = static_cast<E>(v);
  }
  static Json write(E v) { return static_cast<int>(v); }
};

/// An object of the same file, by its path; a component by the path of its object.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string typeName() {
    // The name does not tell component types apart; the one required is known only from T.
    if constexpr (std::is_same_v<T, Object>) return "object";
    else return "component";
  }
  static void read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    // A null result clears the reference without an error; whether a bad path throws is up to the
    // context.
    Object* o = ctx.resolveObject(j);
    if (!o) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, Object>) {
      out = Ref<Object>(o);
    } else {
      // The JSON names just the object, so the field's own type decides which component is looked
      // up on it. An object that lacks one is an error, not an empty reference.
      T* c = o->getComponent<T>();
      if (!c) throw FieldError("object \"" + o->path() + "\" has no component of the field's type");
      out = Ref<T>(c);
    }
  }
  static Json write(const Ref<T>& r) {
    if (!r) return nullptr;
    if constexpr (std::is_same_v<T, Object>) return r->path();
    else return r->object().path();
  }
};

/// An asset by its path under the assets folder.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static std::string typeName() { return std::string("asset:") + T::kAssetKind; }
  static void read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) detail::wrongType("an asset path", j);
    auto asset = ctx.loadAsset(T::kAssetKind, j.get<std::string>());
    // The cast gives null both for a null result and for an asset of another class, so the one
    // check below covers both. By then the field has been overwritten and is null when the error
    // is thrown.
    out = std::dynamic_pointer_cast<T>(asset);
    if (!out) throw FieldError("\"" + j.get<std::string>() + "\" is not a " + T::kAssetKind + " asset");
  }
  static Json write(const std::shared_ptr<T>& a) {
    if (!a) return nullptr;
    return a->path();
  }
};

// Works for any element type that has a codec, lists included, so a nested list reports itself as
// list<list<int>>.
template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string typeName() { return "list<" + FieldCodec<T>::typeName() + ">"; }
  static void read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) detail::wrongType("a list", j);
    // Elements are read into a separate list, so a failure partway leaves the field's old contents
    // untouched.
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::read(j[i], items[i], ctx);
      } catch (const FieldError& e) {
        // Each level adds its own index as the error passes outwards. Reading [[1], [2, 3, "x"]]
        // as lists of int reports "item 1: item 2: expected a whole number, got a string".
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(items);
  }
  static Json write(const std::vector<T>& v) {
    // Starting from an explicit array makes an empty list come out as [], where a default Json
    // would be null and be refused on reading.
    Json a = Json::array();
    for (const T& item : v) a.push_back(FieldCodec<T>::write(item));
    return a;
  }
};

}  // namespace tiptoe
