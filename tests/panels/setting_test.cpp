// The settings tab: the three switches act at once and are remembered, the statistics window
// shows the save's records, and the legal notice is offered in Japanese only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio_engine.h"
#include "engine/platform/user_default.h"
#include "engine/scene/label.h"
#include "engine/testing/pixels.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/web_view.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/ui.h"
#include "game/panels/common/upgrade_panel.h"
#include "game/panels/login_bonus/login_bonus.h"
#include "game/panels/setting/keys_window.h"
#include "game/panels/setting/setting.h"
#include "game/panels/setting/statistics_window.h"
#include "game/services/native_code_launcher.h"
#include "game/services/voxmanager.h"
#include "game/state/number_notation.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "host/desktop_host.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

namespace tg = tags::setting_panel;

class SettingTest : public PanelTest {
 protected:
  void TearDown() override {
    for (const char* key : {"key_sound", "key_se", "key_push"})
      settings()->setBoolForKey(key, true);
    settings()->setIntegerForKey(number_notation::kSettingKey, 0);
    settings()->flush();
    PanelTest::TearDown();
    host_.reset();
  }
  static engine::UserDefault* settings() {
    return engine::Director::getInstance()->getUserDefault();
  }
  static engine::AudioEngine* audio() { return engine::Director::getInstance()->getAudioEngine(); }
  Setting* setting() const {
    return dynamic_cast<Setting*>(game_->getChildByTag(tags::kSettingPanel));
  }
  void openTab() {
    game_->toggleSetting();
    harness_.stepSeconds(0.5);
  }
  bool crossShown(int tag) const {
    auto* cross = setting()->getChildByTag(tag)->getChildByTag(tg::kCross);
    return cross && cross->isVisible();
  }
  // The stored value as a restarted game would read it.
  bool storedAfterRestart(const char* key) const {
    engine::UserDefault reread(settings()->getFilePath());
    return reread.getBoolForKey(key, true);
  }
  static void collectTexts(engine::Node* node, std::vector<std::string>& out) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label->getString());
    for (auto* child : node->getChildren()) collectTexts(child, out);
  }
  std::unique_ptr<host::DesktopHost> host_;
};

TEST_F(SettingTest, TheMusicSwitchStopsAndRestartsTheMusicAtOnceAndIsRemembered) {
  start();
  // Makes sure music was playing to begin with, so the silence after the tap is the work of the
  // switch.
  ASSERT_EQ(audio()->getCurrentMusic(), "bgm/main_bgm.mp3");
  openTab();
  EXPECT_FALSE(crossShown(tg::kMusicButton));
  tapNode(setting()->getChildByTag(tg::kMusicButton));
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_TRUE(crossShown(tg::kMusicButton));
  EXPECT_FALSE(storedAfterRestart("key_sound"));
  // A new battle asks for its music and gets none while the switch is off.
  start();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  openTab();
  EXPECT_TRUE(crossShown(tg::kMusicButton)) << "the switch starts at the stored value";
  tapNode(setting()->getChildByTag(tg::kMusicButton));
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->getCurrentMusic(), "bgm/main_bgm.mp3");
  EXPECT_TRUE(storedAfterRestart("key_sound"));
}

TEST_F(SettingTest, TheEffectsSwitchSilencesEffectsAndSoundsItsConfirmationOnlyOnTheWayOn) {
  start();
  openTab();
  // Playing an effect loads it, so unloading the button sound first turns isEffectLoaded into a
  // trace of whether it was played.
  audio()->unloadEffect("se/btn.mp3");
  tapNode(setting()->getChildByTag(tg::kEffectsButton));
  EXPECT_FALSE(storedAfterRestart("key_se"));
  EXPECT_FALSE(audio()->isEffectLoaded("se/btn.mp3")) << "no sound on the way off";
  // An id of 0 means that nothing was played.
  EXPECT_EQ(AudioManager::getInstance()->playSE("se/tap.mp3"), 0u);
  EXPECT_TRUE(crossShown(tg::kEffectsButton));
  tapNode(setting()->getChildByTag(tg::kEffectsButton));
  EXPECT_TRUE(storedAfterRestart("key_se"));
  EXPECT_TRUE(audio()->isEffectLoaded("se/btn.mp3")) << "the confirmation on the way on";
  EXPECT_FALSE(crossShown(tg::kEffectsButton));
}

