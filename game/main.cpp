// korvel: the game on the desktop host, in a window or headless.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/size.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "game/app/app_info.h"
#include "game/app/command_line.h"
#include "game/app/report.h"
#include "game/services/device_time_checker.h"
#include "game/services/host_class_names.h"
#include "game/services/native_code_launcher.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "host/desktop_host.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
// The desktop's stand-in for a phone screen: 9:16 portrait.
constexpr float kFrameWidth = 720.0f;
constexpr float kFrameHeight = 1280.0f;

// The launch, background and foreground steps. The first scene is an empty one until the
// splash and loading scenes exist.
class KorvelApp : public engine::Application {
 public:
  explicit KorvelApp(const CommandLine& cl) : cl_(cl) {}

  bool applicationDidFinishLaunching() override {
    Voxmanager::getInstance()->initJni();
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    if (director->getFrameSize().width <= 0 || director->getFrameSize().height <= 0)
      director->setFrameSize(engine::Size(kFrameWidth, kFrameHeight));
    const engine::Size& frame = director->getFrameSize();
    float wd = frame.width / frame.height * 1024.0f;
    if (wd >= 768.0f)
      wd = 768.0f;
    else if (wd <= 600.0f)
      wd = 600.0f;
    Voxmanager::getInstance()->designWidthShortfall = 768.0f - wd;
    director->setDesignResolutionSize(wd, 1024.0f);

    DataManager* dm = DataManager::getInstance();
    // Developer option: start past the tutorial, so the later screens can be tried at once.
    if (cl_.skipTutorial && !dm->getTutorialEndFlg()) dm->setTutorialState(23);
    dm->addSleepCoin();
    director->runWithScene(engine::Scene::create());
    return true;
  }

  void applicationDidEnterBackground() override {
    engine::Director::getInstance()->stopAnimation();
    DataManager* dm = DataManager::getInstance();
    int badge = (dm->getDevelopmentStatusPlayer() == 2 ? 1 : 0) +
                (dm->getDevelopmentStatusMercenary() == 2 ? 1 : 0);
    NativeCodeLauncher::setApplicationIconBadgeNumber(badge);
    dm->save();
    dm->setNotification();
  }

  void applicationWillEnterForeground() override {
    engine::Director::getInstance()->startAnimation();
    DataManager* dm = DataManager::getInstance();
    dm->addSleepCoin();
    dm->setForgroundFlg(true);
  }

 private:
  const CommandLine& cl_;
};

// The host's end code: save (once the tutorial is over) and end the loop.
void endThroughHost() {
  engine::Director::getInstance()->getHostBridge()->callNative(korvel::bridge::kNativeEntryName,
                                                               50);
}

bool takeScreenshot(engine::SdlRenderer* renderer, const std::string& dir, int index) {
  if (!renderer || dir.empty()) return false;
  char name[64];
  std::snprintf(name, sizeof name, "/frame_%04d.png", index);
  engine::Director::getInstance()->drawScene();
  return renderer->screenshot(dir + name);
}

int64_t runHeadless(KorvelApp& app, host::DesktopHost& host, const CommandLine& cl) {
  engine::Director* director = engine::Director::getInstance();
  director->setHeadless(true);
  int64_t frames = cl.frames >= 0 ? cl.frames
                   : cl.seconds >= 0
                       ? static_cast<int64_t>(std::llround(cl.seconds / kFrameInterval))
                       : static_cast<int64_t>(60.0 / kFrameInterval);
  if (!app.applicationDidFinishLaunching()) return -1;

  std::unique_ptr<engine::SdlRenderer> renderer;
  if (!cl.screenshotDir.empty()) {
    std::string error;
    const engine::Size& design = director->getVisibleSize();
    renderer = engine::SdlRenderer::createHeadless(static_cast<int>(design.width),
                                                   static_cast<int>(design.height), error);
    if (renderer)
      director->setRenderer(renderer.get());
    else
      engine::logError("no headless renderer: %s", error.c_str());
  }
  int shot = 0;
  double sinceShot = 0.0;
  int64_t run = 0;
  while (run < frames && !director->isEnding()) {
    if (!director->step()) break;
    host.update(kFrameInterval);
    ++run;
    sinceShot += kFrameInterval;
    if (cl.screenshotEvery > 0 && sinceShot + 1e-9 >= cl.screenshotEvery) {
      sinceShot = 0.0;
      takeScreenshot(renderer.get(), cl.screenshotDir, shot++);
    }
  }
  takeScreenshot(renderer.get(), cl.screenshotDir, shot++);
  if (!director->isEnding()) endThroughHost();
  director->setRenderer(nullptr);
  return run;
}

