// The hero: body, jumps, auto-tap and the copy.
#include "game/battle/player.h"

#include <gtest/gtest.h>

#include "engine/scene/sprite_frame_cache.h"
#include "tests/battle/units_fixture.h"

namespace {

using units_test::UnitsTest;

// Puts a Player on the main layer and drives it the way the battle does, by dispatched events and
// by times stored in dm_, then reads its body, picture and tags. Tap events act during the
// dispatch itself, while changes that hang on a timer or on the position are seen after a stepped
// frame. The hero and its copy are siblings on main_, told apart by tag, and the copy lives by
// skill time 3. PlayerWithoutArt repeats the basic moves with no hero pictures requested.
class PlayerTest : public UnitsTest {
 protected:
  // The layer keeps the hero alive, not the returned pointer, so a test that removes the hero must
  // not use the pointer afterwards.
  Player* addHero() {
    Player* hero = Player::create();
    hero->addEvents();
    hero->stay();
    main_->addChild(hero, tags::kPlayer, tags::kPlayer);
    return hero;
  }
};

TEST_F(PlayerTest, BodyRowFollowsTheEquippedAvatarsType) {
  Player* hero = addHero();
  const int row = dm_->getPlayerType(dm_->getEquipAvatar(0));
  auto* body = hero->getPhysicsBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getName(), "player");
  EXPECT_EQ(body->getCategoryBitmask(), 1);
  // 24 is 8 + 16: the hero both reports contact with and collides with bodies of either category.
  EXPECT_EQ(body->getContactTestBitmask(), 24);
  EXPECT_EQ(body->getCollisionBitmask(), 24);
  EXPECT_FLOAT_EQ(body->getMass(), Player::PHYSICS_SETTINGS[row].mass);
  EXPECT_FLOAT_EQ(hero->getSetting().moveImpulseX, Player::PHYSICS_SETTINGS[row].moveImpulseX);
}

TEST_F(PlayerTest, TapEventsJumpTowardsTheirSideAndShowTheAttackPose) {
  Player* hero = addHero();
  harness_.stepFrames(1);
  struct Case {
    const char* event;
    bool right;
  };
  for (const Case& c : {Case{events::kRight, true}, Case{events::kLeft, false}}) {
    SCOPED_TRACE(c.event);
    // Clears what the previous jump left, so the sign read below comes from this jump alone.
    hero->getPhysicsBody()->setVelocity(engine::Vec2(0, 0));
    dispatcher()->dispatchCustomEvent(c.event);
    const float vx = hero->getPhysicsBody()->getVelocity().x;
    EXPECT_EQ(vx > 0.0f, c.right);
    // Without this a left tap that did nothing would pass, since zero is not greater than zero
    // either.
    EXPECT_NE(vx, 0.0f);
    EXPECT_EQ(hero->isFlippedX(), c.right);
    EXPECT_TRUE(hero->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("hero_00_2.png")));
  }
}

TEST_F(PlayerTest, OneHeroCopyAtMostAndItGoesTheFrameItsTimerDropsBelowZero) {
  addHero();
  // The timer has to be running before the event, as a copy whose time is below zero goes at the
  // next frame. The test then sets the time by hand instead of waiting for it to run down.
  dm_->setSkillTime(3, 5.0f);
  dispatcher()->dispatchCustomEvent(events::kSelfCopy);
  dispatcher()->dispatchCustomEvent(events::kSelfCopy);
  EXPECT_EQ(childrenOf<Player>(main_, tags::kPlayerCopy).size(), 1u);
  harness_.stepFrames(3);
  dm_->setSkillTime(3, 0.0f);  // at zero it stays
  harness_.stepFrames(1);
  EXPECT_EQ(childrenOf<Player>(main_, tags::kPlayerCopy).size(), 1u);
  dm_->setSkillTime(3, -0.01f);
  harness_.stepFrames(1);
  EXPECT_EQ(main_->getChildByTag(tags::kPlayerCopy), nullptr);
  // The hero itself stays.
  EXPECT_NE(main_->getChildByTag(tags::kPlayer), nullptr);
}

