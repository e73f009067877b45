// The SDL backend by itself: coordinates, clipping, off-screen targets, screenshots, textures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/harness.h"
#include "engine/testing/pixels.h"

namespace engine {
namespace {

using testing::Image;
using testing::Pixel;

// A failure is reported with EXPECT because the ASSERT macros return without a value and so cannot
// be used in a function that returns one.
std::unique_ptr<SdlRenderer> headless(int w, int h) {
  std::string error;
  auto r = SdlRenderer::createHeadless(w, h, error);
  EXPECT_NE(r, nullptr) << error;
  return r;
}

// A w x h texture split into four coloured quadrants: top-left red, top-right green,
// bottom-left blue, bottom-right white.
std::shared_ptr<Texture> quadrantTexture(int w, int h) {
  // RGBA32 names the order of the bytes in memory, red first, whatever the machine's endianness,
  // so four bytes can be copied straight into a pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stepped by the pitch, in bytes, since a surface may pad its rows beyond w * 4.
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      bool left = x < w / 2, top = y < h / 2;
      uint8_t c[4] = {0, 0, 0, 255};
      if (top && left) c[0] = 255;
      if (top && !left) c[1] = 255;
      if (!top && left) c[2] = 255;
      if (!top && !left) c[0] = c[1] = c[2] = 255;
      std::memcpy(p, c, 4);
    }
  return Texture::createWithSurface(s, "quadrants");
}

// Draws the whole texture over a rectangle given by its bottom-left corner in y-up coordinates.
// The corners run bottom-left, bottom-right, top-right, top-left; v is 1 along the bottom edge and
// 0 along the top because texture rows count down from the top, and this keeps the picture
// upright. The tint goes equally into red, green and blue.
void texturedQuad(Renderer& r, Texture* t, float x, float y, float w, float h, uint8_t tint = 255,
                  uint8_t alpha = 255) {
  RenderVertex q[4];
  const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    q[i] = RenderVertex{xs[i], ys[i], tint, tint, tint, alpha, us[i], vs[i]};
  }
  r.drawQuad(t, q, BlendMode::Alpha);
}

TEST(RenderBackend, DrawsInDesignSpaceWithYUp) {
  auto r = headless(64, 48);
  r->beginFrame();
  r->fillRect(10, 5, 20, 10, 255, 0, 0, 255);  // bottom-left corner at (10, 5)
  r->endFrame();
  Image img = Image::grab(*r);
  ASSERT_EQ(img.width(), 64);
  ASSERT_EQ(img.height(), 48);
  EXPECT_EQ(img.count(0, 0, 64, 48, 255, 0, 0), 200);
  // The same 200 pixels (20 x 10) are counted in the whole image and in the expected box, so none
  // can lie outside it; the two probes below sit just past its left and bottom edges.
  EXPECT_EQ(img.count(10, 5, 30, 15, 255, 0, 0), 200);
  EXPECT_TRUE(img.at(9, 5).near(0, 0, 0));
  EXPECT_TRUE(img.at(10, 4).near(0, 0, 0));
}

TEST(RenderBackend, TextureOrientationTintAndAlpha) {
  auto r = headless(40, 40);
  auto tex = quadrantTexture(8, 8);  // made before the renderer draws it
  struct Case {
    uint8_t tint, alpha;
    Pixel topLeft;
  };
  const Case cases[] = {
      {255, 255, {255, 0, 0, 255}},
      {128, 255, {128, 0, 0, 255}},  // colour modulation halves red
      {255, 128, {128, 0, 0, 255}},  // half alpha over black
  };
  for (const Case& c : cases) {
    // Each case relies on the frame starting out black. If the second case's red of 128 were still
    // there, the half-alpha draw would give about 192 instead of 128.
    r->beginFrame();
    texturedQuad(*r, tex.get(), 0, 0, 40, 40, c.tint, c.alpha);
    r->endFrame();
    Image img = Image::grab(*r);
    EXPECT_TRUE(img.at(5, 35).near(c.topLeft.r, c.topLeft.g, c.topLeft.b, 3))
        << int(c.tint) << "/" << int(c.alpha);
    // White shows tint and alpha on all three channels: 128 * 255 / 255 and 255 * 128 / 255 both
    // give 128. The products are computed as int, so they do not overflow a byte.
    EXPECT_TRUE(img.at(35, 5).near(c.tint * c.alpha / 255, c.tint * c.alpha / 255,
                                   c.tint * c.alpha / 255, 3));  // bottom-right white
  }
}

