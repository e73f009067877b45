// korvel: the game, in a window or headless (software renderer, virtual clock).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/sdl_renderer.h"
#include "game/app/app_delegate.h"
#include "game/app/app_info.h"
#include "game/app/command_line.h"
#include "game/app/report.h"
#include "game/battle/autoplay.h"
#include "game/services/device_time_checker.h"
#include "game/services/host_class_names.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "host/desktop_host.h"
#include "korvel/build_config.h"

namespace {

// A headless run without a length plays this long.
constexpr double kDefaultHeadlessSeconds = 60.0;
// The frame a headless run pretends to have: a common phone screen.
constexpr int kHeadlessFrameWidth = 720;
constexpr int kHeadlessFrameHeight = 1280;
// The host's code for "save the game and end the main loop".
constexpr int kHostEndCode = 50;

struct Run {
  CommandLine cl;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<host::DesktopHost> host;
  int screenshotIndex = 0;
  double lastShotTime = -1.0;
  std::unique_ptr<Autoplay> bot;
};

void setUpServices(Run& run) {
  auto* director = engine::Director::getInstance();
  auto* files = director->getFileUtils();
  // Relative directories are taken from where korvel was started.
  const auto absolute = [](const std::string& dir) {
    return std::filesystem::absolute(dir).lexically_normal().string();
  };
  files->setSearchPaths(
      {run.cl.assetsDir.empty() ? korvel::build::kDefaultAssetsDir : absolute(run.cl.assetsDir)});
  if (!run.cl.dataDir.empty()) files->setWritablePath(absolute(run.cl.dataDir));

  auto* clock = director->getClock();
  clock->setOffset(run.cl.clockOffset);
  // Headless: the device clock starts at the real time and then follows the game's time.
  if (run.cl.headless) clock->setVirtual(true);
  if (run.cl.seed) director->getRandom()->seed(*run.cl.seed);

  if (!run.cl.server.empty() && !ServerConfig::setBaseUrl(run.cl.server)) {
    engine::logWarning("ignoring --server %s: not an http(s) base address", run.cl.server.c_str());
  }
  if (!run.cl.lang.empty()) DataManager::setDeviceLanguage(run.cl.lang);

  host::DesktopHostOptions options;
  options.offline = run.cl.offline;
  options.autoConfirmQuit = run.cl.headless;
  options.systemDialogs = !run.cl.headless;
  options.desktopNotifications = !run.cl.headless;
  options.onFinish = [] { engine::Director::getInstance()->end(); };
  run.host = std::make_unique<host::DesktopHost>(options);
  run.host->registerMethods(*director->getHostBridge());
  Voxmanager::getInstance()->setEndHandler([] { engine::Director::getInstance()->end(); });
}

// Saves through the host's end code, as when the host ends the app.
void endThroughHost() {
  engine::Director::getInstance()->getHostBridge()->callNative(korvel::bridge::kNativeEntryName,
                                                               kHostEndCode);
  engine::Director::getInstance()->end();
}

void takeScreenshot(Run& run) {
  if (run.cl.screenshotDir.empty() || !run.renderer) return;
  auto* director = engine::Director::getInstance();
  if (director->getGameTime() == run.lastShotTime) return;
  run.lastShotTime = director->getGameTime();
  director->drawScene();
  char stem[64];
  // Named by order and game time in milliseconds (no dot, so the extension is the only one).
  std::snprintf(stem, sizeof stem, "frame_%04d_%08lldms", run.screenshotIndex++,
                static_cast<long long>(std::llround(director->getGameTime() * 1000.0)));
  const std::filesystem::path file = std::filesystem::path(stem).replace_extension("png");
  const std::string path = (std::filesystem::path(run.cl.screenshotDir) / file).string();
  if (!run.renderer->screenshot(path)) engine::logWarning("screenshot %s failed", path.c_str());
  // A window renderer captures the next frame it draws.
  if (!run.renderer->isHeadless()) director->drawScene();
}

int64_t headlessFrameCount(const CommandLine& cl, double dt) {
  if (cl.frames >= 0) return cl.frames;
  const double seconds = cl.seconds >= 0 ? cl.seconds : kDefaultHeadlessSeconds;
  return static_cast<int64_t>(std::llround(seconds / dt));
}

int runHeadless(Run& run) {
  // No window and no sound device: SDL's dummy drivers (an explicit choice in the environment
  // wins).
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto* director = engine::Director::getInstance();
  director->setHeadless(true);
  director->setFrameSize(engine::Size(kHeadlessFrameWidth, kHeadlessFrameHeight));
  AppDelegate::Options options;
  options.skipTutorial = run.cl.skipTutorial;
  options.onDesignResolution = [&run](float w, float h) {
    std::string error;
    run.renderer =
        engine::SdlRenderer::createHeadless(static_cast<int>(w), static_cast<int>(h), error);
    if (!run.renderer) {
      engine::logError("no headless renderer: %s", error.c_str());
      return;
    }
    engine::Director::getInstance()->setRenderer(run.renderer.get());
  };
  AppDelegate app(options);
  if (!app.applicationDidFinishLaunching()) return 1;
  if (!run.cl.screenshotDir.empty()) std::filesystem::create_directories(run.cl.screenshotDir);

  const double dt = director->getAnimationInterval();
  const int64_t frames = headlessFrameCount(run.cl, dt);
  double nextShot = run.cl.screenshotEvery > 0 ? run.cl.screenshotEvery : -1.0;
  for (int64_t i = 0; i < frames && !director->isEnding(); ++i) {
    if (run.bot) run.bot->update(dt);
    if (!director->step()) break;
    run.host->update(dt);
    if (nextShot > 0 && director->getGameTime() + 1e-9 >= nextShot) {
      takeScreenshot(run);
      nextShot += run.cl.screenshotEvery;
    }
  }
  takeScreenshot(run);
  if (!director->isEnding()) endThroughHost();
  return 0;
}

bool isBackKey(const SDL_Keysym& key) {
  return key.sym == SDLK_ESCAPE || key.sym == SDLK_BACKSPACE || key.sym == SDLK_AC_BACK;
}

int runWindow(Run& run) {
  auto* director = engine::Director::getInstance();
  std::string error;
  run.renderer =
      engine::SdlRenderer::createWindow("Korvel", static_cast<int>(AppDelegate::kMinDesignWidth),
                                        static_cast<int>(AppDelegate::kDesignHeight), 0, 0, error);
  if (!run.renderer) {
    std::fprintf(stderr, "korvel: cannot open a window (%s); try --headless\n", error.c_str());
    return 1;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(run.renderer->getWindow(), &w, &h);
  director->setFrameSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
  director->setRenderer(run.renderer.get());
  AppDelegate::Options options;
  options.skipTutorial = run.cl.skipTutorial;
  options.onDesignResolution = [&run](float dw, float dh) {
    run.renderer->setDesignSize(static_cast<int>(dw), static_cast<int>(dh));
  };
  AppDelegate app(options);
  if (!app.applicationDidFinishLaunching()) return 1;
  if (!run.cl.screenshotDir.empty()) std::filesystem::create_directories(run.cl.screenshotDir);
  double nextShot = run.cl.screenshotEvery > 0 ? run.cl.screenshotEvery : -1.0;

  uint64_t last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool mouseDown = false;
  while (!director->isEnding()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      float x = 0, y = 0;
      switch (event.type) {
        case SDL_QUIT:
          endThroughHost();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT &&
              run.renderer->windowToDesign(static_cast<float>(event.button.x),
                                           static_cast<float>(event.button.y), x, y)) {
            mouseDown = true;
            director->dispatchTouchBegan(0, engine::Vec2(x, y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseDown) {
            run.renderer->windowToDesign(static_cast<float>(event.motion.x),
                                         static_cast<float>(event.motion.y), x, y);
            director->dispatchTouchMoved(0, engine::Vec2(x, y));
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            run.renderer->windowToDesign(static_cast<float>(event.button.x),
                                         static_cast<float>(event.button.y), x, y);
            director->dispatchTouchEnded(0, engine::Vec2(x, y));
          }
          break;
        case SDL_KEYUP:
          if (isBackKey(event.key.keysym)) director->dispatchBackKey();
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
              event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            app.enterBackground();
          } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            app.enterForeground();
          }
          break;
        default:
          break;
      }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    // A long stall (a debugger, a dragged window) must not turn into one huge step.
    const double dt = std::min(0.1, static_cast<double>(now - last) / frequency);
    last = now;
    if (director->isAnimating()) {
      if (run.bot) run.bot->update(dt);
      director->mainLoop(dt);
    } else {
      SDL_Delay(16);
    }
    run.host->update(dt);
    if (nextShot > 0 && director->getGameTime() >= nextShot) {
      takeScreenshot(run);
      nextShot += run.cl.screenshotEvery;
    }
    // A timed window run (--seconds / --frames) ends like a closed window.
    const bool timeUp =
        (run.cl.seconds >= 0 && director->getGameTime() >= run.cl.seconds) ||
        (run.cl.frames >= 0 && static_cast<int64_t>(director->getTotalFrames()) >= run.cl.frames);
    if (timeUp && !director->isEnding()) {
      takeScreenshot(run);
      endThroughHost();
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Run run;
  std::string error;
  if (!run.cl.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::fprintf(stderr, "korvel: %s\n%s", error.c_str(), CommandLine::usage());
    return 2;
  }
  if (run.cl.showHelp) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }
  if (run.cl.showVersion) {
    std::printf("korvel %s\n", korvel::versionText());
    return 0;
  }
  run.cl.applyEnvironment();
  setUpServices(run);
  if (run.cl.autoplay) run.bot = std::make_unique<Autoplay>(run.cl.seed.value_or(1));

  const int status = run.cl.headless ? runHeadless(run) : runWindow(run);
  DataManager::waitForPendingSaves();

  if (!run.cl.reportPath.empty()) {
    auto* director = engine::Director::getInstance();
    RunFigures figures;
    figures.frames = static_cast<int64_t>(director->getTotalFrames());
    figures.gameSeconds = director->getGameTime();
    figures.lastServerTimeResult = DeviceTimeChecker::getInstance()->getLastResult();
    if (!writeReport(run.cl.reportPath, DataManager::getInstance()->getSaveData(), figures)) {
      std::fprintf(stderr, "korvel: cannot write the report %s\n", run.cl.reportPath.c_str());
      return status == 0 ? 1 : status;
    }
  }
  return status;
}
