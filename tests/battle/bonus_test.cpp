// The bonus events in the battle: the goddess's flight, tap and reward, hidden characters, the
// bonus pig, the sleeping pig's offline coins and the 2x-coin offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/physics/physics_body.h"
#include "game/battle/bonus_pig.h"
#include "game/battle/coin.h"
#include "game/battle/diamond.h"
#include "game/battle/goddess.h"
#include "game/battle/mob.h"
#include "game/battle/ui.h"
#include "game/panels/windows/goddess_window.h"
#include "game/services/native_code_launcher.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"
#include "host/desktop_host.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

// Drives the bonus events by hand, with taps at screen points and no bot. Most tests call start,
// then quietField, then bring in one event and compare the balances before and after it. Drops
// take about twelve seconds to time out and reach the counter, which is why the waits before those
// comparisons are so long.
class BonusTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Help pages open story windows over the field; tests that want one ask for it.
    for (int page : {rules::kHelpSleepingPig, rules::kHelpGoddessReward}) data_->setShowHelp(page);
  }

  // A save whose help pages are all still due.
  void freshSave() {
    // Call this before start: it replaces the save that data_ points to, and with it the help
    // pages SetUp marked as shown. The tutorial has to be marked done again, since no goddess
    // comes before that.
    DataManager::destroyInstance();
    data_ = DataManager::getInstance();
    data_->setTutorialState(kTutorialDone);
    data_->setForgroundFlg(false);
  }

  engine::Node* main() const { return game_->getMainLayer(); }
  engine::Node* ground() const { return main()->getChildByTag(tags::kGround); }
  Goddess* goddess() const { return dynamic_cast<Goddess*>(main()->getChildByTag(tags::kGoddess)); }
  BonusPig* pig() const { return dynamic_cast<BonusPig*>(main()->getChildByTag(tags::kBonusPig)); }

  // No monsters and a hero that touches nothing: only the bonus events pay.
  void quietField() {
    // The spawning has to be stopped as well as the present monsters sent away, or new ones would
    // soon come. It works on the running game, so start has to come first.
    game_->unschedule("spawnMob");
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
      if (auto* mob = dynamic_cast<Mob*>(main()->getChildByTag(tag))) mob->escape();
    }
    if (auto* hero = main()->getChildByTag(tags::kPlayer)) {
      hero->getPhysicsBody()->setEnabled(false);
      hero->setPosition(centre() + engine::Vec2(0, 2000));
    }
  }

  // Where a main-layer node is on the screen.
  engine::Vec2 onScreen(const engine::Node* node) const {
    return main()->getParent()->convertToWorldSpace(
        main()->convertToWorldSpace(node->getPosition()) - main()->getParent()->getPosition());
  }
  // A node's position is given in its parent's coordinates, so the parent does the conversion.
  engine::Vec2 screenPoint(const engine::Node* node) const {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }

  // Moves the clock without running a frame. What has fallen due shows up only after the next
  // stepFrames.
  void advanceClock(double seconds) {
    engine::Director::getInstance()->getClock()->advance(seconds);
  }

  // Brings a goddess in, lets her fly a moment and taps her: her window, once it has popped.
  GoddessWindow* tapGoddess() {
    game_->spawnGoddess();
    harness_.stepSeconds(1.0);
    // Once help two has been shown, spawnGoddess brings a hidden character about one time in
    // three, and then there is nobody to tap. Callers have to check for null.
    if (!goddess()) return nullptr;
    harness_.tap(onScreen(goddess()));
    // The window needs a moment to pop up before its buttons are tapped.
    harness_.stepSeconds(0.3);
    return dynamic_cast<GoddessWindow*>(game_->getChildByTag(tags::kModalWindow));
  }

  // Coins and diamonds share the tag kDrop, so the cast tells them apart. The result follows the
  // order of the layer's children.
  template <typename T>
  std::vector<T*> drops() const {
    std::vector<T*> found;
    for (auto* child : main()->getChildren())
      if (auto* item = dynamic_cast<T*>(child); item && child->getTag() == tags::kDrop)
        found.push_back(item);
    return found;
  }
};

