// A battle-like frame: 300 sprites (100 of them tinted or faded, some turned), 20 labels and 2
// progress timers, drawn by the window renderer (goal: at most 4 ms per frame) and by the
// headless software renderer (figure recorded). The window case is skipped without a display.
// And the real battle screen with its header, footer, three notices and an open tab (goal in a
// window: at most 1 ms), with the texture switches of its frame as the counter
// "texture_switches" (goal: at most 30).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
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

// Fills a w by h image with one colour and leaves a fully transparent border one pixel wide.
std::shared_ptr<Texture> makeTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are addressed through pitch because SDL may pad them beyond w * 4 bytes. RGBA32 means
      // the bytes lie in the order r, g, b, a on any byte order.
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
  // This reference keeps the tree alive, since the scene is never handed to the Director.
  RefPtr<Scene> scene;
  std::shared_ptr<Texture> unit, bar;

  BattleScene() {
    unit = makeTexture(48, 48, 200, 160, 90);
    bar = makeTexture(300, 24, 90, 200, 120);
    scene.reset(Scene::create());
    Sprite* bg = Sprite::createWithTexture(makeTexture(64, 64, 40, 60, 90));
    // The 64-pixel tile is stretched 10 times across and 16 times up, and the corner anchor makes
    // it cover the whole 640 x 1024 area.
    bg->setScale(kW / 64.0f, kH / 64.0f);
    bg->setAnchorPoint(Vec2(0, 0));
    scene->addChild(bg, -1);
    for (int i = 0; i < 300; ++i) {
      Sprite* s = Sprite::createWithTexture(unit);
      // Spreads the sprites without random numbers, so each run draws the same picture. For i =
      // 20, x is 20 + 740 % 600 = 160 and y is 60 + 1060 % 904 = 216.
      s->setPosition(20.0f + (i * 37) % (kW - 40), 60.0f + (i * 53) % (kH - 120));
      if (i < 100) {
        // With i below 100, green runs from 100 to 199 and opacity from 120 to 219, so neither
        // cast overflows.
        s->setColor(Color3B(255, static_cast<uint8_t>(100 + i), 120));
        s->setOpacity(static_cast<uint8_t>(120 + i));
      }
      if (i % 7 == 0) s->setRotation(static_cast<float>(i % 90));
      if (i % 5 == 0) s->setFlippedX(true);
      scene->addChild(s);
    }
    for (int i = 0; i < 20; ++i) {
      // Each label has its own text, and the sizes cycle through 18, 22 and 26, so the labels
      // cannot all share one rendered string.
      Label* l = Label::createWithSystemFont("12.34K coins " + std::to_string(i),
                                             fonts::kSystemFontName, 18 + i % 3 * 4);
      l->setPosition(kW / 2.0f, 40.0f + i * 48);
      l->setTextColor(Color4B(255, 255, 255, 255));
      scene->addChild(l, 10);
    }
    for (int i = 0; i < 2; ++i) {
      ProgressTimer* p = ProgressTimer::create(Sprite::createWithTexture(bar));
      p->setType(i == 0 ? ProgressTimer::Type::BAR : ProgressTimer::Type::RADIAL);
      // For the bar, a midpoint on the left edge and a change rate along x only make it fill from
      // left to right.
      p->setMidpoint(Vec2(0, 0.5f));
      p->setBarChangeRate(Vec2(1, 0));
      p->setPercentage(62);
      p->setPosition(kW / 2.0f, kH - 40.0f - i * 60);
      scene->addChild(p, 11);
    }
  }
  // Nothing steps the tree between calls, so every frame draws the same content and only drawing
  // is timed.
  void draw(Renderer& r) { scene->visit(r, AffineTransform::IDENTITY); }
};

// A window renderer of the design size shown at half size; null (the benchmark skipped) without a
// display.
std::unique_ptr<SdlRenderer> openWindow(benchmark::State& state) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") {
    state.SkipWithError("no display (SDL_VIDEODRIVER=dummy): window renderer not measured");
    return nullptr;
  }
  std::string error;
  auto window = SdlRenderer::createWindow("render bench", kW, kH, kW / 2, kH / 2, error);
  if (!window) state.SkipWithError(("no display, window renderer not measured: " + error).c_str());
  return window;
}

