// A battle-like frame: 300 sprites (100 of them tinted or faded, some turned), 20 labels and 2
// progress timers, drawn by the window renderer (goal: at most 4 ms per frame) and by the
// headless software renderer (figure recorded). The window case is skipped without a display.
// And the real battle screen with its header, footer, three notices and an open tab (goal in a
// window: at most 1 ms), with the texture switches of its frame as the counter
// "texture_switches" (goal: at most 30).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/battle_setup.h"
#include "engine/render/font.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"

namespace {

using namespace engine;

constexpr int kW = 640, kH = 1024;

std::shared_ptr<Texture> makeTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = edge ? 0 : 255;
    }
  return Texture::createWithSurface(s, "bench");
}

// Owns the tree; drawn with visit() straight into a renderer.
struct BattleScene {
  RefPtr<Scene> scene;
  std::shared_ptr<Texture> unit, bar;

  BattleScene() {
    unit = makeTexture(48, 48, 200, 160, 90);
    bar = makeTexture(300, 24, 90, 200, 120);
    scene.reset(Scene::create());
    Sprite* bg = Sprite::createWithTexture(makeTexture(64, 64, 40, 60, 90));
    bg->setScale(kW / 64.0f, kH / 64.0f);
    bg->setAnchorPoint(Vec2(0, 0));
    scene->addChild(bg, -1);
    for (int i = 0; i < 300; ++i) {
      Sprite* s = Sprite::createWithTexture(unit);
      s->setPosition(20.0f + (i * 37) % (kW - 40), 60.0f + (i * 53) % (kH - 120));
      if (i < 100) {
        s->setColor(Color3B(255, static_cast<uint8_t>(100 + i), 120));
        s->setOpacity(static_cast<uint8_t>(120 + i));
      }
      if (i % 7 == 0) s->setRotation(static_cast<float>(i % 90));
      if (i % 5 == 0) s->setFlippedX(true);
      scene->addChild(s);
    }
    for (int i = 0; i < 20; ++i) {
      Label* l = Label::createWithSystemFont("12.34K coins " + std::to_string(i),
                                             fonts::kSystemFontName, 18 + i % 3 * 4);
      l->setPosition(kW / 2.0f, 40.0f + i * 48);
      l->setTextColor(Color4B(255, 255, 255, 255));
      scene->addChild(l, 10);
    }
    for (int i = 0; i < 2; ++i) {
      ProgressTimer* p = ProgressTimer::create(Sprite::createWithTexture(bar));
      p->setType(i == 0 ? ProgressTimer::Type::BAR : ProgressTimer::Type::RADIAL);
      p->setMidpoint(Vec2(0, 0.5f));
      p->setBarChangeRate(Vec2(1, 0));
      p->setPercentage(62);
      p->setPosition(kW / 2.0f, kH - 40.0f - i * 60);
      scene->addChild(p, 11);
    }
  }
  void draw(Renderer& r) { scene->visit(r, AffineTransform::IDENTITY); }
};

void BM_RenderBattleFrameSoftware(benchmark::State& state) {
  std::string error;
  auto renderer = SdlRenderer::createHeadless(kW, kH, error);
  if (!renderer) {
    state.SkipWithError(("no software renderer: " + error).c_str());
    return;
  }
  BattleScene battle;
  for (auto _ : state) {
    renderer->beginFrame();
    battle.draw(*renderer);
    renderer->endFrame();
  }
  state.SetLabel("software, 640x1024");
}
BENCHMARK(BM_RenderBattleFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_RenderBattleFrameWindow(benchmark::State& state) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") {
    state.SkipWithError("no display (SDL_VIDEODRIVER=dummy): window renderer not measured");
    return;
  }
  std::string error;
  auto renderer = SdlRenderer::createWindow("render bench", kW, kH, kW / 2, kH / 2, error);
  if (!renderer) {
    state.SkipWithError(("no display, window renderer not measured: " + error).c_str());
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer->getSdlRenderer(), &info);
  BattleScene battle;
  for (auto _ : state) {
    renderer->beginFrame();
    battle.draw(*renderer);
    // Wait for the drawing itself, not for the display's refresh.
    SDL_RenderFlush(renderer->getSdlRenderer());
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer->getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    state.PauseTiming();
    SDL_PumpEvents();
    renderer->endFrame();
    state.ResumeTiming();
  }
  state.SetLabel(std::string("window, ") + (info.name ? info.name : "?"));
}
BENCHMARK(BM_RenderBattleFrameWindow)->Unit(benchmark::kMillisecond);

// The real battle screen, drawn by `renderer` (the Director's own when null). A window frame is
// timed up to the end of its drawing, not to the display's refresh.
void drawHudScreen(benchmark::State& state, SdlRenderer* window) {
  testing::Harness harness;
  Game* game = bench::startBattle();
  if (!game) {
    state.SkipWithError("no battle layer");
    return;
  }
  harness.stepSeconds(1.5);
  bench::fillField(game);
  bench::showHud(game);
  harness.stepSeconds(0.5);
  auto* director = Director::getInstance();
  Scene* scene = director->getRunningScene();
  Renderer* renderer = window ? window : director->getRenderer();
  for (auto _ : state) {
    renderer->beginFrame();
    scene->visit(*renderer, AffineTransform::IDENTITY);
    if (window) {
      SDL_RenderFlush(window->getSdlRenderer());
      uint32_t pixel;
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(window->getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      state.PauseTiming();
      SDL_PumpEvents();
      renderer->endFrame();
      state.ResumeTiming();
    } else {
      renderer->endFrame();
    }
  }
  // Counted by the renderer over the last frame: a count, which the machine's load cannot move.
  if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer)) {
    state.counters["draw_calls"] = sdl->getDrawCalls();
    state.counters["texture_switches"] = sdl->getTextureSwitches();
  }
  DataManager::waitForPendingSaves();
}

void BM_RenderHudScreenSoftware(benchmark::State& state) {
  drawHudScreen(state, nullptr);
  state.SetLabel("software, design size");
}
BENCHMARK(BM_RenderHudScreenSoftware)->Unit(benchmark::kMillisecond);

void BM_RenderHudScreenWindow(benchmark::State& state) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") {
    state.SkipWithError("no display (SDL_VIDEODRIVER=dummy): window renderer not measured");
    return;
  }
  std::string error;
  auto renderer = SdlRenderer::createWindow("render bench", 640, 1024, 320, 512, error);
  if (!renderer) {
    state.SkipWithError(("no display, window renderer not measured: " + error).c_str());
    return;
  }
  drawHudScreen(state, renderer.get());
  state.SetLabel("window");
}
BENCHMARK(BM_RenderHudScreenWindow)->Unit(benchmark::kMillisecond);

}  // namespace
