// The equipment windows and the gacha through their buttons, with the real time server: a
// development is paid once, waits its time by the device clock and completes once; finishing
// early costs the diamonds of the time left; a refused or failed check changes nothing; offline
// only diamonds are paid; a gacha draw is always new and costs 100 diamonds once.
#include <gtest/gtest.h>

#include <signal.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/common/modal.h"
#include "game/panels/equip/mercenary_equip.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/gacha/player_gacha.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/rule_book.h"
#include "host/desktop_host.h"
#include "tests/panels/live_services.h"
#include "tests/panels/panel_tap_fixture.h"
#include "tests/timeserver/timeserver_process.h"

namespace panel_test {
namespace {

using engine::testing::findByName;

class EquipTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    prepareState();
  }
  void TearDown() override {
    ServerConfig::setBaseUrl("");
    PanelTest::TearDown();
    host_.reset();
  }
  void prepareState() {
    for (int help :
         {rules::kHelpPlayerEquip, rules::kHelpMercenaryEquip, rules::kHelpUpgradeWindow})
      data_->setShowHelp(help);
  }
  // The desktop host on the bridge and a time server `serverAhead` seconds off the device clock.
  void startServices(long serverAhead = 0, bool network = true) {
    host::DesktopHostOptions options;
    options.desktopNotifications = false;
    options.offline = !network;
    host_ = std::make_unique<host::DesktopHost>(options);
    host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
    Voxmanager::getInstance()->initJni();
    // The server agrees with the clock as the check reads it: virtual steps are not counted.
    const double device = static_cast<double>(clock()->checkableNow());
    const long offset =
        static_cast<long>(device) - static_cast<long>(std::time(nullptr)) + serverAhead;
    server_ = std::make_unique<korvel::testing::TimeServerProcess>(
        std::vector<std::string>{"--port", "0", "--clock-offset", std::to_string(offset)});
    ASSERT_GT(server_->port(), 0) << server_->output();
    ASSERT_TRUE(ServerConfig::setBaseUrl(server_->baseUrl()));
  }
  void setCoins(const BigInt& n) {
    data_->subCoin(data_->getCoin());
    data_->addCoin(n);
  }
  static engine::Clock* clock() { return engine::Director::getInstance()->getClock(); }

  EquipPanel* panel() const {
    return dynamic_cast<EquipPanel*>(game_->getChildByTag(tags::kModalWindow));
  }
  Modal* panelWindow() const {
    return dynamic_cast<Modal*>(game_->getChildByTag(tags::kPanelWindow));
  }
  Modal* warning() const {
    return dynamic_cast<Modal*>(game_->getChildByTag(tags::kWarningWindow));
  }
  engine::Node* upgradeButton() const {
    auto* p = panel();
    auto* menu = p ? p->getChildLayer()->getChildByTag(EquipPanel::kUpgradeButtonTag) : nullptr;
    return menu ? menu->getChildByTag(EquipPanel::kUpgradeButtonTag) : nullptr;
  }
  // Taps a named button of a window once its opening animation is over.
  void tapIn(engine::Node* window, const std::string& name) {
    ASSERT_NE(window, nullptr) << name;
    harness_.stepSeconds(0.35);
    tapNode(findByName(window, name));
    harness_.stepFrames(1);
  }
  // Frames until `done` holds; a server check in flight is answered before the next frame.
  void await(const std::function<bool()>& done) {
    for (int i = 0; i < 800 && !done(); ++i) {
      awaitServerReplies();
      harness_.stepFrames(1);
    }
    ASSERT_TRUE(done());
  }
  // The spinner window the check puts up is gone.
  void awaitAnswer(Modal* spinner) {
    engine::RefPtr<Modal> hold(spinner);
    await([spinner] { return spinner->getParent() == nullptr; });
  }
  PlayerEquip* openHero() {
    auto* p = PlayerEquip::open(game_, false);
    harness_.stepSeconds(0.35);
    return p;
  }
  // Taps the development button and "strength" and waits for the server's answer.
  void tapStrength() {
    tapNode(upgradeButton());
    // Held: offline the answer removes it inside the tap.
    engine::RefPtr<Modal> held_window(panelWindow());
    Modal* window = held_window.get();
    ASSERT_NE(window, nullptr);
    tapIn(window, EquipPanel::kStrengthName);
    awaitAnswer(window);
  }

