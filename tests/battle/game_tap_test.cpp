// Taps through the touch path, the held finger, and the two damage readouts.
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "game/battle/mob.h"
#include "game/state/event_names.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

using engine::testing::labelText;

// Plays taps on a running battle layer and checks them from both ends: the counts kept in the
// shared player data and the events and labels the layer produces. Touches go in through harness_,
// the watched side events are collected in posted_, and the damage readouts are read from the
// camera layer. The layer must be built by start() before it is touched, and stepping the harness
// is what moves its timers on.
class GameTap : public GameTest {
 protected:
  BigInt taps() const { return data_->getTapNum(); }
  // The readouts hang under the camera layer, not directly under game_. That layer is used without
  // a null check, so call this only after start().
  engine::Node* cameraChild(int tag) const {
    return game_->getChildByTag(tags::kCameraLayer)->getChildByTag(tag);
  }
};

TEST_F(GameTap, ATapOnTheCentreLineIsLeftAndOneUnitRightIsRight) {
  start();
  watch({events::kLeft, events::kRight});
  // The total carries over from earlier play, so it is compared with its value before the taps,
  // while the battle's own count must come out as exactly 3.
  const BigInt total = data_->getTotalTapNum();
  const engine::Vec2 c = centre() + engine::Vec2(0, 150);
  harness_.tap(c);
  harness_.tap(c + engine::Vec2(1, 0));
  harness_.tap(c - engine::Vec2(1, 0));
  // The first tap lies exactly on the centre line and counts as left; one unit to the right is
  // already right.
  EXPECT_EQ(posted_, (std::vector<std::string>{"left", "right", "left"}));
  EXPECT_EQ(taps(), BigInt(3));
  EXPECT_EQ(data_->getTotalTapNum(), total + BigInt(3));
  EXPECT_NE(game_->getChildByTag(tags::kTapEffect), nullptr);
  // The tap picture fades and goes.
  harness_.stepSeconds(0.5);
  EXPECT_EQ(game_->getChildByTag(tags::kTapEffect), nullptr);
}