TEST(RenderBackend, ClipsNestAndAnEmptyClipHidesEverything) {
  auto r = headless(50, 50);
  r->beginFrame();
  r->pushClip({10, 10, 30, 30});
  r->pushClip({20, 0, 50, 50});  // intersects to x 20..40, y 10..40
  r->fillRect(0, 0, 50, 50, 0, 255, 0, 255);
  r->popClip();
  // An empty rectangle has to hide everything, not count as clipping being switched off. The first
  // clip is still on the stack beneath it.
  r->pushClip({0, 0, 0, 0});
  r->fillRect(0, 0, 50, 50, 255, 0, 0, 255);
  r->popClip();
  r->popClip();
  // This square lies outside the first clip, x and y 10..40, so its 25 pixels appear only if all
  // three pushes have been undone.
  r->fillRect(0, 45, 5, 5, 0, 0, 255, 255);  // unclipped again
  r->endFrame();
  Image img = Image::grab(*r);
  EXPECT_EQ(img.count(0, 0, 50, 50, 0, 255, 0), 20 * 30);
  EXPECT_EQ(img.count(20, 10, 40, 40, 0, 255, 0), 20 * 30);
  EXPECT_EQ(img.count(0, 0, 50, 50, 255, 0, 0), 0);
  EXPECT_EQ(img.count(0, 45, 5, 50, 0, 0, 255), 25);
}

TEST(RenderBackend, OffscreenTargetKeepsOrientationAndLeavesTheScreenAlone) {
  auto r = headless(30, 30);
  r->beginFrame();
  r->fillRect(0, 0, 30, 30, 0, 0, 255, 255);
  // Opened in the middle of a frame: until endTarget, drawing goes to the 16 x 8 target with its
  // own origin, and afterwards it returns to the screen, whose blue must still be there. The red
  // block at y 0..4 therefore lands in surface rows 4 to 7.
  ASSERT_TRUE(r->beginTarget(16, 8));
  r->fillRect(0, 0, 4, 4, 255, 0, 0, 255);  // bottom-left of the target
  auto tex = r->endTarget();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->getWidth(), 16);
  EXPECT_EQ(tex->getHeight(), 8);
  // The captured pixels: top row first, so the red block sits in the last rows.
  SDL_Surface* s = tex->getSurface();
  auto px = [&](int x, int y) { return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
  EXPECT_EQ(px(0, 7)[0], 255);
  EXPECT_EQ(px(0, 7)[3], 255);
  EXPECT_EQ(px(0, 0)[3], 0);  // untouched target pixels stay transparent
  texturedQuad(*r, tex.get(), 0, 0, 16, 8);
  r->endFrame();
  Image img = Image::grab(*r);
  EXPECT_TRUE(img.at(1, 1).near(255, 0, 0));
  EXPECT_TRUE(img.at(10, 6).near(0, 0, 255));  // transparent part shows the blue below
  EXPECT_TRUE(img.at(25, 25).near(0, 0, 255));
  EXPECT_EQ(r->endTarget(), nullptr);  // no target open: nothing to end
}

TEST(RenderBackend, ScreenshotWritesTheFrameAsPng) {
  engine::testing::TempDir dir;
  auto r = headless(20, 10);
  r->beginFrame();
  r->fillRect(0, 0, 10, 10, 255, 255, 0, 255);
  r->endFrame();
  std::string path = dir.path() + "shot.png";
  ASSERT_TRUE(r->screenshot(path));
  Image img = Image::load(path);
  ASSERT_EQ(img.width(), 20);
  ASSERT_EQ(img.height(), 10);
  EXPECT_TRUE(img.at(2, 2).near(255, 255, 0));
  EXPECT_TRUE(img.at(15, 2).near(0, 0, 0));
  EXPECT_FALSE(r->screenshot(dir.path() + "no/such/dir/shot.png"));
}