// The clock is moved to both sides of the limit: 290 s is too early, and 290 + 12 = 302 s is past
// the 300.
TEST_F(BonusTest, TheGoddessIsDueThreeHundredSecondsAfterTheLastOneLeft) {
  start();
  quietField();
  advanceClock(290);
  harness_.stepFrames(1);
  EXPECT_EQ(goddess(), nullptr);
  advanceClock(12);
  harness_.stepFrames(1);
  Goddess* first = goddess();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getName(), "pause_obj");
  EXPECT_EQ(first->getOpacity(), 0) << "only her animated child shows";
  // Seven legs of 2.5 s leftwards, then a fade of 1 s.
  const float startX = first->getPositionX();
  harness_.stepSeconds(9.0);
  EXPECT_LT(first->getPositionX(), startX - 300.0f);
  // Holds her beyond her removal from the layer, so that her parent can still be read.
  engine::RefPtr<Goddess> keep(first);
  // 9.0 + 9.6 = 18.6 s, just over the 7 x 2.5 + 1 = 18.5 s of the whole flight.
  harness_.stepSeconds(9.6);
  EXPECT_EQ(first->getParent(), nullptr);
  // Her leaving restarted the wait: 18.6 s of flight do not count.
  advanceClock(290);
  // Counted from her arrival, the wait would now be 18.6 + 290 = 308.6 s and a goddess would be
  // due. None may come yet.
  harness_.stepFrames(1);
  EXPECT_EQ(goddess(), nullptr);
  advanceClock(12);
  harness_.stepFrames(1);
  EXPECT_NE(goddess(), nullptr);
}

TEST_F(BonusTest, NoGoddessBeforeTheTutorialIsFinished) {
  data_->setTutorialState(0);
  start();
  // Each round passes the 300 s wait by itself, so only the unfinished tutorial can be holding her
  // back.
  for (int i = 0; i < 3; ++i) {
    advanceClock(400);
    harness_.stepFrames(1);
  }
  EXPECT_EQ(goddess(), nullptr);
}

TEST_F(BonusTest, OnceHelpTwoIsShownAThirdOfTheDueGoddessesAreHiddenCharactersInstead) {
  start();
  quietField();
  int goddesses = 0, characters = 0;
  for (int i = 0; i < 60; ++i) {
    game_->spawnGoddess();
    if (goddess()) ++goddesses;
    if (ground()->getChildByTag(tags::kHiddenChara)) ++characters;
    // Both are cleared in each round, so whatever is found in the next one was brought by that
    // round's call.
    main()->removeChildByTag(tags::kGoddess);
    game_->removeHiddenChara();
    harness_.stepFrames(1);
  }
  EXPECT_EQ(goddesses + characters, 60);
  // A third of 60 is 20. The bounds leave room for chance, yet they would catch characters that
  // hardly come or that come half the time or more.
  EXPECT_GT(characters, 10);
  EXPECT_LT(characters, 32);
}

TEST_F(BonusTest, ATapStopsTheGoddessCountsItAndPausesTheBattleOnce) {
  start();
  quietField();
  game_->spawnGoddess();
  Goddess* g = goddess();
  ASSERT_NE(g, nullptr);
  harness_.stepSeconds(3.0);
  harness_.tap(onScreen(g));
  EXPECT_TRUE(g->isTapped());
  EXPECT_EQ(data_->getTapGoddessNum(), 1);
  EXPECT_TRUE(game_->isPaused());
  EXPECT_NE(dynamic_cast<GoddessWindow*>(game_->getChildByTag(tags::kModalWindow)), nullptr);
  const engine::Vec2 at = g->getPosition();
  harness_.stepSeconds(1.0);
  // Frames still run during the pause, so an unchanged position shows that her flight itself has
  // stopped.
  EXPECT_EQ(g->getPosition(), at) << "she hangs where she was tapped";
  harness_.tap(onScreen(g));
  EXPECT_EQ(data_->getTapGoddessNum(), 1) << "a second tap counts nothing";
}