TEST_F(GameTap, AHeldFingerTapsEveryTenthOfASecondOnlyWithAutoFingerTime) {
  struct Case {
    const char* what;
    float autoFinger;
    int minTaps, maxTaps;  // in one second of holding
  };
  // The count restarts at 0 on a tap, so at 60 frames a second a tap comes every seventh frame.
  const Case cases[] = {{"auto finger running", 30.0f, 8, 10}, {"no auto finger", 0.0f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    data_->setAutoFingerTime(c.autoFinger);
    // Both cases share data_, so the second would otherwise begin with the taps of the first.
    data_->setTapNum(BigInt(0));
    const engine::Vec2 at = centre() + engine::Vec2(100, 150);
    harness_.touchDown(at, 0);
    EXPECT_EQ(taps(), BigInt(1));
    harness_.stepSeconds(1.0);
    // Touching down is a tap by itself, so it is taken off before the held taps are judged.
    const BigInt held = taps() - BigInt(1);
    // One tap in seven frames gives 60 / 7, about 8.6 a second, so 8 or 9 fit and 10 leaves slack.
    EXPECT_GE(held, BigInt(c.minTaps));
    EXPECT_LE(held, BigInt(c.maxTaps));
    harness_.touchUp(at, 0);
    const BigInt lifted = taps();
    harness_.stepSeconds(1.0);
    EXPECT_EQ(taps(), lifted) << "lifting the finger stops the taps";
    if (c.autoFinger > 0) {
      // The time also runs down after the finger is lifted: two seconds were stepped, so 30 must
      // have fallen below 28.1.
      EXPECT_LT(data_->getAutoFingerTime(), c.autoFinger - 1.9f);
    }
  }
}

TEST_F(GameTap, TheNewestFingerHoldsAndLiftingTheOlderChangesNothing) {
  start();
  data_->setAutoFingerTime(30.0f);
  const engine::Vec2 first = centre() + engine::Vec2(-100, 150);
  const engine::Vec2 second = centre() + engine::Vec2(100, 150);
  harness_.touchDown(first, 0);
  harness_.touchDown(second, 1);
  EXPECT_EQ(game_->getTouchId(), 1);
  EXPECT_EQ(game_->getHoldPosition(), second);
  harness_.touchUp(first, 0);
  EXPECT_EQ(game_->getHoldPosition(), second);
  // Listening begins after both presses, so the left tap of the first finger is not among the
  // sides checked below.
  watch({events::kLeft, events::kRight});
  harness_.stepSeconds(0.5);
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(posted_.empty());
  for (const std::string& side : posted_) EXPECT_EQ(side, "right");
  harness_.touchUp(second, 1);
  EXPECT_EQ(game_->getHoldPosition(), engine::Vec2::ZERO);
}

TEST_F(GameTap, ReadoutsAddTheBossBonusOnlyAtStageNineAndTheCriticalOnTop) {
  data_->setPlayerLv(40);
  data_->setRelicLv(9, 3);
  start();
  const BigInt plain = data_->getPlayerTdmg(40);
  // The 30 is the share of relic 9 at level 3, ten percent a level.
  const int p = data_->getMercenaryPassiveSkillUpPercent(8) + 30;
  const int crit = data_->getCriticalDmgPer();
  // Whole-number division drops the fraction, so the order counts: 105 with 30 % is 136, and 50 %
  // on top of that gives 204, while a single 80 % would give 189.
  auto bonus = [](const BigInt& v, int percent) { return v + v * BigInt(percent) / BigInt(100); };
  struct Case {
    int stage;
    bool critical;
    BigInt expected;
  };
  const Case cases[] = {
      {0, false, plain},
      {8, false, plain},
      {8, true, bonus(plain, crit)},
      {9, false, bonus(plain, p)},
      {9, true, bonus(bonus(plain, p), crit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 10 + c.critical);
    data_->setStage(c.stage);
    // The toggle only flips, and its state lasts from case to case, so it is pressed only when it
    // differs from the wanted one.
    if (game_->getHeroCritShown() != c.critical) game_->toggleHeroCrit();
    game_->showTapDamage();
    EXPECT_EQ(game_->heroReadoutValue(), c.expected);
    EXPECT_EQ(labelText(cameraChild(tags::kHeroDamageLabel)), Utils::formatNumberK(c.expected));
  }
}

TEST_F(GameTap, TheHeroReadoutIsWhatATapTakesFromBossesAndOrdinaryMonsters) {
  data_->setPlayerLv(40);
  data_->setArea(40);  // every monster survives the hit
  data_->setRelicLv(rules::kRelicBossDamage, 4);
  struct Case {
    const char* what;
    int stage;
    bool boss;
  };
  const Case cases[] = {{"ordinary monster", 3, false}, {"boss", rules::kBossStage, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stage changes under no running battle.
    harness_.runScene(engine::Scene::create());
    harness_.stepFrames(1);
    data_->setStage(c.stage);
    start();
    auto* mob = dynamic_cast<Mob*>(game_->getMainLayer()->getChildByTag(tags::kMobFirst));
    ASSERT_NE(mob, nullptr);
    ASSERT_EQ(mob->isBoss(), c.boss);
    game_->showTapDamage();
    const BigInt shown = game_->heroReadoutValue();
    EXPECT_EQ(shown > data_->getPlayerTdmg(40), c.boss) << "only a boss adds the boss bonus";
    const BigInt before = mob->getHp();
    mob->damage(physics_category::kHero, 0);
    auto* label = mob->getChildByTag(Mob::kTagDamageLabel);
    ASSERT_NE(label, nullptr);
    // A hit may turn out critical at random, and the colour of the floating number is what tells
    // which happened.
    const bool critical = label->getColor() == engine::Color3B(255, 36, 116);
    // The readout stands in its plain mode here, so a critical hit takes the critical percentage
    // on top of it.
    const BigInt expected = critical ? shown + shown * data_->getCriticalDmgPer() / 100 : shown;
    EXPECT_EQ(before - mob->getHp(), expected);
  }
}

TEST_F(GameTap, TappingAReadoutTwiceReturnsItToThePlainValue) {
  start();
  auto* tm = TranslateManager::getInstance();
  struct Case {
    const char* what;
    int toggle, caption;
    const char* plainKey;
    const char* critKey;
  };
  const Case cases[] = {
      {"hero", tags::kHeroCritToggle, tags::kHeroDamageCaption, "hero_damage", "hero_critical"},
      {"mercenaries", tags::kMercenaryCritToggle, tags::kMercenaryDpsCaption, "mercenary_dps",
       "mercenary_critical"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* menu = cameraChild(c.toggle);
    ASSERT_NE(menu, nullptr);
    auto* item = menu->getChildByTag(0);
    const engine::Rect box = item->getBoundingBox();
    // The item's box is in the menu's coordinates, while a tap needs a point in the world.
    const engine::Vec2 inside =
        menu->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    harness_.tap(inside);
    EXPECT_EQ(labelText(cameraChild(c.caption)), tm->getString(c.critKey));
    harness_.tap(inside);
    EXPECT_EQ(labelText(cameraChild(c.caption)), tm->getString(c.plainKey));
  }
  EXPECT_FALSE(game_->getHeroCritShown());
  EXPECT_FALSE(game_->getMercenaryCritShown());
}

}  // namespace
}  // namespace battle_test
