/*
 * Checks how a FileUtils object turns names into paths, reads whole files and property lists, and
 * picks its writable directory. Each test builds its own files under a temporary directory and
 * creates a fresh FileUtils. Where a read is meant to fail, the test looks at both the empty
 * result and the captured log text. Log sink and environment are shared by the whole process, so
 * two scoped helpers change them and undo or reset the change on destruction.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/base/log.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Creates missing parent directories first, so callers can name nested paths. The stream is a
// temporary, so it is flushed and closed when the statement ends and the file can be read straight
// afterwards.
void writeFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // Copies the old value before the change, as the pointer from getenv may not survive setenv.
    // nullopt records "was unset", which differs from set but empty.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // Undone newest first, so a name set twice ends with the value it had before the first set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to replace it; it installs an empty sink and does not bring back an earlier one.
class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](LogLevel, const std::string& line) { lines_ += line + "\n"; });
  }
  ~LogCapture() { setLogSink({}); }
  const std::string& text() const { return lines_; }

 private:
  std::string lines_;
};

TEST(FileUtils, SearchPathsResolveInOrder) {
  testing::TempDir a, b;
  writeFile(a.path() + "both.txt", "from a");
  writeFile(b.path() + "both.txt", "from b");
  writeFile(b.path() + "sub/only_b.txt", "only b");
  FileUtils files;
  files.setSearchPaths({a.path(), b.path().substr(0, b.path().size() - 1)});  // no trailing slash

  EXPECT_EQ(files.fullPathForFilename("both.txt"), a.path() + "both.txt");
  EXPECT_EQ(files.fullPathForFilename("sub/only_b.txt"), b.path() + "sub/only_b.txt");
  EXPECT_EQ(files.getStringFromFile("both.txt"), "from a");
  // b is already listed, so adding it at the front moves it ahead of a and "both.txt" now resolves
  // there.
  files.addSearchPath(b.path(), /*front=*/true);
  EXPECT_EQ(files.getStringFromFile("both.txt"), "from b");
  EXPECT_EQ(files.getSearchPaths().size(), 2u);     // the same directory is not listed twice
  EXPECT_EQ(files.fullPathForFilename("sub"), "");  // a directory is not a file
  EXPECT_FALSE(files.isFileExist("sub"));
  EXPECT_TRUE(files.isFileExist("sub/only_b.txt"));
  // An absolute path comes back unchanged even though no such file was written.
  EXPECT_EQ(files.fullPathForFilename(a.path() + "elsewhere"), a.path() + "elsewhere");
}

TEST(FileUtils, WholeFilesKeepEveryByte) {
  testing::TempDir dir;
  // The explicit length of 6 matters: without it the string would stop at the zero byte and hold
  // only "a".
  const std::string bytes("a\0b\xff\r\n", 6);
  writeFile(dir.path() + "bin.dat", bytes);
  FileUtils files;
  files.setSearchPaths({dir.path()});
  EXPECT_EQ(files.getStringFromFile("bin.dat"), bytes);
  std::vector<uint8_t> data = files.getDataFromFile("bin.dat");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST(FileUtils, MissingFilesAreLoggedWithTheirName) {
  testing::TempDir dir;
  FileUtils files;
  files.setSearchPaths({dir.path()});
  LogCapture log;
  EXPECT_EQ(files.getStringFromFile("nowhere/gone.txt"), "");
  EXPECT_TRUE(files.getDataFromFile("nowhere/gone.txt").empty());
  EXPECT_TRUE(files.getValueMapFromFile("nowhere/gone.plist").empty());
  EXPECT_NE(log.text().find("nowhere/gone.txt"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("nowhere/gone.plist"), std::string::npos) << log.text();
}

TEST(FileUtils, PropertyListsAsMapsAndVectors) {
  testing::TempDir dir;
  writeFile(dir.path() + "plist/map.plist",
            "<plist><dict><key>hp</key><integer>10</integer></dict></plist>");
  writeFile(dir.path() + "plist/list.plist",
            "<plist><array><string>a</string><real>1.5</real></array></plist>");
  // Cut off inside the integer: the reader has to return an empty map, not one with a partial
  // "hp".
  writeFile(dir.path() + "plist/broken.plist", "<plist><dict><key>hp</key><integer>1");
  FileUtils files;
  files.setSearchPaths({dir.path()});

  EXPECT_EQ(files.getValueMapFromFile("plist/map.plist").at("hp"), Value(10));
  EXPECT_EQ(files.getValueVectorFromFile("plist/list.plist"),
            (ValueVector{Value("a"), Value(1.5)}));
  LogCapture log;
  EXPECT_TRUE(files.getValueVectorFromFile("plist/map.plist").empty());  // wrong root kind
  EXPECT_TRUE(files.getValueMapFromFile("plist/broken.plist").empty());
  EXPECT_NE(log.text().find(dir.path() + "plist/broken.plist"), std::string::npos) << log.text();
}

TEST(FileUtils, WritablePathEndsWithSlashAndIsCreatedWithParents) {
  testing::TempDir dir;
  FileUtils files;
  files.setWritablePath(dir.path() + "a/b/c");
  const std::string path = files.getWritablePath();
  EXPECT_EQ(path, dir.path() + "a/b/c/");
  EXPECT_TRUE(fs::is_directory(path));
}

TEST(FileUtils, DefaultsComeFromTheEnvironment) {
  testing::TempDir dir;
  struct Case {
    std::string dataDir, xdg, home;  // "" = unset
    std::string expected;
  };
  const std::string d = dir.path();
  // KORVEL_DATA_DIR wins and is used as it is; the other two get "korvel/" appended. A relative
  // XDG_DATA_HOME is passed over in favour of HOME, as the third case shows.
  const Case cases[] = {
      {"", d + "xdg", d + "home", d + "xdg/korvel/"},
      {"", "", d + "home", d + "home/.local/share/korvel/"},
      {"", "relative/xdg", d + "home", d + "home/.local/share/korvel/"},
      {d + "data", d + "xdg", d + "home", d + "data/"},
  };
  // Takes a reference because the returned pointer points into the caller's string; a by-value
  // parameter would leave it dangling.
  auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
  for (const auto& c : cases) {
    // Scoped to one iteration, so each case starts from the original environment.
    ScopedEnv env;
    env.set("KORVEL_DATA_DIR", orNull(c.dataDir));
    env.set("XDG_DATA_HOME", orNull(c.xdg));
    env.set("HOME", orNull(c.home));
    FileUtils files;
    EXPECT_EQ(files.getWritablePath(), c.expected);
  }
  {
    ScopedEnv env;
    writeFile(d + "assets/x.txt", "x");
    env.set("KORVEL_ASSETS", (d + "assets").c_str());
    FileUtils files;
    EXPECT_EQ(files.fullPathForFilename("x.txt"), d + "assets/x.txt");
  }
}

}  // namespace
}  // namespace engine