int64_t runWindow(KorvelApp& app, host::DesktopHost& host) {
  engine::Director* director = engine::Director::getInstance();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::logError("no video: %s", SDL_GetError());
    return -1;
  }
  if (!app.applicationDidFinishLaunching()) return -1;
  std::string error;
  const engine::Size& design = director->getVisibleSize();
  auto renderer = engine::SdlRenderer::createWindow("Korvel", static_cast<int>(design.width),
                                                    static_cast<int>(design.height), 0, 0, error);
  if (!renderer) {
    engine::logError("no window: %s", error.c_str());
    return -1;
  }
  director->setRenderer(renderer.get());
  int64_t frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  bool mouseDown = false;
  while (!director->isEnding()) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      float x = 0, y = 0;
      switch (ev.type) {
        case SDL_QUIT:
          endThroughHost();
          break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
              ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            app.enterBackground();
          else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                   ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            app.enterForeground();
          break;
        case SDL_KEYUP:
          if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK ||
              ev.key.keysym.sym == SDLK_BACKSPACE)
            director->dispatchBackKey();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (renderer->windowToDesign(ev.button.x, ev.button.y, x, y)) {
            mouseDown = true;
            director->dispatchTouchBegan(0, engine::Vec2(x, y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseDown && renderer->windowToDesign(ev.motion.x, ev.motion.y, x, y))
            director->dispatchTouchMoved(0, engine::Vec2(x, y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (mouseDown) {
            mouseDown = false;
            renderer->windowToDesign(ev.button.x, ev.button.y, x, y);
            director->dispatchTouchEnded(0, engine::Vec2(x, y));
          }
          break;
        default:
          break;
      }
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double dt =
        static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    dt = std::min(dt, 0.25);
    if (director->isAnimating()) {
      director->mainLoop(dt);
      ++frames;
    } else {
      SDL_Delay(50);
    }
    host.update(dt);
  }
  director->setRenderer(nullptr);
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  if (!cl.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::fprintf(stderr, "korvel: %s\n%s", error.c_str(), CommandLine::usage());
    return 2;
  }
  if (cl.showHelp) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }
  if (cl.showVersion) {
    std::printf("korvel %s\n", korvel::versionText());
    return 0;
  }
  cl.applyEnvironment();

  engine::Director* director = engine::Director::getInstance();
  if (!cl.dataDir.empty()) director->getFileUtils()->setWritablePath(cl.dataDir);
  if (!cl.assetsDir.empty()) director->getFileUtils()->setSearchPaths({cl.assetsDir});
  if (!cl.server.empty() && !ServerConfig::setBaseUrl(cl.server)) return 2;
  if (cl.seed) director->getRandom()->seed(*cl.seed);
  director->getClock()->setOffset(cl.clockOffset);
  if (!cl.lang.empty()) DataManager::setDeviceLanguage(cl.lang);

  host::DesktopHostOptions options;
  options.offline = cl.offline;
  options.autoConfirmQuit = cl.headless;
  options.systemDialogs = !cl.headless;
  options.desktopNotifications = !cl.headless;
  options.onFinish = [] { engine::Director::getInstance()->end(); };
  host::DesktopHost host(options);
  host.registerMethods(*director->getHostBridge());

  KorvelApp app(cl);
  int64_t frames = cl.headless ? runHeadless(app, host, cl) : runWindow(app, host);
  if (frames < 0) return 1;
  DataManager::waitForPendingSaves();

  if (!cl.reportPath.empty()) {
    RunFigures figures;
    figures.frames = frames;
    figures.gameSeconds = director->getGameTime();
    figures.lastServerTimeResult = DeviceTimeChecker::getInstance()->getLastResult();
    if (!writeReport(cl.reportPath, DataManager::getInstance()->getSaveData(), figures)) {
      std::fprintf(stderr, "korvel: cannot write the report %s\n", cl.reportPath.c_str());
      return 1;
    }
  }
  return 0;
}