  std::unique_ptr<host::DesktopHost> host_;
  std::unique_ptr<korvel::testing::TimeServerProcess> server_;
};

TEST_F(EquipTest, ADevelopmentIsPaidOnceWaitsItsTimeAndCompletesOnceAcrossARestartThreaded) {
  startServices();
  start();
  setCoins(BigInt(1000));
  openHero();
  const BigInt cost = data_->getDevelopCostPlayer(0, 0);
  const int seconds = data_->getDevelopSec(0);
  ASSERT_EQ(cost, BigInt(30));

  tapStrength();
  EXPECT_EQ(data_->getCoin(), BigInt(1000) - cost);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 1);
  EXPECT_EQ(data_->getDevelopmentTimePlayer(), seconds);
  const int end = static_cast<int>(clock()->now()) + data_->getDevelopmentTimePlayer();
  // The progress window follows the start; the button shows the countdown.
  ASSERT_NE(panelWindow(), nullptr);
  panelWindow()->close();
  harness_.stepSeconds(0.4);

  clock()->set(static_cast<double>(end - 1));
  harness_.stepFrames(1);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 1);
  EXPECT_EQ(data_->getDevelopmentTimePlayer(), 1);
  clock()->set(static_cast<double>(end));
  harness_.stepFrames(1);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 2);
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 0) << "a ready development waits for the player";

  // A restart keeps the ready slot and completes nothing by itself.
  data_->save();
  game_ = nullptr;
  harness_.runScene(engine::Scene::create());
  harness_.stepFrames(1);
  DataManager::destroyInstance();
  data_ = DataManager::getInstance();
  data_->setForgroundFlg(false);
  start();
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 2);
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 0);
  const int diamonds = data_->getDiamond();
  const BigInt coins = data_->getCoin();

  auto* p = openHero();
  ASSERT_NE(p, nullptr);
  tapNode(upgradeButton());
  engine::RefPtr<Modal> held_progress(panelWindow());
  Modal* progress = held_progress.get();
  ASSERT_NE(progress, nullptr);
  tapIn(progress, EquipPanel::kSuccessName);
  awaitAnswer(progress);
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 1);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);
  EXPECT_EQ(data_->getDiamond(), diamonds) << "a ready development costs nothing";
  EXPECT_EQ(data_->getCoin(), coins);
  // Completing again with the slot empty does nothing.
  p->successUpgrade();
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 1);
}

TEST_F(EquipTest, AnAnswerForASlotTakenMeanwhileChargesNothingThreaded) {
  startServices();
  start();
  setCoins(BigInt(1000));
  openHero();
  tapNode(upgradeButton());
  engine::RefPtr<Modal> held_window(panelWindow());
  Modal* window = held_window.get();
  tapIn(window, EquipPanel::kStrengthName);
  // Another development started while the check was on its way.
  data_->startDevelopmentPlayer(1);
  const int end = data_->getDevelopmentTimePlayer();
  awaitAnswer(window);
  EXPECT_EQ(data_->getCoin(), BigInt(1000));
  EXPECT_EQ(data_->getInDevelopmentPlayerAvatarType(), 1);
  EXPECT_EQ(data_->getDevelopmentTimePlayer(), end);
}

