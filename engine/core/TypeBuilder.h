/*
 * Collects a component type's reflection into a TypeInfo. Member pointers become closures that
 * read, write or call through a Component reference, with FieldCodec converting field values to
 * and from JSON. registerType creates the builder, lets the caller's function fill it and moves
 * the result into the registry; take empties the builder, so it comes last. The closures cast the
 * component without a check, so they must be given a component of the type they were built for.
 */
#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MetaError.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeRegistry.h"

namespace tiptoe {

enum class FieldFlag { Optional, Required };

/// Builds one component type's reflection next to the class:
///
///   registerType<Door>(registry, "DoorsLogicScript", [](TypeBuilder<Door>& t) {
///     t.field("openSpeed", &Door::openSpeed);
///     t.field("doorObject", &Door::doorObject, FieldFlag::Required);
///     t.op("OpenDoor", &Door::OpenDoor);
///   });
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    info_.name = std::move(name);
    info_.cppType = typeid(T);
    info_.hookMask = hookMaskOf<T>();
    // An abstract type, or one without a default constructor, keeps an empty create. It can still
    // be registered, for instance as a base for inherit.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info_.create = [] { return std::unique_ptr<Component>(new T()); };
    }
  }

  // Owner is deduced apart from T because the address of an inherited member, even written as
  // &T::member, is a pointer to a member of the base class that declares it.
  template <class F, class Owner>
  TypeBuilder& field(std::string name, F Owner::*member, FieldFlag flag = FieldFlag::Optional) {
    FieldInfo f = describe(std::move(name), member);
    f.required = flag == FieldFlag::Required;
    // Only this method fills in read. Both state overloads leave it empty, and calling an empty
    // std::function throws, so a loader has to look at readOnly first.
    f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
      FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A field the component keeps for itself: `--trace` reads it, a scene may not set it.
  template <class F, class Owner>
  TypeBuilder& state(std::string name, F Owner::*member) {
    FieldInfo f = describe(std::move(name), member);
    f.readOnly = true;
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// The same for state a component holds outside its own members (a value shared by
  /// every instance, or one computed from its parts).
  template <class F>
  TypeBuilder& state(std::string name, std::function<F(const T&)> get) {
    checkNew(name, info_.field(name) != nullptr, "field");
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<F>::typeName();
    f.readOnly = true;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      // The default comes from a T built here on its own, so both its constructor and get must
      // work during registration, with no scene around them.
      T sample;
      f.defaultValue = FieldCodec<F>::write(get(sample));
    }
    f.write = [get](const Component& c) { return FieldCodec<F>::write(get(static_cast<const T&>(c))); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class Owner>
  TypeBuilder& op(std::string name, R (Owner::*fn)()) {
    return addOp(std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) {
      call<R>(static_cast<T&>(c), fn);
    });
  }
  template <class R, class Owner>
  TypeBuilder& op(std::string name, R (Owner::*fn)(int)) {
    return addOp(std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) {
      call<R>(static_cast<T&>(c), fn, std::get<int>(a));
    });
  }
  // The kind recorded here and the alternative taken by std::get must agree, since std::get throws
  // on any other. OperationInfo::invoke sees to that: an int 2 given to this overload arrives as
  // 2.0f.
  template <class R, class Owner>
  TypeBuilder& op(std::string name, R (Owner::*fn)(float)) {
    return addOp(std::move(name), ArgKind::Float, [fn](Component& c, const OpArg& a) {
      call<R>(static_cast<T&>(c), fn, std::get<float>(a));
    });
  }
  // Matches a parameter of type std::string, const std::string& or std::string_view, among others.
  // A reference or view points into the argument, which invoke keeps only until the call returns,
  // so an operation that is a Sequence must copy the text before its first wait.
  template <class R, class Owner, class S>
    requires std::is_convertible_v<const std::string&, S>
  TypeBuilder& op(std::string name, R (Owner::*fn)(S)) {
    return addOp(std::move(name), ArgKind::String, [fn](Component& c, const OpArg& a) {
      call<R>(static_cast<T&>(c), fn, std::get<std::string>(a));
    });
  }

  TypeBuilder& partner(PartnerInfo::Kind kind, std::string name, std::string component = {}) {
    info_.partners.push_back({kind, std::move(name), std::move(component)});
    return *this;
  }

  /// Copies the fields and operations of an already registered base type.
  TypeBuilder& inherit(const TypeRegistry& registry, std::string_view baseName) {
    // The base must be registered first. Its entries are copied as they are, with default values
    // taken from the base class, and their closures still cast to that class, so T must derive
    // from it. Hooks, partners and validation are not copied. A name this builder already holds
    // throws; it does not override.
    const TypeInfo* base = registry.find(baseName);
    if (!base) throw MetaError("type " + info_.name + ": base type " + std::string(baseName) + " is not registered");
    for (const FieldInfo& f : base->fields) {
      checkNew(f.name, info_.field(f.name) != nullptr, "field");
      info_.fields.push_back(f);
    }
    for (const OperationInfo& o : base->operations) {
      checkNew(o.name, info_.operation(o.name) != nullptr, "operation");
      info_.operations.push_back(o);
    }
    return *this;
  }

  // Holds one check: a second call replaces the first.
  TypeBuilder& validate(std::function<std::vector<std::string>(const T&)> check) {
    info_.validate = [check](const Component& c) { return check(static_cast<const T&>(c)); };
    return *this;
  }

  TypeBuilder& validateInScene(std::function<std::vector<std::string>(const T&, const SceneCheckContext&)> check) {
    info_.validateInScene = [check](const Component& c, const SceneCheckContext& scene) {
      return check(static_cast<const T&>(c), scene);
    };
    return *this;
  }

  TypeInfo take() { return std::move(info_); }

 private:
  // Callers name R explicitly, as it decides at compile time whether the result is a sequence to
  // start or a value to drop.
  template <class R, class Fn, class... A>
  static void call(T& target, Fn fn, A&&... args) {
    if constexpr (std::is_same_v<R, Sequence>) {
      // An operation that is a timed sequence starts it on its component.
      target.startSequence((target.*fn)(std::forward<A>(args)...));
    } else {
      (target.*fn)(std::forward<A>(args)...);
    }
  }

  template <class F, class Owner>
  FieldInfo describe(std::string name, F Owner::*member) const {
    static_assert(std::is_base_of_v<Owner, T>);
    // Must come before the move below, which leaves name unusable for the lookup and the message.
    checkNew(name, info_.field(name) != nullptr, "field");
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<F>::typeName();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      // A new T is built for each field described, so the constructor runs many times during
      // registration and should have no lasting side effects. A type that can't be built this way
      // keeps a null default.
      T sample;
      f.defaultValue = FieldCodec<F>::write(sample.*member);
    }
    f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
    return f;
  }

  TypeBuilder& addOp(std::string name, ArgKind kind, std::function<void(Component&, const OpArg&)> fn) {
    checkNew(name, info_.operation(name) != nullptr, "operation");
    info_.operations.push_back({std::move(name), kind, std::move(fn)});
    return *this;
  }
  void checkNew(const std::string& name, bool taken, const char* what) const {
    if (taken) throw MetaError("type " + info_.name + ": " + what + " \"" + name + "\" is registered twice");
  }

  TypeInfo info_;
};

/// Registers T under `name`, with `describe` filling in its fields and operations.
template <class T, class Describe>
const TypeInfo& registerType(TypeRegistry& registry, std::string name, Describe describe) {
  TypeBuilder<T> builder(std::move(name));
  // If describe throws, for example on a repeated name, the registry has not been touched yet.
  describe(builder);
  return registry.add(builder.take());
}

// For a type with nothing to describe: the registry gets its name, class, hook mask and, where
// possible, its factory.
template <class T>
const TypeInfo& registerType(TypeRegistry& registry, std::string name) {
  return registerType<T>(registry, std::move(name), [](TypeBuilder<T>&) {});
}

}  // namespace tiptoe