TEST_F(BonusTest, WithAWindowOpenATapOnTheGoddessIsIgnoredAndSheCanBeTappedLater) {
  start();
  quietField();
  game_->spawnGoddess();
  Goddess* g = goddess();
  ASSERT_NE(g, nullptr);
  harness_.stepSeconds(3.0);
  // A window that does not cover her.
  auto* window = engine::Node::create();
  // An empty node is enough, because the tag is what makes the game take a window for open. It
  // covers nothing, so the tap does reach her.
  game_->addChild(window, tags::kModalWindow, tags::kModalWindow);
  harness_.tap(onScreen(g));
  EXPECT_FALSE(g->isTapped());
  EXPECT_EQ(data_->getTapGoddessNum(), 0);
  const float x = g->getPositionX();
  harness_.stepSeconds(1.0);
  EXPECT_NE(g->getPositionX(), x) << "she flies on";
  window->removeFromParent();
  harness_.tap(onScreen(g));
  EXPECT_TRUE(g->isTapped());
  EXPECT_EQ(data_->getTapGoddessNum(), 1);
}

TEST_F(BonusTest, TheGoddessDropsHerCoinsInFiveEqualPartsAndTheRest) {
  struct Case {
    long long reward;
    std::vector<long long> pieces;
  };
  start();
  quietField();
  // The reward is divided by five as a whole number and a sixth coin carries what is left. 7 gives
  // five coins of 1 and one of 2, 4 gives five of 0 and one of 4, and 10 divides evenly, so there
  // is no sixth coin.
  for (const Case& c :
       {Case{7, {1, 1, 1, 1, 1, 2}}, Case{4, {0, 0, 0, 0, 0, 4}}, Case{10, {2, 2, 2, 2, 2}}}) {
    SCOPED_TRACE(c.reward);
    game_->spawnGoddess();
    goddess()->dropCoin(BigInt(c.reward));
    std::vector<long long> amounts;
    for (Coin* coin : drops<Coin>()) amounts.push_back(coin->getAmount().toInt64());
    // Sorting makes the comparison independent of the order in which the coins were added.
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, c.pieces);
    // Leftover coins would be counted among the drops of the next case.
    for (Coin* coin : drops<Coin>()) coin->removeFromParent();
    engine::RefPtr<Goddess> leaving(goddess());
    harness_.stepSeconds(0.6);
    EXPECT_EQ(leaving->getParent(), nullptr) << "she flies off after dropping";
  }
  game_->spawnGoddess();
  goddess()->dropDiamond(BigInt(5));
  // Diamonds are not split as coins are: five of them fall as five single drops.
  EXPECT_EQ(drops<Diamond>().size(), 5u);
}

TEST_F(BonusTest, TheFirstGoddessOffersCoinsPaysThemOnceAndIsFollowedByHelpTwo) {
  freshSave();
  // With the first help page marked as shown, only help two is still due, so the story window
  // found later must be the goddess's.
  data_->setShowHelp(rules::kHelpSleepingPig);
  start();
  quietField();
  // Read before she is tapped: the plain offer is three times the total enemy coin.
  const BigInt reward = data_->getTotalEnemyCoin() * 3;
  GoddessWindow* window = tapGoddess();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isDiamond());
  EXPECT_EQ(window->getReward(), reward);
  const BigInt before = data_->getCoin();
  auto* receive = engine::testing::findByName(window, "btn1");
  ASSERT_NE(receive, nullptr);
  // The point is kept because the button may be gone by the second tap, which has to land on the
  // same spot.
  const engine::Vec2 at = screenPoint(receive);
  harness_.tap(at);
  harness_.tap(at);  // disabled, then gone: nothing more
  EXPECT_FALSE(game_->isPaused());
  EXPECT_FALSE(data_->isShowHelp(rules::kHelpGoddessReward)) << "help 2 was shown";
  ASSERT_NE(game_->getChildByTag(tags::kStoryWindow), nullptr);
  // Takes the help page away as if it had been read, so that the battle can run on and the drops
  // can be collected.
  game_->getChildByTag(tags::kStoryWindow)->removeFromParent();
  harness_.stepSeconds(0.6);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  EXPECT_EQ(goddess(), nullptr) << "she flew off after dropping";
  // A late second payment finds no goddess to drop it.
  game_->receiveGoddessReward(reward, false);
  harness_.stepSeconds(12.0);  // the coins time out and fly to the counter
  // The difference has to be the reward exactly once. Had the second tap or the late call paid
  // too, it would be a multiple of it.
  EXPECT_EQ(data_->getCoin() - before, reward);
}