TEST_F(EquipTest, FinishingEarlyChargesTheDiamondsOfTheTimeLeftAtTheAnswerThreaded) {
  start();
  // The last level: its completion also takes the development button away.
  data_->setPlayerAvatarUpgradeLv(0, 9);
  data_->setDiamond(500);
  data_->startDevelopmentPlayer(0);
  clock()->advance(1000);  // 85400 s left: 285 diamonds
  startServices();         // a server that agrees with the clock as it is now
  openHero();
  tapNode(upgradeButton());
  engine::RefPtr<Modal> held_progress(panelWindow());
  Modal* progress = held_progress.get();
  tapIn(progress, EquipPanel::kSuccessName);
  engine::RefPtr<Modal> held_confirm(panelWindow());
  Modal* confirm = held_confirm.get();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(confirm, progress);
  EXPECT_EQ(data_->getQuickDevelopmentDiamondCostPlayer(), 285);
  clock()->advance(240);  // the price falls while the player looks at it: 284
  tapIn(confirm, EquipPanel::kSuccessName);
  awaitAnswer(confirm);
  EXPECT_EQ(data_->getDiamond(), 500 - 284);
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 10);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);
  EXPECT_EQ(upgradeButton(), nullptr) << "nothing is left to develop";
}

TEST_F(EquipTest, ARefusedOrFailedCheckStartsNothingAndChargesNothingThreaded) {
  struct Case {
    const char* name;
    long serverAhead;
    bool stopServer;
    bool quickFinish;
  };
  for (const Case& c :
       {Case{"clock rejected", 1000, false, false}, Case{"server gone", 0, true, false},
        Case{"clock rejected on finishing", 1000, false, true}}) {
    SCOPED_TRACE(c.name);
    freshState();
    prepareState();
    startServices(c.serverAhead);
    if (c.stopServer) server_.reset();
    start();
    setCoins(BigInt(1000));
    data_->setDiamond(300);
    if (c.quickFinish) data_->startDevelopmentPlayer(0);
    const int end = static_cast<int>(clock()->now()) + data_->getDevelopmentTimePlayer();
    openHero();
    if (c.quickFinish) {
      tapNode(upgradeButton());
      tapIn(panelWindow(), EquipPanel::kSuccessName);
      // Held: offline the answer removes it inside the tap.
      engine::RefPtr<Modal> held_confirm(panelWindow());
      Modal* confirm = held_confirm.get();
      tapIn(confirm, EquipPanel::kSuccessName);
      awaitAnswer(confirm);
      EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 1);
      EXPECT_EQ(static_cast<int>(clock()->now()) + data_->getDevelopmentTimePlayer(), end);
    } else {
      tapStrength();
      EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);
    }
    EXPECT_EQ(data_->getCoin(), BigInt(1000));
    EXPECT_EQ(data_->getDiamond(), 300);
    EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 0);
    ASSERT_NE(warning(), nullptr);
    // Only a start that found no server offers the development for diamonds.
    EXPECT_EQ(findByName(warning(), EquipPanel::kSuccessName) != nullptr,
              c.stopServer && !c.quickFinish);
  }
}

TEST_F(EquipTest, OfflineTheDevelopmentCostsOnlyDiamondsAndCompletesAtOnce) {
  startServices(0, /*network=*/false);
  start();
  setCoins(BigInt(100000));
  data_->setDiamond(10);
  data_->setPlayerAvatarUpgradeLv(0, 3);  // 7200 s: 37 diamonds offline
  openHero();
  tapStrength();  // offline, the answer comes inside the tap
  ASSERT_NE(warning(), nullptr);
  ASSERT_NE(findByName(warning(), EquipPanel::kSuccessName), nullptr);
  EXPECT_EQ(data_->getOfflineQuickDevelopmentDiamondCostPlayer(0), 37);
  tapIn(warning(), EquipPanel::kSuccessName);
  EXPECT_EQ(data_->getDiamond(), 10) << "too few diamonds";
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 3);
  data_->setDiamond(40);
  tapNode(findByName(warning(), EquipPanel::kSuccessName));
  harness_.stepFrames(1);
  EXPECT_EQ(data_->getDiamond(), 3);
  EXPECT_EQ(data_->getCoin(), BigInt(100000));
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(0), 4);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);
  EXPECT_EQ(warning(), nullptr);
}

