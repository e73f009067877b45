// The shop tab through its buttons: each item charges once and gives its goods, the amounts shown
// follow the state when the tab opens, and a free reward goes through the server check, the video
// and the reward window, and then waits its time.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/mob.h"
#include "game/panels/common/modal.h"
#include "game/panels/shop/shop.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"
#include "host/desktop_host.h"
#include "tests/panels/live_services.h"
#include "tests/panels/panel_tap_fixture.h"
#include "tests/timeserver/timeserver_process.h"

namespace panel_test {
namespace {

using engine::testing::findByTags;
using engine::testing::labelText;

class ShopTest : public PanelTest {
 protected:
  void TearDown() override {
    ServerConfig::setBaseUrl("");
    PanelTest::TearDown();
    host_.reset();
  }
  // The battle with the shop tab open.
  Shop* openShop() {
    if (!game_) start();
    game_->toggleTab(kTabShop);
    harness_.stepSeconds(0.5);
    return dynamic_cast<Shop*>(game_->getChildByTag(tags::kShopPanel));
  }
  engine::Node* row(int item) const {
    return findByTags(game_,
                      {tags::kShopPanel, tags::shop::kScrollView, tags::shop::kRowFirst + item});
  }
  engine::Node* buyButton(int item) const {
    auto* r = row(item);
    return r ? r->getChildByTag(tags::shop::kBuyButtonFirst + item) : nullptr;
  }
  std::string description(int item) const {
    auto* r = row(item);
    return r ? labelText(r->getChildByTag(tags::shop::kDescription)) : "";
  }
  engine::ui::Button* freeButton(int tag) const {
    return dynamic_cast<engine::ui::Button*>(findByTags(game_, {tags::kShopPanel, tag}));
  }
  // The desktop host on the bridge, and a time server agreeing with the device clock.
  void startServices() { startLiveServices(host_, server_); }
  // No monster left to kill and every coin already dropped credited: the coin count then moves
  // only by what the test pays.
  void settleField() {
    auto* main = game_->getMainLayer();
    game_->unschedule("spawnMob");
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
      if (auto* mob = dynamic_cast<Mob*>(main->getChildByTag(tag))) mob->escape();
    }
    while (main->getChildByTag(tags::kDrop)) main->removeChildByTag(tags::kDrop);
    auto* camera = game_->getChildByTag(tags::kCameraLayer);
    while (camera->getChildByTag(tags::kFlyingCopy)) camera->removeChildByTag(tags::kFlyingCopy);
  }
  // Frames until the spinner of a server check is gone (the answer arrived).
  void awaitServerAnswer() {
    for (int i = 0; i < 600 && game_->getChildByTag(tags::kLoadingSpinner); ++i) {
      panel_test::awaitServerReplies();
      harness_.stepFrames(1);
    }
    ASSERT_EQ(game_->getChildByTag(tags::kLoadingSpinner), nullptr);
  }
  std::unique_ptr<host::DesktopHost> host_;
  std::unique_ptr<korvel::testing::TimeServerProcess> server_;
};

TEST_F(ShopTest, EachItemChargesOnceAndGivesItsGoods) {
  struct Case {
    int item;
    int diamonds;  // before; exactly one price or more
    int left;      // after one purchase, and after tapping again
  };
  for (const Case& c : {Case{Shop::kCoinBag, 100, 0}, Case{Shop::kAutoTap, 120, 70},
                        Case{Shop::kPrestigeArmor, 400, 0}}) {
    SCOPED_TRACE(c.item);
    freshState();
    data_->setDiamond(c.diamonds);
    data_->setCrystalSeed(7);
    openShop();
    const BigInt coins = data_->getCoin();
    const BigInt bag = Shop::coinBagAmount();
    const int crystals = data_->getCrystal();
    const int crystalPay =
        7 + data_->getPrestigeLevelBonus() + data_->getPrestigeAreaBonus(data_->getArea());
    const std::string nextArmour = data_->getNextOpenMercenaryArmorName();

    tapNode(buyButton(c.item));
    EXPECT_EQ(data_->getDiamond(), c.left);
    tapNode(buyButton(c.item));
    EXPECT_EQ(data_->getDiamond(), c.left) << "a second tap must not buy again";

    EXPECT_EQ(data_->getCoin(), c.item == Shop::kCoinBag ? coins + bag : coins);
    EXPECT_FLOAT_EQ(data_->getAutoTapTime() > 0 ? 300.0f : 0.0f,
                    c.item == Shop::kAutoTap ? 300.0f : 0.0f);
    EXPECT_EQ(data_->getCrystal(),
              c.item == Shop::kPrestigeArmor ? crystals + crystalPay : crystals);
    EXPECT_EQ(data_->getNextOpenMercenaryArmorName() != nextArmour, c.item == Shop::kPrestigeArmor);
  }
}

TEST_F(ShopTest, TheRefineryIsOffWhenItWouldGiveNeitherCrystalsNorArmour) {
  struct Case {
    const char* name;
    int seed;  // crystals the refinery pays (nothing else adds to them here)
    bool armourLeft;
    bool buyable;
  };
  for (const Case& c :
       {Case{"crystals and armour", 5, true, true}, Case{"armour only", 0, true, true},
        Case{"crystals only", 5, false, true}, Case{"nothing", 0, false, false}}) {
    SCOPED_TRACE(c.name);
    // A fresh battle each time: a purchase with armour leaves its window open.
    freshState();
    data_->setDiamond(1000);
    data_->setCrystalSeed(c.seed);
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
      for (int a = 0; a < DataManager::kMercenaryArmorNum; ++a)
        data_->setMercenaryArmorLv(m, a, c.armourLeft && a > 0 ? -1 : 0);
    ASSERT_EQ(Shop::refineryCrystals(), c.seed);
    ASSERT_EQ(data_->getNextOpenMercenaryArmorName().empty(), !c.armourLeft);
    openShop();
    EXPECT_EQ(buyButton(Shop::kPrestigeArmor)->getChildByName("light")->isVisible(), c.buyable);
    const int crystals = data_->getCrystal();
    tapNode(buyButton(Shop::kPrestigeArmor));
    EXPECT_EQ(data_->getDiamond(), c.buyable ? 600 : 1000);
    EXPECT_EQ(data_->getCrystal(), crystals + (c.buyable ? c.seed : 0));
  }
}

TEST_F(ShopTest, TheAmountsShownAreRefreshedWhenTheTabOpensAndArePaid) {
  start();
  data_->setDiamond(100);
  // Coin relics change the bag's worth without any area change.
  data_->setRelicLv(rules::kRelicCoin, 40);
  data_->setRelicLv(rules::kRelicCoinMore, 40);
  openShop();
  const BigInt bag = Shop::coinBagAmount();
  EXPECT_NE(description(Shop::kCoinBag).find(Utils::formatNumberK(bag)), std::string::npos)
      << description(Shop::kCoinBag);
  const BigInt coins = data_->getCoin();
  tapNode(buyButton(Shop::kCoinBag));
  EXPECT_EQ(data_->getCoin(), coins + bag);
}

TEST_F(ShopTest, AutomaticTappingCannotBeBoughtAgainWhileItRuns) {
  data_->setDiamond(500);
  openShop();
  tapNode(buyButton(Shop::kAutoTap));
  EXPECT_EQ(data_->getDiamond(), 450);
  harness_.stepSeconds(1);
  ASSERT_GT(data_->getAutoTapTime(), 0.0f);
  const int diamonds = data_->getDiamond();  // the battle may have dropped some meanwhile
  tapNode(buyButton(Shop::kAutoTap));
  EXPECT_EQ(data_->getDiamond(), diamonds);
  data_->setAutoTapTime(0.0f);  // run out
  harness_.stepFrames(1);
  tapNode(buyButton(Shop::kAutoTap));
  EXPECT_EQ(data_->getDiamond(), diamonds - 50);
}

TEST_F(ShopTest, AFreeRewardIsPaidWhenItsWindowClosesAndThenWaitsItsTimeThreaded) {
  struct Case {
    int tag;
    int waitSeconds;
  };
  for (const Case& c :
       {Case{tags::shop::kFreeDiamondButton, 180}, Case{tags::shop::kFreeCoinButton, 600}}) {
    SCOPED_TRACE(c.tag);
    const bool coins = c.tag == tags::shop::kFreeCoinButton;
    startServices();
    openShop();
    settleField();
    const int diamonds = data_->getDiamond();
    const BigInt coinsBefore = data_->getCoin();
    const BigInt offered = Shop::freeCoinAmount();

    tapNode(freeButton(c.tag));
    awaitServerAnswer();
    auto* offer = dynamic_cast<Modal*>(
        game_->getChildByTag(tags::kShopPanel)->getChildByTag(tags::kModalWindow));
    ASSERT_NE(offer, nullptr);
    harness_.stepSeconds(0.3);
    tapNode(engine::testing::findByName(offer, "btn2"));
    EXPECT_TRUE(host_->isVideoPlaying());
    EXPECT_TRUE(game_->isPaused());
    host_->completeVideo();
    harness_.stepSeconds(0.5);

    auto* reward = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(data_->getDiamond(), diamonds) << "nothing is paid before the window closes";
    EXPECT_EQ(data_->getCoin(), coinsBefore);
    tapNode(engine::testing::findByTags(reward->getChildLayer(), {Modal::kCloseButtonTag})
                ->getChildren()
                .front());
    harness_.stepSeconds(0.5);
    EXPECT_EQ(data_->getDiamond(), coins ? diamonds : diamonds + Shop::kFreeDiamonds);
    EXPECT_EQ(data_->getCoin(), coins ? coinsBefore + offered : coinsBefore);
    EXPECT_FALSE(game_->isPaused());

    // Waiting: the button shows the time left and takes no tap.
    const int wait = coins ? data_->getMovieCoinWaitTime() : data_->getMovieDiamondWaitTime();
    EXPECT_GT(wait, c.waitSeconds - 3);
    EXPECT_LE(wait, c.waitSeconds);
    EXPECT_FALSE(freeButton(c.tag)->isEnabled());
    tapNode(freeButton(c.tag));
    harness_.stepFrames(2);
    EXPECT_EQ(game_->getChildByTag(tags::kLoadingSpinner), nullptr);
    harness_.stepSeconds(c.waitSeconds + 1);
    EXPECT_TRUE(freeButton(c.tag)->isEnabled());
    EXPECT_EQ(labelText(freeButton(c.tag)->getChildren().back()), coins ? "Coin !!" : "Diamond !!");
    game_->toggleTab(kTabShop);
    harness_.stepSeconds(0.5);
  }
}

TEST_F(ShopTest, TapsDuringARewardVideoReachNothingSoTheRewardIsPaidOnceThreaded) {
  // The player taps the free button again while the video plays, twice, and takes whatever
  // comes of it: a second offer, its video, its reward.
  startServices();
  openShop();
  settleField();
  const int diamonds = data_->getDiamond();
  tapNode(freeButton(tags::shop::kFreeDiamondButton));
  awaitServerAnswer();
  auto* shop = game_->getChildByTag(tags::kShopPanel);
  ASSERT_NE(shop->getChildByTag(tags::kModalWindow), nullptr);
  harness_.stepSeconds(0.3);
  tapNode(engine::testing::findByName(shop->getChildByTag(tags::kModalWindow), "btn2"));
  ASSERT_TRUE(host_->isVideoPlaying());
  harness_.stepSeconds(0.3);
  const engine::Vec2 free = centreOf(freeButton(tags::shop::kFreeDiamondButton));
  harness_.tap(free);
  harness_.tap(free);
  awaitServerAnswer();
  harness_.stepSeconds(0.3);
  EXPECT_EQ(shop->getChildByTag(tags::kModalWindow), nullptr) << "no second offer";
  EXPECT_TRUE(game_->isPaused());

  // Up to two rounds of: the video ends, the reward window closes, a waiting offer is watched.
  for (int round = 0; round < 2; ++round) {
    if (host_->isVideoPlaying()) host_->completeVideo();
    harness_.stepSeconds(0.5);
    if (auto* reward = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow))) {
      tapNode(engine::testing::findByTags(reward->getChildLayer(), {Modal::kCloseButtonTag})
                  ->getChildren()
                  .front());
      harness_.stepSeconds(0.5);
    }
    if (auto* offer = shop->getChildByTag(tags::kModalWindow)) {
      tapNode(engine::testing::findByName(offer, "btn2"));
      harness_.stepSeconds(0.3);
    }
  }
  EXPECT_EQ(data_->getDiamond(), diamonds + Shop::kFreeDiamonds);
  EXPECT_EQ(host_->getVideosCompleted(), 1);
  EXPECT_FALSE(game_->isPaused());
  // The video over, taps reach the game again.
  const BigInt taps = data_->getTotalTapNum();
  harness_.tap(centre() + engine::Vec2(0, 150));
  EXPECT_EQ(data_->getTotalTapNum(), taps + BigInt(1));
}

