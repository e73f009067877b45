// The settings tab's screens for the tour: the tab with its switches off, the statistics window
// over a played save, and the legal notice of the Japanese locale.
#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/setting/setting.h"
#include "game/state/data_manager.h"
#include "game/state/number_notation.h"

namespace {

constexpr int kJapanese = 9;

void fillRecords() {
  auto* data = DataManager::getInstance();
  data->setArea(37);
  data->setPlayerLv(412);
  data->setTapNum(BigInt(15234));
  data->setTotalTapNum(BigInt(98765));
  data->setTotalCoin(BigInt("123456789012"));
  data->setMaxTotalCoin(BigInt("9876543210"));
  data->setZakoKillNum(45210);
  data->setBossKillNum(371);
  data->setMaxDmg(BigInt("5550000000"));
  data->setTotalCriticalNum(BigInt(2048));
  data->setNewStoryFile("_tutorial_00_%s.plist");
}

}  // namespace

void registerSettingTourEntries() {
  addTourEntry("tab-setting-off", [](Game* game) {
    auto* settings = engine::Director::getInstance()->getUserDefault();
    // Stored switches outlive the tour's save: put them back on once the picture is taken.
    for (const char* key : {"key_sound", "key_se", "key_push"}) settings->setBoolForKey(key, false);
    game->initFooterLayer();
    game->toggleSetting();
    game->scheduleOnce(
        [settings](float) {
          for (const char* key : {"key_sound", "key_se", "key_push"})
            settings->setBoolForKey(key, true);
        },
        0.9f, "tourSwitchesBack");
  });
  addTourEntry("window-statistics", [](Game* game) {
    fillRecords();
    game->toggleSetting();
    if (auto* setting = dynamic_cast<Setting*>(game->getChildByTag(tags::kSettingPanel)))
      setting->showStatisticsWindow();
  });
  addTourEntry(
      "window-legal-ja",
      [](Game* game) {
        DataManager::getInstance()->setLanguageType(kJapanese);
        game->initFooterLayer();
        game->toggleSetting();
        game->scheduleOnce(
            [game](float) {
              if (auto* setting = dynamic_cast<Setting*>(game->getChildByTag(tags::kSettingPanel)))
                setting->kiyakuWebView();
            },
            0.4f, "tourLegal");
      },
      1.5);
  // Engineering numbers over a played save: the switch, the header and the readouts follow it.
  addTourEntry("tab-setting-numbers", [](Game* game) {
    fillRecords();
    auto* data = DataManager::getInstance();
    data->addCoin(BigInt("987654321098765"));
    data->setDiamond(12345);
    game->toggleSetting();
    if (auto* setting = dynamic_cast<Setting*>(game->getChildByTag(tags::kSettingPanel))) {
      setting->tapNumbers();
      setting->tapNumbers();
    }
    game->scheduleOnce([](float) { number_notation::store(NumberNotation::Letters); }, 0.9f,
                       "tourNumbersBack");
  });
  addTourEntry("window-keys", [](Game* game) {
    game->toggleSetting();
    if (auto* setting = dynamic_cast<Setting*>(game->getChildByTag(tags::kSettingPanel)))
      setting->showKeysWindow();
  });
  addTourEntry("tab-setting-ja", [](Game* game) {
    DataManager::getInstance()->setLanguageType(kJapanese);
    game->initFooterLayer();
    game->toggleSetting();
  });
}
