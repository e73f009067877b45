// The battle layer's side of the login bonus: its button opens the window, and it appears once a
// reward waits: at launch and on return (handleForeground), when the tutorial ends and when the
// UTC day changes while the game runs.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/login_bonus/login_bonus.h"
#include "game/services/device_time_checker.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {
// How often the UTC date is looked at.
constexpr float kDayCheckSeconds = 1.0f;
}  // namespace

void Game::openLoginBonusWindow() {
  LoginBonus::open(this);
}

void Game::checkLoginBonusBtn() {
  loginBonusDay = Utils::todayUtc();
  if (getChildByTag(tags::kLoginBonusButton) || !DataManager::getInstance()->canReceiveLoginBonus())
    return;
  // Only the button: a failed check says nothing here, the launch's check gave its warning.
  std::weak_ptr<bool> live = alive;
  DeviceTimeChecker::getInstance()->check([this, live](DeviceTimeCheckerResult result) {
    auto flag = live.lock();
    if (!flag || !*flag || result != kDeviceTimeAccepted) return;
    showLoginBonusBtn();
  });
}

void Game::watchLoginBonusDay() {
  loginBonusDay = Utils::todayUtc();
  schedule(
      [this](float) {
        if (Utils::todayUtc() != loginBonusDay) checkLoginBonusBtn();
      },
      "loginBonusDay", kDayCheckSeconds);
}
