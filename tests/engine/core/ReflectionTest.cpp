/*
 * Describes a component type to a registry and then works with it by name alone: reading and
 * writing fields as JSON, calling operations with one argument, and failing with exact messages.
 * Lamp supplies one field for each kind of value under test and records what its operations
 * received. Each test makes its own TypeRegistry, because registering a name a second time in the
 * same one is an error.
 */
#include <gtest/gtest.h>

#include "engine/core/MetaError.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace tiptoe::test {
namespace {

struct Lamp : Component {
  float brightness = 0.5f;
  int colourIndex = 2;
  std::string label = "hall";
  Ref<Object> target;
  std::vector<float> steps;
  // Starts at -1 so that a call passing 0 or more leaves a visible trace.
  int lastArg = -1;
  std::string lastText;
  void Toggle() { lastArg = 0; }
  void SetLevel(int level) { lastArg = level; }
  void Say(const std::string& text) { lastText = text; }
};

// A loading context in which nothing can be found: a null reference resolves to no object, while
// other references and asset requests raise a FieldError.
struct NoObjects : LoadContext {
  Object* resolveObject(const Json& ref) override {
    if (ref.is_null()) return nullptr;
    throw FieldError("no object \"" + ref.dump() + "\"");
  }
  std::shared_ptr<Asset> loadAsset(std::string_view, const std::string& p) override {
    throw FieldError("no asset " + p);
  }
};

const TypeInfo& registerLamp(TypeRegistry& r) {
  return registerType<Lamp>(r, "Lamp", [](TypeBuilder<Lamp>& t) {
    t.field("brightness", &Lamp::brightness);
    t.field("colourIndex", &Lamp::colourIndex);
    t.field("label", &Lamp::label);
    t.field("target", &Lamp::target, FieldFlag::Required);
    t.field("steps", &Lamp::steps);
    t.op("Toggle", &Lamp::Toggle);
    t.op("SetLevel", &Lamp::SetLevel);
    t.op("Say", &Lamp::Say);
  });
}

TEST(Reflection, FieldsCarryTypesDefaultsAndReadAndWriteValues) {
  TypeRegistry r;
  const TypeInfo& t = registerLamp(r);
  EXPECT_EQ(t.field("brightness")->typeName, "float");
  // The defaults expected here are the member initialisers of Lamp; none is given at registration.
  EXPECT_EQ(t.field("brightness")->defaultValue, Json(0.5f));
  EXPECT_EQ(t.field("label")->defaultValue, Json("hall"));
  EXPECT_EQ(t.field("target")->typeName, "object");
  EXPECT_TRUE(t.field("target")->required);
  EXPECT_EQ(t.field("steps")->typeName, "list<float>");

  Lamp lamp;
  NoObjects ctx;
  // Directions are those of the field: read takes JSON into the component, write gives the
  // component's value back as JSON.
  t.field("colourIndex")->read(lamp, Json(7), ctx);
  // A whole number is accepted where a float is wanted. Both values are exact in binary, so the
  // comparison below needs no tolerance.
  t.field("steps")->read(lamp, Json::array({1, 2.5}), ctx);
  EXPECT_EQ(lamp.colourIndex, 7);
  EXPECT_EQ(t.field("steps")->write(lamp), Json::array({1.0f, 2.5f}));
}

TEST(Reflection, WrongValueTypesAreFieldErrorsSayingWhatWasExpected) {
  TypeRegistry r;
  const TypeInfo& t = registerLamp(r);
  Lamp lamp;
  NoObjects ctx;
  struct Bad {
    const char* field;
    Json value;
    const char* message;
  };
  // A fraction is refused, not truncated, for an int field, and 4294967296 is 2 to the 32nd, too
  // large for a 32-bit int. List errors name the item counting from 0, so the "x" is item 1. The
  // doubled quotes in the last message arise because NoObjects puts its own quotes around dump(),
  // which already quotes a string.
  const Bad cases[] = {
      {"colourIndex", Json(1.5), "expected a whole number, got a number"},
      {"colourIndex", Json(4294967296LL), "whole number out of range: 4294967296"},
      {"brightness", Json("bright"), "expected a number, got a string"},
      {"label", Json(3), "expected a string, got a whole number"},
      {"steps", Json::array({1, "x"}), "item 1: expected a number, got a string"},
      {"target", Json("Nowhere"), "no object \"\"Nowhere\"\""},
  };
  for (const Bad& b : cases) {
    try {
      t.field(b.field)->read(lamp, b.value, ctx);
      ADD_FAILURE() << b.field << " accepted " << b.value;
    } catch (const FieldError& e) {
      EXPECT_STREQ(e.what(), b.message) << b.field;
    }
  }
}

TEST(Reflection, OperationsByNameWithOneConstantArgument) {
  TypeRegistry r;
  const TypeInfo& t = registerLamp(r);
  // The world looks types up in this registry, which is why the component's typeInfo is the very
  // entry returned above. The registry is declared first and so outlives the world.
  World w(&r);
  Lamp& lamp = w.create("L").addComponent<Lamp>();
  EXPECT_EQ(lamp.typeInfo(), &t);
  t.invoke(lamp, "SetLevel", 4);
  EXPECT_EQ(lamp.lastArg, 4);
  t.invoke(lamp, "Say", std::string("hello"));
  EXPECT_EQ(lamp.lastText, "hello");
  // The argument type must suit the operation; text is not converted to an int.
  EXPECT_THROW(t.invoke(lamp, "SetLevel", std::string("four")), MetaError);
  try {
    t.invoke(lamp, "Explode");
    FAIL();
  } catch (const MetaError& e) {
    EXPECT_STREQ(e.what(), "type Lamp has no operation \"Explode\"");
  }
}

TEST(Reflection, NamesRegisteredTwiceAreClearErrors) {
  TypeRegistry r;
  registerLamp(r);
  try {
    registerType<Lamp>(r, "Lamp");
    FAIL();
  } catch (const MetaError& e) {
    EXPECT_STREQ(e.what(), "component type \"Lamp\" is registered twice");
  }
  struct Other : Component {
    float a = 0;
  };
  // The type's own name is new, so the failure comes from inside the builder, at the second field.
  // The find below shows that the partly described type was not kept.
  try {
    registerType<Other>(r, "Other", [](TypeBuilder<Other>& b) {
      b.field("a", &Other::a);
      b.field("a", &Other::a);
    });
    FAIL();
  } catch (const MetaError& e) {
    EXPECT_STREQ(e.what(), "type Other: field \"a\" is registered twice");
  }
  EXPECT_EQ(r.find("Other"), nullptr) << "a failed registration leaves nothing behind";
}

}  // namespace
}  // namespace tiptoe::test