TEST_F(SettingTest, TheReminderSwitchCancelsScheduledRemindersAndStopsNewOnes) {
  host::DesktopHostOptions options;
  options.desktopNotifications = false;
  host_ = std::make_unique<host::DesktopHost>(options);
  // The host's methods are registered before initJni and before the battle starts, so they are in
  // place when the game schedules a reminder.
  host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
  Voxmanager::getInstance()->initJni();
  start();
  NativeCodeLauncher::setLocalNotification("push1", 3600, 1, 0);
  // Without a pending reminder, the empty list after the tap would prove nothing about cancelling.
  ASSERT_FALSE(host_->getPendingNotifications().empty());
  openTab();
  tapNode(setting()->getChildByTag(tg::kPushButton));
  EXPECT_TRUE(host_->getPendingNotifications().empty()) << "cancelled before any background";
  EXPECT_FALSE(storedAfterRestart("key_push"));
  // The game's own scheduling must add nothing while the switch is off. The same call after the
  // switch is back on does add reminders, which shows that the switch made the difference.
  data_->setNotification();
  EXPECT_TRUE(host_->getPendingNotifications().empty());
  tapNode(setting()->getChildByTag(tg::kPushButton));
  EXPECT_TRUE(storedAfterRestart("key_push"));
  data_->setNotification();
  EXPECT_FALSE(host_->getPendingNotifications().empty());
}

TEST_F(SettingTest, TheStatisticsWindowShowsTheSavesRecords) {
  // The records are set before the battle and the window exist, with values chosen to give texts
  // that are easy to tell apart.
  data_->setArea(37);
  data_->setZakoKillNum(45210);
  data_->setBossKillNum(371);
  data_->setTotalCoin(BigInt("123456789012"));
  data_->setTotalCriticalNum(BigInt(2048));
  data_->setTapNum(BigInt(15234));
  // Registering a story file also stores its date, which is read back below for the expected date
  // row.
  data_->setNewStoryFile("_tutorial_00_%s.plist");
  start();
  openTab();
  tapNode(setting()->getChildByTag(tg::kStatusButton));
  auto* window = dynamic_cast<StatisticsWindow*>(game_->getChildByTag(tags::kModalWindow));
  ASSERT_NE(window, nullptr);
  std::vector<std::string> texts;
  collectTexts(window, texts);
  auto* tm = TranslateManager::getInstance();
  const int started = data_->getShowStoryFileDate("_tutorial_00_%s.plist");
  // A date of 0 would mean that nothing was stored, and the date row would then compare a
  // meaningless value.
  ASSERT_GT(started, 0);
  struct Row {
    const char* key;
    std::string value;
  };
  // Short forms keep two decimals and cut the rest off: 2048 is 2.048K and shows as 2.04K, and
  // 123456789012 shows as 123.45B where rounding would give 123.46B.
  const std::vector<Row> rows = {
      {"status_total_2", "38"},  // the highest area counted from 1
      {"status_total_4", "45.21K"},
      {"status_total_5", "371"},
      {"status_total_0", "123.45B"},
      {"status_total_9", "2.04K"},
      {"status_now_3", "15234"},  // taps in full
      {"status_total_11", Utils::intToDate(started, tm->getLocale())},
      {"status_now_0", std::to_string(data_->getTotalLevel())},
  };
  // Title and value are looked up separately among all the texts, so the order of the rows and
  // their layout may change freely.
  for (const Row& row : rows) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), tm->getString(row.key)), texts.end())
        << row.key;
    EXPECT_NE(std::find(texts.begin(), texts.end(), row.value), texts.end())
        << row.key << " = " << row.value;
  }
  // Fixes the size of both lists, so a row added or removed has to be matched here.
  EXPECT_EQ(StatisticsWindow::nowRows().size(), 8u);
  EXPECT_EQ(StatisticsWindow::totalRows().size(), 12u);
}

TEST_F(SettingTest, TheLegalNoticeIsOfferedInJapaneseOnly) {
  // A sample of the other languages, with a new battle for each so that the panel is built in that
  // language. The panel can be looked up while the tab is closed, so it is not opened here.
  for (int language : {0, 5, 8, 19, 20}) {
    data_->setLanguageType(language);
    start();
    EXPECT_EQ(setting()->getChildByTag(tg::kLegalButton), nullptr) << language;
  }
  // Type 9 is Japanese, the one language tested that must have the button.
  data_->setLanguageType(9);
  start();
  openTab();
  auto* button = setting()->getChildByTag(tg::kLegalButton);
  ASSERT_NE(button, nullptr);
  tapNode(button);
  EXPECT_NE(game_->getChildByTag(tags::kLegalWindow), nullptr);
}

