// The korvel program in a real X window (its own Xvfb), driven by real key presses (xdotool):
// Space taps no faster than a finger whether hammered or held, and the window's size is kept
// for the next run. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/user_default.h"
#include "engine/testing/harness.h"
#include "tests/state/save_fixture.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool onPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extraEnv)
      if (entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  for (auto a : args) argv.push_back(strdup(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  for (char* a : argv) free(a);
  return pid;
}

// Waits up to `seconds` for the process to end; kills it past that. Its exit status, or -1.
int finish(pid_t pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KorvelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    // A display number of our own: the first whose lock file is free.
    for (int n = 70; n < 100 && xvfb_ < 0; ++n) {
      if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      display_ = ":" + std::to_string(n);
      xvfb_ = spawn({"Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      while (!std::filesystem::exists(socket) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!std::filesystem::exists(socket)) {
        kill(xvfb_, SIGTERM);
        finish(xvfb_, 5);
        xvfb_ = -1;
      }
    }
    if (xvfb_ < 0) GTEST_SKIP() << "no Xvfb display could start";
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      finish(xvfb_, 5);
    }
  }
  pid_t startGame(double seconds) {
    return spawn({std::string(KORVEL_TEST_BINARY_DIR) + "/korvel", "--skip-tutorial", "--offline",
                  "--seconds", std::to_string(seconds), "--data-dir", dir_.path(), "--report",
                  dir_.path() + "R.json"},
                 {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  }
  // xdotool on our display; its output.
  std::string xdotool(const std::string& args) {
    const std::string out = dir_.path() + "xdotool.txt";
    const std::string cmd =
        "DISPLAY=" + display_ + " timeout 20 xdotool " + args + " >" + out + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return "";
    std::string text = savetest::readFile(out);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  // The game's window, once it shows, with the pointer over its field.
  std::string findWindow() {
    const std::string id = xdotool("search --sync --onlyvisible --name '^Korvel$'");
    const std::string first = id.substr(0, id.find('\n'));
    if (!first.empty()) {
      xdotool("windowfocus --sync " + first);
      xdotool("mousemove --window " + first + " 120 200");
    }
    return first;
  }
  long long taps() {
    rapidjson::Document doc;
    doc.Parse(savetest::readFile(dir_.path() + "R.json").c_str());
    if (!doc.IsObject() || !doc.HasMember("_tapNum")) return -1;
    const auto& v = doc["_tapNum"];
    return v.IsString() ? std::atoll(v.GetString()) : v.IsNumber() ? v.GetInt64() : -1;
  }

  engine::testing::TempDir dir_;
  std::string display_;
  pid_t xvfb_ = -1;
};

TEST_F(KorvelWindow, SpaceTapsAtAFingersPaceAndTheWindowSizeIsKept) {
  pid_t game = startGame(15);
  ASSERT_GT(game, 0);
  const std::string window = findWindow();
  if (window.empty()) {
    finish(game, 30);
    GTEST_SKIP() << "the window did not show on the virtual display";
  }
  // The splash and the loading scene come first.
  std::this_thread::sleep_for(std::chrono::seconds(9));
  // Hammered: forty presses as fast as xdotool sends them, then held for two seconds (the
  // server repeats the key). A finger's pace is eight taps a second.
  const auto start = Clock::now();
  std::string presses = "key --delay 15";
  for (int i = 0; i < 40; ++i) presses += " space";
  xdotool(presses);
  xdotool("keydown space sleep 2 keyup space");
  const double pressing = std::chrono::duration<double>(Clock::now() - start).count();
  xdotool("windowsize " + window + " 420 700");
  EXPECT_EQ(finish(game, 40), 0);
  const long long tapped = taps();
  EXPECT_GE(tapped, 3) << "Space taps";
  EXPECT_LE(tapped, static_cast<long long>(pressing * 8) + 2) << "in " << pressing << " s";

  engine::UserDefault stored(dir_.path() + "settings.xml");
  EXPECT_EQ(stored.getIntegerForKey("window_width"), 420);
  EXPECT_EQ(stored.getIntegerForKey("window_height"), 700);
  game = startGame(3);
  ASSERT_GT(game, 0);
  const std::string again = findWindow();
  ASSERT_FALSE(again.empty());
  // The window manager's answer may lag the window's first moments.
  std::string geometry;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  do {
    geometry = xdotool("getwindowgeometry " + again);
    if (geometry.find("Geometry: 420x700") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (Clock::now() < deadline);
  EXPECT_NE(geometry.find("Geometry: 420x700"), std::string::npos) << geometry;
  EXPECT_EQ(finish(game, 30), 0);
}

}  // namespace
