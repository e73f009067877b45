// The tour's pictures of the login-bonus window: the last reward waiting, and today's already
// taken. The tour runs offline, so the receive row shows the no-network mark.
#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "game/app/tour.h"
#include "game/battle/game.h"
#include "game/panels/login_bonus/login_bonus.h"
#include "game/state/data_manager.h"

namespace {

// Collects `days` rewards on consecutive days ending `lastDaysAgo` days before today.
void collectDays(int days, int lastDaysAgo) {
  auto* clock = engine::Director::getInstance()->getClock();
  const double now = clock->nowPrecise();
  for (int d = days; d >= 1; --d) {
    clock->set(now - 86400.0 * (d - 1 + lastDaysAgo));
    DataManager::getInstance()->receiveLoginBonus();
  }
  clock->set(now);
}

}  // namespace

void registerLoginBonusTourEntries() {
  addTourEntry("window-login-bonus", [](Game* game) {
    collectDays(14, 1);  // the last day: its reward (200) is the widest
    LoginBonus::open(game);
  });
  addTourEntry("window-login-bonus-taken", [](Game* game) {
    collectDays(9, 0);
    LoginBonus::open(game);
  });
}