TEST_F(EquipTest, AnAnswerAfterTheWindowClosedDoesNothingAndTheSpinnerEndsThreaded) {
  startServices();
  start();
  setCoins(BigInt(1000));
  auto* p = openHero();
  tapNode(upgradeButton());
  engine::RefPtr<Modal> held_window(panelWindow());
  Modal* window = held_window.get();
  // The server holds its answer until the window is closed: a quick reply would otherwise be
  // in before the close.
  ASSERT_EQ(kill(server_->pid(), SIGSTOP), 0);
  tapIn(window, EquipPanel::kStrengthName);
  p->requestClose();  // what the back key does to the equipment window
  harness_.stepFrames(1);
  ASSERT_EQ(kill(server_->pid(), SIGCONT), 0);
  awaitAnswer(window);
  EXPECT_EQ(data_->getCoin(), BigInt(1000));
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);
  EXPECT_EQ(panelWindow(), nullptr);
}

TEST_F(EquipTest, EquippingAPieceAndTheArmourSlotOfAMercenary) {
  start();
  data_->setAvatar(5, 0, true);
  openHero();
  auto* grid = panel()->getGrid();
  ASSERT_NE(grid, nullptr);
  // Not owned: nothing; owned: worn.
  tapNode(grid->getChildByName(EquipPanel::cellName(1, 0)));
  EXPECT_EQ(data_->getEquipAvatar(0), 0);
  grid->jumpToPercentVertical(0.0f);
  harness_.stepFrames(1);
  tapNode(grid->getChildByName(EquipPanel::cellName(5, 0)));
  EXPECT_EQ(data_->getEquipAvatar(0), 5);
  // Its close button is clear of the header above it.
  auto* close = panel()->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
  ASSERT_NE(close, nullptr);
  tapNode(close->getChildren().front());
  harness_.stepSeconds(0.4);
  EXPECT_EQ(panel(), nullptr);

  data_->setMercenaryLv(2, 10);
  data_->setMercenaryArmorLv(2, 1, 0);
  setCoins(BigInt("100000000"));
  MercenaryEquip::open(game_, 2);
  harness_.stepSeconds(0.35);
  auto* mgrid = panel()->getGrid();
  tapNode(mgrid->getChildByName(EquipPanel::cellName(1, 2)));
  EXPECT_EQ(data_->getMercenaryEquipArmorNo(2), 1);
  // The mercenary slot is its own: the hero slot stays empty.
  panel()->startDevelop(data_->getDevelopCostMercenary(2, 0));
  EXPECT_EQ(data_->getDevelopmentStatusMercenary(), 1);
  EXPECT_EQ(data_->getInDevelopmentMercenaryNo(), 2);
  EXPECT_EQ(data_->getInDevelopmentMercenaryArmorNo(), 1);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);
}

