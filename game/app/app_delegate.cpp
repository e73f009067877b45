#include "game/app/app_delegate.h"

#include "engine/platform/director.h"
#include "game/app/splash.h"
#include "game/services/native_code_launcher.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"

namespace {
// A view that reports no size is treated as a common phone screen.
constexpr float kFallbackFrameWidth = 720.0f;
constexpr float kFallbackFrameHeight = 1280.0f;
constexpr int kDevelopmentReady = 2;
}  // namespace

float AppDelegate::designWidthFor(float frameWidth, float frameHeight) {
  if (frameWidth <= 0 || frameHeight <= 0) {
    frameWidth = kFallbackFrameWidth;
    frameHeight = kFallbackFrameHeight;
  }
  // Scales the frame's aspect ratio to the fixed height, then keeps the result from 600 to 768:
  // 1200 x 1920 gives 640, while 720 x 1280 gives 576 and is raised to 600.
  float width = frameWidth / frameHeight * kDesignHeight;
  if (width >= kMaxDesignWidth) {
    width = kMaxDesignWidth;
  } else if (width <= kMinDesignWidth) {
    width = kMinDesignWidth;
  }
  return width;
}

bool AppDelegate::applicationDidFinishLaunching() {
  auto* vox = Voxmanager::getInstance();
  vox->initJni();

  auto* director = engine::Director::getInstance();
  director->setAnimationInterval(1.0 / 60.0);
  const engine::Size frame = director->getFrameSize();
  const float designWidth = designWidthFor(frame.width, frame.height);
  vox->designWidthShortfall = kMaxDesignWidth - designWidth;
  director->setDesignResolutionSize(designWidth, kDesignHeight);

  // Nothing is saved before the tutorial is over, so a save still in the tutorial is a fresh one.
  auto* data = DataManager::getInstance();
  if (options_.skipTutorial && !data->getTutorialEndFlg()) data->skipTutorial();
  data->addSleepCoin();

  director->runWithScene(Splash::scene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  auto* data = DataManager::getInstance();
  // Counts how many of the two developments are ready, so the badge is 0, 1 or 2.
  const int badge = (data->getDevelopmentStatusPlayer() == kDevelopmentReady ? 1 : 0) +
                    (data->getDevelopmentStatusMercenary() == kDevelopmentReady ? 1 : 0);
  NativeCodeLauncher::setApplicationIconBadgeNumber(badge);
  data->save();
  data->setNotification();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  auto* data = DataManager::getInstance();
  data->addSleepCoin();
  data->setForgroundFlg(true);
}
