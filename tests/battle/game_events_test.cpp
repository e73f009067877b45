// The contact handler, the back key and entering after a prestige.
#include <gtest/gtest.h>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/testing/harness.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/mob.h"
#include "game/panels/common/modal.h"
#include "game/services/voxmanager.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

using engine::testing::findByName;

// Calls the battle's entry points directly and checks what they leave behind. Contacts are built
// by hand and passed to onContactBegin, so no collision has to be waited for; back presses go
// through the harness, with time stepped in between for closing animations. The prestige test
// instead sets its flag before the battle starts, because the flag is read on entering. Much of
// the set-up works through tags, which tell the battle what a node is.
class GameEvents : public GameTest {
 protected:
  // A fresh monster of the wave's last slot, untouched so far.
  Mob* freshMob() const {
    Mob* mob = Mob::create(0, Mob::MobType::Zako);
    mob->initHp();
    mob->setPosition(centre() + engine::Vec2(0, 100));
    game_->getMainLayer()->addChild(mob, tags::kMobLast, tags::kMobLast);
    return mob;
  }
};

TEST_F(GameEvents, AHeroOrMercenaryTouchingAMonsterHitsItAndIsPushedBackUnlessInFever) {
  // Set before the battle starts, so that the mercenary looked up by tag below is on the field.
  for (int i = 0; i < 5; ++i) data_->setMercenaryLv(i, 1);
  struct Case {
    const char* what;
    int attackerTag;
    bool fever;
    bool mobLeft;
  };
  const Case cases[] = {
      {"hero, monster on the left", tags::kPlayer, false, true},
      {"hero, monster on the right", tags::kPlayer, false, false},
      {"mercenary 2", tags::kMercenaryFirst + 2, false, true},
      {"hero in fever", tags::kPlayer, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new battle, so neither fever nor a hit monster carries over to the next.
    start(1.5);
    if (c.fever) data_->startFever();
    Mob* mob = freshMob();
    auto* attacker = game_->getMainLayer()->getChildByTag(c.attackerTag);
    ASSERT_NE(mob, nullptr);
    ASSERT_NE(attacker, nullptr);
    // 50 to the right of the monster when it is to be on the left, otherwise 50 to its left.
    attacker->setPositionX(mob->getPositionX() + (c.mobLeft ? 50.0f : -50.0f));
    // From a standstill, any speed found afterwards comes from the contact.
    attacker->getPhysicsBody()->setVelocity(engine::Vec2::ZERO);
    const BigInt hp = mob->getHp();
    engine::PhysicsContact contact(mob->getPhysicsBody(), attacker->getPhysicsBody(), mob, attacker,
                                   mob->getPosition());
    EXPECT_TRUE(game_->onContactBegin(contact));
    EXPECT_LT(mob->getHp(), hp);
    EXPECT_EQ(mob->isFlippedX(), c.mobLeft);
    const engine::Vec2 v = attacker->getPhysicsBody()->getVelocity();
    const float push = mob->getTargetCollisionImpulse().x;
    if (c.fever) {
      EXPECT_EQ(v, engine::Vec2::ZERO);
    } else if (push != 0) {
      // The impulse is stated for a monster on the left and mirrored for one on the right: a
      // positive push gives v.x > 0 in the first case and v.x < 0 in the second. With a zero
      // impulse there is no direction to check.
      EXPECT_EQ(v.x > 0, (c.mobLeft ? push : -push) > 0);
    }
    EXPECT_NE(findByName(attacker, "particle"), nullptr);
  }
}

// The body carries a mercenary's category bit but tag 77, which is no mercenary's. The handler
// must check the tag before it acts: it still returns true, yet takes no hit points and adds no
// particle.
TEST_F(GameEvents, AMercenaryBodyWithoutAMercenaryTagHitsNothing) {
  start(0.5);
  Mob* mob = freshMob();
  auto* stray = engine::Node::create();
  auto* body = engine::PhysicsBody::createBox(engine::Size(20, 20));
  body->setCategoryBitmask(2);
  stray->setPhysicsBody(body);
  game_->getMainLayer()->addChild(stray, 0, 77);
  const BigInt hp = mob->getHp();
  engine::PhysicsContact contact(mob->getPhysicsBody(), body, mob, stray, mob->getPosition());
  EXPECT_TRUE(game_->onContactBegin(contact));
  EXPECT_EQ(mob->getHp(), hp);
  EXPECT_EQ(findByName(stray, "particle"), nullptr);
}

// Each press undoes one layer, from the top: warning window, modal window, open tab, and only then
// the game. The windows' tags double as their z-order, which puts the warning window above the
// other.
TEST_F(GameEvents, BackKeyClosesTheTopWindowThenAnOpenTabAndThenEndsTheGameWithASave) {
  start(0.5);
  int ends = 0;
  Voxmanager::getInstance()->setEndHandler([&ends] { ++ends; });
  Voxmanager::getInstance()->quitDirectly = true;
  game_->toggleTab(kTabShop);
  harness_.stepSeconds(0.5);
  int lowerClosed = 0;
  int upperClosed = 0;
  auto* lower = Modal::create();
  lower->createWindow(engine::Size(400, 300), true);
  lower->setCloseCallback([&lowerClosed] { ++lowerClosed; });
  game_->addChild(lower, tags::kModalWindow, tags::kModalWindow);
  auto* upper = Modal::create();
  upper->createWindow(engine::Size(300, 200), true);
  upper->setCloseCallback([&upperClosed] { ++upperClosed; });
  game_->addChild(upper, tags::kWarningWindow, tags::kWarningWindow);

  harness_.pressBack();
  harness_.pressBack();  // during the closing animation: nothing more
  EXPECT_EQ(upperClosed, 1) << "the window on top, and its callback once";
  EXPECT_EQ(lowerClosed, 0);
  // Lets the closing animation finish. Until the window is gone, a press is spent on it and does
  // not reach the one below.
  harness_.stepSeconds(0.4);
  EXPECT_EQ(game_->getChildByTag(tags::kWarningWindow), nullptr);
  harness_.pressBack();
  EXPECT_EQ(lowerClosed, 1);
  harness_.stepSeconds(0.4);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  EXPECT_TRUE(game_->isTabOpen(kTabShop));

  harness_.pressBack();
  EXPECT_FALSE(game_->isTabOpen(kTabShop)) << "then the open tab";
  EXPECT_EQ(ends, 0);
  harness_.stepSeconds(0.4);
  // A recognisable value, changed just before the last press, so that finding it again proves that
  // this press saved.
  data_->setPlayerLv(7);
  harness_.pressBack();
  EXPECT_EQ(ends, 1);
  // Dropping the instance forces the next getInstance() to build the state from what was stored;
  // otherwise the level would merely be read back from memory.
  DataManager::destroyInstance();
  EXPECT_EQ(DataManager::getInstance()->getPlayerLv(), 7) << "ending saved the state";
  // The fixture's pointer still refers to the destroyed instance and has to be replaced before
  // anything uses it again.
  data_ = DataManager::getInstance();
}

// While a story is up, a back press must not reach the window behind it. A bare node with the
// story's tag is enough to stand for one, and once it is removed the same press closes the window.
TEST_F(GameEvents, BackKeyLeavesTheWindowsBehindAStoryAlone) {
  start(0.5);
  int closes = 0;
  auto* window = Modal::create();
  window->createWindow(engine::Size(400, 300), true);
  window->setCloseCallback([&closes] { ++closes; });
  game_->addChild(window, tags::kModalWindow, tags::kModalWindow);
  game_->addChild(engine::Node::create(), tags::kStoryWindow, tags::kStoryWindow);
  harness_.pressBack();
  EXPECT_EQ(closes, 0);
  game_->removeChildByTag(tags::kStoryWindow);
  harness_.pressBack();
  EXPECT_EQ(closes, 1);
}

TEST_F(GameEvents, EnteringRightAfterAPrestigePausesForItsHelpPageOnce) {
  data_->setPrestigeMovie(1);
  // The page must still be due, or the pause below would not happen and the later check for false
  // would prove nothing.
  ASSERT_TRUE(data_->isShowHelp(12));
  start(0.5);
  // Entering uses the flag up, so the next battle does not pause for the page again.
  EXPECT_EQ(data_->getPrestigeMovie(), 0);
  EXPECT_TRUE(game_->isPaused());
  EXPECT_NE(game_->getChildByTag(tags::kResumeOverlay), nullptr);
  EXPECT_FALSE(data_->isShowHelp(12));
  EXPECT_TRUE(data_->isShowStoryFile("_help_12_%s.plist"));
}

}  // namespace
}  // namespace battle_test
