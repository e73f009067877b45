// Fever in the battle: charged by tap hits, its gauge, marker, music and backdrop, the fever
// monsters, its end (the area's backdrop, the bonus pig's timer, a save); and the armour-skill
// icons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/label.h"
#include "game/battle/armor_skill.h"
#include "game/battle/mob.h"
#include "game/state/rule_book.h"
#include "korvel/build_config.h"
#include "tests/battle/game_fixture.h"
#include "tests/state/save_fixture.h"

namespace battle_test {
namespace {

using engine::testing::labelText;

// Drives a running battle frame by frame and reads the outcome from the nodes on screen. Fever is
// set off either through counted hits on a spare monster or directly through data_, and the camera
// layer, backdrop, music and main layer are then compared with that state. Tests step at least one
// frame between changing data_ and reading a gauge or marker, because the nodes catch up on the
// next frame. The helpers look nodes up by tag on each call and need a started battle.
class FeverTest : public GameTest {
 protected:
  engine::Node* camera() const { return game_->getChildByTag(tags::kCameraLayer); }
  engine::Node* main() const { return game_->getMainLayer(); }
  engine::Node* marker() const { return camera()->getChildByTag(tags::kFeverMarker); }
  float gauge() const { return camera()->getChildByTag(tags::kFeverGaugeBar)->getPercentage(); }

