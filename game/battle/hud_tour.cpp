// The tour's screens of the battle, its header, notices and warnings, and the footer tabs.
#include "game/app/tour.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"

namespace {

// First-open help pages of the tabs, marked as seen so the tour shows the panels themselves.
constexpr int kTabHelps[] = {rules::kHelpRelic, rules::kHelpHeroBalloon,
                             rules::kHelpMercenaryBalloon};

void openTab(Game* game, int tab) {
  auto* data = DataManager::getInstance();
  for (int help : kTabHelps) data->setShowHelp(help);
  game->toggleTab(tab);
}

}  // namespace

void registerHudTourEntries() {
  addTourEntry("battle", [](Game*) {});
  // Every currency with a figure, crystals (their glow), the double-coin bar and three plates.
  addTourEntry("header-notices", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->addCoin(BigInt(123456789));
    data->setDiamond(1234);
    data->setCrystalSeed(56);
    data->setCrystal(7);
    data->startCoin2xTime();
    data->setAutoFingerTime(30.0f);
    game->showNotice(rules::kSkillTapDamage);
    game->showNotice(rules::kNoticeCoinGet, "1.23K");
    game->showNotice(rules::kNoticeAutoFinger);
  });
  addTourEntry("warning-buttons", [](Game* game) {
    game->showDeviceTimeWarning();
    game->showLoginBonusBtn();
  });
  addTourEntry("window-warning", [](Game* game) {
    game->showWarningWindow(TranslateManager::getInstance()->getString("network_warning"));
  });
  addTourEntry("tab-hero", [](Game* game) { openTab(game, kTabHero); });
  addTourEntry("tab-mercenary", [](Game* game) { openTab(game, kTabMercenary); });
  addTourEntry("tab-relic", [](Game* game) { openTab(game, kTabRelic); });
  addTourEntry("tab-shop", [](Game* game) { openTab(game, kTabShop); });
  addTourEntry("tab-setting", [](Game* game) { openTab(game, kTabSetting); });
}
