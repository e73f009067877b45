// Active skills in the battle: drops, the five stock slots, firing from a slot and what each
// skill does on the field.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/physics/physics_body.h"
#include "game/battle/aura.h"
#include "game/battle/mob.h"
#include "game/battle/player.h"
#include "game/battle/skill.h"
#include "game/battle/summon.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

// Plays active skills inside a running battle: items are spawned and taken, stocked in five slots,
// and fired by tapping a slot. State is shared through data_ (levels, relics, stock, remaining
// times), while effects are found as tagged children of the main layer or of game_, where the slot
// buttons and time plates hang. Levels that shape the battle's opening are set before start(),
// which also clears the skill times. Tests that count hits or items first call clearField() so
// that monsters do not interfere.
class SkillTest : public GameTest {
 protected:
  engine::Node* main() const { return game_->getMainLayer(); }

  // Sends the wave away (without a removal event) and stops the next one, so nothing is hit.
  void clearField() {
    // The spawning stops first, so no new wave can arrive behind the one being sent away.
    game_->unschedule("spawnMob");
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
      // A tag with no monster gives null, which the cast passes on, so gaps in the range are
      // skipped.
      if (auto* mob = dynamic_cast<Mob*>(main()->getChildByTag(tag))) mob->escape();
    }
  }

  // getChildByTag yields a single node, while items, plates and puffs share tags and have to be
  // counted. The result is a separate list, so callers may remove the nodes while walking it.
  std::vector<engine::Node*> childrenTagged(engine::Node* parent, int tag) const {
    std::vector<engine::Node*> found;
    for (auto* child : parent->getChildren())
      if (child->getTag() == tag) found.push_back(child);
    return found;
  }

  // Removes every skill item; returns the numbers they carried.
  std::vector<int> takeItems() {
    std::vector<int> numbers;
    for (auto* node : childrenTagged(main(), tags::kSkillItem)) {
      // The number is read before the removal, which may free the item.
      numbers.push_back(dynamic_cast<Skill*>(node)->getSkillNo());
      node->removeFromParent();
    }
    return numbers;
  }

  // Sets all other skills back to level 0, so exactly the listed ones are learned whatever an
  // earlier case left.
  void learn(std::initializer_list<int> skills) {
    for (int n = 0; n < rules::kSkillNum; ++n) data_->setSkillLv(n, 0);
    for (int n : skills) data_->setSkillLv(n, 1);
  }

  // Taps stock slot k on the screen.
  void tapSlot(int k) { harness_.tap(game_->skillSlotPosition(k) + engine::Vec2(0, 4)); }

  // Stocks skill n in the first free slot and fires it through the slot button.
  void fire(int n) {
    // Needs a free slot. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(data_->addStockSkill(n));
    // The stock was changed directly in data_, so the slots are refreshed to give the tap a button
    // to hit.
    game_->showSkill();
    int slot = -1;
    // Stops at the first slot holding n; if the skill was already stocked further on, the earlier
    // one is fired.
    for (int k = 0; k < DataManager::kStockSkillNum && slot < 0; ++k)
      if (data_->getStockSkill(k) == n) slot = k;
    tapSlot(slot);
    ASSERT_EQ(data_->getStockSkill(slot), -1) << "the slot was fired";
  }
};

