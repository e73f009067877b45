// Pictures drawn as files: a file under the art directory named after a frame replaces what the
// baker would paint, at the frame's size; a broken or misnamed file stops the bake and names it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/harness.h"

namespace fs = std::filesystem;

namespace {

struct Bake {
  int status = 0;
  std::string log;
};

// Bakes the story atlas alone with the given art directory.
Bake bake(const std::string& dir) {
  std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel-assets --atlas images/story" +
                    " --art " + dir + "art --out " + dir + "out >" + dir + "log 2>&1";
  Bake b;
  b.status = std::system(cmd.c_str());
  std::ifstream in(dir + "log");
  std::stringstream ss;
  ss << in.rdbuf();
  b.log = ss.str();
  return b;
}

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

// The frame's rectangle in the baked plist: {{x,y},{w,h}}.
SDL_Rect frameRect(const std::string& plist, const std::string& frame) {
  std::ifstream in(plist);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string t = ss.str();
  size_t at = t.find("<key>" + frame + "</key>");
  at = t.find("<string>{{", at);
  SDL_Rect r{};
  std::sscanf(t.c_str() + at, "<string>{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
  return r;
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Left half red, right half blue, whatever the frame's size.
const char* kHalves =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 1' preserveAspectRatio='none'>"
    "<rect width='1' height='1' fill='#ff0000'/><rect x='1' width='1' height='1' "
    "fill='#0000ff'/></svg>";

TEST(ArtFiles, AFileDrawsItsFrameAtTheFramesSize) {
  // The same two-colour picture as an SVG and as a 2 x 1 PNG; each stretched to 220 x 44.
  for (const char* kind : {"svg", "png"}) {
    SCOPED_TRACE(kind);
    engine::testing::TempDir dir;
    std::string file = dir.path() + "art/story/story_name." + kind;
    if (std::string(kind) == "svg") {
      write(file, kHalves);
    } else {
      fs::create_directories(dir.path() + "art/story");
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
      Uint8* p = static_cast<Uint8*>(s->pixels);
      const Uint8 px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
      std::copy(px, px + 8, p);
      ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
      SDL_FreeSurface(s);
    }
    Bake b = bake(dir.path());
    ASSERT_EQ(b.status, 0) << b.log;
    SDL_Rect r = frameRect(dir.path() + "out/images/story.plist", "story_name.png");
    EXPECT_EQ(r.w, 220);
    EXPECT_EQ(r.h, 44);
    SDL_Surface* raw = IMG_Load((dir.path() + "out/images/story.png").c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    SDL_Color left = pixel(s, r.x + 20, r.y + r.h / 2), right = pixel(s, r.x + r.w - 20, r.y + 5);
    EXPECT_TRUE(left.r > 240 && left.g < 10 && left.b < 10 && left.a == 255);
    EXPECT_TRUE(right.r < 10 && right.g < 10 && right.b > 240 && right.a == 255);
    SDL_FreeSurface(s);
  }
}

TEST(ArtFiles, ABadFileStopsTheBakeAndIsNamed) {
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {
      {"story/story_line.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='3'"},
      {"story/story_line.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>"},  // no size
      {"story/story_line.png", "not a picture"},
      {"story/story_lines.svg", kHalves},  // a typo: no such frame
      {"main/story_line.svg", kHalves},    // the right frame in the wrong atlas
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::testing::TempDir dir;
    write(dir.path() + "art/" + c.file, c.text);
    Bake b = bake(dir.path());
    EXPECT_NE(b.status, 0);
    EXPECT_NE(b.log.find(c.file), std::string::npos) << b.log;
    EXPECT_FALSE(fs::exists(dir.path() + "out/images/story.png"));
  }
}

}  // namespace
