// Launch, background and foreground of the application delegate, on the real desktop host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/services/native_code_launcher.h"
#include "korvel/build_config.h"
#include "tests/app/app_fixture.h"
#include "tests/state/save_fixture.h"

namespace apptest {
namespace {

// Drives the application delegate through launch, background and foreground on the desktop host,
// and checks what each transition sets up, stops, writes or credits. Time away is simulated by
// moving the fixture's virtual clock, so nothing waits for real hours. Saved values are read from
// the database file through a raw reader opened with the save key, which shows what reached the
// disk and not what the data manager still holds in memory. The tutorial state decides whether a
// background saves and schedules reminders, so tests that expect either set it to finished first.
constexpr double kTwoHours = 2 * 3600;

// A variable that is set but empty counts as unset; the null test has to come first, since getenv
// returns null for a missing name.
std::string saveKey() {
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  return env && *env ? env : korvel::build::kSaveKey;
}

// Looked up on each call because the writable path belongs to the current harness and differs from
// test to test.
std::string dbPath() {
  return engine::Director::getInstance()->getFileUtils()->getWritablePath() + "data.sqlite";
}

// Sorted, so the comparison does not depend on the order in which the host keeps its
// notifications.
std::vector<int> pendingIds(const host::DesktopHost& host) {
  std::vector<int> ids;
  for (const auto& n : host.getPendingNotifications()) ids.push_back(n.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The expected widths are 1024 * w / h held to 600..768: 640x960 gives 682.67 and stays, 1200x1024
// gives 1200 and becomes 768, 480x1200 gives 409.6 and becomes 600.
TEST(DesignResolution, WidthFollowsTheAspectWithinItsRange) {
  struct Case {
    float w, h;
    float width;
  };
  // clang-format off
  const Case cases[] = {
      {1080, 1920, 600},       // 576 is below the range
      {720, 1280, 600},
      {768, 1024, 768},
      {1536, 2048, 768},
      {640, 960, 682.6667f},   // inside the range: the aspect as it is
      {1200, 1024, 768},       // wider than the range
      {600, 1024, 600},
      {480, 1200, 600},
      {0, 0, 600},             // a view that reports no size: taken as a phone screen
      {800, 0, 600},           // no height: no division by zero
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_NEAR(AppDelegate::designWidthFor(c.w, c.h), c.width, 1e-3);
  }
}

TEST_F(AppTest, LaunchSizesTheScreenAndStartsTheSplash) {
  struct Case {
    float w, h;
    // The shortfall is what the width lacks to 768, so 600 leaves 168 and 768 leaves 0.
    float width, shortfall;
  };
  const Case cases[] = {
      {1080, 1920, 600, 168},
      {768, 1024, 768, 0},
      {1536, 2048, 768, 0},
      {720, 1280, 600, 168},
  };
  // One host serves all four launches, so its message log adds up to the count checked after the
  // loop.
  auto& host = startHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // Dropped in every round, so the registration and the shortfall checked below come from this
    // launch and not from the one before.
    Voxmanager::destroyInstance();
    auto* director = engine::Director::getInstance();
    // A value the launch must overwrite; otherwise the 1/60 check could pass on a leftover.
    director->setAnimationInterval(1.0 / 30.0);
    launch(c.w, c.h);
    EXPECT_FLOAT_EQ(director->getWinSize().width, c.width);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 1024);
    EXPECT_FLOAT_EQ(Voxmanager::getInstance()->designWidthShortfall, c.shortfall);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(Voxmanager::isRegistered());
    EXPECT_NE(runningLayer<Splash>(), nullptr);
  }
  // initJni greets the host once per launch.
  const auto& messages = host.getMessagesReceived();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Start"), 4);
}

TEST_F(AppTest, LaunchCreditsOfflineEarningsOnlyAfterLongEnoughAway) {
  struct Case {
    const char* name;
    double away;
    bool credited;
  };
  const Case cases[] = {
      {"two hours away", kTwoHours, true},
      {"a moment away", 5, false},
  };
  startHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file of the previous case goes before the data manager is created again, so each case
    // starts from a new save.
    std::filesystem::remove(dbPath());
    clock()->set(1767225600.0);
    writeFinishedSave();
    // The save was stamped at the base time, so the launch sees 7200 s away in the first case and
    // 5 s in the second.
    clock()->set(1767225600.0 + c.away);
    launch();
    EXPECT_EQ(DataManager::getInstance()->getSleepCoin() > BigInt(0), c.credited);
    // Without this the next case would write its save from a manager that still holds this one's
    // coins.
    DataManager::destroyInstance();
  }
}

TEST_F(AppTest, BackgroundStopsFramesSavesAndSchedulesReminders) {
  auto& host = startHost();
  launch();
  auto* data = DataManager::getInstance();
  data->setTutorialState(kTutorialDone);
  auto* director = engine::Director::getInstance();
  const uint64_t framesBefore = director->getTotalFrames();

  app_.enterBackground();
  EXPECT_FALSE(director->isAnimating());
  harness_.stepFrames(5);
  EXPECT_EQ(director->getTotalFrames(), framesBefore);

  savetest::RawDb raw(dbPath(), saveKey());
  EXPECT_EQ(raw.value("_tutorialState"), std::to_string(kTutorialDone));
  EXPECT_EQ(raw.value("_lastSaveTime"), std::to_string(clock()->now()));
  // The three return reminders; no development runs, so no development reminder.
  EXPECT_EQ(pendingIds(host), (std::vector<int>{1, 2, 3}));
}

TEST_F(AppTest, BackgroundInTheTutorialNeitherSavesNorReminds) {
  auto& host = startHost();
  launch();
  app_.enterBackground();
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
  savetest::RawDb raw(dbPath(), saveKey());
  // The row is there but still zero: the database exists from the launch, and the background added
  // no save time.
  EXPECT_EQ(raw.value("_lastSaveTime"), "0");
  EXPECT_TRUE(host.getPendingNotifications().empty());
}

TEST_F(AppTest, ForegroundRestartsFramesCreditsEarningsAndRaisesTheFlag) {
  startHost();
  launch();
  auto* data = DataManager::getInstance();
  data->setTutorialState(kTutorialDone);
  app_.enterBackground();
  // Lowered here so that a true value afterwards can come only from enterForeground().
  data->setForgroundFlg(false);
  ASSERT_EQ(data->getSleepCoin(), BigInt(0));

  // Counted from the moment of the background save, which makes the absence exactly two hours.
  clock()->set(static_cast<double>(clock()->now()) + kTwoHours);
  app_.enterForeground();
  auto* director = engine::Director::getInstance();
  EXPECT_TRUE(director->isAnimating());
  EXPECT_TRUE(data->getForgroundFlg());
  EXPECT_GT(data->getSleepCoin(), BigInt(0));
  const uint64_t frames = director->getTotalFrames();
  harness_.stepFrames(3);
  EXPECT_EQ(director->getTotalFrames(), frames + 3);
}

TEST_F(AppTest, BackgroundDuringLoadingSavesAndReminds) {
  auto& host = startHost();
  launch();
  DataManager::getInstance()->setTutorialState(kTutorialDone);
  runUntil<Loading>(3.0);
  ASSERT_NE(runningLayer<Loading>(), nullptr);
  harness_.stepSeconds(0.7);  // a couple of atlases in

  app_.enterBackground();
  savetest::RawDb raw(dbPath(), saveKey());
  EXPECT_EQ(raw.value("_lastSaveTime"), std::to_string(clock()->now()));
  EXPECT_EQ(pendingIds(host), (std::vector<int>{1, 2, 3}));

  // Coming back, the loading goes on to the battle.
  app_.enterForeground();
  EXPECT_TRUE(DataManager::getInstance()->getForgroundFlg());
  quietBattle();
  runUntil<Game>(10.0);
  EXPECT_NE(runningLayer<Game>(), nullptr);
}

}  // namespace
}  // namespace apptest
