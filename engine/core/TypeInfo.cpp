/*
 * Finds a type's fields and operations by exact name and calls operations on a component.
 * TypeInfo::invoke looks the operation up or throws, then OperationInfo::invoke fits the argument
 * to the declared kind before the stored call runs. Lookups return pointers into the type's own
 * vectors, so adding entries afterwards can invalidate them.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/MetaError.h"

namespace tiptoe {

namespace {
const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
  }
  return "?";
}

// Relies on ArgKind listing its values in the order of OpArg's alternatives: index 2 is float, and
// ArgKind::Float is 2. Change the two together.
ArgKind kindOf(const OpArg& a) { return static_cast<ArgKind>(a.index()); }
}  // namespace

void OperationInfo::invoke(Component& target, const OpArg& arg) const {
  OpArg fitted = arg;
  const ArgKind given = kindOf(arg);
  if (given != this->arg) {
    // A whole number where a float is expected is fine; so is no argument, which
    // passes the type's zero, as a button bound without a value does.
    if (this->arg == ArgKind::Float && given == ArgKind::Int) {
      fitted = static_cast<float>(std::get<int>(arg));
    } else if (given == ArgKind::None) {
      if (this->arg == ArgKind::Int) fitted = 0;
      if (this->arg == ArgKind::Float) fitted = 0.0f;
      if (this->arg == ArgKind::String) fitted = std::string();
    } else if (this->arg != ArgKind::None) {
      // A float given to an int operation ends here too; it is not rounded. An operation without
      // an argument accepts anything and ignores it.
      throw MetaError("operation " + std::string(target.typeName()) + "." + name + " takes " +
                      argKindName(this->arg) + ", given " + argKindName(given));
    }
  }
  call(target, fitted);
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const {
  for (const OperationInfo& o : operations) {
    if (o.name == opName) return &o;
  }
  return nullptr;
}

const OperationInfo& TypeInfo::requireOperation(std::string_view opName) const {
  if (const OperationInfo* o = operation(opName)) return *o;
  throw MetaError("type " + name + " has no operation \"" + std::string(opName) + "\"");
}

void TypeInfo::invoke(Component& target, std::string_view opName, const OpArg& arg) const {
  requireOperation(opName).invoke(target, arg);
}

}  // namespace tiptoe
