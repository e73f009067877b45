// korvel: the game, in a window or headless (software renderer, virtual clock).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/window_loop.h"
#include "game/app/app_delegate.h"
#include "game/app/app_info.h"
#include "game/app/command_line.h"
#include "game/app/frame_trace.h"
#include "game/app/report.h"
#include "game/app/run_checks.h"
#include "game/app/save_commands.h"
#include "game/app/soak_log.h"
#include "game/app/stop_signals.h"
#include "game/app/timeline.h"
#include "game/app/tour.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_tap_skill.h"
#include "game/autoplay/autoplay_upgrade_skill.h"
#include "game/battle/game.h"
#include "game/services/host_class_names.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "host/desktop_host.h"
#include "korvel/build_config.h"

namespace {

// A headless run without a length plays this long.
constexpr double kDefaultHeadlessSeconds = 60.0;
// Past the server-time check's connection timeout: a reply that slow is a failure anyway.
constexpr double kAwaitRepliesSeconds = 10.0;
// The host's code for "save the game and end the main loop".
constexpr int kHostEndCode = 50;

struct Run {
  CommandLine cl;
  std::unique_ptr<host::DesktopHost> host;
  std::unique_ptr<Autoplay> bot;
  std::unique_ptr<Timeline> timeline;
  std::unique_ptr<Tour> tour;
  // A throwaway writable directory (the tour never touches the player's save).
  std::string scratchDir;
  SoakLog soak;
  FrameTrace trace;
};

// The tour runs headless on a fresh save past the tutorial, offline and seeded.
bool setUpTour(Run& run) {
  run.cl.headless = true;
  run.cl.skipTutorial = true;
  run.cl.offline = true;
  if (!run.cl.seed) run.cl.seed = 1;
  if (run.cl.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-tour-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "korvel: cannot create a scratch directory for the tour\n");
      return false;
    }
    run.scratchDir = pattern;
    run.cl.dataDir = pattern;
  }
  registerAllTourEntries();
  run.tour = std::make_unique<Tour>(run.cl.tourDir);
  return true;
}

void setUpServices(Run& run) {
  auto* director = engine::Director::getInstance();
  auto* files = director->getFileUtils();
  // Relative directories are taken from where korvel was started.
  const auto absolute = [](const std::string& dir) {
    return std::filesystem::absolute(dir).lexically_normal().string();
  };
  files->setSearchPaths(
      {run.cl.assetsDir.empty() ? korvel::defaultAssetsDir() : absolute(run.cl.assetsDir)});
  if (!run.cl.dataDir.empty()) files->setWritablePath(absolute(run.cl.dataDir));

  auto* clock = director->getClock();
  clock->setOffset(run.cl.clockOffset);
  // Headless: the device clock starts at the real time and then follows the game's time. It
  // starts on a whole second, so the rules that count whole seconds tick on the same frames in
  // every run and a seeded run repeats itself.
  if (run.cl.headless) {
    clock->setVirtual(true);
    clock->set(std::floor(clock->nowPrecise()));
    // The time server's answers, too, land on the frame after their question.
    director->setAwaitHttpReplies(kAwaitRepliesSeconds);
  }
  if (run.cl.seed) {
    director->getRandom()->seed(*run.cl.seed);
    // The avatar and relic draws too: an unseeded draw changes the hero's body and the whole run.
    DataManager::setGachaSeedSource(
        [draws = std::mt19937(*run.cl.seed)]() mutable { return draws(); });
  }

  // --server was checked with the command line; KORVEL_SERVER only warns (in ServerConfig).
  if (!run.cl.server.empty() && !ServerConfig::setBaseUrl(run.cl.server)) {
    engine::logWarning("ignoring the server address %s: not an http(s) base address",
                       run.cl.server.c_str());
  }
  if (!run.cl.lang.empty()) DataManager::setDeviceLanguage(run.cl.lang);

  host::DesktopHostOptions options;
  options.offline = run.cl.offline;
  options.autoConfirmQuit = run.cl.headless;
  options.systemDialogs = !run.cl.headless;
  options.asksBeforeQuit = !run.cl.headless;
  options.desktopNotifications = !run.cl.headless;
  options.onFinish = [] { engine::Director::getInstance()->end(); };
  // A desktop without a dialog service: the battle asks in its own window.
  // (Only the battle sends the question, so it is there to ask.)
  options.onNoQuitDialog = [] {
    if (Game* game = Game::findRunning()) game->openQuitWindow();
  };
  run.host = std::make_unique<host::DesktopHost>(options);
  run.host->registerMethods(*director->getHostBridge());
  run.host->attachToDirector();
  Voxmanager::getInstance()->setEndHandler([] { engine::Director::getInstance()->end(); });
  // The last save failed: a player in front of the window is asked; a run nobody watches (or
  // one told to stop by a signal) ends, and the exit status reports the loss.
  Voxmanager::getInstance()->setFinalSaveFailedHandler([headless = run.cl.headless] {
    Game* game = headless || stopSignalReceived() ? nullptr : Game::findRunning();
    if (game)
      game->openFinalSaveWindow();
    else
      engine::Director::getInstance()->end();
  });
}

// Saves through the host's end code, as when the host ends the app.
void endThroughHost() {
  // The end code ends the loop itself once the game is saved (or the player chose to quit).
  if (!engine::Director::getInstance()->getHostBridge()->callNative(
          korvel::bridge::kNativeEntryName, kHostEndCode))
    engine::Director::getInstance()->end();
}