TEST_F(SkillTest, DropsOneOfTheLearnedSkillsLeavingMercenarySkillsOutWhileTheyAreHidden) {
  struct Case {
    const char* what;
    std::initializer_list<int> learned;
    int hidden;
    std::set<int> expected;
  };
  const Case cases[] = {
      {"four skills, mercenaries hidden", {0, 1, 2, 3}, 1, {0, 1, 2, 3}},
      {"only mercenary skills, hidden", {6, 8}, 1, {}},
      {"only mercenary skills, shown", {6, 8}, 0, {6, 8}},
      {"nothing learned", {}, 0, {}},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    learn(c.learned);
    data_->setHideMercenary(c.hidden);
    std::set<int> seen;
    // If the four skills are drawn evenly, the chance that a given one never shows in 40 draws is
    // 0.75 to the 40th, about 1 in 100,000, so the whole set can be expected.
    for (int i = 0; i < 40; ++i) {
      game_->spawnSkill();
      for (int n : takeItems()) seen.insert(n);
    }
    // Equality checks both ways: each allowed skill turned up and no other did. For the empty
    // sets, spawnSkill() must have put nothing on the field.
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(SkillTest, TheFrameStepDropsAnItemWhenTheTwentyFifthHitWinsItsRoll) {
  start();
  clearField();
  // With its body off the hero touches nothing, leaving the loops below in charge of the hit
  // count.
  main()->getChildByTag(tags::kPlayer)->getPhysicsBody()->setEnabled(false);
  learn({0});
  // Whatever the settling wave hit: one full count rolls and starts the count afresh.
  for (int h = 0; h < 25; ++h) data_->incrementSkillDropAttackCount();
  harness_.stepFrames(1);
  takeItems();
  int drops = 0;
  for (int roll = 0; roll < 300; ++roll) {
    // Stops one hit short of 25 and steps a frame, so a roll made too early would sooner or later
    // leave an item behind. The single hit after it completes the count.
    for (int h = 0; h < 24; ++h) data_->incrementSkillDropAttackCount();
    harness_.stepFrames(1);
    ASSERT_TRUE(takeItems().empty()) << "one hit short rolls nothing";
    data_->incrementSkillDropAttackCount();
    harness_.stepFrames(1);
    drops += static_cast<int>(takeItems().size());
  }
  // 300 rolls at one in five give 60 drops on average with a deviation of about 7, so the limits
  // of 35 and 90 lie more than three deviations out and a fair roll hardly ever fails.
  EXPECT_GE(drops, 35);  // about one in five
  EXPECT_LE(drops, 90);
  // Paused, no roll at all (fifty rolls would almost surely win one).
  game_->tapPauseBtn(false);
  // At one in five, fifty rolls would all lose about once in 70,000 runs. Items are not taken
  // inside the loop, so one look at the end covers all fifty.
  for (int roll = 0; roll < 50; ++roll) {
    for (int h = 0; h < 25; ++h) data_->incrementSkillDropAttackCount();
    harness_.stepFrames(1);
  }
  EXPECT_TRUE(takeItems().empty());
}

TEST_F(SkillTest, ATakenItemGoesIntoTheFirstEmptySlotAndASixthIsLost) {
  start();
  clearField();
  learn({5});
  auto* hero = main()->getChildByTag(tags::kPlayer);
  ASSERT_NE(hero, nullptr);
  // With the body off, the hero stays where it is put instead of falling.
  hero->getPhysicsBody()->setEnabled(false);
  const engine::Vec2 away(centre().x + 2000, centre().y);
  // Lands an item with the hero out of reach and then moves the item onto the hero, so that it is
  // taken at a known moment and not while still falling.
  const auto takeOne = [&] {
    hero->setPosition(away);
    game_->spawnSkill();
    auto items = childrenTagged(main(), tags::kSkillItem);
    EXPECT_EQ(items.size(), 1u);
    if (items.empty()) return;
    auto* item = dynamic_cast<Skill*>(items.front());
    harness_.stepSeconds(1.0);  // landed and watching for the hero
    EXPECT_EQ(item->getState(), Skill::kResting);
    item->setPosition(hero->getPosition());
    harness_.stepFrames(2);
    EXPECT_EQ(main()->getChildByTag(tags::kSkillItem), nullptr) << "taken off the field";
  };
  // Checks slot k straight after item k + 1, which fixes the filling order and not just the final
  // contents.
  for (int k = 0; k < DataManager::kStockSkillNum; ++k) {
    takeOne();
    EXPECT_EQ(data_->getStockSkill(k), 5);
    EXPECT_NE(game_->getChildByTag(tags::kSkillSlotButtonFirst + k), nullptr);
  }
  takeOne();  // all five full: the sixth is lost
  for (int k = 0; k < DataManager::kStockSkillNum; ++k) EXPECT_EQ(data_->getStockSkill(k), 5);

  // An empty slot's tap does nothing; a full one's empties it and its button goes.
  tapSlot(2);
  EXPECT_EQ(data_->getStockSkill(2), -1);
  EXPECT_EQ(game_->getChildByTag(tags::kSkillSlotButtonFirst + 2), nullptr);
  EXPECT_NE(game_->getChildByTag(tags::kSkillSlotBgFirst + 2), nullptr) << "the diamond stays";
  // Slot 2 is empty by now, so this tap must leave its neighbours stocked.
  tapSlot(2);
  EXPECT_EQ(data_->getStockSkill(1), 5);
  EXPECT_EQ(data_->getStockSkill(3), 5);
}

TEST_F(SkillTest, AnItemTheHeroComesNearWalksToItAndOneLeftAloneVanishes) {
  start();
  clearField();
  learn({0});
  auto* hero = main()->getChildByTag(tags::kPlayer);
  game_->spawnSkill();
  auto* item = dynamic_cast<Skill*>(main()->getChildByTag(tags::kSkillItem));
  ASSERT_NE(item, nullptr);
  harness_.stepSeconds(1.0);
  // Just beyond the item's own box, inside its pull zone (relic 14 widens it a width per level).
  data_->setRelicLv(rules::kRelicSkillItemRange, 3);
  // 1.5 widths is clear of the item's own half width of 0.5, so the item has to walk because of
  // the widened zone and not because of a touch.
  const float reach = item->getContentSize().width * 1.5f;
  hero->setPosition(item->getPositionX() + reach, item->getPositionY());
  hero->getPhysicsBody()->setEnabled(false);
  harness_.stepFrames(1);
  EXPECT_EQ(item->getState(), Skill::kWalking);

  // The hero leaves before the second item appears, so neither item can reach it.
  hero->setPosition(item->getPositionX() + 2000, item->getPositionY());
  game_->spawnSkill();
  Skill* lonely = nullptr;
  // Both items carry the same tag and the first may still be on the field, so the new one is told
  // apart by its pointer.
  for (auto* n : childrenTagged(main(), tags::kSkillItem))
    if (n != item) lonely = dynamic_cast<Skill*>(n);
  ASSERT_NE(lonely, nullptr);
  // Holds the item past its removal, so its parent can still be asked for.
  engine::RefPtr<Skill> keep(lonely);
  harness_.stepSeconds(11.0);
  EXPECT_EQ(lonely->getParent(), nullptr) << "gone 10 s after landing";
  // Neither the item left alone nor the one whose hero went away may end up in the stock.
  for (int k = 0; k < DataManager::kStockSkillNum; ++k) EXPECT_EQ(data_->getStockSkill(k), -1);
}

TEST_F(SkillTest, FiringPutsTheFlashAtTheHeroAndEachSkillDoesItsImmediateWork) {
  // Hired before start() so that all five are in the battle for skill 8 to copy.
  for (int i = 0; i < 5; ++i) data_->setMercenaryLv(i, 1);
  start();
  watch({events::kSelfCopy, events::kAllAttack, events::kStartGiant, events::kStartGiantMercenary,
         events::kSkillMercenaryCopy});
  struct Case {
    int skill;
    std::vector<std::string> posted;
  };
  // The expected names are written out as text, so changing the value of an event constant shows
  // up here. Skills 0 and 9 must post none of the watched events.
  const Case cases[] = {{3, {"self_copy"}},
                        {4, {"all_attack"}},
                        {5, {"start_giant"}},
                        {6, {"start_giant_mercenary"}},
                        {8, {"skill_mercenary_copy"}},
                        {0, {}},
                        {9, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    // Emptied for each case, so the comparison also catches an event posted twice by one firing.
    posted_.clear();
    fire(c.skill);
    EXPECT_EQ(posted_, c.posted);
    auto* flash = main()->getChildByTag(tags::kSkillFlash);
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->getPositionX(), data_->getPlayerPos().x);
    EXPECT_NEAR(flash->getPositionY(), data_->getPlayerPos().y + 30, 15.0f);
  }
  // What those events made: one hero copy, a copy of each mercenary, the all-attack flash.
  EXPECT_NE(main()->getChildByTag(tags::kPlayerCopy), nullptr);
  for (int i = 0; i < 5; ++i)
    EXPECT_NE(main()->getChildByTag(tags::kMercenaryCopyFirst + i), nullptr) << i;
  EXPECT_NE(main()->getChildByTag(tags::kAllAttackFlash), nullptr);
}

TEST_F(SkillTest, FiringTheSameSkillAgainAddsItsTimeUpToTheCap) {
  struct Case {
    const char* what;
    int relic17;
    std::vector<float> times;  // after each firing
  };
  data_->setSkillLv(rules::kSkillTapDamage, 1);
  // A leftover time from an earlier battle, set before start() so that the reset has something to
  // clear.
  data_->setSkillTime(rules::kSkillSelfCopy, 7.0f);
  start();
  EXPECT_FLOAT_EQ(data_->getSkillTime(rules::kSkillSelfCopy), 0.0f) << "a new battle resets them";
  // Each firing at level 1 adds 5 s until the cap. Without the relic the fourth firing would give
  // 20 s and is cut to 15; relic 17 at level 1 raises the cap by a tenth to 16.5 but leaves the 5
  // s per firing alone.
  for (const Case& c : {Case{"no relic", 0, {5.0f, 10.0f, 15.0f, 15.0f}},
                        Case{"relic 17 at level 1", 1, {5.0f, 10.0f, 15.0f, 16.5f}}}) {
    SCOPED_TRACE(c.what);
    data_->setRelicLv(rules::kRelicSkillTime, c.relic17);
    for (float expected : c.times) {
      fire(rules::kSkillTapDamage);
      // One frame of the plate's countdown has passed.
      EXPECT_NEAR(data_->getSkillTime(rules::kSkillTapDamage), expected, 0.05f);
    }
    int plates = 0;
    for (auto* child : game_->getChildren()) plates += child->getTag() == tags::kNotice;
    EXPECT_EQ(plates, 1) << "one plate, restarted";
    // Longer than the larger cap of 16.5 s, so both cases run out.
    harness_.stepSeconds(17.0);
    EXPECT_FALSE(data_->isUsingSkill(rules::kSkillTapDamage));
    // The plate stops a frame or so below zero; start the next case from idle.
    data_->setSkillTime(rules::kSkillTapDamage, 0.0f);
  }
  // The two without a time show for at most 3 s.
  fire(rules::kSkillAllAttack);
  EXPECT_LE(data_->getSkillTime(rules::kSkillAllAttack), 3.0f);
  harness_.stepSeconds(3.1);
  EXPECT_FALSE(data_->isUsingSkill(rules::kSkillAllAttack));
}

TEST_F(SkillTest, GiantsShrinkBackAndCopiesGoWhenTheirTimeRunsOut) {
  for (int i = 0; i < 5; ++i) data_->setMercenaryLv(i, 1);
  for (int n : {2, 3, 5, 6, 8}) data_->setSkillLv(n, 1);  // 5 s each
  start();
  // Each firing empties its slot again, so five in a row never run short of room.
  for (int n : {2, 3, 5, 6, 8}) fire(n);
  harness_.stepSeconds(1.0);
  auto* hero = main()->getChildByTag(tags::kPlayer);
  auto* mercenary = main()->getChildByTag(tags::kMercenaryFirst + 2);
  ASSERT_TRUE(hero && mercenary);
  EXPECT_NEAR(hero->getScaleX(), 1.5f, 0.01f);
  EXPECT_NEAR(mercenary->getScaleX(), 1.5f, 0.01f);
  EXPECT_NE(main()->getChildByTag(tags::kSummon), nullptr);
  EXPECT_NE(main()->getChildByTag(tags::kPlayerCopy), nullptr);
  EXPECT_NE(main()->getChildByTag(tags::kMercenaryCopyFirst + 2), nullptr);
  // 4.5 s after the firings, just short of the 5 s each skill has.
  harness_.stepSeconds(3.5);  // still running
  EXPECT_NE(main()->getChildByTag(tags::kPlayerCopy), nullptr);
  harness_.stepSeconds(1.0);  // 5.5 s since firing: all over
  for (int n : {2, 3, 5, 6, 8}) EXPECT_FALSE(data_->isUsingSkill(n)) << n;
  EXPECT_EQ(main()->getChildByTag(tags::kSummon), nullptr);
  EXPECT_EQ(main()->getChildByTag(tags::kPlayerCopy), nullptr);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(main()->getChildByTag(tags::kMercenaryCopyFirst + i), nullptr) << i;
  // Shrinking starts when the time is over and needs a moment of its own, so the usual scale of
  // 0.7 is checked half a second later.
  harness_.stepSeconds(0.5);
  EXPECT_NEAR(hero->getScaleX(), 0.7f, 0.01f);
  EXPECT_NEAR(mercenary->getScaleX(), 0.7f, 0.01f);
  int plates = 0;
  for (auto* child : game_->getChildren()) plates += child->getTag() == tags::kNotice;
  EXPECT_EQ(plates, 0);
}

TEST_F(SkillTest, AllAttackStrikesEveryMonsterOnTheField) {
  data_->setArea(40);  // monsters survive the blow
  start();
  // Gathered before the firing, so the check covers the monsters that were there to be struck.
  std::vector<Mob*> mobs;
  for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag)
    if (auto* mob = dynamic_cast<Mob*>(main()->getChildByTag(tag))) mobs.push_back(mob);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(mobs.empty());
  fire(rules::kSkillAllAttack);
  for (Mob* mob : mobs) EXPECT_LT(mob->getHp(), mob->getMaxHp());
}

TEST_F(SkillTest, TheSummonComesOnceAndASecondFiringOnlyLengthensItsTime) {
  start();
  fire(rules::kSkillSummon);
  auto* summon = dynamic_cast<Summon*>(main()->getChildByTag(tags::kSummon));
  ASSERT_NE(summon, nullptr);
  // Which of the three summons comes is not fixed, so only the range 0 to 2 is checked.
  EXPECT_GE(summon->getNumber(), 0);
  EXPECT_LT(summon->getNumber(), 3);
  EXPECT_NEAR(summon->getScale(), 2.0f, 0.1f) << "it shrinks from twice its size";
  EXPECT_NE(main()->getChildByTag(tags::kSummonParticle), nullptr);
  EXPECT_NE(main()->getChildByTag(tags::kSummonPicture), nullptr);
  harness_.stepSeconds(1.1);
  EXPECT_FLOAT_EQ(summon->getScale(), 1.0f);
  EXPECT_EQ(main()->getChildByTag(tags::kSummonPicture), nullptr) << "the picture faded away";
  fire(rules::kSkillSummon);
  EXPECT_EQ(childrenTagged(main(), tags::kSummon).size(), 1u);
  // The same pointer shows that the first summon was kept and not replaced by a new one.
  EXPECT_EQ(main()->getChildByTag(tags::kSummon), summon);
}

TEST_F(SkillTest, TwelveMeteorsStartWithinASecondSpreadSeventyApartAndTheirPuffsHaveTheirOwnTag) {
  start();
  clearField();
  fire(rules::kSkillMeteor);
  // A meteor lives 0.23 s, so the first are gone before the last start and the twelve are never
  // seen together. Each index is noted at its first sighting instead.
  std::set<int> launched;
  std::vector<float> offsets;
  const float cx = centre().x;
  for (int frame = 0; frame < 60; ++frame) {  // 1 s: every launch is within 0.9 s
    for (int i = 0; i < 12; ++i) {
      auto* meteor = main()->getChildByTag(tags::kMeteorFirst + i);
      // Whatever a meteor's tag finds is a meteor, never one of the puffs.
      if (meteor) {
        EXPECT_NE(meteor->getPhysicsBody(), nullptr) << i;
      }
      if (!meteor || launched.count(i)) continue;
      launched.insert(i);
      // The starts run from -300 for i = 0 to +470 for i = 11. The position is checked only on
      // first sight, and the tolerance of 30 stays under half the spacing of 70, so a neighbour's
      // place cannot pass for its own.
      EXPECT_NEAR(meteor->getPositionX() - cx, -300.0f + 70.0f * i, 30.0f) << i;
      auto* body = meteor->getPhysicsBody();
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->getCategoryBitmask(), 4);
      // Contact is reported with category 8 and collision happens with 16, two bits that the
      // hero's body has in both masks.
      EXPECT_EQ(body->getContactTestBitmask(), 8);
      EXPECT_EQ(body->getCollisionBitmask(), 16);
      EXPECT_EQ(meteor->getName(), "pause_obj");
    }
    for (auto* puff : childrenTagged(main(), tags::kMeteorSmoke))
      EXPECT_EQ(puff->getName(), "pause_obj");
    harness_.stepFrames(1);
  }
  EXPECT_EQ(launched.size(), 12u);
  // A meteor lives 0.23 s; the puffs fade in 0.8 s.
  harness_.stepSeconds(1.0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(main()->getChildByTag(tags::kMeteorFirst + i), nullptr);
  EXPECT_TRUE(childrenTagged(main(), tags::kMeteorSmoke).empty());
}

TEST_F(SkillTest, AMeteorTouchingAMonsterStrikesItWithTheMeteorSkillsBlow) {
  data_->setArea(40);
  data_->setSkillLv(rules::kSkillMeteor, 2);
  start();
  clearField();
  // Called directly, so this test depends on neither the stock nor the slot buttons.
  game_->skillMeteor();
  Mob* mob = nullptr;
  // The monster pointer also ends the loop: one monster is made at the first sight of meteor 5 and
  // no more after it.
  for (int frame = 0; frame < 60 && !mob; ++frame) {
    harness_.stepFrames(1);
    if (auto* meteor = main()->getChildByTag(tags::kMeteorFirst + 5)) {
      mob = dynamic_cast<Mob*>(Mob::create(0, MobType::Zako));
      ASSERT_NE(mob, nullptr);
      mob->initHp();
      // Placed 40 below the meteor, in the way of its fall, so the touch comes within the few
      // frames stepped afterwards.
      mob->setPosition(meteor->getPosition() + engine::Vec2(0, -40));
      main()->addChild(mob, tags::kMobFirst, tags::kMobFirst);
    }
  }
  // Fails if meteor 5 was never seen in the 60 frames, before the pointer is used.
  ASSERT_NE(mob, nullptr);
  harness_.stepFrames(3);
  // Tap damage plus 50 x 2 + 450 percent of it.
  const BigInt blow = data_->getPlayerTdmg(data_->getPlayerLv()) * 655 / 100;
  EXPECT_GE(mob->getMaxHp() - mob->getHp(), blow);
}

TEST_F(SkillTest, TheFairyFollowsTheHeroInTheColourOfTheEquippedFairy) {
  // Place 1 of the equipment holds the fairy, while place 0 holds the hero's avatar. It is set
  // before start(), which creates the aura.
  data_->setEquipAvatar(13, 1);
  start();
  auto* aura = dynamic_cast<Aura*>(main()->getChildByTag(tags::kPlayerAura));
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->getName(), "pause_obj");
  EXPECT_EQ(aura->getColor(), Aura::getAuraColor(1)) << "13 is 1 modulo 12";
  EXPECT_NE(aura->getChildByName("fairy"), nullptr);
  struct Case {
    int fairy;
    engine::Color3B colour;
  };
  // Numbers 1 to 5 have colours of their own, while 0 and 6 share one.
  for (const Case& c : {Case{1, {90, 255, 113}}, Case{2, {52, 143, 255}}, Case{3, {255, 160, 49}},
                        Case{4, {255, 0, 84}}, Case{5, {210, 78, 181}}, Case{0, {199, 255, 65}},
                        Case{6, {199, 255, 65}}}) {
    EXPECT_EQ(Aura::getAuraColor(c.fairy), c.colour) << c.fairy;
  }
  data_->setEquipAvatar(4, 1);
  game_->reloadFairy();
  // Read through the pointer taken before the reload, so the existing aura must be recoloured and
  // not replaced.
  EXPECT_EQ(aura->getColor(), engine::Color3B(255, 0, 84));
  // It stays near the hero: within its random step of the hero's position.
  harness_.stepSeconds(5.0);
  const engine::Vec2 hero = data_->getPlayerPos();
  EXPECT_LT(std::abs(aura->getPositionX() - hero.x), 250.0f);
}

}  // namespace
}  // namespace battle_test
