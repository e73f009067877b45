/*
 * Checks how a Value converts between scalar kinds and that copying one also copies the containers
 * nested in it.
 */
#include "engine/base/value.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Value, ConvertsBetweenScalarKinds) {
  struct Case {
    Value value;
    int asInt;
    double asDouble;
    std::string asString;
    bool asBool;
  };
  // Doubles lose their fraction as ints, so 2.5 gives 2. Text that is no number gives 0 yet still
  // counts as true.
  const Case cases[] = {
      {Value(42), 42, 42.0, "42", true},      {Value(2.5), 2, 2.5, "2.5", true},
      {Value("17"), 17, 17.0, "17", true},    {Value("junk"), 0, 0.0, "junk", true},
      {Value(false), 0, 0.0, "false", false}, {Value(), 0, 0.0, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.asString();
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << c.value.asString();
    EXPECT_EQ(c.value.asString(), c.asString);
    EXPECT_EQ(c.value.asBool(), c.asBool) << c.value.asString();
  }
}

TEST(Value, NestedContainersCopyDeeply) {
  ValueMap inner{{"n", Value(1)}};
  Value root(ValueMap{{"list", Value(ValueVector{Value(inner), Value("x")})}});
  Value copy = root;
  // Changes the copy three levels down; if a level were shared, root would read 2 as well.
  copy.asValueMap()["list"].asValueVector()[0].asValueMap()["n"] = Value(2);
  EXPECT_EQ(root.asValueMap().at("list").asValueVector()[0].asValueMap().at("n").asInt(), 1);
  EXPECT_EQ(copy.asValueMap().at("list").asValueVector()[0].asValueMap().at("n").asInt(), 2);
  EXPECT_NE(root, copy);
  // A default-built Value reads as an empty map instead of failing.
  EXPECT_TRUE(Value().asValueMap().empty());
}

}  // namespace
}  // namespace engine
