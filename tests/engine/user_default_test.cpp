/*
 * Runs a key-value settings store against real files in a temporary directory. A typical test sets
 * values, flushes, then builds a second store on the same path to see them come back from the
 * file. Other tests damage the file, block the write or kill a writing process, and then check
 * what is left. The log sink is shared state, so tests that capture log lines put an empty one
 * back once the store is built.
 */
#include "engine/platform/user_default.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/base/log.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UserDefaultTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  // Declared after dir_ because members are initialised in declaration order and this one uses it.
  // The name is joined on directly, so path() has to end with a separator.
  std::string path_ = dir_.path() + "settings.xml";
};

TEST_F(UserDefaultTest, DefaultsBeforeAnythingIsStored) {
  UserDefault ud(path_);
  EXPECT_TRUE(ud.getBoolForKey("key_sound", true));
  EXPECT_FALSE(ud.getBoolForKey("key_low_spec", false));
  EXPECT_EQ(ud.getIntegerForKey("n", -3), -3);
  EXPECT_FLOAT_EQ(ud.getFloatForKey("f", 0.5f), 0.5f);
  EXPECT_EQ(ud.getStringForKey("s", "dflt"), "dflt");
  EXPECT_FALSE(fs::exists(path_));  // reading creates nothing
}

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
  {
    UserDefault ud(path_);
    ud.setBoolForKey("key_sound", false);
    ud.setBoolForKey("key_se", true);
    // The smallest 32-bit int, written as a subtraction because 2147483648 itself does not fit in
    // an int.
    ud.setIntegerForKey("count", -2147483647 - 1);
    ud.setFloatForKey("volume", 0.1f);
    ud.setStringForKey("name", "\xE5\x8B\x87\xE8\x80\x85 <&> \"x\"");
    ud.setStringForKey("blank", "");
    ASSERT_TRUE(ud.flush());
  }
  UserDefault ud(path_);
  EXPECT_FALSE(ud.getBoolForKey("key_sound", true));
  EXPECT_TRUE(ud.getBoolForKey("key_se", false));
  EXPECT_EQ(ud.getIntegerForKey("count"), -2147483647 - 1);
  EXPECT_EQ(ud.getFloatForKey("volume"), 0.1f);  // exact, not just close
  EXPECT_EQ(ud.getStringForKey("name"), "\xE5\x8B\x87\xE8\x80\x85 <&> \"x\"");
  // A stored empty string counts as a value, so the default must not replace it.
  EXPECT_EQ(ud.getStringForKey("blank", "dflt"), "");
}

TEST_F(UserDefaultTest, ValuesOfTheWrongKindGiveTheDefault) {
  UserDefault ud(path_);
  ud.setStringForKey("text", "hello");
  // Above 2147483647, so it cannot be an int: the getter must give the default 5, not a clamped or
  // wrapped number.
  ud.setStringForKey("huge", "99999999999");
  EXPECT_TRUE(ud.getBoolForKey("text", true));
  EXPECT_FALSE(ud.getBoolForKey("text", false));
  EXPECT_EQ(ud.getIntegerForKey("text", 5), 5);
  EXPECT_EQ(ud.getIntegerForKey("huge", 5), 5);
  EXPECT_FLOAT_EQ(ud.getFloatForKey("text", 1.5f), 1.5f);
}

TEST_F(UserDefaultTest, AnInterruptedWriteLeavesTheOldFile) {
  {
    UserDefault ud(path_);
    ud.setBoolForKey("key_push", false);
    ASSERT_TRUE(ud.flush());
  }
  const std::string before = readFile(path_);
  // A crash between writing the temporary file and renaming it leaves a half file beside it.
  const std::string stale = path_ + ".tmp-abc123";
  std::ofstream(stale) << "<plist><dict><key>key_push</key><tr";

  // No flush follows, so removing the leftover has to happen while the store is opened or read.
  UserDefault ud(path_);
  EXPECT_FALSE(ud.getBoolForKey("key_push", true));
  EXPECT_EQ(readFile(path_), before);
  EXPECT_FALSE(fs::exists(stale));  // the leftover is cleared away
}