// Waits for the window renderer to finish what it was given, not for the display's refresh.
void finishDrawing(SdlRenderer& window) {
  window.flush();
  SDL_RenderFlush(window.getSdlRenderer());
  uint32_t pixel;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(window.getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// The real battle screen with the HUD up; null (the benchmark skipped) without its layer.
Scene* hudScene(benchmark::State& state, testing::Harness& harness) {
  Game* game = bench::startBattle();
  if (!game) {
    state.SkipWithError("no battle layer");
    return nullptr;
  }
  harness.stepSeconds(1.5);
  bench::fillField(game);
  bench::showHud(game);
  harness.stepSeconds(0.5);
  return Director::getInstance()->getRunningScene();
}

void BM_RenderBattleFrameSoftware(benchmark::State& state) {
  std::string error;
  auto renderer = SdlRenderer::createHeadless(kW, kH, error);
  if (!renderer) {
    state.SkipWithError(("no software renderer: " + error).c_str());
    return;
  }
  // Declared after the renderer, so the tree and its textures are destroyed before it.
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
  auto renderer = openWindow(state);
  if (!renderer) return;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer->getSdlRenderer(), &info);
  BattleScene battle;
  for (auto _ : state) {
    renderer->beginFrame();
    battle.draw(*renderer);
    finishDrawing(*renderer);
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
  Scene* scene = hudScene(state, harness);
  if (!scene) return;
  Renderer* renderer = window ? window : Director::getInstance()->getRenderer();
  for (auto _ : state) {
    renderer->beginFrame();
    scene->visit(*renderer, AffineTransform::IDENTITY);
    if (window) {
      finishDrawing(*window);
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

// Passes every call on to a window renderer and keeps the frame's draws, to replay them bare.
class RecordingRenderer : public Renderer {
 public:
  struct Draw {
    bool textured;
    BlendMode blend;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
  };
  explicit RecordingRenderer(SdlRenderer& to) : to_(to) {}
  std::vector<Draw> draws;

  void beginFrame() override {
    draws.clear();
    to_.beginFrame();
  }
  void endFrame() override { to_.endFrame(); }
  int getWidth() const override { return to_.getWidth(); }
  int getHeight() const override { return to_.getHeight(); }
  int getTargetWidth() const override { return to_.getTargetWidth(); }
  int getTargetHeight() const override { return to_.getTargetHeight(); }
  void drawTriangles(Texture* texture, const RenderVertex* vertices, int vertexCount,
                     const int* indices, int indexCount, BlendMode blend) override {
    draws.push_back({texture != nullptr,
                     blend,
                     {vertices, vertices + vertexCount},
                     {indices, indices + indexCount}});
    to_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
  }
  void drawQuad(Texture* texture, const RenderVertex quad[4], BlendMode blend) override {
    draws.push_back({texture != nullptr, blend, {quad, quad + 4}, {0, 1, 2, 0, 2, 3}});
    to_.drawQuad(texture, quad, blend);
  }
  void pushClip(const ClipRect& rect) override { to_.pushClip(rect); }
  void popClip() override { to_.popClip(); }
  bool beginTarget(int width, int height) override { return to_.beginTarget(width, height); }
  std::shared_ptr<Texture> endTarget() override { return to_.endTarget(); }
  bool screenshot(const std::string& path) override { return to_.screenshot(path); }
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return to_.readPixels(rgba, width, height);
  }

 private:
  SdlRenderer& to_;
};

// The HUD frame drawn by the game in a window, and the same triangles replayed straight through
// SDL from one atlas texture (the least a frame of these quads can cost): the counter
// "vs_bare_one_atlas" is the game's time over the replay's, both timed in the same iterations
// (goal: at most 1.10), with the frame's texture switches beside it.
void BM_RenderHudScreenWindowVsBareReplay(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  testing::Harness harness;
  Scene* scene = hudScene(state, harness);
  if (!scene) return;
  RecordingRenderer recorder(*window);
  SDL_Renderer* sdl = window->getSdlRenderer();
  SDL_Texture* atlas =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2048, 2048);
  std::vector<uint32_t> white(2048 * 2048, 0xffffffffu);
  SDL_UpdateTexture(atlas, nullptr, white.data(), 2048 * 4);
  std::vector<SDL_Vertex> scratch;
  double game_s = 0, bare_s = 0;
  int switches = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto t0 = Clock::now();
    recorder.beginFrame();
    scene->visit(recorder, AffineTransform::IDENTITY);
    finishDrawing(*window);
    auto t1 = Clock::now();
    switches = window->getTextureSwitches();
    window->beginFrame();  // cleared again, and shown once at the end, as the game's frame is
    auto t2 = Clock::now();
    const float h = static_cast<float>(window->getHeight());
    for (const auto& d : recorder.draws) {
      scratch.resize(d.vertices.size());
      for (size_t i = 0; i < d.vertices.size(); ++i) {
        const RenderVertex& v = d.vertices[i];
        scratch[i] = SDL_Vertex{{v.x, h - v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
      }
      const SDL_BlendMode mode = d.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                 : d.blend == BlendMode::Opaque ? SDL_BLENDMODE_NONE
                                                                : SDL_BLENDMODE_BLEND;
      if (d.textured)
        SDL_SetTextureBlendMode(atlas, mode);
      else
        SDL_SetRenderDrawBlendMode(sdl, mode);
      SDL_RenderGeometry(sdl, d.textured ? atlas : nullptr, scratch.data(),
                         static_cast<int>(scratch.size()), d.indices.data(),
                         static_cast<int>(d.indices.size()));
    }
    finishDrawing(*window);
    auto t3 = Clock::now();
    window->endFrame();
    SDL_PumpEvents();
    game_s += std::chrono::duration<double>(t1 - t0).count();
    bare_s += std::chrono::duration<double>(t3 - t2).count();
  }
  SDL_DestroyTexture(atlas);
  state.counters["vs_bare_one_atlas"] = bare_s > 0 ? game_s / bare_s : 0;
  state.counters["texture_switches"] = switches;
  state.counters["draws"] = static_cast<double>(recorder.draws.size());
  DataManager::waitForPendingSaves();
}
BENCHMARK(BM_RenderHudScreenWindowVsBareReplay)->Unit(benchmark::kMillisecond);

void BM_RenderHudScreenSoftware(benchmark::State& state) {
  drawHudScreen(state, nullptr);
  state.SetLabel("software, design size");
}
BENCHMARK(BM_RenderHudScreenSoftware)->Unit(benchmark::kMillisecond);

void BM_RenderHudScreenWindow(benchmark::State& state) {
  auto renderer = openWindow(state);
  if (!renderer) return;
  drawHudScreen(state, renderer.get());
  state.SetLabel("window");
}
BENCHMARK(BM_RenderHudScreenWindow)->Unit(benchmark::kMillisecond);

}  // namespace
