/*
 * Lets a drawing test create its own assets, show them in a scene and inspect the resulting
 * pixels. SceneTest owns a temporary directory and a harness: a test writes files to paths from
 * file(), loads them by bare name through the search path added in SetUp, adds nodes to scene_ and
 * calls frame() for an image. A subclass that overrides SetUp must call this one first.
 */
#pragma once
// Small pictures, atlases and fonts made on the fly for the drawing tests, and a scene fixture on
// the headless harness with a 200 x 160 design area on a black background.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/bm_font.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"
#include "engine/testing/pixels.h"

namespace engine::fixtures {

struct Rgba {
  uint8_t r, g, b, a;
};
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255}, kCyan{0, 255, 255, 255},
    kClear{0, 0, 0, 0};

// Writes a w x h PNG; `pixel(x, y)` with y down from the top row.
inline void writePng(const std::string& path, int w, int h,
                     const std::function<Rgba(int, int)>& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = pixel(x, y);
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  // ASSERT needs a function returning void, and a failure leaves only this helper; the calling
  // test carries on.
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path;
  SDL_FreeSurface(s);
}

inline void writeText(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

class SceneTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 160;

  void SetUp() override {
    engine::testing::HarnessOptions o;
    o.designWidth = kW;
    o.designHeight = kH;
    harness_ = std::make_unique<engine::testing::Harness>(o);
    Director::getInstance()->getFileUtils()->addSearchPath(dir_.path(), true);
    // Font configurations cached by an earlier test could otherwise answer for a file of the same
    // name in this test's directory.
    BMFontConfiguration::purgeCache();
    scene_ = Scene::create();
    harness_->runScene(scene_);
  }
  void TearDown() override {
    // The sink made by captureLog holds a pointer to this fixture, so it is removed before the
    // harness shuts down and the fixture goes away.
    setLogSink({});
    BMFontConfiguration::purgeCache();
    harness_.reset();
  }
  std::string file(const std::string& name) const { return dir_.path() + name; }
  engine::testing::Image frame() { return engine::testing::drawFrame(); }
  void captureLog() {
    setLogSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
  }
  int logLinesWith(const std::string& text) const {
    int n = 0;
    for (const auto& l : log_)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

  engine::testing::TempDir dir_;
  std::unique_ptr<engine::testing::Harness> harness_;
  Scene* scene_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace engine::fixtures