TEST_F(ShopTest, AnOfferOrRewardOutlastedByItsWaitGivesNothingThreaded) {
  // A wait that started while the offer or the reward window stood open (another window paid).
  struct Case {
    int tag;
    bool waitBeforeWatch;  // else before the reward window closes
  };
  // Each reward once (its wait then runs): the two share the checks.
  for (const Case& c :
       {Case{tags::shop::kFreeDiamondButton, true}, Case{tags::shop::kFreeCoinButton, false}}) {
    const bool coins = c.tag == tags::shop::kFreeCoinButton;
    SCOPED_TRACE(::testing::Message() << (coins ? "coins" : "diamonds")
                                      << (c.waitBeforeWatch ? ", at watch" : ", at payment"));
    startServices();
    openShop();
    settleField();
    tapNode(freeButton(c.tag));
    awaitServerAnswer();
    auto* offer = game_->getChildByTag(tags::kShopPanel)->getChildByTag(tags::kModalWindow);
    ASSERT_NE(offer, nullptr);
    harness_.stepSeconds(0.3);
    const auto startWait = [&] {
      if (coins) {
        data_->startMovieCoinWaitTime();
      } else {
        data_->startMovieDiamondWaitTime();
      }
    };
    if (c.waitBeforeWatch) startWait();
    const int diamonds = data_->getDiamond();
    const BigInt coinsBefore = data_->getCoin();
    tapNode(engine::testing::findByName(offer, "btn2"));
    harness_.stepSeconds(0.5);
    EXPECT_EQ(host_->isVideoPlaying(), !c.waitBeforeWatch);
    if (host_->isVideoPlaying()) {
      host_->completeVideo();
      harness_.stepSeconds(0.5);
      startWait();
      auto* reward = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
      ASSERT_NE(reward, nullptr);
      tapNode(engine::testing::findByTags(reward->getChildLayer(), {Modal::kCloseButtonTag})
                  ->getChildren()
                  .front());
      harness_.stepSeconds(0.5);
    }
    EXPECT_EQ(data_->getDiamond(), diamonds);
    EXPECT_EQ(data_->getCoin(), coinsBefore);
    EXPECT_FALSE(game_->isPaused());
    EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
    game_->toggleTab(kTabShop);
    harness_.stepSeconds(0.5);
  }
}