  // A monster that survives many hits, out of the wave.
  Mob* target() {
    Mob* mob = Mob::create(0, MobType::Zako);
    mob->initHp();
    mob->setPosition(centre() + engine::Vec2(0, 2000));
    main()->addChild(mob, tags::kMobLast, tags::kMobLast);
    return mob;
  }
  int feverMobs() const {
    int n = 0;
    for (auto* child : main()->getChildren()) n += child->getTag() == tags::kFeverMob;
    return n;
  }
};

// With 299 of 300 hits the gauge reads 99, not 99.67, so charging shows whole percents rounded
// down. The hundred mercenary and skill hits come before the check, so had any of them counted,
// fever would already be on.
TEST_F(FeverTest, TheThreeHundredthTapHitStartsFeverWhichShowsItselfInTheNextFrame) {
  data_->setArea(40);
  start();
  Mob* mob = target();
  for (int i = 0; i < 299; ++i) mob->damage(physics_category::kHero, 0);
  // Other kinds of hit charge nothing.
  for (int i = 0; i < 50; ++i) mob->damage(physics_category::kMercenary, 0);
  for (int i = 0; i < 50; ++i) mob->damage(physics_category::kSkill, 7);
  harness_.stepFrames(1);
  EXPECT_FALSE(data_->isFeverTime());
  EXPECT_EQ(marker(), nullptr);
  EXPECT_FLOAT_EQ(gauge(), 99.0f);

  mob->damage(physics_category::kHero, 0);
  // The state flips inside damage() itself, while the marker, music and backdrop are looked at
  // only after one more frame.
  EXPECT_TRUE(data_->isFeverTime());
  harness_.stepFrames(1);
  ASSERT_NE(marker(), nullptr);
  EXPECT_EQ(marker()->getName(), "pause_obj");
  EXPECT_EQ(AudioManager::getInstance()->getCurrentBgm(), "bgm/fever_bgm.mp3");
  EXPECT_EQ(game_->getShownBgLayerNo(), 10);
  // Fever is already running down by now, so the gauge may sit slightly under 100.
  EXPECT_GE(gauge(), 99.0f);
  // The marker cycles through the rainbow.
  const engine::Color3B before = marker()->getColor();
  harness_.stepSeconds(0.2);
  EXPECT_NE(marker()->getColor(), before);
}

// At level 10 the relic cuts the need from 300 hits to 270. The gauge still divides by 300: 269 /
// 300 is 89.67, shown as 89, so fever starts from a gauge that never looked full.
TEST_F(FeverTest, RelicSixteenLowersTheChargeButTheGaugeStillCountsToThreeHundred) {
  data_->setArea(40);
  data_->setRelicLv(rules::kRelicFeverCharge, 10);
  start();
  Mob* mob = target();
  for (int i = 0; i < 269; ++i) mob->damage(physics_category::kHero, 0);
  harness_.stepFrames(1);
  EXPECT_FALSE(data_->isFeverTime());
  EXPECT_FLOAT_EQ(gauge(), 89.0f);
  mob->damage(physics_category::kHero, 0);
  EXPECT_TRUE(data_->isFeverTime());
}

TEST_F(FeverTest, FeverMonstersStreamInWithOneHitPointOutsideTheWave) {
  data_->setArea(40);  // the wave survives
  start();
  // Taken before fever starts, so that the last check shows the streamed monsters are left out of
  // the live count, which belongs to the wave.
  const int wave = game_->getLiveMobCount();
  data_->startFever();
  harness_.stepSeconds(2.0);
  // Even at the longest gap of 0.4 s, two seconds have room for about five monsters, so asking for
  // more than three leaves slack for the random gaps.
  EXPECT_GT(feverMobs(), 3);  // one every 0 to 0.4 s
  for (auto* child : main()->getChildren()) {
    if (child->getTag() != tags::kFeverMob) continue;
    auto* mob = dynamic_cast<Mob*>(child);
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->getMobType(), MobType::Fever);
    EXPECT_EQ(mob->getMaxHp(), BigInt(1));
    EXPECT_EQ(mob->getName(), "pause_obj");
  }
  EXPECT_EQ(game_->getLiveMobCount(), wave);
}

// The 5 s spent paused must cost nothing, which the unchanged gauge and monster count show. The
// unpaused time is 1.0 + 29.1 = 30.1 s, just past the 30 s that fever lasts.
TEST_F(FeverTest, PauseFreezesFeverAndItsStream) {
  start();
  data_->startFever();
  harness_.stepSeconds(1.0);
  game_->tapPauseBtn(false);
  const float left = gauge();
  const int mobs = feverMobs();
  harness_.stepSeconds(5.0);
  EXPECT_FLOAT_EQ(gauge(), left);
  EXPECT_EQ(feverMobs(), mobs);
  EXPECT_TRUE(data_->isFeverTime());
  game_->tapResumeBtn();
  harness_.stepSeconds(29.1);
  EXPECT_FALSE(data_->isFeverTime()) << "30 s of unpaused battle in all";
}

// Chooses the key for reading the save file directly: the environment variable if it is set and
// not empty, otherwise the build's constant. The null test has to come first, since getenv returns
// null for a name that is not set.
std::string saveKey() {
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  return env && *env ? env : korvel::build::kSaveKey;
}

// Adds nothing to the fixture; it only gives the test below a suite name of its own, by which it
// can be selected.
class FeverSaveThreaded : public FeverTest {};

// Follows one fever past its end: 1 + 14 = 15 s is half of the 30 s, hence a gauge near 50, and
// another 15.5 s makes 30.5 s. The area changes on the way, so the backdrop at the end must come
// from area 27 and not from area 12, where fever began.
TEST_F(FeverSaveThreaded, FeverEndsAfterThirtySecondsWithTheAreasBackdropThePigsTimerAndASave) {
  data_->setArea(12);  // background layer 1
  start(0.0);
  const std::string db = data_->getDbPath();
  data_->startFever();
  harness_.stepSeconds(1.0);
  ASSERT_EQ(game_->getShownBgLayerNo(), 10);
  // An area cleared during fever keeps the fever backdrop until fever ends.
  data_->setArea(27);  // background layer 4
  harness_.stepSeconds(14.0);
  EXPECT_EQ(game_->getShownBgLayerNo(), 10);
  EXPECT_NEAR(gauge(), 50.0f, 2.0f) << "the gauge runs down from full";
  // Saves may still be under way, so both reads of the database wait for them first. Here the
  // stored time is still 0, which makes the later change attributable to the end of fever.
  DataManager::waitForPendingSaves();
  EXPECT_EQ(savetest::RawDb(db, saveKey()).value("_lastSaveTime"), "0");

  harness_.stepSeconds(15.5);
  EXPECT_FALSE(data_->isFeverTime());
  EXPECT_EQ(marker(), nullptr);
  EXPECT_EQ(AudioManager::getInstance()->getCurrentBgm(), "bgm/main_bgm.mp3");
  EXPECT_EQ(game_->getShownBgLayerNo(), data_->getBgLayerNo(27));
  EXPECT_TRUE(game_->isScheduled("spawnBonusPig"));
  DataManager::waitForPendingSaves();
  EXPECT_NE(savetest::RawDb(db, saveKey()).value("_lastSaveTime"), "0");
  // The gauge charges again from (nearly) empty: the last fever monsters may take a tap or two.
  EXPECT_LT(gauge(), 5.0f);
}

// Fever is started before the battle exists. The state lives in data_, so a new battle has to pick
// it up while being built and cannot rely on seeing the start.
TEST_F(FeverTest, ABattleBuiltDuringFeverShowsItAtOnce) {
  data_->startFever();
  start(0.1);
  ASSERT_NE(marker(), nullptr);
  EXPECT_EQ(game_->getShownBgLayerNo(), 10);
  EXPECT_EQ(AudioManager::getInstance()->getCurrentBgm(), "bgm/fever_bgm.mp3");
}

TEST_F(FeverTest, ArmourSkillsStackToThreeShowTheirCountAndRunOutAfterFiveSeconds) {
  start();
  for (int t = 1; t <= 5; ++t) {
    auto* icon = dynamic_cast<ArmorSkill*>(game_->getChildByTag(tags::kArmorSkillIconFirst + t));
    // The cast also checks the node's type: a missing icon and a node of another class both give
    // null.
    ASSERT_NE(icon, nullptr) << t;
    EXPECT_EQ(icon->getName(), "pause_obj");
    EXPECT_EQ(icon->getColor(), engine::Color3B(100, 100, 100));
  }
  const int t = rules::kArmorCriticalDamage;
  auto* icon = game_->getChildByTag(tags::kArmorSkillIconFirst + t);
  // Both lambdas look the child up again at each call, so they report the current text and
  // percentage.
  const auto stacks = [&] { return labelText(icon->getChildByTag(ArmorSkill::kTagStackLabel)); };
  const auto bar = [&] { return icon->getChildByTag(ArmorSkill::kTagProgress)->getPercentage(); };
  data_->useArmorSkill(t);
  harness_.stepFrames(1);
  EXPECT_EQ(stacks(), "") << "a single stack shows no number";
  EXPECT_GT(bar(), 95.0f);
  // With the firing above this makes four, at about 0, 1, 2 and 3 s. None has run out by then, so
  // the count of 3 shows the cap at work.
  for (int i = 0; i < 3; ++i) {
    harness_.stepSeconds(1.0);
    data_->useArmorSkill(t);
  }
  harness_.stepFrames(1);
  EXPECT_EQ(data_->getUseArmorSkillNum(t), 3);
  EXPECT_EQ(stacks(), "3");
  EXPECT_GT(bar(), 95.0f) << "each firing restarts the bar from full";
  // Half of the 5 s counted from the last firing, hence 50. The first firing is over 5 s old by
  // now, so the time clearly runs from the latest one.
  harness_.stepSeconds(2.5);
  EXPECT_NEAR(bar(), 50.0f, 2.0f);
  // Paused, the time stands still.
  game_->tapPauseBtn(false);
  harness_.stepSeconds(3.0);
  EXPECT_NEAR(bar(), 50.0f, 2.0f);
  game_->tapResumeBtn();
  // Unpaused time since the last firing is now 2.5 + 2.6 = 5.1 s. All three stacks go together;
  // they do not drop one by one.
  harness_.stepSeconds(2.6);
  EXPECT_FALSE(data_->isUsingArmorSkill(t));
  EXPECT_EQ(data_->getUseArmorSkillNum(t), 0);
  EXPECT_EQ(stacks(), "");
  EXPECT_FLOAT_EQ(bar(), 0.0f);
}

}  // namespace
}  // namespace battle_test