TEST_F(BonusTest, WatchingTheVideoMultipliesTheRewardPaidWhenItsWindowCloses) {
  struct Case {
    const char* what;
    bool diamond;
  };
  host::DesktopHostOptions options;
  options.desktopNotifications = false;
  host::DesktopHost host(options);
  host.registerMethods(*engine::Director::getInstance()->getHostBridge());
  Voxmanager::getInstance()->initJni();
  start();
  quietField();
  for (const Case& c : {Case{"coins", false}, Case{"a diamond", true}}) {
    SCOPED_TRACE(c.what);
    game_->spawnGoddess();
    harness_.tap(onScreen(goddess()));
    // The offer is made again here with a known reward.
    game_->getChildByTag(tags::kModalWindow)->removeFromParent();
    const BigInt reward = c.diamond ? BigInt(1) : BigInt(40);
    game_->showGoddessWindow(reward, c.diamond);
    harness_.stepSeconds(0.3);
    auto* window = game_->getChildByTag(tags::kModalWindow);
    const BigInt coins = data_->getCoin();
    const int diamonds = data_->getDiamond();
    harness_.tap(screenPoint(engine::testing::findByName(window, "btn2")));
    EXPECT_TRUE(host.isVideoPlaying());
    EXPECT_EQ(host.getMessagesReceived().back(), "IndexAD1");
    harness_.stepSeconds(0.4);
    auto* result = dynamic_cast<GoddessRewardWindow*>(game_->getChildByTag(tags::kModalWindow));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(game_->isPaused());
    EXPECT_EQ(goddess()->isTapped(), true);
    // The video covers the screen: the window can be closed once it has ended.
    host.completeVideo();
    auto* close = result->getChildLayer()->getChildByTag(Modal::kCloseButtonTag)->getChildren()[0];
    harness_.tap(screenPoint(close));
    harness_.tap(screenPoint(close));
    EXPECT_FALSE(game_->isPaused());
    harness_.stepSeconds(13.0);
    if (c.diamond) {
      EXPECT_EQ(data_->getDiamond() - diamonds, 5);
    } else {
      EXPECT_EQ(data_->getCoin() - coins, BigInt(120));
    }
  }
}

// With the host offline no video can start. The button then pays the offer as it stands, one
// diamond and not five, and the battle goes on at once.
TEST_F(BonusTest, WithoutANetworkTheIncreaseButtonPaysThePlainRewardAtOnce) {
  host::DesktopHostOptions options;
  options.offline = true;
  options.desktopNotifications = false;
  host::DesktopHost host(options);
  host.registerMethods(*engine::Director::getInstance()->getHostBridge());
  start();
  quietField();
  game_->spawnGoddess();
  harness_.tap(onScreen(goddess()));
  game_->getChildByTag(tags::kModalWindow)->removeFromParent();
  game_->showGoddessWindow(BigInt(1), true);
  harness_.stepSeconds(0.3);
  const int diamonds = data_->getDiamond();
  harness_.tap(
      screenPoint(engine::testing::findByName(game_->getChildByTag(tags::kModalWindow), "btn2")));
  EXPECT_FALSE(game_->isPaused());
  EXPECT_FALSE(host.isVideoPlaying());
  EXPECT_EQ(drops<Diamond>().size(), 1u);
  harness_.stepSeconds(12.5);
  EXPECT_EQ(data_->getDiamond(), diamonds + 1);
}

TEST_F(BonusTest, ClosingTheGoddessWindowSendsHerAwayWithNothing) {
  start();
  quietField();
  GoddessWindow* window = tapGoddess();
  ASSERT_NE(window, nullptr);
  const BigInt coins = data_->getCoin();
  const int diamonds = data_->getDiamond();
  // The tag leads to the menu that holds the close button, and the menu's first child is the item
  // to tap.
  auto* close = window->getChildLayer()->getChildByTag(Modal::kCloseButtonTag)->getChildren()[0];
  harness_.tap(screenPoint(close));
  harness_.stepSeconds(0.4);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  // She leaves once the player resumes the battle.
  EXPECT_TRUE(game_->isPaused());
  // Closing the window does not end the pause, unlike taking the reward. She stays where she is
  // until the battle is resumed.
  game_->tapResumeBtn();
  harness_.stepSeconds(0.6);
  EXPECT_EQ(goddess(), nullptr);
  harness_.stepSeconds(12.0);
  // Twelve seconds are enough for a drop to time out and be counted, so equal balances mean that
  // nothing was dropped.
  EXPECT_EQ(data_->getCoin(), coins);
  EXPECT_EQ(data_->getDiamond(), diamonds);
}