TEST_F(ShopTest, LeavingTheShopTakesItsOfferAlongAndTheFieldKeepsItsTapsThreaded) {
  // A player leaves by another tab's button while the offer shows, or by the shop's own button
  // while the server is still asked (the answer then lands on a hidden shop).
  struct Case {
    const char* name;
    bool waitForOffer;
    int leaveBy;  // the footer tab whose button is tapped
  };
  for (const Case& c : {Case{"offer shown", true, kTabHero}, Case{"answer due", false, kTabShop}}) {
    SCOPED_TRACE(c.name);
    startServices();
    openShop();
    tapNode(freeButton(tags::shop::kFreeCoinButton));
    if (c.waitForOffer) {
      awaitServerAnswer();
      ASSERT_NE(game_->getChildByTag(tags::kShopPanel)->getChildByTag(tags::kModalWindow), nullptr);
      harness_.stepSeconds(0.3);
    }
    tapNode(findByTags(game_, {kFooterTabs[c.leaveBy].buttonTag, 0}));
    awaitServerAnswer();
    harness_.stepSeconds(0.5);
    EXPECT_FALSE(game_->isTabOpen(kTabShop));
    EXPECT_EQ(game_->getChildByTag(tags::kShopPanel)->getChildByTag(tags::kModalWindow), nullptr);

    if (game_->isTabOpen(kTabHero)) game_->toggleTab(kTabHero);
    harness_.stepSeconds(0.5);
    const BigInt taps = data_->getTotalTapNum();
    harness_.tap(centre() + engine::Vec2(0, 150));
    EXPECT_EQ(data_->getTotalTapNum(), taps + BigInt(1)) << "a field tap must reach the battle";
  }
}

TEST_F(ShopTest, WithoutNetworkTheFreeRewardIsNotOfferedThreaded) {
  host::DesktopHostOptions options;
  options.offline = true;
  options.desktopNotifications = false;
  host_ = std::make_unique<host::DesktopHost>(options);
  host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
  openShop();
  const int diamonds = data_->getDiamond();
  tapNode(freeButton(tags::shop::kFreeDiamondButton));
  awaitServerAnswer();
  harness_.stepSeconds(0.5);
  EXPECT_EQ(game_->getChildByTag(tags::kShopPanel)->getChildByTag(tags::kModalWindow), nullptr);
  EXPECT_EQ(data_->getDiamond(), diamonds);
  EXPECT_LE(data_->getMovieDiamondWaitTime(), 0);
}

}  // namespace
}  // namespace panel_test
