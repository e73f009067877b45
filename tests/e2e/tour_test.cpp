// The screen tour of the real program: one picture per entry and an index naming them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/harness.h"
#include "game/app/tour.h"

namespace {

// A path that can't be opened gives an empty string, so a missing index shows up as failed name
// searches in the test below.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Tour, WritesAPicturePerScreenAndAnIndexThenExits) {
  engine::testing::TempDir dir;
  const std::string out = dir.path() + "screens";
  const std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel --headless --tour " + out +
                          " --lang ja >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The tour ran in a child process, so the list has to be filled in this one as well before it
  // can be walked.
  registerAllTourEntries();
  ASSERT_FALSE(getTourEntries().empty());
  const std::string index = readFile(out + "/index.html");
  for (const TourEntry& entry : getTourEntries()) {
    SCOPED_TRACE(entry.name);
    const std::string png = out + "/" + entry.name + ".png";
    ASSERT_TRUE(std::filesystem::exists(png));
    // Existence alone would let an empty or cut-off picture through.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    EXPECT_NE(index.find("src=\"" + entry.name + ".png\""), std::string::npos);
    EXPECT_NE(index.find("<figcaption>" + entry.name + "</figcaption>"), std::string::npos);
  }
  // These names are spelled out because the loop above walks the registered list and can't notice
  // an entry that was dropped from it.
  for (const char* name :
       {"battle", "tab-hero", "tab-mercenary", "tab-relic", "tab-shop", "tab-setting"}) {
    EXPECT_TRUE(std::filesystem::exists(out + "/" + name + ".png")) << name;
  }
}

TEST(Tour, TheIndexEscapesNames) {
  // The raw name must not survive anywhere in the page, neither in the picture's path nor in the
  // caption.
  const std::string html = Tour::indexHtml({"a<b"});
  EXPECT_NE(html.find("a&lt;b.png"), std::string::npos);
  EXPECT_EQ(html.find("a<b"), std::string::npos);
}

}  // namespace
