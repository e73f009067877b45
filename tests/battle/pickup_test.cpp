// Drops: landing, collection by touch or time-out, the flying copy and the credit.
#include <gtest/gtest.h>

#include "engine/platform/user_default.h"
#include "game/battle/box.h"
#include "game/battle/coin.h"
#include "game/battle/crystal_seed.h"
#include "game/battle/diamond.h"
#include "game/battle/pickup_common.h"
#include "game/state/utils.h"
#include "tests/battle/units_fixture.h"

namespace {

using units_test::UnitsTest;

// Runs coins, diamonds, crystal seeds and boxes through a whole life on the main layer and
// compares the balances in dm_ before and after. A test drops an item with drop(), starts it with
// move() or spawn(), steps the harness clock and then reads the balance again. Collection and
// payment are separate moments: a collected item sends a copy to camera_, and the credit follows
// when that copy arrives. Balances are therefore read once while the copy flies and again more
// than a second later.
class PickupTest : public UnitsTest {
 public:
  const engine::Vec2 kDropAt{320.0f, 700.0f};

  // Every kind gets the same tag, as do the coins a box throws out, so a search by kDrop alone
  // cannot tell them apart. The item must not be null: a null one records a failure but does not
  // stop the function.
  template <class T>
  T* drop(T* item) {
    EXPECT_NE(item, nullptr);
    item->setPosition(kDropAt);
    main_->addChild(item, tags::kDrop, tags::kDrop);
    return item;
  }
  // The subtraction is unsigned, so camera_ must still hold the main layer; with no children the
  // result would wrap to a huge number.
  size_t flyingCopies() const { return camera_->getChildren().size() - 1; }  // minus main layer
};

TEST_F(PickupTest, EachKindIsCreditedExactlyOnceWhenItsCopyArrives) {
  struct Case {
    const char* name;
    // The lambdas reach drop() through a PickupTest pointer while the test body belongs to a
    // derived class. Protected access is refused through a base pointer, which is why the
    // fixture's members are public.
    std::function<void(PickupTest*)> make;
    std::function<long long(DataManager*)> count;
    long long amount;
  };
  const Case cases[] = {
      {"coin", [](PickupTest* t) { t->drop(Coin::create(BigInt(1234), true))->move(false); },
       [](DataManager* d) { return d->getCoin().toInt64(); }, 1234},
      {"diamond", [](PickupTest* t) { t->drop(Diamond::create(3, true))->move(); },
       [](DataManager* d) { return static_cast<long long>(d->getDiamond()); }, 3},
      {"crystal seed", [](PickupTest* t) { t->drop(CrystalSeed::create(2, true))->move(true); },
       [](DataManager* d) { return static_cast<long long>(d->getCrystalSeed()); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long long before = c.count(dm_);
    c.make(this);
    harness_.stepSeconds(1.8);  // landed, lying
    EXPECT_EQ(c.count(dm_), before);
    auto* hero = placeHeroProbe(kDropAt, 2000.0f);  // covers the whole field
    harness_.stepFrames(1);
    EXPECT_EQ(flyingCopies(), 1u);
    EXPECT_EQ(c.count(dm_), before);  // not before the copy arrives
    // Covers the whole flight: the copy was there one frame after the touch and must have paid and
    // gone by now.
    harness_.stepSeconds(1.1);
    EXPECT_EQ(flyingCopies(), 0u);
    EXPECT_EQ(c.count(dm_), before + c.amount);
    harness_.stepSeconds(12);  // the time-out of the collected item must not pay again
    EXPECT_EQ(c.count(dm_), before + c.amount);
    // The probe covers the field, so left in place it would collect the next case's item before
    // the check that lying items pay nothing.
    hero->removeFromParent();
    harness_.stepFrames(1);
  }
}

TEST_F(PickupTest, AnUntouchedCoinIsCollectedOnTimeOutAfterTheTutorialAndAtOnceDuringIt) {
  struct Case {
    bool tutorialDone;
    double lyingSeconds;
  };
  for (const Case& c : {Case{true, 10.0}, Case{false, 0.0}}) {
    SCOPED_TRACE(c.tutorialDone);
    // One past the last state counts as done; state 2 is in the middle of the tutorial.
    dm_->setTutorialState(c.tutorialDone ? DataManager::kTutorialLastState + 1 : 2);
    // Held: a collected coin leaves the field and would be freed.
    engine::RefPtr<Coin> coin = drop(Coin::create(BigInt(5), true));
    coin->move(false);
    // Brackets the moment of collection by 0.1 s on each side. With the tutorial done the coin
    // must still lie at 11.2 s and be collected by 11.4 s; during the tutorial the same pair is
    // 1.2 s and 1.4 s.
    harness_.stepSeconds(1.3 + c.lyingSeconds - 0.1);
    EXPECT_FALSE(coin->isRemoved());
    harness_.stepSeconds(0.2);
    EXPECT_TRUE(coin->isRemoved());
    // Lets this coin's copy finish its flight before the next case starts.
    harness_.stepSeconds(1.1);
  }
}

TEST_F(PickupTest, LowSpecCreditsAtOnceWithoutAFlyingCopy) {
  engine::Director::getInstance()->getUserDefault()->setBoolForKey("key_low_spec", true);
  const int diamonds = dm_->getDiamond();
  Diamond* diamond = drop(Diamond::create(4, true));
  diamond->move();
  // No frame is stepped before the balance is read, so the credit has to happen inside remove()
  // itself.
  diamond->remove();
  EXPECT_EQ(dm_->getDiamond(), diamonds + 4);
  EXPECT_EQ(flyingCopies(), 0u);
  // A second remove() must pay nothing, nor may the time-out started by move(), which 12 s leaves
  // well behind.
  diamond->remove();
  harness_.stepSeconds(12);
  EXPECT_EQ(dm_->getDiamond(), diamonds + 4);
}

TEST_F(PickupTest, ItemsStillLyingWhenTheSceneEndsAreCredited) {
  drop(Coin::create(BigInt(77), true))->move(true);
  drop(CrystalSeed::create(1, true))->move(true);
  Coin* collected = drop(Coin::create(BigInt(1000), true));
  collected->remove();  // its copy is in flight
  harness_.stepSeconds(0.5);
  // Read while the 1000 is still in flight, so the balance does not hold it yet and the end of the
  // scene must add 77 + 1000 = 1077.
  const BigInt coins = dm_->getCoin();
  const int seeds = dm_->getCrystalSeed();
  scene_->removeAllChildren();
  EXPECT_EQ(dm_->getCoin(), coins + 77 + 1000);
  EXPECT_EQ(dm_->getCrystalSeed(), seeds + 1);
}

TEST_F(PickupTest, AmountLabelShowsTheFormattedAmountInTheKindsColour) {
  Coin* coin = drop(Coin::create(BigInt(1500), true));
  coin->remove();
  engine::Node* label = nullptr;
  for (engine::Node* child : main_->getChildren()) {
    // The label shares the coin's tag, so it is recognised by having text.
    if (child->getTag() == tags::kDrop && !engine::testing::labelText(child).empty()) {
      label = child;
    }
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(engine::testing::labelText(label), Utils::formatNumberK(BigInt(1500)));
  EXPECT_EQ(label->getColor().r, 254);
  EXPECT_EQ(label->getColor().g, 215);
}

TEST_F(PickupTest, TheBoxPaysTenCoinsOnceWithItsRelicAndDoubleCoinBonus) {
  dm_->setArea(12);
  const BigInt enemyCoin = dm_->getEnemyCoin();
  struct Case {
    const char* name;
    int relic6;
    bool coin2x;
    int factor;
  };
  const Case cases[] = {
      {"plain", 0, false, 1}, {"relic 6 at 5", 5, false, 2}, {"relic 6 at 5, 2x", 5, true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dm_->setRelicLv(6, c.relic6);
    // Double time stays on once started, so the case that needs it has to be the last row.
    if (c.coin2x) dm_->startCoin2xTime();
    ASSERT_EQ(dm_->isCoin2xTime(), c.coin2x);
    const BigInt passive = dm_->getMercenaryPassiveSkillUpPercent(7);
    // Relic 6 adds 20 percent a level: at level 5 with no passive bonus that is 100 percent, twice
    // the enemy coin, and double time makes it four times. Multiplying before dividing by 100
    // keeps integer rounding to one step.
    BigInt each = enemyCoin + enemyCoin * (passive + 20 * c.relic6) / 100;
    if (c.coin2x) each *= 2;
    // The plain factors hold only when the mercenaries add nothing; otherwise the sum above is the
    // whole expectation.
    if (passive.isZero()) {
      EXPECT_EQ(each, enemyCoin * c.factor);
    }
    Box* box = drop(Box::create());
    box->spawn();
    harness_.stepSeconds(1.0);
    const BigInt before = dm_->getCoin();
    box->remove();
    // The second call must not throw out another ten coins.
    box->remove();
    auto coins = childrenOf<Coin>(main_, tags::kDrop);
    ASSERT_EQ(coins.size(), 10u);
    for (Coin* coin : coins) EXPECT_EQ(coin->getAmount(), each);
    for (Coin* coin : coins) coin->remove();
    // Long enough for the coins' copies to arrive and for the opened box to go, so the next case
    // finds no drop of this one.
    harness_.stepSeconds(1.2);
    EXPECT_EQ(dm_->getCoin(), before + each * 10);
    EXPECT_EQ(main_->getChildByTag(tags::kDrop), nullptr);  // the box went after 0.8 s
  }
}

TEST_F(PickupTest, ABoxTheHeroNeverReachesVanishesUnpaid) {
  const BigInt before = dm_->getCoin();
  engine::RefPtr<Box> box = drop(Box::create());
  box->spawn();
  harness_.stepSeconds(0.6 + 9.9);  // landing takes 0.6 s after a delay of up to 0.3 s
  EXPECT_EQ(box->getParent(), main_);
  // Landing ends 0.6 to 0.9 s after the spawn and the box then waits 10 s, so it goes between 10.6
  // and 10.9 s: present at 10.5 s, gone at 11.0 s.
  harness_.stepSeconds(0.5);
  EXPECT_EQ(main_->getChildByTag(tags::kDrop), nullptr);
  EXPECT_EQ(dm_->getCoin(), before);
}

TEST_F(PickupTest, TheBoxWalksToANoticedHeroAndOpensAtItsTouch) {
  engine::RefPtr<Box> box = drop(Box::create());
  box->spawn();
  harness_.stepSeconds(1.0);
  ASSERT_EQ(box->getBoxState(), Box::kResting);
  const engine::Vec2 landed = box->getPosition();
  // Inside the notice range, beside the box but not touching it.
  const float bw = box->getContentSize().width;
  // Level 2 makes the notice range three box widths, 1.5 to each side of the centre. A hero 1.2
  // widths away is inside it, yet outside the box's own half width of 0.5; the two intersection
  // checks confirm this before the box may react.
  dm_->setRelicLv(15, 2);
  auto* hero = placeHeroProbe(engine::Vec2(landed.x + bw * 1.2f, landed.y), 4.0f);
  dm_->setPlayerPos(hero->getPosition());
  EXPECT_TRUE(hero->getBoundingBox().intersectsRect(box->getMoveBoundingBox()));
  EXPECT_FALSE(hero->getBoundingBox().intersectsRect(box->getBoundingBox()));
  harness_.stepFrames(1);
  EXPECT_EQ(box->getBoxState(), Box::kWalking);
  harness_.stepSeconds(1.0);
  EXPECT_EQ(box->getBoxState(), Box::kOpened);
  EXPECT_EQ(childrenOf<Coin>(main_, tags::kDrop).size(), 10u);
}

TEST_F(PickupTest, RelicFifteenWidensTheNoticeRangeByABoxWidthPerLevel) {
  Box* box = drop(Box::create());
  // At scale 1 the bounding box is as wide as the content size, so the widths can be compared
  // directly.
  box->setScale(1.0f);
  const float bw = box->getContentSize().width;
  for (int level : {0, 1, 3}) {
    SCOPED_TRACE(level);
    dm_->setRelicLv(15, level);
    const engine::Rect r = box->getMoveBoundingBox();
    // Level 0 is the box's own width and level 3 is four widths; the unchanged centre shows that
    // the range grows equally on both sides.
    EXPECT_FLOAT_EQ(r.size.width, bw * static_cast<float>(1 + level));
    EXPECT_FLOAT_EQ(r.getMidX(), box->getBoundingBox().getMidX());
  }
}

}  // namespace