TEST_F(BonusTest, AHiddenCharacterPaysADiamondRecordsItselfAndHidesAfterTenSeconds) {
  data_->setArea(5);  // background layer 0: grey pictures
  start();
  quietField();
  // The find is looked up under this number at the end, although showBg is called with another one
  // before the tap.
  const int bg = data_->getCurrentBgNo();
  game_->showHiddenChara(-1);
  EXPECT_EQ(ground()->getChildByTag(tags::kHiddenChara), nullptr) << "nothing on show: nothing";

  game_->showHiddenChara(2);
  auto* picture = dynamic_cast<engine::Sprite*>(ground()->getChildByTag(tags::kHiddenChara));
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->getSpriteFrame(), nullptr);
  auto* menu = ground()->getChildByTag(tags::kHiddenCharaButton);
  ASSERT_NE(menu, nullptr);
  auto* button = menu->getChildByTag(0);
  const engine::Vec2 size(ground()->getContentSize().width / 2,
                          ground()->getContentSize().height / 2);
  // The table holds offsets from the middle of the ground, so half of the ground's size is added.
  EXPECT_EQ(button->getPosition(), size + data_->getHiddenCharaBtnPosition(bg, 2));

  // Redrawn (in the new colours) when the background changes.
  game_->showBg(8);
  EXPECT_NE(ground()->getChildByTag(tags::kHiddenChara), picture);
  ASSERT_NE(ground()->getChildByTag(tags::kHiddenChara), nullptr);
  // The redraw replaces the menu along with the picture, so the button has to be fetched again
  // before it is tapped.
  button = ground()->getChildByTag(tags::kHiddenCharaButton)->getChildByTag(0);

  const int diamonds = data_->getDiamond();
  harness_.tap(screenPoint(button));
  EXPECT_TRUE(data_->isOpenHiddenChara(bg, 2));
  // -1 stands for no hidden character on show, the same value that made showHiddenChara do nothing
  // above.
  EXPECT_EQ(game_->getHiddenCharaIndex(), -1);
  EXPECT_EQ(ground()->getChildByTag(tags::kHiddenChara), nullptr);
  EXPECT_EQ(drops<Diamond>().size(), 1u);
  harness_.stepSeconds(12.5);
  EXPECT_EQ(data_->getDiamond(), diamonds + 1);

  game_->showHiddenChara(4);
  // 9.9 s and then 10.1 s lie on either side of the ten seconds.
  harness_.stepSeconds(9.9);
  EXPECT_NE(ground()->getChildByTag(tags::kHiddenChara), nullptr);
  harness_.stepSeconds(0.2);
  EXPECT_EQ(ground()->getChildByTag(tags::kHiddenChara), nullptr);
  EXPECT_FALSE(data_->isOpenHiddenChara(bg, 4)) << "not found: not recorded";
}

TEST_F(BonusTest, TheBonusPigPaysOneCoinPerTapForTenSeconds) {
  start();
  quietField();
  BonusPig* p = BonusPig::create();
  main()->addChild(p, tags::kBonusPig, tags::kBonusPig);
  p->spawn();
  harness_.stepSeconds(0.7);  // landed
  // The value of one coin is read before the taps, so that all five drops can be compared with it.
  const BigInt coin = data_->getEnemyCoin();
  for (int i = 0; i < 5; ++i)
    harness_.tap(onScreen(p) + engine::Vec2(0, p->getContentSize().height / 2));
  EXPECT_EQ(p->getTapCount(), 5);
  auto coins = drops<Coin>();
  ASSERT_EQ(coins.size(), 5u);
  for (Coin* c : coins) EXPECT_EQ(c->getAmount(), coin);
  // Doubled during 2x time.
  data_->startCoin2xTime();
  p->tap();
  EXPECT_EQ(drops<Coin>().size(), 6u);
  // The newest drop is the last child of the layer. Only this one is doubled, since the other five
  // fell before 2x time began.
  EXPECT_EQ(drops<Coin>().back()->getAmount(), coin * 2);
  engine::RefPtr<BonusPig> keep(p);
  // With the 0.7 s of landing this makes at least 9.7 s, when the pig is still there; another 1.5
  // s takes it past its ten seconds.
  harness_.stepSeconds(9.0);
  EXPECT_NE(p->getParent(), nullptr);
  harness_.stepSeconds(1.5);
  EXPECT_EQ(p->getParent(), nullptr) << "ran off after its ten seconds";
}

