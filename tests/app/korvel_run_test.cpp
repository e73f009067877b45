// The korvel program end to end: a headless run leaves an encrypted save and a report.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/harness.h"
#include "korvel/build_config.h"
#include "tests/state/save_fixture.h"

// Runs the built korvel program as a separate process and checks what it leaves behind: exit
// status, printed text, the encrypted database and the JSON report. Most tests go through the
// shell with one of two helpers; the stop-signal test spawns the binary directly, because it needs
// the process id to signal. Data goes to temporary directories, and saves are opened with the key
// from saveKey(). A child inherits the test's environment, so a key set there reaches both sides.
extern char** environ;

namespace {

// The shell splits `args` at spaces, so one string carries several options. The result is the raw
// wait status, not the exit code; zero still means a normal exit with code 0, which is as much as
// callers compare.
int runKorvel(const std::string& args) {
  std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

// Runs korvel with its output kept in `out`.
int runKorvelOutput(const std::string& args, std::string& out) {
  // The log has a directory of its own, so it never appears among the files a test inspects. It
  // must be read before this object goes out of scope.
  engine::testing::TempDir tmp;
  std::string log = tmp.path() + "out.txt";
  // The order of the redirections matters: stderr is pointed at stdout after stdout already goes
  // to the log, so both end up there.
  std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel " + args + " >" + log + " 2>&1";
  int rc = std::system(cmd.c_str());
  out = savetest::readFile(log);
  // The exit code is meaningful only after a normal exit. A run ended by a signal gives -1, which
  // no real exit code (0 to 255) can equal.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string saveKey() {
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  return env && *env ? env : korvel::build::kSaveKey;
}

TEST(KorvelRun, HeadlessRunEndsThroughTheHostAndSavesOnlyPastTheTutorial) {
  struct Case {
    const char* name;
    const char* flags;
    const char* tutorialState;  // in the file afterwards
    bool saved;
  };
  const Case cases[] = {
      {"skip tutorial", "--skip-tutorial", "23", true},
      {"in the tutorial", "", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempDir dir;
    std::string report = dir.path() + "R.json";
    ASSERT_EQ(runKorvel("--headless --seconds 70 --lang ja_JP " + std::string(c.flags) +
                        " --data-dir " + dir.path() + " --report " + report),
              0);

    std::string db = dir.path() + "data.sqlite";
    std::string head = savetest::readFile(db).substr(0, 16);
    // A plain SQLite file begins with this 16-byte text. The explicit length keeps the closing
    // zero byte, at which a string built from the literal alone would end.
    EXPECT_NE(head, std::string("SQLite format 3\0", 16));
    savetest::RawDb raw(db, saveKey());
    EXPECT_EQ(raw.value("_tutorialState"), std::string(c.tutorialState));
    EXPECT_EQ(raw.value("_languageType"), std::string("9"));
    // Zero is the value before any save, so the comparison tells whether one happened; the
    // unfinished tutorial must leave it at zero.
    EXPECT_EQ(raw.value("_lastSaveTime") != std::string("0"), c.saved);

    rapidjson::Document doc;
    doc.Parse(savetest::readFile(report).c_str());
    ASSERT_TRUE(doc.IsObject());
    // 70 seconds at 60 frames per second make 4200 frames.
    EXPECT_EQ(doc["frames"].GetInt64(), 4200);
    EXPECT_NEAR(doc["gameSeconds"].GetDouble(), 70.0, 1e-6);
    EXPECT_TRUE(doc.HasMember("lastServerTimeResult"));
    // Every single key of the report has its row in the save.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
      std::string key = it->name.GetString();
      // Keys with a leading underscore mirror save fields; others, such as the frame count, belong
      // to the report alone. Arrays are left out because the lookup is for one row under the exact
      // key.
      if (key.front() == '_' && !it->value.IsArray()) {
        EXPECT_TRUE(raw.value(key).has_value()) << key;
      }
    }
    EXPECT_TRUE(doc["_relicLv"].IsArray());
    EXPECT_EQ(doc["_relicLv"].Size(), 24u);
  }
}

// Past the tutorial a fresh save stands where the tutorial leaves a player: on the first planet,
// with the tutorial's episodes read on the day the game was first played (the statistics'
// "playing since" date).
TEST(KorvelRun, SkippedTutorialLeavesTheSaveOnTheFirstPlanetDatedToday) {
  engine::testing::TempDir dir;
  constexpr long kStart = 1780300800;  // 2026-06-01 08:00 UTC on the run's device clock
  const double offset = static_cast<double>(kStart) + 0.5 - static_cast<double>(std::time(nullptr));
  ASSERT_EQ(runKorvel("--headless --seconds 5 --offline --skip-tutorial --clock-offset " +
                      std::to_string(offset) + " --data-dir " + dir.path()),
            0);
  savetest::RawDb raw(dir.path() + "data.sqlite", saveKey());
  EXPECT_EQ(raw.value("_tutorialState"), std::string("23"));
  EXPECT_EQ(raw.value("_currentBgNo"), std::string("0"));
  for (int episode = 0; episode < 8; ++episode) {
    SCOPED_TRACE(episode);
    const std::string n = std::to_string(episode);
    EXPECT_EQ(raw.value("_showStoryFiles_" + n), std::string("2"));
    const long date = std::stol(raw.value("_showStoryFilesDate_" + n).value_or("0"));
    EXPECT_GE(date, kStart);
    EXPECT_LT(date, kStart + 60);
  }
}

TEST(KorvelRun, BadOptionIsRefusedBeforeAnythingIsWritten) {
  engine::testing::TempDir dir;
  int rc = runKorvel("--headless --frames nope --data-dir " + dir.path());
  EXPECT_NE(rc, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "data.sqlite"));
}

TEST(KorvelRun, CommandLineRefusesWhatItCannotDoAndWritesNothing) {
  engine::testing::TempDir dir;
  const std::string d = dir.path();
  savetest::writeFile(d + "target.json", "keep");
  std::filesystem::create_symlink(d + "target.json", d + "link.json");
  savetest::writeFile(d + "plain-file", "x");
  std::filesystem::create_directory(d + "empty-assets");
  const std::string data = "--headless --frames 1 --data-dir " + d + "data/";
  struct Case {
    std::string args;
    int status;
    const char* says;  // part of what it prints
  };
  const Case cases[] = {
      {"--seconds inf", 2, "usage:"},
      {"--seconds nan", 2, "usage:"},
      {"--seconds 1e309", 2, "usage:"},
      {"--seconds 4e9", 2, "usage:"},
      {"--frames 99999999999999999999", 2, "usage:"},
      {"--screenshot-every inf", 2, "usage:"},
      {"--clock-offset nan", 2, "usage:"},
      {"--clock-offset inf", 2, "usage:"},
      {"--clock-offset 1e300", 2, "usage:"},
      {"--clock-offset 1e10", 2, "usage:"},
      {"--clock-offset -1e10", 2, "usage:"},
      {"--export-save a --import-save b", 2, "usage:"},
      {"--report " + d + "link.json", 1, "not a regular file"},
      {"--report /dev/null", 1, "not a regular file"},
      {"--report " + d + "no-such-dir/r.json", 1, "cannot write the report"},
      {"--screenshot " + d + "plain-file", 1, "cannot write screenshots"},
      {"--assets " + d + "no-such-dir", 1, "does not exist"},
      {"--assets " + d + "empty-assets", 1, "holds no game assets"},
      {"--import-save " + d + "plain-file", 1, "nothing was changed"},
      {"--export-save " + d + "out.save", 1, "cannot export"},
      {"--server ftp://127.0.0.1:8080", 2, "usage:"},
      {"--server 'not a url'", 2, "usage:"},
      {"--server=http://", 2, "usage:"},
      // A case's own data directory comes last and wins.
      {"--data-dir " + d + "plain-file/data/", 1, "data directory"},
      {"--data-dir " + d + "plain-file", 1, "data directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(runKorvelOutput(data + " " + c.args, out), c.status) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(d + "data/data.sqlite"));
  }
  EXPECT_EQ(savetest::readFile(d + "target.json"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(d + "link.json"));
  EXPECT_FALSE(std::filesystem::exists(d + "out.save"));
  // A well-formed server address is taken.
  std::string out;
  EXPECT_EQ(runKorvelOutput(data + " --offline --server http://127.0.0.1:9", out), 0) << out;
}

TEST(KorvelRun, AHeadlessRunWhoseLastSaveFailsSaysSoAndExitsNonZero) {
  engine::testing::TempDir dir;
  // Nothing can be written where the save belongs.
  std::filesystem::create_directory(dir.path() + "data.sqlite");
  std::string out;
  EXPECT_EQ(runKorvelOutput(
                "--headless --frames 2 --skip-tutorial --offline --data-dir " + dir.path(), out),
            1)
      << out;
  EXPECT_NE(out.find("could not be saved"), std::string::npos) << out;
}

TEST(KorvelRun, SaveIsExportedAndImportedFromTheCommandLine) {
  engine::testing::TempDir dir;
  const std::string data = " --data-dir " + dir.path();
  std::string out;
  ASSERT_EQ(runKorvelOutput("--headless --frames 2 --skip-tutorial" + data, out), 0) << out;
  const std::string file = dir.path() + "my.save";
  ASSERT_EQ(runKorvelOutput("--export-save " + file + data, out), 0) << out;
  // The exported file opens with the same key as the live save, so it is encrypted in the same
  // way.
  savetest::RawDb exported(file, saveKey());
  EXPECT_EQ(exported.value("_tutorialState"), std::string("23"));

  // A bad file changes nothing; a good one becomes the save, the old one a backup.
  const std::string before = savetest::readFile(dir.path() + "data.sqlite");
  savetest::writeFile(dir.path() + "bad.save", std::string(4096, 'z'));
  EXPECT_EQ(runKorvelOutput("--import-save " + dir.path() + "bad.save" + data, out), 1);
  EXPECT_NE(out.find("nothing was changed"), std::string::npos) << out;
  EXPECT_EQ(savetest::readFile(dir.path() + "data.sqlite"), before);
  ASSERT_EQ(runKorvelOutput("--import-save " + file + data, out), 0) << out;
  EXPECT_FALSE(std::filesystem::is_empty(dir.path() + "backups"));
}

TEST(KorvelRun, StopSignalsEndAHeadlessRunWithASaveAndAReport) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    engine::testing::TempDir dir;
    const std::string bin = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel";
    const std::string report = dir.path() + "R.json";
    // The requested length is far beyond what the test waits for, so the run has to end through
    // the signal.
    std::vector<std::string> args = {
        bin,         "--headless", "--seconds", "100000000", "--skip-tutorial",
        "--offline", "--data-dir", dir.path(),  "--report",  report};
    // The pointers lead into the strings of `args`, which must stay alive and unchanged until the
    // spawn. The null at the end marks where the list stops.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The save exists once the game state is up; the run is under way soon after.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(dir.path() + "data.sqlite") &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, sig);
    int status = 0;
    int waited = 0;
    // waitpid with WNOHANG returns 0 while the child still runs, so this polls every 10 ms, up to
    // 3000 times or about 30 s. The status is filled in when the child is reaped.
    while (waitpid(pid, &status, WNOHANG) == 0 && waited++ < 3000)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waited >= 3000) {
      // SIGKILL cannot be caught, so the blocking wait that follows returns and leaves no process
      // behind the failed test.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the run did not stop";
    }
    // Had the signal's default action ended the process, this would be false; a normal exit shows
    // the program handled it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    savetest::RawDb raw(dir.path() + "data.sqlite", saveKey());
    EXPECT_NE(raw.value("_lastSaveTime"), std::string("0"));
    rapidjson::Document doc;
    doc.Parse(savetest::readFile(report).c_str());
    ASSERT_TRUE(doc.IsObject());
    // The signal may come before the first frame; the report is written either way.
    EXPECT_TRUE(doc.HasMember("frames"));
  }
}

}  // namespace
