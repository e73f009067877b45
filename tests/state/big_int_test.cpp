/*
 * Pins down the numeric rules of BigInt, mostly by comparing decimal text, so the checks do not
 * depend on how digits are stored. Parsing and conversion from double run from tables of inputs
 * and expected strings, while arithmetic, comparison and narrowing use single checks, several on
 * values too large for 64 bits or for a double. Input with no usable number, such as plain
 * letters, infinity or a zero divisor, is expected to give 0.
 */
#include "game/state/big_int.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(BigInt, TextRoundTrip) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"0", "0"},
      {"5150", "5150"},
      {"-42", "-42"},
      {"000123", "123"},  // leading zeros are decimal, not octal
      {"08", "8"},
      {"12abc", "12"},  // atoi-like: stops at the first non-digit
      {"abc", "0"},
      {"", "0"},
      {"  77", "77"},
      {"123456789012345678901234567890123456789", "123456789012345678901234567890123456789"},
  };
  for (const auto& c : cases) {
    BigInt v;
    // Exercises assignment to an existing value; construction from text is covered by the later
    // tests.
    v = std::string(c.in);
    EXPECT_EQ(v.toString(), c.out) << c.in;
  }
}

TEST(BigInt, FromDoubleTruncatesAndRejectsNonFinite) {
  struct Case {
    double in;
    const char* out;
  };
  const Case cases[] = {
      {0.0, "0"},
      {1.9, "1"},
      {-1.9, "-1"},
      {147045.99, "147045"},
      {1e20, "100000000000000000000"},
      {std::numeric_limits<double>::infinity(), "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(BigInt(c.in).toString(), c.out) << c.in;
}

TEST(BigInt, ArithmeticWithIntsAndBigInts) {
  BigInt a("1000000000000000000000");  // 10^21, past 64 bits
  EXPECT_EQ((a + 5).toString(), "1000000000000000000005");
  EXPECT_EQ((a - 1).toString(), "999999999999999999999");
  EXPECT_EQ((a * 3).toString(), "3000000000000000000000");
  // 10^21 is 7 × 142857142857142857142 + 6, and the remainder is dropped.
  EXPECT_EQ((a / 7).toString(), "142857142857142857142");
  EXPECT_EQ((a * a).toString(), "1" + std::string(42, '0'));
  EXPECT_EQ((BigInt(-7) / 2).toString(), "-3");  // toward zero
  EXPECT_EQ((BigInt(7) / 0).toString(), "0");    // no throw
  EXPECT_EQ(BigInt::pow(BigInt(3), 10).toString(), "59049");
  EXPECT_EQ(BigInt::pow(BigInt(10), 0).toString(), "1");
}

TEST(BigInt, ComparisonsAndConversions) {
  BigInt big("99999999999999999999999");
  EXPECT_TRUE(big > 1000);
  EXPECT_TRUE(BigInt(999) < 1000);
  EXPECT_TRUE(BigInt(1000) >= 1000);
  EXPECT_TRUE(BigInt(1000) == 1000);
  EXPECT_TRUE(BigInt(3) != BigInt(4));
  EXPECT_TRUE(BigInt(-1) < BigInt(0));
  // Narrowing saturates: 23 nines do not fit, so the largest int comes back rather than the low
  // bits.
  EXPECT_EQ(big.toInt(), std::numeric_limits<int>::max());
  EXPECT_DOUBLE_EQ(BigInt(12345).toDouble(), 12345.0);
  // The largest double is about 1.8 × 10^308, so 10^400 has to become infinity.
  EXPECT_EQ(BigInt::pow(BigInt(10), 400).toDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(BigInt(0).digitCount(), 1u);
  EXPECT_EQ(big.digitCount(), 23u);
}

}  // namespace