TEST_F(BonusTest, ThePigsPictureChangesOnTheThirtiethAndSixtiethTapAndFollowsTheGreyRule) {
  start();
  quietField();
  BonusPig* p = BonusPig::create();
  main()->addChild(p, tags::kBonusPig, tags::kBonusPig);
  auto* cache = engine::SpriteFrameCache::getInstance();
  EXPECT_TRUE(p->isFrameDisplayed(cache->getSpriteFrameByName("bg_pig_0_g.png")));
  EXPECT_EQ(p->getColor(), data_->getBonusPigColor(data_->getCurrentBgNo()));
  // The limits are checked from both sides. After 29 taps the first picture is still shown, the
  // 30th tap brings the second, and 30 more reach the 60th and bring the third.
  for (int i = 0; i < 29; ++i) p->tap();
  EXPECT_TRUE(p->isFrameDisplayed(cache->getSpriteFrameByName("bg_pig_0_g.png")));
  p->tap();
  EXPECT_TRUE(p->isFrameDisplayed(cache->getSpriteFrameByName("bg_pig_1_g.png")));
  for (int i = 0; i < 30; ++i) p->tap();
  EXPECT_TRUE(p->isFrameDisplayed(cache->getSpriteFrameByName("bg_pig_2_g.png")));
  // The tutorial backdrop turns it to colour, a grey one back.
  game_->showBg(8);
  EXPECT_FALSE(p->isGrayScale());
  EXPECT_TRUE(p->isFrameDisplayed(cache->getSpriteFrameByName("bg_pig_2.png")));
  // White leaves the picture untinted, whereas the grey pictures take the background's colour.
  EXPECT_EQ(p->getColor(), engine::Color3B(255, 255, 255));
  game_->showBg(0);
  EXPECT_TRUE(p->isGrayScale());
}

TEST_F(BonusTest, ThePigComesWithinItsRelicsRangeAfterFeverInColourOnlyWhenDue) {
  struct Case {
    const char* what;
    int area;  // its background layer decides the colour
    bool fever;
    bool grey;
  };
  data_->setRelicLv(rules::kRelicBonusPig, 5);  // 1 to 360 s
  start();
  quietField();
  for (const Case& c : {Case{"early area", 12, false, true}, Case{"late area", 40, false, false},
                        Case{"during fever", 12, true, false}}) {
    SCOPED_TRACE(c.what);
    data_->setArea(c.area);
    game_->spawnBonusPig();
    // A second request must not start another wait while the first is still running.
    game_->spawnBonusPig();  // already pending: ignored
    if (c.fever) data_->startFever();
    double waited = 0;
    while (!pig() && waited < 400) {
      // Sixty frames are counted as one second. The loop gives up at 400 s, well past the longest
      // wait of 360, so a pig that never comes fails the check below and does not hang the test.
      harness_.stepFrames(60);
      waited += 1.0;
      // Keep the fever on all along, and its monsters away.
      if (c.fever) data_->startFever();
    }
    ASSERT_NE(pig(), nullptr);
    // One second more than the relic's longest wait, because the loop counts in whole seconds.
    EXPECT_LE(waited, 361.0);
    EXPECT_EQ(pig()->isGrayScale(), c.grey);
    pig()->removeFromParent();
    if (c.fever) {
      // Runs the fever out, lets the game notice it in one frame, and cancels any pig still
      // waiting, so that nothing is left pending.
      data_->decrementFeverTime(100.0f);
      harness_.stepFrames(1);
      game_->unschedule("spawnBonusPig");
    }
  }
}

