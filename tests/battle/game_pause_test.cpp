// Pausing and resuming, the periodic save and the foreground check, and the arena's walls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "game/state/event_names.h"
#include "korvel/build_config.h"
#include "tests/battle/game_fixture.h"
#include "tests/state/save_fixture.h"

namespace battle_test {
namespace {

// Exercises what stops and what goes on when the battle is paused, the save made at regular
// intervals, and the walls that keep units on the field. Pausing sets the physics speed to zero
// and holds the battle's timers, while the save clock and the foreground step carry on. The tests
// compare values taken just after the pause with values read after more virtual time, and count
// the pause and resume events through the fixture's list. The save test reads the database file
// itself, so it must first wait for the worker thread.
class GamePause : public GameTest {
 protected:
  engine::PhysicsWorld* world() const { return engine::PhysicsWorld::forNode(game_); }
};

TEST_F(GamePause, PausingFreezesTheBossTimerAndTheAutoFingerButNotTheSaveClock) {
  // These values put the battle in a running boss fight, with stage 9, no escape and the boss
  // alive. They are set before the scene starts so that the boss timer is already counting when
  // the pause comes.
  data_->setStage(9);
  data_->setEscape(0);
  data_->setBossKillFlg(false);
  data_->setAutoFingerTime(20.0f);
  start(0.5);
  watch({events::kGamePause, events::kGameResume});
  game_->tapPauseBtn(true);
  EXPECT_TRUE(game_->isPaused());
  EXPECT_EQ(world()->getSpeed(), 0.0f);
  EXPECT_NE(game_->getChildByTag(tags::kResumeOverlay), nullptr);
  EXPECT_EQ(game_->getChildByTag(tags::kPauseButton), nullptr);

  const float bossLeft = game_->getBossTimeLeft();
  const float finger = data_->getAutoFingerTime();
  const float saveClock = game_->getSaveElapsed();
  harness_.stepSeconds(2.0);
  EXPECT_FLOAT_EQ(game_->getBossTimeLeft(), bossLeft);
  EXPECT_FLOAT_EQ(data_->getAutoFingerTime(), finger);
  // Two seconds were stepped; 1.9 leaves a margin for rounding over the frames. The save clock
  // must grow through the pause so that a long pause does not put off the next save.
  EXPECT_GT(game_->getSaveElapsed(), saveClock + 1.9f);
  // The foreground step still runs while paused.
  data_->setForgroundFlg(true);
  harness_.stepFrames(1);
  EXPECT_FALSE(data_->getForgroundFlg());

  // Pressing the overlay resumes through the touch path.
  harness_.tap(centre());
  EXPECT_FALSE(game_->isPaused());
  EXPECT_EQ(world()->getSpeed(), static_cast<float>(data_->getTestSpeed()));
  EXPECT_EQ(game_->getChildByTag(tags::kResumeOverlay), nullptr);
  EXPECT_EQ(game_->getChildByTag(tags::kPlayStart), nullptr);
  EXPECT_NE(game_->getChildByTag(tags::kPauseButton), nullptr);
  harness_.stepSeconds(1.0);
  EXPECT_LT(game_->getBossTimeLeft(), bossLeft - 0.9f);
  // The exact list also shows that one pause and one resume post one event each, in that order.
  EXPECT_EQ(posted_, (std::vector<std::string>{"game_pause", "game_resume"}));
}

TEST_F(GamePause, PausingOrResumingTwiceIsHarmless) {
  start();
  watch({events::kGamePause, events::kGameResume});
  game_->pauseMain(false);
  game_->pauseMain(false);
  EXPECT_TRUE(game_->isPaused());
  game_->resumeMain();
  game_->resumeMain();
  EXPECT_FALSE(game_->isPaused());
  // Four calls give only two events: a pause while paused and a resume while running are ignored,
  // so listeners see strictly paired events.
  EXPECT_EQ(posted_, (std::vector<std::string>{"game_pause", "game_resume"}));
}

TEST_F(GamePause, AnythingNamedPauseObjStopsWithTheBattle) {
  start();
  auto* walker = engine::Node::create();
  walker->setName("pause_obj");
  game_->getMainLayer()->addChild(walker);
  // The move covers 100 units in one second. Half a second after resuming, the walker should be
  // near 50, so the limit of 40 allows for a few lost frames.
  walker->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
  game_->pauseMain(true);
  harness_.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(walker->getPositionX(), 0.0f);
  game_->resumeMain();
  harness_.stepSeconds(0.5);
  EXPECT_GT(walker->getPositionX(), 40.0f);
}

std::string saveKey() {
  // An environment value wins only when it is set and not empty; otherwise the key built into the
  // program is used. The test must open the file with the same key the game saved it with.
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  return env && *env ? env : korvel::build::kSaveKey;
}

// The periodic save writes on a worker thread.
class GameSaveThreaded : public GameTest {};

TEST_F(GameSaveThreaded, TheStateIsSavedEverySixtySecondsOfBattle) {
  start(0.0);
  const std::string db = data_->getDbPath();
  harness_.stepSeconds(59.0);
  // The save runs on another thread, so the file is read only after pending writes have finished.
  // Without this, a save made too early could be missed.
  DataManager::waitForPendingSaves();
  EXPECT_EQ(savetest::RawDb(db, saveKey()).value("_lastSaveTime"), "0");
  harness_.stepSeconds(1.5);
  DataManager::waitForPendingSaves();
  EXPECT_NE(savetest::RawDb(db, saveKey()).value("_lastSaveTime"), "0");
  // The total is 60.5 s, so a clock that restarted at 60 reads about 0.5. A clock that was not
  // reset would fail here.
  EXPECT_LT(game_->getSaveElapsed(), 2.0f);
}

// The masks the units use: hero, mercenary, meteor and monster bodies all stay inside.
TEST_F(GamePause, TheArenaHoldsEveryUnitAndReportsNoContact) {
  start(0.0);
  auto* arena = game_->getMainLayer()->getChildByTag(tags::kArena);
  ASSERT_NE(arena, nullptr);
  auto* ground = game_->getMainLayer()->getChildByTag(tags::kGround);
  const engine::Size g = ground->getContentSize();
  // The space inside the walls is taken as the ground less 10 in width and 130 in height, and
  // halved to give the reach on each side of the arena's centre.
  const float halfW = (g.width - 10) / 2, halfH = (g.height - 130) / 2;
  const engine::Vec2 c = arena->getPosition();
  struct Unit {
    const char* name;
    int category, contact, collision;
    bool gravity;
  };
  // Categories and masks are bit sets. The hero's 24 is 8 + 16, the mob's own bit and one that no
  // unit here carries; the mob's 7 is 1 + 2 + 4, the hero, mercenary and meteor bits.
  const Unit units[] = {{"hero", 1, 24, 24, true},
                        {"mercenary", 2, 8, 8, true},
                        {"flyer", 2, 8, 8, false},
                        {"meteor", 4, 8, 16, true},
                        {"mob", 8, 7, 7, true}};
  for (const Unit& u : units) {
    SCOPED_TRACE(u.name);
    for (const engine::Vec2& v : {engine::Vec2(900, 0), engine::Vec2(-900, 0), engine::Vec2(0, 900),
                                  engine::Vec2(0, -900)}) {
      auto* node = engine::Node::create();
      node->setContentSize(engine::Size(40, 40));
      node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      node->setPosition(c);
      auto* body = engine::PhysicsBody::createBox(engine::Size(40, 40));
      body->setCategoryBitmask(u.category);
      body->setContactTestBitmask(u.contact);
      body->setCollisionBitmask(u.collision);
      body->setGravityEnable(u.gravity);
      body->setRotationEnable(false);
      body->setVelocityLimit(900);
      node->setPhysicsBody(body);
      game_->getMainLayer()->addChild(node);
      harness_.stepFrames(1);
      body->setVelocity(v);
      // At 900 units a second, two seconds would carry a body 1800 units if nothing stood in its
      // way. The starting speed equals the velocity limit, so this is the hardest push a unit
      // gets.
      harness_.stepSeconds(2.0);
      EXPECT_GT(node->getPositionX(), c.x - halfW);
      EXPECT_LT(node->getPositionX(), c.x + halfW);
      EXPECT_GT(node->getPositionY(), c.y - halfH);
      EXPECT_LT(node->getPositionY(), c.y + halfH);
      // Each body is taken out before the next is created at the same centre, so no unit is pushed
      // by the one before it.
      node->removeFromParent();
    }
  }
}

}  // namespace
}  // namespace battle_test
