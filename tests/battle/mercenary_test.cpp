// Mercenaries and the summoned creature: bodies, bumps, copies.
#include "game/battle/mercenary.h"

#include <gtest/gtest.h>

#include "game/battle/player.h"
#include "game/battle/summon.h"
#include "tests/battle/units_fixture.h"

namespace {

using units_test::UnitsTest;

// Puts mercenaries and the summoned creature on the test field and checks their bodies, bumps,
// copies and removal. The units take their orders from shared state in dm_, such as the monster's
// position and the skill times, so a test writes there, steps frames and then reads velocities or
// the children of main_. Velocities are zeroed before a measurement so that only the bump itself
// shows.
class MercenaryTest : public UnitsTest {
 protected:
  // The number is added to both the z order and the tag, so mercenary 3 is found under
  // kMercenaryFirst + 3 and several numbers can stand on the field together.
  Mercenary* addMercenary(int n) {
    Mercenary* m = Mercenary::create(n);
    m->addEvents();
    m->setName("pause_obj");
    main_->addChild(m, tags::kMercenaryFirst + n, tags::kMercenaryFirst + n);
    m->stay();
    return m;
  }
};

TEST_F(MercenaryTest, BodiesByNumber) {
  struct Case {
    int n;
    float velocityLimit;
    bool gravity;
  };
  const Case cases[] = {
      {0, 100, true}, {1, 100, true}, {2, 30, false}, {3, 100, true}, {4, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Mercenary* m = addMercenary(c.n);
    auto* body = m->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getCategoryBitmask(), 2);
    EXPECT_EQ(body->getContactTestBitmask(), 8);
    // 8 is the category monsters carry, and it does not include the mercenaries' own 2, so
    // mercenaries collide with monsters but not with each other.
    EXPECT_EQ(body->getCollisionBitmask(), 8);
    EXPECT_FLOAT_EQ(body->getVelocityLimit(), c.velocityLimit);
    EXPECT_EQ(body->isGravityEnabled(), c.gravity);
    EXPECT_EQ(m->getPosition(), m->getBasePosition());
  }
}

TEST_F(MercenaryTest, FlyersBumpDownwardsAboveTheirLineAndUpwardsBelowIt) {
  dm_->setMobPos(engine::Vec2(0, 600));  // left of everyone
  struct Case {
    const char* name;
    int n;
    float dy;  // from the fly line
    bool down;
  };
  const Case cases[] = {
      {"flyer above", 2, 40, true},
      {"flyer below", 2, -40, false},
      {"flyer 4 above", 4, 40, true},
      {"walker above", 0, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mercenary* m = addMercenary(c.n);
    m->setPosition(300, m->getFlyLine() + c.dy);
    harness_.stepFrames(1);
    // The stepped frame may have left some speed, which would blur the direction of the bump.
    m->getPhysicsBody()->setVelocity(engine::Vec2(0, 0));
    m->attack();
    const engine::Vec2 v = m->getPhysicsBody()->getVelocity();
    EXPECT_EQ(v.y < 0.0f, c.down);
    EXPECT_LT(v.x, 0.0f);  // towards the monster on the left
    EXPECT_FALSE(m->isFlippedX());
    // The next case may use the same number and so the same tag.
    m->removeFromParent();
    harness_.stepFrames(1);
  }
}

TEST_F(MercenaryTest, BumpsAboutOnceASecond) {
  Mercenary* m = addMercenary(0);
  // With the monster far to the right, a bump shows as positive x.
  dm_->setMobPos(engine::Vec2(600, 600));
  int bumps = 0;
  float lastVx = 0.0f;
  for (int frame = 0; frame < 180; ++frame) {
    m->getPhysicsBody()->setVelocity(engine::Vec2(0, 0));
    harness_.stepFrames(1);
    const float vx = m->getPhysicsBody()->getVelocity().x;
    // Counts only the change from standing to moving right, so one bump seen over several frames
    // is still one. The 180 frames are three seconds, and 2 to 4 allows one bump either way.
    if (vx > 0.0f && lastVx <= 0.0f) ++bumps;
    lastVx = vx;
  }
  EXPECT_GE(bumps, 2);
  EXPECT_LE(bumps, 4);
}

TEST_F(MercenaryTest, OneCopyPerMercenaryAndCopiesGoWhenTheirTimerDropsBelowZero) {
  addMercenary(0);
  addMercenary(3);
  dm_->setSkillTime(8, 10.0f);
  dispatcher()->dispatchCustomEvent(events::kSkillMercenaryCopy);
  dispatcher()->dispatchCustomEvent(events::kSkillMercenaryCopy);
  EXPECT_EQ(childrenOf<Mercenary>(main_, tags::kMercenaryCopyFirst + 0).size(), 1u);
  EXPECT_EQ(childrenOf<Mercenary>(main_, tags::kMercenaryCopyFirst + 3).size(), 1u);
  auto* copy = childrenOf<Mercenary>(main_, tags::kMercenaryCopyFirst + 3).front();
  EXPECT_EQ(copy->getMercenaryNo(), 3);
  EXPECT_FALSE(copy->getIsMainHero());
  harness_.stepFrames(2);
  // Just under zero is enough to end the copies; the hired mercenary with its own tag must stay.
  dm_->setSkillTime(8, -0.01f);
  harness_.stepFrames(1);
  EXPECT_EQ(main_->getChildByTag(tags::kMercenaryCopyFirst + 0), nullptr);
  EXPECT_EQ(main_->getChildByTag(tags::kMercenaryCopyFirst + 3), nullptr);
  EXPECT_NE(main_->getChildByTag(tags::kMercenaryFirst + 3), nullptr);
}

TEST_F(MercenaryTest, AStrayMercenaryIsPutBackOnTheField) {
  Mercenary* m = addMercenary(1);
  m->setPosition(-4000, 200);
  harness_.stepFrames(1);
  // The return point is the middle of the screen, 120 above the centre; the tolerance leaves room
  // for movement within the same frame.
  EXPECT_NEAR(m->getPositionX(), visible().width * 0.5f, 5.0f);
  EXPECT_NEAR(m->getPositionY(), visible().height * 0.5f + 120.0f, 5.0f);
}

TEST_F(MercenaryTest, NewHireMarkFadesAway) {
  Mercenary* m = addMercenary(2);
  m->showNewMark();
  EXPECT_EQ(m->getChildrenCount(), 1u);
  harness_.stepSeconds(4.1);
  EXPECT_EQ(m->getChildrenCount(), 0u);
}

TEST_F(MercenaryTest, SummonLivesWhileItsSkillRuns) {
  dm_->setSkillTime(2, 3.0f);
  Summon* summon = Summon::create(1);
  main_->addChild(summon, 1150, 1150);
  summon->stay();
  summon->autoMove();
  auto* body = summon->getPhysicsBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getName(), "summon");
  EXPECT_EQ(body->getCategoryBitmask(), 1);
  // The summoned creature takes its mass from row 1 of the player's table, so a change there
  // changes it too.
  EXPECT_FLOAT_EQ(body->getMass(), Player::PHYSICS_SETTINGS[1].mass);
  harness_.stepSeconds(0.5);
  EXPECT_NE(main_->getChildByTag(1150), nullptr);
  dm_->setSkillTime(2, -0.1f);
  harness_.stepFrames(1);
  EXPECT_EQ(main_->getChildByTag(1150), nullptr);
}

}  // namespace
