// The bot's bonus skill: it takes the goddess's offer with the video, taps the pigs, fires the
// stocked skills, all through the touch path.
#include <gtest/gtest.h>

#include "engine/physics/physics_body.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_bonus_skill.h"
#include "game/battle/bonus_pig.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/goddess.h"
#include "game/battle/mob.h"
#include "game/services/native_code_launcher.h"
#include "game/state/rule_book.h"
#include "host/desktop_host.h"
#include "tests/battle/game_fixture.h"
#include "tests/common/same_place.h"

namespace battle_test {
namespace {

class AutoplayBonus : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int page : {rules::kHelpSleepingPig, rules::kHelpGoddessReward}) data_->setShowHelp(page);
    host::DesktopHostOptions options;
    options.desktopNotifications = false;
    options.videoSeconds = 1.0;
    host_ = std::make_unique<host::DesktopHost>(options);
    host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
    Voxmanager::getInstance()->initJni();
  }
  void TearDown() override {
    GameTest::TearDown();
    host_.reset();
  }

  void startQuiet() {
    start();
    game_->unschedule("spawnMob");
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
      if (auto* mob = dynamic_cast<Mob*>(game_->getMainLayer()->getChildByTag(tag))) mob->escape();
    }
    bot_.addSkill(std::make_unique<AutoplayBonusSkill>());
  }

  void play(double seconds) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      bot_.update(dt);
      host_->update(dt);
      harness_.stepFrames(1);
    }
  }

  AutoplayBonusSkill* skill() const {
    return dynamic_cast<AutoplayBonusSkill*>(bot_.findSkill(AutoplayBonusSkill::kName));
  }

  std::unique_ptr<host::DesktopHost> host_;
  Autoplay bot_{1, Autoplay::Empty{}};
};

TEST_F(AutoplayBonus, TapsTheGoddessAndTakesTheVideoOfferForTheMultipliedReward) {
  startQuiet();
  game_->spawnGoddess();
  const BigInt coins = data_->getCoin();
  const int diamonds = data_->getDiamond();
  const BigInt tripled = data_->getTotalEnemyCoin() * 9;
  play(2.0);
  EXPECT_EQ(data_->getTapGoddessNum(), 1);
  EXPECT_EQ(skill()->getGoddessTaps(), 1);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr) << "both windows answered";
  EXPECT_FALSE(game_->isPaused());
  play(12.0);
  // Coins tripled, or one diamond made five.
  if (data_->getDiamond() == diamonds) {
    EXPECT_EQ(data_->getCoin() - coins, tripled);
  } else {
    EXPECT_EQ(data_->getDiamond(), diamonds + 5);
    EXPECT_EQ(data_->getCoin(), coins);
  }
}

// A goddess at the address the last one had.
struct ReusedGoddess : SamePlace<Goddess> {
  static ReusedGoddess* create() {
    auto* goddess = new ReusedGoddess();
    goddess->setSpriteFrame("main_ad_random_0.png");
    goddess->setOpacity(0);
    goddess->setName("pause_obj");
    goddess->autorelease();
    return goddess;
  }
};

TEST_F(AutoplayBonus, TapsEveryNewGoddessEvenOneWhereTheLastOneWas) {
  startQuiet();
  auto* main = game_->getMainLayer();
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    Goddess* goddess = ReusedGoddess::create();
    goddess->setPosition(300.0f, 800.0f);
    main->addChild(goddess, tags::kGoddess, tags::kGoddess);
    goddess->move();
    play(3.0);
    EXPECT_EQ(data_->getTapGoddessNum(), round);
    EXPECT_EQ(skill()->getGoddessTaps(), round);
    EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr) << "her offer answered";
    EXPECT_FALSE(NativeCodeLauncher::hasPendingMovieCallback());
    // Gone (she may still be flying off) and freed.
    main->removeChildByTag(tags::kGoddess);
    engine::ReleasePool::drain();
  }
}

TEST_F(AutoplayBonus, FiresStockedSkillsAndTapsThePigs) {
  startQuiet();
  data_->addStockSkill(rules::kSkillSelfCopy);
  data_->addStockSkill(rules::kSkillTapDamage);
  game_->showSkill();
  data_->setSleepCoin(BigInt(100));
  game_->showSleepCoin();
  BonusPig* pig = BonusPig::create();
  game_->getMainLayer()->addChild(pig, tags::kBonusPig, tags::kBonusPig);
  pig->spawn();
  play(3.0);
  EXPECT_EQ(data_->getSleepCoin(), BigInt(0));
  EXPECT_EQ(game_->getChildByTag(tags::kSleepPigButton), nullptr);
  EXPECT_GT(pig->getTapCount(), 10);
  EXPECT_EQ(data_->getStockSkill(0), -1);
  EXPECT_EQ(data_->getStockSkill(1), -1);
  EXPECT_EQ(skill()->getSkillsFired(), 2);
  EXPECT_NE(game_->getMainLayer()->getChildByTag(tags::kPlayerCopy), nullptr);
}

TEST_F(AutoplayBonus, SendsTheHeroToASkillItemUntilItIsTaken) {
  // With a tab open the field is raised under the tab's header, whose buttons the taps miss (the
  // mercenary tab's would hide the mercenaries); the stocked skill waits for the tab to close, as
  // the tab covers its slot.
  for (bool tabOpen : {false, true}) {
    SCOPED_TRACE(tabOpen ? "mercenary tab open" : "no tab");
    data_->setSkillLv(rules::kSkillGiant, 1);
    bot_ = Autoplay(1, Autoplay::Empty{});
    startQuiet();
    if (tabOpen) game_->toggleTab(kTabMercenary);
    harness_.stepSeconds(0.5);
    game_->spawnSkill();
    auto* main = game_->getMainLayer();
    auto* item = main->getChildByTag(tags::kSkillItem);
    ASSERT_NE(item, nullptr);
    // Put it well aside from the hero.
    item->setPositionX(main->getChildByTag(tags::kPlayer)->getPositionX() + 220);
    play(10.0);
    EXPECT_EQ(main->getChildByTag(tags::kSkillItem), nullptr);
    EXPECT_EQ(data_->getHideMercenary(), 0);
    if (tabOpen) {
      EXPECT_EQ(skill()->getSkillsFired(), 0);
      EXPECT_NE(data_->getStockSkill(0), -1) << "picked up and kept";
      game_->toggleTab(kTabMercenary);
      play(3.0);
    }
    EXPECT_EQ(skill()->getSkillsFired(), 1) << "picked up, then fired";
    EXPECT_EQ(data_->getStockSkill(0), -1);
  }
}

}  // namespace
}  // namespace battle_test
