#include "engine/base/clock.h"

#include <gtest/gtest.h>

namespace {

constexpr double kReal = 1767225600.0;

// A clock whose real time the test moves by hand.
struct ManualClock {
  ManualClock() {
    clock.setRealTimeSource([this] { return real; });
  }
  double real = kReal;
  engine::Clock clock;
};

}  // namespace

TEST(Clock, WindowModeFollowsRealTimeAndTheCheckableReadingIsTheSame) {
  ManualClock m;
  m.clock.setOffset(-90.0);
  m.clock.advance(500.0);  // only a virtual clock moves
  m.real += 42.5;
  EXPECT_DOUBLE_EQ(m.clock.nowPrecise(), kReal + 42.5 - 90.0);
  EXPECT_DOUBLE_EQ(m.clock.checkableNowPrecise(), m.clock.nowPrecise());
  EXPECT_EQ(m.clock.checkableNow(), m.clock.now());
  EXPECT_EQ(m.clock.getVirtualLead(), 0.0);
}

TEST(Clock, TheCheckableReadingDropsOnlyTheVirtualLeadOverRealTime) {
  struct Case {
    const char* what;
    double offset;
    double virtualPerStep;
    double realPerStep;
  };
  const Case cases[] = {
      {"sped up", 0.0, 1.0 / 60.0, 1.0 / 60.0 / 500.0},
      {"sped up, clock set ahead", 3600.0, 1.0 / 60.0, 1.0 / 60.0 / 500.0},
      {"sped up, clock set behind", -3600.0, 1.0 / 60.0, 1.0 / 60.0 / 500.0},
      {"slower than real time", 0.0, 1.0 / 60.0, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ManualClock m;
    m.clock.setOffset(c.offset);
    m.clock.setVirtual(true);
    const int steps = 60 * 60 * 24;
    for (int i = 0; i < steps; ++i) {
      m.real += c.realPerStep;
      m.clock.advance(c.virtualPerStep);
    }
    // The game sees the simulated day; the check sees real time plus the user's offset.
    EXPECT_NEAR(m.clock.nowPrecise(), kReal + c.offset + steps * c.virtualPerStep, 1e-2);
    EXPECT_NEAR(m.clock.checkableNowPrecise(), m.real + c.offset, 1e-2);
    EXPECT_NEAR(m.clock.getVirtualLead(), steps * (c.virtualPerStep - c.realPerStep), 1e-2);
  }
}

TEST(Clock, ASetReadingIsCheckedAsSetAndRestartsTheLead) {
  ManualClock m;
  m.clock.setVirtual(true);
  m.clock.advance(86400.0);
  m.real += 7.0;
  m.clock.set(1700000000.0);
  EXPECT_DOUBLE_EQ(m.clock.checkableNowPrecise(), 1700000000.0);
  // Real time between steps does not move either reading.
  m.real += 1.0;
  EXPECT_EQ(m.clock.checkableNow(), 1700000000);
  m.real += 2.0;
  m.clock.advance(600.0);
  EXPECT_DOUBLE_EQ(m.clock.nowPrecise(), 1700000600.0);
  EXPECT_DOUBLE_EQ(m.clock.checkableNowPrecise(), 1700000003.0);

  // Leaving virtual mode drops the lead; entering it again starts from the real time.
  m.clock.setVirtual(false);
  EXPECT_DOUBLE_EQ(m.clock.checkableNowPrecise(), m.real);
  m.clock.setVirtual(true);
  m.clock.advance(1000.0);
  EXPECT_DOUBLE_EQ(m.clock.nowPrecise(), m.real + 1000.0);
  EXPECT_DOUBLE_EQ(m.clock.checkableNowPrecise(), m.real);
}