TEST_F(BonusTest, TheSleepingPigPaysTheOfflineCoinsExactlyOnce) {
  struct Case {
    const char* what;
    long long sleep;
    bool coin2x;
    long long paid;  // ten coins of the tenth, the rest not paid
  };
  start();
  quietField();
  // 2x time last: it runs two hours.
  for (const Case& c : {Case{"19 coins", 19, false, 10}, Case{"a thousand", 1000, false, 1000},
                        Case{"2x time", 19, true, 30}}) {
    SCOPED_TRACE(c.what);
    data_->setSleepCoin(BigInt(c.sleep));
    if (c.coin2x) data_->startCoin2xTime();
    game_->showSleepCoin();
    auto* menu = game_->getChildByTag(tags::kSleepPigButton);
    ASSERT_NE(menu, nullptr);
    // Read while the button exists, because the first tap removes it and the second has to hit the
    // same place.
    const engine::Vec2 at = screenPoint(menu->getChildByTag(0));
    EXPECT_EQ(at, engine::Vec2(centre().x * 2 - 50, centre().y * 2 - 220));
    const BigInt before = data_->getCoin();
    harness_.tap(at);
    EXPECT_EQ(data_->getSleepCoin(), BigInt(0));
    EXPECT_EQ(game_->getChildByTag(tags::kSleepPigButton), nullptr);
    harness_.tap(at);  // nothing there any more
    game_->tapPig();   // nothing left to pay
    harness_.stepSeconds(1.5);
    EXPECT_EQ(data_->getCoin() - before, BigInt(c.paid));
    harness_.stepSeconds(3.0);
    EXPECT_EQ(data_->getCoin() - before, BigInt(c.paid)) << "and nothing more later";
  }
  // A tenth of 9 rounds down to 0, so there would be nothing to pay.
  data_->setSleepCoin(BigInt(9));
  game_->showSleepCoin();
  EXPECT_EQ(game_->getChildByTag(tags::kSleepPigButton), nullptr) << "below ten: no pig";
}

TEST_F(BonusTest, TheFirstSleepingPigOpensHelpOneAndPausesOnce) {
  freshSave();
  // Leaves the first help page as the one still due in the fresh save.
  data_->setShowHelp(rules::kHelpGoddessReward);
  start();
  data_->setSleepCoin(BigInt(50));
  game_->showSleepCoin();
  // The getter tells whether the page is still due, so it turns false once the page has been
  // shown.
  EXPECT_FALSE(data_->isShowHelp(rules::kHelpSleepingPig));
  EXPECT_TRUE(game_->isPaused());
  ASSERT_NE(game_->getChildByTag(tags::kStoryWindow), nullptr);
  EXPECT_NE(game_->getChildByTag(tags::kSleepPigButton), nullptr);
  game_->getChildByTag(tags::kStoryWindow)->removeFromParent();
  // The pause has to be lifted before the second call; otherwise the check after it could not tell
  // a new pause from the old one.
  game_->tapResumeBtn();
  game_->showSleepCoin();
  EXPECT_FALSE(game_->isPaused()) << "the help is shown once";
}

TEST_F(BonusTest, TheTwoXButtonComesOnlyAfterTheTutorialAndOutsideTwoXTime) {
  start();
  game_->show2xBtn();
  auto* menu = game_->getChildByTag(tags::kCoin2xButton);
  ASSERT_NE(menu, nullptr);
  auto* item = menu->getChildByTag(0);
  EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(item->getPosition(), engine::Vec2(centre().x - 283, centre().y * 2 - 80));
  // Below the header's plates, not under the coin counter.
  auto worldBox = [](const engine::Node* node) {
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
  };
  auto* header = game_->getChildByTag(tags::kHeader);
  ASSERT_NE(header, nullptr);
  const engine::Rect button = worldBox(item);
  for (int plate : {UI::kCoinPlate, UI::kDiamondPlate}) {
    ASSERT_NE(header->getChildByTag(plate), nullptr);
    EXPECT_LT(button.getMaxY(), worldBox(header->getChildByTag(plate)).getMinY()) << plate;
  }
  EXPECT_GT(button.size.height, 30.0f) << "still a button a finger finds";
  game_->show2xBtn();  // created once
  int buttons = 0;
  for (auto* child : game_->getChildren()) buttons += child->getTag() == tags::kCoin2xButton;
  EXPECT_EQ(buttons, 1);
  game_->removeChildByTag(tags::kCoin2xButton);
  data_->startCoin2xTime();
  game_->show2xBtn();
  EXPECT_EQ(game_->getChildByTag(tags::kCoin2xButton), nullptr);
}

