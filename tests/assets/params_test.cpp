// The four parameter tables: lengths, keys, types and ranges the game reads without defaults,
// and the relic limits that keep the rules they feed sound.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/assets/text_assets.h"

namespace {

using engine::Value;

Value load(const std::string& file) {
  Value root;
  std::string error;
  EXPECT_TRUE(textassets::readPlist(textassets::sourceAsset("plist/" + file), root, error))
      << error;
  return root;
}

// An int entry of a dictionary, or a failure naming where it is missing.
::testing::AssertionResult intIn(const Value& dict, const std::string& key, int lo, int hi,
                                 const std::string& where) {
  if (dict.getType() != Value::Type::Map)
    return ::testing::AssertionFailure() << where << " is not a dict";
  auto it = dict.asValueMap().find(key);
  if (it == dict.asValueMap().end())
    return ::testing::AssertionFailure() << where << " lacks \"" << key << "\"";
  if (it->second.getType() != Value::Type::Int)
    return ::testing::AssertionFailure() << where << " \"" << key << "\" is not an integer";
  int64_t v = it->second.asInt64();
  if (v < lo || v > hi)
    return ::testing::AssertionFailure()
           << where << " \"" << key << "\" = " << v << " outside " << lo << ".." << hi;
  return ::testing::AssertionSuccess();
}

int intOf(const Value& dict, const std::string& key) {
  return dict.asValueMap().at(key).asInt();
}

TEST(ParamTables, PlayerParamsHoldOneBodyTypePerAvatar) {
  Value root = load("player_params.plist");
  ASSERT_EQ(root.getType(), Value::Type::Vector);
  ASSERT_EQ(root.asValueVector().size(), 63u);
  std::set<int> typesUsed;
  for (size_t i = 0; i < 63; ++i) {
    const Value& avatar = root.asValueVector()[i];
    EXPECT_TRUE(intIn(avatar, "type", 0, 2, "avatar " + std::to_string(i)));
    if (avatar.getType() == Value::Type::Map && avatar.asValueMap().count("type"))
      typesUsed.insert(intOf(avatar, "type"));
  }
  // All three hero body settings are reachable from the draw.
  EXPECT_EQ(typesUsed, (std::set<int>{0, 1, 2}));
}

TEST(ParamTables, MercenaryParamsHoldArmoursAndPassiveSlots) {
  Value root = load("mercenary_params.plist");
  ASSERT_EQ(root.getType(), Value::Type::Vector);
  ASSERT_EQ(root.asValueVector().size(), 5u);
  for (size_t m = 0; m < 5; ++m) {
    const std::string where = "mercenary " + std::to_string(m);
    const Value& merc = root.asValueVector()[m];
    ASSERT_EQ(merc.getType(), Value::Type::Map) << where;
    const auto& map = merc.asValueMap();
    ASSERT_TRUE(map.count("armor") && map.count("passive")) << where;

    const Value& armours = map.at("armor");
    ASSERT_EQ(armours.getType(), Value::Type::Vector) << where;
    ASSERT_EQ(armours.asValueVector().size(), 15u) << where;
    std::set<int> skillTypes;
    for (size_t a = 0; a < 15; ++a) {
      const Value& armour = armours.asValueVector()[a];
      EXPECT_TRUE(intIn(armour, "type", 0, 5, where + " armour " + std::to_string(a)));
      if (armour.getType() == Value::Type::Map && armour.asValueMap().count("type"))
        skillTypes.insert(intOf(armour, "type"));
    }
    // Every armour skill (types 1-5) can be worn by every mercenary.
    for (int t = 1; t <= 5; ++t)
      EXPECT_TRUE(skillTypes.count(t)) << where << " has no armour of type " << t;

    // The passive window lists seven slots, so the table must hold at least seven.
    const Value& passives = map.at("passive");
    ASSERT_EQ(passives.getType(), Value::Type::Vector) << where;
    ASSERT_GE(passives.asValueVector().size(), 7u) << where;
    for (size_t s = 0; s < passives.asValueVector().size(); ++s) {
      const Value& slot = passives.asValueVector()[s];
      const std::string slotName = where + " passive " + std::to_string(s);
      EXPECT_TRUE(intIn(slot, "type", 0, 8, slotName));
      EXPECT_TRUE(intIn(slot, "percent", 1, 100000, slotName));
    }
  }
}

TEST(ParamTables, RelicParamsHoldCostStepAndHighestLevel) {
  Value root = load("relic_params.plist");
  ASSERT_EQ(root.getType(), Value::Type::Vector);
  ASSERT_EQ(root.asValueVector().size(), 24u);
  for (size_t r = 0; r < 24; ++r) {
    const Value& relic = root.asValueVector()[r];
    const std::string where = "relic " + std::to_string(r);
    EXPECT_TRUE(intIn(relic, "cost", 0, 1000000, where));
    EXPECT_TRUE(intIn(relic, "upnum", 1, 1000000, where));
    EXPECT_TRUE(intIn(relic, "maxlv", 1, 1000000, where));
  }
}

// Where a rule applies a fixed amount per relic level, the relic texts show "upnum" × level, so
// "upnum" must equal that amount or the panel advertises a wrong number.
TEST(ParamTables, RelicStepsMatchTheFixedAmountsOfTheRules) {
  Value root = load("relic_params.plist");
  ASSERT_EQ(root.asValueVector().size(), 24u);
  struct Case {
    int relic;
    int upnum;
  };
  const Case cases[] = {{0, 30},  {1, 30},   {2, 1},    {3, 20}, {5, 50},  {6, 20},
                        {7, 1},   {8, 2},    {9, 10},   {10, 1}, {11, 1},  {12, 1},
                        {13, 24}, {14, 100}, {15, 100}, {16, 3}, {17, 10}, {18, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(intOf(root.asValueVector()[c.relic], "upnum"), c.upnum) << "relic " << c.relic;
}

// At the highest level the rules must stay meaningful: hit points, costs and waits stay positive,
// the boss stage stays reachable.
TEST(ParamTables, RelicHighestLevelsKeepTheRulesSound) {
  Value root = load("relic_params.plist");
  ASSERT_EQ(root.asValueVector().size(), 24u);
  auto at = [&](int r, const char* key) { return intOf(root.asValueVector()[r], key); };
  struct Case {
    const char* rule;
    int value;  // the rule's amount at the highest level
    int limit;  // must stay below this
  };
  const Case cases[] = {
      {"relic 7: first stage of an area (stage 9 is the boss)", at(7, "maxlv"), 9},
      {"relic 8: boss hit point cut in percent", 2 * at(8, "maxlv"), 100},
      {"relic 13: bonus pig wait cut in seconds (of 480)", 24 * at(13, "maxlv"), 480},
      {"relic 16: fever charge cut in taps (of 300)", 3 * at(16, "maxlv"), 300},
      {"relic 18: development time cut in percent", at(18, "maxlv"), 100},
      {"relic 19: mercenary cost cut in percent", at(19, "maxlv") * at(19, "upnum"), 100},
      {"relic 23: monster hit point cut in percent", at(23, "maxlv") * at(23, "upnum"), 100},
      {"relic 2: hero critical chance points (base 2)", 2 + at(2, "maxlv"), 101},
      {"relic 21: mercenary critical chance points (base 10)",
       10 + at(21, "maxlv") * at(21, "upnum"), 101},
  };
  for (const Case& c : cases) EXPECT_LT(c.value, c.limit) << c.rule;
}

TEST(ParamTables, MobPhysicsTypeNamesEverySpawnableMonster) {
  Value root = load("mob_physics_type.plist");
  ASSERT_EQ(root.getType(), Value::Type::Map);
  std::set<std::string> expected;
  char name[64];
  for (int bg = 0; bg < 14; ++bg) {
    for (int no = 0; no < 8; ++no) {
      snprintf(name, sizeof name, "bg_%d_m_z_%d_%s.png", bg, no, "0");
      expected.insert(name);
    }
    for (int no = 0; no < 4; ++no) {
      snprintf(name, sizeof name, "bg_%d_m_b_%d_%s.png", bg, no, "0");
      expected.insert(name);
    }
  }
  expected.insert("enemy_s_00_0.png");
  expected.insert("enemy_s_01_0.png");

  std::set<std::string> present;
  for (const auto& [key, value] : root.asValueMap()) {
    present.insert(key);
    EXPECT_EQ(value.getType(), Value::Type::Int) << key;
    EXPECT_GE(value.asInt(), 0) << key;
    EXPECT_LE(value.asInt(), 10) << key;
  }
  for (const std::string& n : expected) EXPECT_TRUE(present.count(n)) << "missing " << n;
  for (const std::string& n : present)
    EXPECT_TRUE(expected.count(n)) << "no monster is called " << n;
}

}  // namespace