TEST_F(EquipTest, AGachaDrawIsAlwaysNewCostsOneHundredOnceAndStopsWhenComplete) {
  start();
  for (int no = 1; no < DataManager::kPlayerAvatarNum; ++no) data_->setAvatar(no, 0, no != 17);
  for (int no = 1; no < DataManager::kFairyNum; ++no) data_->setAvatar(no, 1, no != 4);
  ASSERT_EQ(data_->getGachaRestNum(), 2);
  data_->setDiamond(99);
  // From the equipment window's button: the window gives way to the gacha.
  openHero();
  auto* gachaMenu = panel()->getChildLayer()->getChildByTag(EquipPanel::kGachaButtonTag);
  ASSERT_NE(gachaMenu, nullptr);
  tapNode(gachaMenu->getChildByTag(EquipPanel::kGachaButtonTag));
  engine::RefPtr<PlayerGacha> held(
      dynamic_cast<PlayerGacha*>(game_->getChildByTag(tags::kModalWindow)));
  PlayerGacha* gacha = held.get();
  ASSERT_NE(gacha, nullptr);

  tapIn(gacha, PlayerGacha::kYesName);
  EXPECT_EQ(data_->getDiamond(), 99) << "too few diamonds";
  EXPECT_EQ(data_->getGachaRestNum(), 2);

  data_->setDiamond(200);
  tapIn(gacha, PlayerGacha::kYesName);
  EXPECT_EQ(data_->getDiamond(), 100);
  EXPECT_EQ(data_->getGachaRestNum(), 1);
  tapIn(gacha, PlayerGacha::kYesName);
  EXPECT_EQ(data_->getDiamond(), 0);
  EXPECT_TRUE(data_->hasAvatar(17, 0));
  EXPECT_TRUE(data_->hasAvatar(4, 1));
  EXPECT_NE(findByName(gacha, PlayerGacha::kCompleteName), nullptr);
  data_->setDiamond(300);
  gacha->tapYes();
  EXPECT_EQ(data_->getDiamond(), 300) << "nothing left to draw";

  // Closing brings back a fresh equipment window in the battle layer.
  tapIn(gacha, PlayerGacha::kNoName);
  harness_.stepSeconds(0.5);
  auto* again = dynamic_cast<PlayerEquip*>(game_->getChildByTag(tags::kModalWindow));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getParent(), game_);
  EXPECT_EQ(gacha->getParent(), nullptr);
}

TEST_F(EquipTest, TheHeroAndMercenaryRowsOpenTheWindowsAndShowTheDevelopment) {
  data_->setMercenaryLv(0, 5);
  data_->startDevelopmentMercenary(0);
  start();
  game_->toggleTab(kTabHero);
  harness_.stepSeconds(0.5);
  auto* heroTab = game_->getChildByTag(tags::kHeroPanel);
  auto* equip = engine::testing::findByTags(
      heroTab, {tags::hero_panel::kScroll, tags::hero_panel::kEquipButton});
  tapNode(equip);
  EXPECT_NE(dynamic_cast<PlayerEquip*>(game_->getChildByTag(tags::kModalWindow)), nullptr);
  panel()->requestClose();
  harness_.stepSeconds(0.5);
  game_->toggleTab(kTabMercenary);
  harness_.stepSeconds(0.5);
  auto* mercTab = game_->getChildByTag(tags::kMercenaryPanel);
  namespace mp = tags::mercenary_panel;
  EXPECT_NE(engine::testing::findByTags(mercTab, {mp::kScroll, mp::kDevelopmentTimeFirst}),
            nullptr);
  EXPECT_EQ(engine::testing::findByTags(mercTab, {mp::kScroll, mp::kEquipButtonFirst + 1}), nullptr)
      << "no armour button before hiring";
  tapNode(engine::testing::findByTags(mercTab, {mp::kScroll, mp::kEquipButtonFirst}));
  EXPECT_NE(dynamic_cast<MercenaryEquip*>(game_->getChildByTag(tags::kModalWindow)), nullptr);
}

}  // namespace
}  // namespace panel_test

namespace panel_test {
namespace {

TEST_F(EquipTest, AWindowLeftOpenAfterThePanelClosedNeitherCrashesNorActs) {
  start();
  data_->setDiamond(500);
  data_->startDevelopmentPlayer(0);
  auto* p = openHero();
  p->showUpgradeSuccessWindow();
  engine::RefPtr<Modal> held_progress(panelWindow());
  Modal* progress = held_progress.get();
  ASSERT_NE(progress, nullptr);
  // The equipment window goes first (the back key takes the top one, a bot may do otherwise).
  p->close();
  harness_.stepSeconds(1.0);  // its refreshers keep running
  tapIn(progress, EquipPanel::kSuccessName);
  harness_.stepSeconds(0.5);
  EXPECT_EQ(data_->getDiamond(), 500);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 1);
}

}  // namespace
}  // namespace panel_test