TEST(RenderBackend, BadImageDataNamesTheFile) {
  engine::testing::TempDir dir;
  // A real PNG cut in half, and bytes that are no image at all.
  auto r = headless(4, 4);
  r->beginFrame();
  r->fillRect(0, 0, 4, 4, 1, 2, 3, 255);
  r->endFrame();
  ASSERT_TRUE(r->screenshot(dir.path() + "whole.png"));
  std::ifstream in(dir.path() + "whole.png", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration; the empty braces
  // make the end-of-stream iterator.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  // With at least 21 bytes the half kept below has 10 or more, enough to hold the 8-byte PNG
  // signature, so the cut file still begins like a real one.
  ASSERT_GT(bytes.size(), 20u);
  const std::vector<char> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  struct Case {
    const char* name;
    std::vector<char> data;
  };
  const Case cases[] = {{"images/cut.png", {bytes.begin(), bytes.begin() + bytes.size() / 2}},
                        {"images/garbage.png", garbage},
                        {"images/empty.png", {}}};
  for (const Case& c : cases) {
    std::string error;
    // The data comes from memory, so the name passed in is what lets the error say which image was
    // bad.
    auto t = Texture::createWithData(c.data.data(), c.data.size(), c.name, error);
    EXPECT_EQ(t, nullptr) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(Texture::createWithFile(dir.path() + "absent.png", error), nullptr);
  EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

// The bytes of a PNG of the quadrant texture, as a file on disk holds them.
std::vector<char> quadrantPng(int w, int h) {
  engine::testing::TempDir dir;
  auto r = headless(w, h);
  r->beginFrame();
  texturedQuad(*r, quadrantTexture(w, h).get(), 0, 0, static_cast<float>(w), static_cast<float>(h));
  r->endFrame();
  EXPECT_TRUE(r->screenshot(dir.path() + "q.png"));
  std::ifstream in(dir.path() + "q.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RenderBackend, APngIsDecodedWhenFirstDrawnAndItsPixelsDroppedOnceUploaded) {
  const std::vector<char> png = quadrantPng(8, 6);
  std::string error;
  auto tex = Texture::createWithData(png.data(), png.size(), "images/q.png", error);
  ASSERT_NE(tex, nullptr) << error;
  EXPECT_EQ(tex->getWidth(), 8);
  EXPECT_EQ(tex->getHeight(), 6);
  EXPECT_FALSE(tex->hasPixelsInMemory()) << "size from the header, pixels not decoded yet";
  // Drawn by two renderers in turn (the second after the first is gone), then read back: each
  // time the file's bytes make the pixels again.
  for (int round = 0; round < 2; ++round) {
    auto r = headless(8, 6);
    r->beginFrame();
    texturedQuad(*r, tex.get(), 0, 0, 8, 6);
    r->endFrame();
    EXPECT_FALSE(tex->hasPixelsInMemory()) << round << ": the renderer holds its own copy";
    Image img = Image::grab(*r);
    EXPECT_TRUE(img.at(1, 5).near(255, 0, 0)) << round;
    EXPECT_TRUE(img.at(6, 0).near(255, 255, 255)) << round;
  }
  SDL_Surface* s = tex->getSurface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(s->pixels)[0], 255);  // top-left red, as drawn
  // Made ready ahead of its first draw: uploaded now, the pixels dropped again.
  auto early = Texture::createWithData(png.data(), png.size(), "images/early.png", error);
  ASSERT_NE(early, nullptr) << error;
  auto ahead = headless(8, 6);
  EXPECT_FALSE(early->hasDeviceCopy());
  ahead->prepare(early.get());
  EXPECT_TRUE(early->hasDeviceCopy());
  EXPECT_FALSE(early->hasPixelsInMemory());
  // Pixels made in memory have nothing to be made again from: they stay after an upload.
  auto made = quadrantTexture(4, 4);
  auto r = headless(4, 4);
  r->beginFrame();
  texturedQuad(*r, made.get(), 0, 0, 4, 4);
  r->endFrame();
  EXPECT_TRUE(made->hasPixelsInMemory());
}

TEST(RenderBackend, APngWhosePixelDataIsBrokenDrawsNothingAndIsLoggedOnce) {
  std::vector<char> png = quadrantPng(8, 6);
  // Chunks intact, the compressed pixels inside the first IDAT scrambled.
  auto at = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(at, png.end());
  for (auto p = at + 4; p < at + 14 && p < png.end(); ++p) *p = static_cast<char>(0xA5);
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  std::string error;
  auto tex = Texture::createWithData(png.data(), png.size(), "images/scrambled.png", error);
  ASSERT_NE(tex, nullptr) << error;
  auto r = headless(8, 6);
  for (int i = 0; i < 2; ++i) {
    r->beginFrame();
    r->fillRect(0, 0, 8, 6, 0, 0, 255, 255);
    texturedQuad(*r, tex.get(), 0, 0, 8, 6);
    r->endFrame();
  }
  setLogSink({});
  EXPECT_EQ(Image::grab(*r).count(0, 0, 8, 6, 0, 0, 255), 48) << "nothing drawn over the blue";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("images/scrambled.png"), std::string::npos) << lines[0];
}

TEST(RenderBackend, CountsTheFramesDrawsAndTextureSwitches) {
  auto a = quadrantTexture(4, 4), b = quadrantTexture(4, 4);
  a->setWrap(Texture::Wrap::Repeat);  // textures of their own, not pieces of one shared page
  b->setWrap(Texture::Wrap::Repeat);
  auto r = headless(16, 16);
  for (int frame = 0; frame < 2; ++frame) {  // counted afresh each frame
    r->beginFrame();
    texturedQuad(*r, a.get(), 0, 0, 4, 4);
    texturedQuad(*r, a.get(), 4, 0, 4, 4, 128);  // tinted: drawn as geometry, still texture a
    r->fillRect(0, 8, 4, 4, 9, 9, 9, 255);
    texturedQuad(*r, b.get(), 8, 0, 4, 4);
    texturedQuad(*r, a.get(), 12, 0, 4, 4);
    r->endFrame();
    EXPECT_EQ(r->getDrawCalls(), 5) << frame;
    EXPECT_EQ(r->getTextureSwitches(), 4) << frame << ": a, none, b, a";
  }
}

TEST(RenderBackend, TexturesSurviveTheirRenderer) {
  auto tex = quadrantTexture(4, 4);
  for (int round = 0; round < 2; ++round) {
    // The renderer is destroyed at the end of each round while the texture lives on. SDL destroys
    // a renderer's own textures along with it, so the second round works only if the picture can
    // be supplied again to a new renderer.
    auto r = headless(8, 8);
    r->beginFrame();
    texturedQuad(*r, tex.get(), 0, 0, 8, 8);
    r->endFrame();
    EXPECT_TRUE(Image::grab(*r).at(1, 7).near(255, 0, 0)) << round;
  }
}

}  // namespace
}  // namespace engine