int run(Run& run) {
  engine::RunOptions options;
  if (run.cl.frames > 0) {
    options.frames = run.cl.frames;
  } else if (run.cl.seconds > 0) {
    options.seconds = run.cl.seconds;
  } else if (run.cl.headless && !run.tour) {
    options.seconds = kDefaultHeadlessSeconds;
  }
  options.screenshotDir = run.cl.screenshotDir;
  options.screenshotEvery = run.cl.screenshotEvery;
  options.rememberWindow = true;
  // Closing the window saves and quits, like the host's end code.
  options.onQuitRequest = endThroughHost;
  // SIGINT / SIGTERM end the run as closing the window does, in the background too.
  options.poll = [] {
    if (stopSignalReceived() && !engine::Director::getInstance()->isEnding()) endThroughHost();
  };
  options.beforeFrame = [&run](double dt) {
    run.soak.update(engine::Director::getInstance()->getGameTime());
    if (run.bot) run.bot->update(dt);
    if (run.timeline) run.timeline->update(engine::Director::getInstance()->getGameTime());
    if (run.tour) run.tour->update(dt);
    run.trace.update(engine::Director::getInstance()->getTotalFrames());
  };
  options.overlay = [&run](SDL_Renderer* renderer, int w, int h) {
    run.host->renderOverlay(renderer, w, h);
  };

  AppDelegate app(AppDelegate::Options{run.cl.skipTutorial});
  int status = 0;
  if (run.cl.headless) {
    // No window: SDL's dummy video driver (a choice in the environment wins). The engine picks
    // the silent audio driver itself in headless mode.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    status = engine::runHeadless(app, options);
  } else {
    status = engine::runWindowed(app, options);
    if (status != 0 && engine::Director::getInstance()->getTotalFrames() == 0)
      std::fprintf(stderr, "korvel: cannot open a window; try --headless\n");
  }
  // The end of a timed run saves like the host's end code.
  if (!engine::Director::getInstance()->isEnding()) endThroughHost();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  installStopSignals();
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
  if (!run.cl.tourDir.empty() && !setUpTour(run)) return 1;
  run.cl.applyEnvironment();
  std::string checkError;
  const std::string assets =
      run.cl.assetsDir.empty() ? korvel::defaultAssetsDir() : run.cl.assetsDir;
  if (!checkAssetsDir(assets, checkError) || !checkRunOutputs(run.cl, checkError)) {
    std::fprintf(stderr, "korvel: %s\n", checkError.c_str());
    return 1;
  }
  run.trace.openFromEnvironment();
  if (!run.cl.soakLogPath.empty() && !run.soak.open(run.cl.soakLogPath)) {
    std::fprintf(stderr, "korvel: cannot write %s\n", run.cl.soakLogPath.c_str());
    return 1;
  }
  setUpServices(run);
  // Everything but a copy of the save out writes there: a run that can't would lose its play.
  if (run.cl.exportSavePath.empty() &&
      !checkDataDir(engine::Director::getInstance()->getFileUtils()->getWritablePath(),
                    checkError)) {
    std::fprintf(stderr, "korvel: %s\n", checkError.c_str());
    return 1;
  }
  if (!run.cl.exportSavePath.empty() || !run.cl.importSavePath.empty())
    return runSaveCommand(run.cl);
  if (run.cl.autoplay) {
    run.bot = std::make_unique<Autoplay>(run.cl.seed.value_or(1));
    if (auto* tap = dynamic_cast<AutoplayTapSkill*>(run.bot->findSkill(AutoplayTapSkill::kName)))
      tap->setRate(run.cl.autoplayRate);
    if (auto* upgrade =
            dynamic_cast<AutoplayUpgradeSkill*>(run.bot->findSkill(AutoplayUpgradeSkill::kName)))
      upgrade->setTapRate(run.cl.autoplayRate);
  }
  if (!run.cl.timelinePath.empty()) {
    run.timeline = std::make_unique<Timeline>();
    if (!run.timeline->open(run.cl.timelinePath)) {
      std::fprintf(stderr, "korvel: cannot write the timeline %s\n", run.cl.timelinePath.c_str());
      return 1;
    }
  }

  int status = ::run(run);
  DataManager::waitForPendingSaves();
  if (DataManager::isFinalSaveLost()) {
    std::fprintf(stderr,
                 "korvel: the game could not be saved; play since the last good save is "
                 "lost\n");
    if (status == 0) status = 1;
  }
  if (run.timeline && !run.timeline->finish(engine::Director::getInstance()->getGameTime())) {
    std::fprintf(stderr, "korvel: cannot write the timeline %s\n", run.cl.timelinePath.c_str());
    if (status == 0) status = 1;
  }
  if (run.tour) {
    if (status == 0 && !run.tour->succeeded()) status = 1;
    if (!run.scratchDir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(run.scratchDir, ec);
    }
  }

  if (!run.cl.reportPath.empty()) {
    if (!writeReport(run.cl.reportPath, DataManager::getInstance()->getSaveData(),
                     gatherRunFigures())) {
      std::fprintf(stderr, "korvel: cannot write the report %s\n", run.cl.reportPath.c_str());
      return status == 0 ? 1 : status;
    }
  }
  return status;
}