TEST_F(PlayerTest, AutoTapRunsWhileItsTimeLastsAndRestartsWhenMoreIsBought) {
  Player* hero = addHero();
  harness_.stepFrames(1);
  EXPECT_FALSE(hero->isAutoMoving());
  dm_->setAutoTapTime(0.5f);
  harness_.stepFrames(1);
  EXPECT_TRUE(hero->isAutoMoving());
  // Outlasts the 0.5 s bought, and the time left is spent by the stepped frames themselves, not by
  // the test.
  harness_.stepSeconds(0.6);
  EXPECT_FALSE(hero->isAutoMoving());
  EXPECT_LE(dm_->getAutoTapTime(), 0.0f);
  // No event announces the purchase, so an idle hero has to notice the new time by itself within a
  // frame.
  dm_->setAutoTapTime(1.0f);
  harness_.stepFrames(1);
  EXPECT_TRUE(hero->isAutoMoving());
}

TEST_F(PlayerTest, UpgradedAvatarsShowCombinedFrames) {
  auto* cache = engine::SpriteFrameCache::getInstance();
  struct Case {
    int level;
    bool combined;
  };
  for (const Case& c : {Case{0, false}, Case{5, true}, Case{10, true}}) {
    SCOPED_TRACE(c.level);
    // Set before create(), because the picture is checked as soon as the hero is made.
    dm_->setPlayerAvatarUpgradeLv(dm_->getEquipAvatar(0), c.level);
    Player* hero = Player::create();
    EXPECT_EQ(hero->isFrameDisplayed(cache->getSpriteFrameByName("hero_00_0.png")), !c.combined);
    // A hero showing no frame at all would also pass as not showing the plain one, so a frame is
    // required separately.
    EXPECT_NE(hero->getSpriteFrame(), nullptr);
  }
}

TEST_F(PlayerTest, AHeroFallenBelowTheFieldIsPutBack) {
  Player* hero = addHero();
  hero->setPosition(300, -40);
  harness_.stepFrames(1);
  // The tolerance leaves room for movement within the frame that puts the hero back.
  EXPECT_NEAR(hero->getPositionY(), visible().height * 0.5f + 200.0f, 5.0f);
}

TEST_F(PlayerTest, LeavingTheSceneDropsItsSubscriptions) {
  Player* hero = addHero();
  harness_.stepFrames(1);
  hero->removeFromParent();
  harness_.stepFrames(1);
  // Dispatching to a gone hero would touch freed memory (caught by the sanitizer builds).
  dispatcher()->dispatchCustomEvent(events::kRight);
  // A hero still subscribed would betray itself here by making a copy.
  dispatcher()->dispatchCustomEvent(events::kSelfCopy);
  EXPECT_EQ(main_->getChildByTag(tags::kPlayerCopy), nullptr);
}

class PlayerWithoutArt : public PlayerTest {
 protected:
  // Asks for the background atlas alone, so the hero has to manage without its frames.
  std::vector<std::string> atlases() const override { return {"images/bg_0"}; }
};

TEST_F(PlayerWithoutArt, AHeroWithoutPicturesStillJumpsAndCopies) {
  Player* hero = addHero();
  harness_.stepFrames(1);
  ASSERT_NE(hero->getPhysicsBody(), nullptr);
  dispatcher()->dispatchCustomEvent(events::kRight);
  EXPECT_GT(hero->getPhysicsBody()->getVelocity().x, 0.0f);
  dm_->setSkillTime(3, 1.0f);
  dispatcher()->dispatchCustomEvent(events::kSelfCopy);
  // Gives the copy a second of updates without pictures, not just its creation.
  harness_.stepSeconds(1.0);
  EXPECT_NE(main_->getChildByTag(tags::kPlayerCopy), nullptr);
}

}  // namespace