// Offline, the legal page says it could not connect, in dark text on the page's light sheet,
// not in white on the dimmer over the settings' labels; a second failure adds no second note.
TEST_F(SettingTest, TheLegalPagesErrorStandsOnItsSheet) {
  data_->setLanguageType(9);
  start();
  openTab();
  tapNode(setting()->getChildByTag(tg::kLegalButton));
  auto* window = game_->getChildByTag(tags::kLegalWindow);
  ASSERT_NE(window, nullptr);
  std::function<void(engine::Node*, const std::function<void(engine::Node*)>&)> visitTree =
      [&visitTree](engine::Node* node, const std::function<void(engine::Node*)>& fn) {
        fn(node);
        for (auto* child : node->getChildren()) visitTree(child, fn);
      };
  engine::ui::WebView* page = nullptr;
  visitTree(window, [&page](engine::Node* node) {
    if (auto* view = dynamic_cast<engine::ui::WebView*>(node)) page = view;
  });
  ASSERT_NE(page, nullptr);
  page->loadURL("about:blank");  // refused at once, as a page that cannot load
  page->loadURL("about:blank");
  harness_.stepSeconds(0.5);
  const std::string warning = TranslateManager::getInstance()->getString("network_warning");
  std::vector<engine::Label*> notes;
  visitTree(window, [&](engine::Node* node) {
    if (auto* l = dynamic_cast<engine::Label*>(node); l && l->getString() == warning)
      notes.push_back(l);
  });
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.size(), 1u);
  const engine::Label* note = notes.front();
  const engine::Vec2 a = note->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = note->convertToWorldSpace(
      engine::Vec2(note->getContentSize().width, note->getContentSize().height));
  const engine::testing::Image frame = engine::testing::drawFrame();
  ASSERT_FALSE(frame.empty());
  auto light = [](const engine::testing::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  const int midX = static_cast<int>((a.x + b.x) / 2);
  for (const engine::Vec2& around :
       {engine::Vec2(midX, b.y + 12), engine::Vec2(midX, a.y - 12),
        engine::Vec2(a.x - 8, (a.y + b.y) / 2), engine::Vec2(b.x + 8, (a.y + b.y) / 2)}) {
    const auto p = frame.at(static_cast<int>(around.x), static_cast<int>(around.y));
    EXPECT_TRUE(light(p)) << "behind the note at " << around.x << "," << around.y << ": "
                          << int(p.r) << "," << int(p.g) << "," << int(p.b);
  }
  int dark = 0;
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
      const auto p = frame.at(x, y);
      dark += p.r < 110 && p.g < 110 && p.b < 110;
    }
  EXPECT_GT(dark, 200) << "the note's text reads dark on the sheet";
}

TEST_F(SettingTest, TheCloseButtonClosesTheTab) {
  start();
  openTab();
  // Confirms that the tab was open, so the check after the tap shows that it was closed by the
  // button.
  ASSERT_TRUE(game_->isTabOpen(kTabSetting));
  tapNode(setting()->getChildByTag(tg::kCloseButton));
  EXPECT_FALSE(game_->isTabOpen(kTabSetting));
}

TEST_F(SettingTest, TheLoginBonusEntryOpensTheLoginBonusWindowOnce) {
  start();
  openTab();
  auto* entry = setting()->getChildByTag(tg::kLoginButton);
  ASSERT_NE(entry, nullptr);
  tapNode(entry);
  harness_.stepSeconds(0.5);
  EXPECT_NE(dynamic_cast<LoginBonus*>(game_->getChildByTag(tags::kModalWindow)), nullptr);
  // With the window up, a second tap on the entry does not stack another one.
  tapNode(entry);
  harness_.stepSeconds(0.5);
  int windows = 0;
  // Counts the children by type, since a lookup by tag returns one match at most and would miss a
  // second window on top of the first.
  for (auto* child : game_->getChildren()) windows += dynamic_cast<LoginBonus*>(child) != nullptr;
  EXPECT_EQ(windows, 1);
}

}  // namespace
}  // namespace panel_test

