#include "game/state/utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/clock.h"
#include "engine/platform/director.h"

namespace {

BigInt pow10(unsigned e) {
  return BigInt::pow(BigInt(10), e);
}

TEST(Utils, SuffixTable) {
  EXPECT_EQ(Utils::en[0], "");
  EXPECT_EQ(Utils::en[1], "K");
  EXPECT_EQ(Utils::en[4], "T");
  EXPECT_EQ(Utils::en[5], "AA");
  EXPECT_EQ(Utils::en[30], "ZZ");
  EXPECT_EQ(Utils::en[31], "AAA");
  EXPECT_EQ(Utils::en[56], "ZZZ");
}

TEST(Utils, FormatNumberGroups) {
  struct Case {
    BigInt n;
    const char* out;
  };
  const Case cases[] = {
      {BigInt(0), "0"},
      {BigInt(999), "999"},
      {BigInt(1000), "1,000"},
      {BigInt(1000005), "1,000,005"},
      {BigInt(1000000), "1,000,000"},
      {BigInt(-5), "-5"},
      {pow10(21), "1,000,000,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::formatNumber(c.n), c.out) << c.n;
  EXPECT_EQ(Utils::formatNumber(0), "0");
  EXPECT_EQ(Utils::formatNumber(1234567), "1,234,567");
  EXPECT_EQ(Utils::formatNumber(100), "100");
}

TEST(Utils, FormatNumberKAcrossTheSuffixRange) {
  struct Case {
    BigInt n;
    std::string out;
  };
  const Case cases[] = {
      {BigInt(0), "0"},
      {BigInt(-5), "-5"},
      {BigInt(999), "999"},
      {BigInt(1000), "1.00K"},
      {BigInt(1009), "1.00K"},
      {BigInt(1010), "1.01K"},
      {BigInt(12345), "12.34K"},
      {BigInt(1999999), "1.99M"},
      {BigInt(int64_t{123456789012}), "123.45B"},
      {pow10(12), "1.00T"},
      {pow10(15), "1.00AA"},
      {pow10(90), "1.00ZZ"},
      {pow10(93) - 1, "999.99ZZ"},
      {pow10(93), "1.00AAA"},
      {pow10(168), "1.00ZZZ"},
      {BigInt(999) * pow10(168) + pow10(168) - 1, "999.99ZZZ"},
      {BigInt(999) * pow10(168) + BigInt(12) * pow10(165), "999.01ZZZ"},
      {pow10(171), "100E+169"},
      {BigInt(123) * pow10(200), "123E+200"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::formatNumberK(c.n), c.out) << c.n;
}

TEST(Utils, Durations) {
  struct Case {
    std::string (*fn)(int);
    int secs;
    const char* out;
  };
  const Case cases[] = {
      {Utils::intToHMS, 0, "0:00:00"},      {Utils::intToHMS, 3600, "1:00:00"},
      {Utils::intToHMS, 90061, "25:01:01"}, {Utils::intToMS, 61, "01:01"},
      {Utils::intToMS, 3661, "01:01"},      {Utils::intToHMS2, 3599, "59:59"},
      {Utils::intToHMS2, 3600, "1:00:00"},  {Utils::intToHMS2, 61, "01:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.secs), c.out) << c.secs;
}

TEST(Utils, DateOrderFollowsTheLocale) {
  setenv("TZ", "UTC", 1);
  tzset();
  const int t = 1709251200 + 3600;  // 2024-03-01 01:00 UTC
  struct Case {
    const char* locale;
    const char* out;
  };
  const Case cases[] = {{"en", "03-01-2024"}, {"es", "01-03-2024"},    {"ja", "2024/03/01"},
                        {"ko", "2024/03/01"}, {"zh-cn", "2024/03/01"}, {"zh-tw", "2024/03/01"}};
  for (const auto& c : cases) EXPECT_EQ(Utils::intToDate(t, c.locale), c.out) << c.locale;
}

class UtilsClock : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->setClock(std::make_unique<engine::Clock>());
  }
  void TearDown() override {
    engine::Director::getInstance()->setClock(std::make_unique<engine::Clock>());
  }
  void setNow(double t) { engine::Director::getInstance()->getClock()->set(t); }
};

TEST_F(UtilsClock, UtcDayAndTimeToTomorrow) {
  const double midnight = 1709251200;  // 2024-03-01 00:00:00 UTC
  struct Case {
    double now;
    int today;
    int toTomorrow;
  };
  const Case cases[] = {
      {midnight, 20240301, 86400},     {midnight + 1, 20240301, 86399},
      {midnight + 86399, 20240301, 1},  // 23:59:59
      {midnight - 1, 20240229, 1},      // leap day, last second
      {1735689599, 20241231, 1},        // year end
      {1735689600, 20250101, 86400},
  };
  for (const auto& c : cases) {
    setNow(c.now);
    EXPECT_EQ(Utils::todayUtc(), c.today) << c.now;
    EXPECT_EQ(Utils::timeTomorrowUtc(), c.toTomorrow) << c.now;
  }
}

TEST(Utils, Substitution) {
  struct Case {
    std::string text, from, to, out;
  };
  const Case cases[] = {
      {"a%db%d", "%d", "5", "a5b5"},
      {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is not searched again
      {"line\\nline\\n", "\\n", "\n", "line\nline\n"},
      {"none", "%s", "x", "none"},
      {"%s%s", "%s", "", ""},
  };
  for (auto c : cases) {
    Utils::strReplace(c.text, c.from, c.to);
    EXPECT_EQ(c.text, c.out);
  }
  EXPECT_EQ(Utils::format("%d coins and %d more", 5), "5 coins and 5 more");
  EXPECT_EQ(Utils::format("get %s now", std::string("1.00K")), "get 1.00K now");
  EXPECT_EQ(Utils::format("%d%%", -3), "-3%%");
}

}  // namespace