TEST_F(UserDefaultTest, AFailedFlushKeepsTheOldFileAndSaysSo) {
  {
    UserDefault ud(path_);
    ud.setIntegerForKey("n", 1);
    ASSERT_TRUE(ud.flush());
  }
  const std::string before = readFile(path_);
  // The new file cannot replace a directory: rename fails after the temporary file is written.
  const std::string blocked = dir_.path() + "blocked";
  fs::create_directories(blocked + "/inner");
  UserDefault other(blocked);
  other.setIntegerForKey("n", 2);
  EXPECT_FALSE(other.flush());
  // The temporary file would sit beside its target, so scanning dir_ shows whether the failed
  // flush removed it.
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  EXPECT_EQ(readFile(path_), before);
}

TEST_F(UserDefaultTest, AnUnreadableFileIsLoggedWithItsPathAndDefaultsUsed) {
  // No XML at all, well-formed XML that holds an array where a dictionary belongs, and an empty
  // file.
  const char* contents[] = {"not xml at all", "<plist><array><true/></array></plist>", ""};
  for (const char* text : contents) {
    std::ofstream(path_, std::ios::trunc) << text;
    std::string logged;
    setLogSink([&](LogLevel, const std::string& line) { logged += line; });
    UserDefault ud(path_);
    setLogSink({});
    EXPECT_TRUE(ud.getBoolForKey("key_sound", true)) << text;
    EXPECT_NE(logged.find(path_), std::string::npos) << text;
    // Writing again replaces the bad file with a good one.
    ud.setBoolForKey("key_sound", false);
    ASSERT_TRUE(ud.flush());
    EXPECT_FALSE(UserDefault(path_).getBoolForKey("key_sound", true));
  }
}

TEST_F(UserDefaultTest, AWriterKilledAtAnyMomentNeverLeavesATornFile) {
  // Two snapshots big enough that a write takes a while; every key names its snapshot.
  auto fill = [](UserDefault& ud, char which) {
    for (int k = 0; k < 200; ++k)
      ud.setStringForKey("key" + std::to_string(k), std::string(500, which));
  };
  {
    UserDefault ud(path_);
    fill(ud, 'A');
    ASSERT_TRUE(ud.flush());
  }
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pause(0,
                                           30000);  // microseconds: before, during, between writes
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      UserDefault ud(path_);
      // The child never leaves this loop, so it cannot return into the test runner. SIGKILL ends
      // it without running destructors or other cleanup.
      for (int i = 0;; ++i) {
        fill(ud, i % 2 ? 'A' : 'B');
        ud.flush();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that it cannot still be writing while the parent
    // reads, and no zombie is left.
    waitpid(child, nullptr, 0);

    std::string logged;
    setLogSink([&](LogLevel, const std::string& line) { logged += line; });
    UserDefault ud(path_);
    setLogSink({});
    ASSERT_TRUE(logged.empty()) << "round " << round << ": " << logged;
    // key0 tells which snapshot was read. Either is right, since the kill may come before or after
    // a replacement, but the other 199 keys must agree with it.
    const std::string first = ud.getStringForKey("key0");
    ASSERT_TRUE(first == std::string(500, 'A') || first == std::string(500, 'B')) << round;
    for (int k = 1; k < 200; ++k)
      ASSERT_EQ(ud.getStringForKey("key" + std::to_string(k)), first) << round << " key" << k;
  }
}

TEST_F(UserDefaultTest, FlushCreatesMissingDirectories) {
  const std::string nested = dir_.path() + "x/y/settings.xml";
  UserDefault ud(nested);
  ud.setStringForKey("k", "v");
  ASSERT_TRUE(ud.flush());
  EXPECT_EQ(UserDefault(nested).getStringForKey("k"), "v");
}

}  // namespace
}  // namespace engine