namespace panel_test {
namespace {

// What a player reads on the screen: the header's coins, the tap-damage readout, the hero tab's
// price and gain, the switch's own sample.
struct Figures {
  std::string coins, tapDamage, heroPrice, heroGain, sample;
};

class NumbersTest : public SettingTest {
 protected:
  Figures shown() {
    Figures f;
    f.coins = engine::testing::labelText(
        game_->getChildByTag(tags::kHeader)->getChildByTag(UI::kCoinValue));
    f.tapDamage = engine::testing::labelText(
        game_->getChildByTag(tags::kCameraLayer)->getChildByTag(tags::kHeroDamageLabel));
    auto* hero = dynamic_cast<UpgradePanel*>(game_->getChildByTag(tags::kHeroPanel));
    auto* button = hero->getScrollView()->getChildByTag(tags::hero_panel::kLevelUpButton);
    f.heroPrice = engine::testing::labelText(button->getChildByTag(tags::hero_panel::kHeroPrice));
    f.heroGain = engine::testing::labelText(button->getChildByTag(tags::hero_panel::kHeroDetail));
    f.sample = engine::testing::labelText(
        setting()->getChildByTag(tg::kNumbersButton)->getChildByTag(tg::kNumbersSample));
    return f;
  }
};

TEST_F(NumbersTest, TheSwitchRedrawsEveryFigureAtOnceAndLeavesTheSaveAlone) {
  data_->addCoin(BigInt("987654321098765"));
  data_->setPlayerLv(400);
  start();
  openTab();
  const Figures letters = shown();
  EXPECT_EQ(letters.coins, "987.65T");
  EXPECT_EQ(letters.sample, "12.34K");
  const BigInt coins = data_->getCoin();
  const BigInt price = data_->getPlayerLvUpCost(1);
  const BigInt tapDamage = data_->getPlayerTdmg(data_->getPlayerLv());
  const BigInt gain = data_->getPlayerTdmg(data_->getPlayerLv() + 1) - tapDamage;
  ASSERT_GE(tapDamage, 1000) << "a figure with an exponent";
  ASSERT_GE(price, 1000);

  struct Step {
    NumberNotation notation;
    const char* coins;
    const char* sample;
  };
  const Step steps[] = {{NumberNotation::Scientific, "9.87e14", "1.23e4"},
                        {NumberNotation::Engineering, "987e12", "12.3e3"},
                        {NumberNotation::Letters, "987.65T", "12.34K"}};
  for (const Step& step : steps) {
    tapNode(setting()->getChildByTag(tg::kNumbersButton));
    // No frame passes: the figures are redrawn by the tap itself.
    const Figures f = shown();
    EXPECT_EQ(f.coins, step.coins);
    EXPECT_EQ(f.sample, step.sample);
    EXPECT_EQ(f.tapDamage, number_notation::format(tapDamage, step.notation));
    EXPECT_EQ(f.heroPrice, number_notation::format(price, step.notation));
    EXPECT_EQ(f.heroGain, "+" + number_notation::format(gain, step.notation) + " DMG");
    engine::UserDefault reread(settings()->getFilePath());
    EXPECT_EQ(reread.getIntegerForKey(number_notation::kSettingKey),
              static_cast<int>(step.notation));
  }
  EXPECT_EQ(data_->getCoin(), coins) << "only the text changes";
  // A new battle starts in the stored form.
  tapNode(setting()->getChildByTag(tg::kNumbersButton));
  start();
  openTab();
  EXPECT_EQ(shown().coins, "9.87e14");
}

TEST_F(NumbersTest, TheKeysEntryOpensTheKeysPageOnce) {
  start();
  openTab();
  tapNode(setting()->getChildByTag(tg::kKeysButton));
  harness_.stepSeconds(0.5);
  auto* page = dynamic_cast<KeysWindow*>(game_->getChildByTag(tags::kModalWindow));
  ASSERT_NE(page, nullptr);
  std::vector<std::string> texts;
  collectTexts(page, texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "F11"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      TranslateManager::getInstance()->getString("keys_skills")),
            texts.end());
  harness_.pressBack();
  harness_.stepSeconds(0.5);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr) << "back closes it";
}

}  // namespace
}  // namespace panel_test