TEST_F(BonusTest, TheTwoXWindowStartsTwoXTimeOnlyWhenItsVideoCompletes) {
  host::DesktopHostOptions options;
  options.desktopNotifications = false;
  host::DesktopHost host(options);
  host.registerMethods(*engine::Director::getInstance()->getHostBridge());
  Voxmanager::getInstance()->initJni();
  start();
  // Used for both answers. Asking for the button again does no harm when it is already there,
  // since it is created once.
  const auto openWindow = [&] {
    game_->show2xBtn();
    // The item is anchored at its lower left corner, so its position is that corner. The added
    // offset moves the tap well inside the picture.
    harness_.tap(screenPoint(game_->getChildByTag(tags::kCoin2xButton)->getChildByTag(0)) +
                 engine::Vec2(40, 30));
    harness_.stepSeconds(0.3);
    return game_->getChildByTag(tags::kModalWindow);
  };
  // "Next time": no video, the battle goes on.
  auto* window = openWindow();
  ASSERT_NE(window, nullptr);
  harness_.tap(screenPoint(engine::testing::findByName(window, "btn1")));
  harness_.stepSeconds(0.4);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  EXPECT_FALSE(host.isVideoPlaying());
  EXPECT_FALSE(game_->isPaused());

  // "Watch": the battle pauses for the video; 2x time starts when it completes.
  window = openWindow();
  ASSERT_NE(window, nullptr);
  harness_.tap(screenPoint(engine::testing::findByName(window, "btn2")));
  EXPECT_TRUE(game_->isPaused());
  EXPECT_TRUE(host.isVideoPlaying());
  // This message belongs to the 2x offer; the goddess's video is asked for with "IndexAD1".
  EXPECT_EQ(host.getMessagesReceived().back(), "IndexAD0");
  EXPECT_FALSE(data_->isCoin2xTime());
  // While the video runs the button stays and 2x time is off, so a video that is broken off costs
  // the player nothing.
  EXPECT_NE(game_->getChildByTag(tags::kCoin2xButton), nullptr);
  host.completeVideo();
  EXPECT_TRUE(data_->isCoin2xTime());
  // Two hours in seconds, 2 x 3600, still untouched because no frame has run since the video
  // completed.
  EXPECT_EQ(data_->getCoin2xTime(), 7200);
  EXPECT_EQ(game_->getChildByTag(tags::kCoin2xButton), nullptr);
  EXPECT_TRUE(game_->isPaused()) << "until the player taps the resume overlay";
  // The header shows the time left where the button stood.
  harness_.stepFrames(1);
  // The bar belongs to the header and is updated as frames run, hence the single step before it is
  // looked up.
  auto* bar = engine::testing::findByTags(game_, {tags::kHeader, UI::k2xBar});
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(engine::testing::labelText(bar->getChildByTag(UI::k2xLabel)),
            Utils::intToHMS(data_->getCoin2xTime()));
}

TEST_F(BonusTest, AVideoThatNeverCompletesLeavesTheButtonAndNoTwoXTime) {
  host::DesktopHostOptions options;
  options.desktopNotifications = false;
  host::DesktopHost host(options);
  host.registerMethods(*engine::Director::getInstance()->getHostBridge());
  Voxmanager::getInstance()->initJni();
  start();
  game_->show2xBtn();
  game_->watch2xVideo();
  // Drops the callback that waits for the video. The completion reported next then finds nothing
  // to call, so 2x time must not start and the offer must remain.
  NativeCodeLauncher::cancelPendingMovie();
  host.completeVideo();
  EXPECT_FALSE(data_->isCoin2xTime());
  EXPECT_NE(game_->getChildByTag(tags::kCoin2xButton), nullptr);
}

}  // namespace
}  // namespace battle_test
