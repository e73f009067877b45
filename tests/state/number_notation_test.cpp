#include "game/state/number_notation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "engine/testing/harness.h"
#include "game/state/utils.h"

namespace {

BigInt digitsThenZeros(const std::string& digits, unsigned zeros) {
  return BigInt(digits + std::string(zeros, '0'));
}

TEST(NumberNotation, EveryFormOfATableOfFigures) {
  struct Case {
    BigInt n;
    const char* letters;
    const char* scientific;
    const char* engineering;
  };
  const Case cases[] = {
      {BigInt(0), "0", "0", "0"},
      {BigInt(-5), "-5", "-5", "-5"},
      {BigInt(999), "999", "999", "999"},
      {BigInt(1000), "1.00K", "1.00e3", "1.00e3"},
      {BigInt(1009), "1.00K", "1.00e3", "1.00e3"},
      {BigInt(12345), "12.34K", "1.23e4", "12.3e3"},
      {BigInt(123456), "123.45K", "1.23e5", "123e3"},
      // Cut, never rounded up into the next power.
      {BigInt(999999), "999.99K", "9.99e5", "999e3"},
      {BigInt(1999999), "1.99M", "1.99e6", "1.99e6"},
      {digitsThenZeros("1", 15), "1.00AA", "1.00e15", "1.00e15"},
      {digitsThenZeros("123456", 38), "12.34JJ", "1.23e43", "12.3e42"},
      {digitsThenZeros("123456", 40), "1.23KK", "1.23e45", "1.23e45"},
      // Past the last letters the exponent forms carry on as before.
      {digitsThenZeros("1", 171), "100E+169", "1.00e171", "1.00e171"},
      {digitsThenZeros("45", 199), "450E+198", "4.50e200", "450e198"},
  };
  for (const Case& c : cases) {
    const std::string n = c.n.toString();
    EXPECT_EQ(number_notation::format(c.n, NumberNotation::Letters), c.letters) << n;
    EXPECT_EQ(number_notation::format(c.n, NumberNotation::Scientific), c.scientific) << n;
    EXPECT_EQ(number_notation::format(c.n, NumberNotation::Engineering), c.engineering) << n;
    EXPECT_EQ(Utils::formatNumberK(c.n), c.letters) << "the letters are the short form";
  }
}

TEST(NumberNotation, TheStoredChoiceIsWhatTheScreenShowsAndAStrayValueReadsAsLetters) {
  engine::testing::Harness harness;
  auto* settings = engine::Director::getInstance()->getUserDefault();
  const BigInt n(12345);
  EXPECT_EQ(number_notation::current(), NumberNotation::Letters) << "the default";
  EXPECT_EQ(Utils::formatNumberShort(n), "12.34K");
  number_notation::store(NumberNotation::Engineering);
  EXPECT_EQ(Utils::formatNumberShort(n), "12.3e3");
  engine::UserDefault reread(settings->getFilePath());
  EXPECT_EQ(reread.getIntegerForKey(number_notation::kSettingKey), 2) << "kept for the next run";
  EXPECT_EQ(number_notation::next(NumberNotation::Engineering), NumberNotation::Letters);
  for (int stray : {3, -1, 99}) {
    settings->setIntegerForKey(number_notation::kSettingKey, stray);
    EXPECT_EQ(Utils::formatNumberShort(n), "12.34K") << stray;
  }
  number_notation::store(NumberNotation::Letters);
}

}  // namespace
