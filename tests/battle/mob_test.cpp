// Monsters: hit points, damage of each attack kind, death with its drops and events.
#include "game/battle/mob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/label.h"
#include "game/battle/box.h"
#include "game/battle/coin.h"
#include "game/battle/crystal_seed.h"
#include "game/battle/diamond.h"
#include "tests/battle/units_fixture.h"

namespace {

using units_test::UnitsTest;

// Spawns single monsters on the test field, hits them with each attack kind and checks hit points,
// knock-back, drops, events and removal. The strength of both sides comes from dm_: area and
// relics fix a monster's hit points when it is spawned, and player, mercenary and skill levels fix
// the damage, so they must be set before the step that reads them. Drops land in main_ beside the
// monsters under a shared tag, and loops clear the field between cases so that one case does not
// count the leftovers of another.
class MobTest : public UnitsTest {
 protected:
  // Hit points are filled in before the monster joins the field, so levels, relics and area have
  // to be set before the call. Every monster gets the same tag, which means a lookup by kMobFirst
  // cannot tell two of them apart; tests with two keep the pointers. When creation fails the test
  // is marked as failed and null is returned, so callers still check the pointer.
  Mob* spawn(Mob::MobType type, int no = 0, engine::Vec2 at = engine::Vec2(320, 600)) {
    Mob* mob = Mob::create(no, type);
    EXPECT_NE(mob, nullptr);
    if (!mob) return nullptr;
    mob->initHp();
    mob->setName("pause_obj");
    mob->setPosition(at);
    main_->addChild(mob, tags::kMobFirst, tags::kMobFirst);
    return mob;
  }
  BigInt lost(const Mob* mob) const { return mob->getMaxHp() - mob->getHp(); }
  // Counts every child added since SetUp, the monsters included, so only a difference between two
  // readings says something about drops.
  int dropCount() const { return static_cast<int>(main_->getChildren().size()) - baseChildren_; }

  void SetUp() override {
    UnitsTest::SetUp();
    // A far area: every monster survives a few hits.
    dm_->setArea(40);
    // Taken last, so whatever the fixture has placed on the field is not counted as a drop.
    baseChildren_ = static_cast<int>(main_->getChildren().size());
  }
  int baseChildren_ = 0;
};

TEST_F(MobTest, PhysicsTableRowsAreTheFixedConstants) {
  struct Row {
    int row;
    MobPhysicsSetting expected;
  };
  // The expected rows are filled by position, so reordering the members of MobPhysicsSetting would
  // shift these numbers into the wrong fields.
  const Row rows[] = {
      {0, {0.1f, 0.5f, 0.5f, 1, 100, 120, 100, 50, 100, 20, 20, 4}},
      {5, {0.1f, 0.5f, 0.5f, 4, 100, 200, 10, 100, 0, 180, 140, 6}},
      {7, {0.1f, 0.5f, 0.5f, 4, 80, 200, 150, 100, 0, 200, 60, 2}},
      {10, {0.1f, 0.5f, 0.5f, 1, 100, 20, 50, 50, 100, 0, 0, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const MobPhysicsSetting& s = Mob::PHYSICS_SETTINGS[r.row];
    EXPECT_FLOAT_EQ(s.mass, r.expected.mass);
    EXPECT_FLOAT_EQ(s.velocityLimit, r.expected.velocityLimit);
    EXPECT_FLOAT_EQ(s.moveImpulseX, r.expected.moveImpulseX);
    EXPECT_FLOAT_EQ(s.moveImpulseY, r.expected.moveImpulseY);
    EXPECT_FLOAT_EQ(s.collisionImpulseX, r.expected.collisionImpulseX);
    EXPECT_FLOAT_EQ(s.collisionImpulseY, r.expected.collisionImpulseY);
    EXPECT_FLOAT_EQ(s.targetCollisionImpulseX, r.expected.targetCollisionImpulseX);
    EXPECT_FLOAT_EQ(s.targetCollisionImpulseY, r.expected.targetCollisionImpulseY);
    EXPECT_FLOAT_EQ(s.moveTime, r.expected.moveTime);
  }
}

TEST_F(MobTest, BodyRowComesFromThePictureTableAndCarriesTheMonsterMasks) {
  for (int no = 0; no < 8; ++no) {
    SCOPED_TRACE(no);
    Mob* mob = spawn(Mob::MobType::Zako, no);
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->getPhysicsType(),
              dm_->getMobPhysicsType(Mob::getFileName(no, "0", Mob::MobType::Zako)));
    auto* body = mob->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getCategoryBitmask(), 8);
    // 7 is 1 + 2 + 4, which takes in the summoned creature's 1 and the mercenaries' 2. The
    // monsters' own 8 is not in it, so they pass through each other.
    EXPECT_EQ(body->getContactTestBitmask(), 7);
    EXPECT_EQ(body->getCollisionBitmask(), 7);
    EXPECT_EQ(body->getName(), "mob");
    EXPECT_FLOAT_EQ(body->getMass(), Mob::PHYSICS_SETTINGS[mob->getPhysicsType()].mass);
    mob->escape();
  }
}

TEST_F(MobTest, FrameNamesFollowTheKindAndBackground) {
  // The background number enters only the names of ordinary monsters and bosses; the other two
  // kinds use names without it.
  dm_->setCurrentBgNo(4);
  EXPECT_EQ(Mob::getFileName(3, "a", Mob::MobType::Zako), "bg_4_m_z_3_a.png");
  EXPECT_EQ(Mob::getFileName(2, "2", Mob::MobType::Boss), "bg_4_m_b_2_2.png");
  EXPECT_EQ(Mob::getFileName(0, "1", Mob::MobType::Fever), "enemy_s_00_1.png");
  EXPECT_EQ(Mob::getFileName(1, "0", Mob::MobType::CatBoss), "enemy_s_01_0.png");
}

TEST_F(MobTest, RelicsCutHitPointsAndTheBossCutComesFromTheReducedValue) {
  struct Case {
    const char* name;
    Mob::MobType type;
    int relic23;
    int relic8;
  };
  const Case cases[] = {
      {"plain boss", Mob::MobType::Boss, 0, 0},
      {"boss, relic 8 at 10", Mob::MobType::Boss, 0, 10},
      {"boss, both relics", Mob::MobType::Boss, 3, 10},
      {"ordinary, both relics: only relic 23", Mob::MobType::Zako, 3, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dm_->setRelicLv(23, c.relic23);
    dm_->setRelicLv(8, c.relic8);
    // Every kind but Zako counts as a boss for hit points.
    const bool boss = c.type != Mob::MobType::Zako;
    BigInt expected = dm_->getEnemyHp(dm_->getArea(), boss);
    const int p = c.relic23 * dm_->getRelicUpnum(23);
    expected -= expected * p / 100;
    // Each level of relic 8 cuts two percent, taken from what relic 23 has left. With 1000 hit
    // points, a first cut of 9 % and relic 8 at level 10, 910 remain and then 728; adding both
    // cuts to 29 % would leave 710.
    if (boss) expected -= expected * (2 * c.relic8) / 100;
    Mob* mob = spawn(c.type);
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->getMaxHp(), expected);
    EXPECT_EQ(mob->getHp(), expected);
    if (c.relic23 == 0 && c.relic8 == 10) {
      // Taking off 20 % and keeping 80 % round differently: 101 would give 81 one way and 80 the
      // other. The two agree when the hit points divide by 5, which matters if the hit-point table
      // is changed.
      EXPECT_EQ(mob->getMaxHp(), dm_->getEnemyHp(dm_->getArea(), true) * 80 / 100);
    }
    // Frees the shared tag and empties the field for the next case.
    mob->escape();
  }
}

TEST_F(MobTest, EachAttackKindDealsItsDamage) {
  dm_->setPlayerLv(20);
  dm_->setMercenaryLv(1, 10);
  const BigInt tap = dm_->getPlayerTdmg(dm_->getPlayerLv());
  const BigInt merc = dm_->getMercenaryDmg(1, 10);
  struct Case {
    const char* name;
    int kind;
    int index;
    int skill4Lv;
    int skill7Lv;
    // A tap or a mercenary's hit may be critical at random, so either of two values is accepted
    // there; the skill hits have a single value.
    std::vector<BigInt> allowed;  // plain, and critical where a critical can happen
  };
  const Case cases[] = {
      {"tap", 1, 0, 0, 0, {tap, tap * 2}},
      {"mercenary", 2, 1, 0, 0, {merc, merc * 2}},
      {"all-attack skill at level 0", 4, 7, 0, 0, {tap * 6}},
      {"all-attack skill at level 3", 4, 7, 3, 0, {tap * 7}},
      {"meteor uses the meteor level", 4, 0, 3, 1, {tap * 6}},
      {"meteor at level 5", 4, 0, 0, 5, {tap * 8}},
      {"unknown kind", 16, 0, 0, 0, {BigInt(0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both levels are set in each case to show which one counts. With index 7 the level of skill 4
    // decides, with index 0 that of skill 7: the first meteor case has skill 4 at 3, which would
    // give seven times the tap, and still expects six.
    dm_->setSkillLv(4, c.skill4Lv);
    dm_->setSkillLv(7, c.skill7Lv);
    Mob* mob = spawn(Mob::MobType::Zako);
    ASSERT_NE(mob, nullptr);
    mob->damage(c.kind, c.index);
    const BigInt d = lost(mob);
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), d), c.allowed.end()) << d.toString();
    if (c.kind == 1) {
      // The floating number tells whether it was a critical hit; the damage must agree.
      auto* label = mob->getChildByTag(Mob::kTagDamageLabel);
      ASSERT_NE(label, nullptr);
      // Being in the allowed list is not enough for a tap, since a doubled hit with a plain number
      // would pass it. The colour ties the number shown to the damage taken.
      const bool critical = label->getColor().r == 255 && label->getColor().g == 36;
      EXPECT_EQ(d, critical ? tap * 2 : tap);
    }
    mob->escape();
  }
}

TEST_F(MobTest, BossBonusRaisesDamageOnBossesOnly) {
  // A skill hit is used because it has no critical, and level 3 makes it seven times the tap.
  dm_->setSkillLv(4, 3);
  dm_->setRelicLv(9, 5);  // +50 %
  const BigInt tap = dm_->getPlayerTdmg(dm_->getPlayerLv());
  const BigInt passive = dm_->getMercenaryPassiveSkillUpPercent(8);
  Mob* boss = spawn(Mob::MobType::Boss);
  Mob* zako = spawn(Mob::MobType::Zako, 0, engine::Vec2(200, 600));
  ASSERT_TRUE(boss && zako);
  boss->damage(4, 7);
  zako->damage(4, 7);
  const BigInt base = tap * 7;
  EXPECT_EQ(lost(zako), base);
  // The passive share and the relic's 50 are added first and applied once. With a passive share of
  // 10 and a base of 700 the boss loses 700 + 420 = 1120.
  EXPECT_EQ(lost(boss), base + base * (passive + 50) / 100);
}

TEST_F(MobTest, HitsOnADyingMobChangeNothing) {
  Mob* mob = spawn(Mob::MobType::Fever);
  ASSERT_NE(mob, nullptr);
  // One tap is enough for a fever monster even in the far area chosen by SetUp.
  mob->damage(1, 0);
  ASSERT_TRUE(mob->isDead());
  const BigInt hp = mob->getHp();
  const int kills = dm_->getZakoKillNum();
  const BigInt criticals = dm_->getTotalCriticalNum();
  // The dying monster is still on the field and is counted here as well, which does no harm
  // because the number is only compared with itself later.
  const int drops = dropCount();
  for (int kind : {1, 2, 4}) {
    mob->damage(kind, 0);
    // Calling the explosion directly must not pay out the drops or count the kill a second time
    // either.
    mob->explosion();
  }
  EXPECT_EQ(mob->getHp(), hp);
  EXPECT_EQ(dm_->getZakoKillNum(), kills);
  EXPECT_EQ(dm_->getTotalCriticalNum(), criticals);
  EXPECT_EQ(dropCount(), drops);
  EXPECT_EQ(mob->getChildByTag(Mob::kTagDamageLabel), nullptr);
}

TEST_F(MobTest, DeathPostsRemoveMobExceptForFeverAndEscapedMobs) {
  struct Case {
    const char* name;
    Mob::MobType type;
    bool escape;
    int events;
  };
  const Case cases[] = {
      {"ordinary", Mob::MobType::Zako, false, 1},
      {"boss", Mob::MobType::Boss, false, 1},
      {"fever", Mob::MobType::Fever, false, 0},
      {"escaped boss", Mob::MobType::Boss, true, 0},
  };
  dm_->setArea(0);
  dm_->setPlayerLv(500);  // one tap kills anything of the first area
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's counter runs on through the test, so each case starts it again.
    removeMobEvents_ = 0;
    Mob* mob = spawn(c.type);
    ASSERT_NE(mob, nullptr);
    if (c.escape) {
      mob->escape();
      // An escaping monster leaves its parent at once, without the death sequence.
      EXPECT_EQ(mob->getParent(), nullptr);
    } else {
      mob->damage(1, 0);
      EXPECT_TRUE(mob->isDead());
      mob->damage(1, 0);  // a second hit while dying posts nothing more
    }
    // Waits until the dying monster is gone, so that an event posted late or twice would be
    // counted too.
    harness_.stepSeconds(3.5);
    EXPECT_EQ(removeMobEvents_, c.events);
  }
}

TEST_F(MobTest, KilledMonstersCountTowardsTheirKindAndLeaveTheField) {
  dm_->setArea(0);
  dm_->setPlayerLv(500);
  Mob* boss = spawn(Mob::MobType::Boss);
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(dm_->getBossKillFlg());
  boss->damage(1, 0);
  // The kill is booked by the hit itself, before any frame runs, and not when the body leaves the
  // field.
  EXPECT_TRUE(dm_->getBossKillFlg());
  EXPECT_EQ(dm_->getBossKillNum(), 1);
  EXPECT_EQ(boss->getChildByTag(Mob::kTagHpBar), nullptr);
  // The monster stays visible while it dies, so its body is switched off to keep others from
  // bumping into it.
  EXPECT_FALSE(boss->getPhysicsBody()->isEnabled());
  // The death sequence has to be over within 3.1 seconds.
  harness_.stepSeconds(3.1);
  EXPECT_EQ(main_->getChildByTag(tags::kMobFirst), nullptr);
}

TEST_F(MobTest, DeathDropsFollowTheKindTheTutorialAndTheBoxRelic) {
  struct Case {
    const char* name;
    Mob::MobType type;
    int area;
    // At 100 the box relic makes the box certain for fever and ordinary monsters, and the box then
    // takes the place of the coin. Bosses drop no box even then.
    int relic12;
    bool tutorialDone;
    int coins, boxes, seeds;
    // A diamond is left to chance, so only an upper limit can be checked.
    int maxDiamonds;
  };
  const Case cases[] = {
      {"fever, sure box", Mob::MobType::Fever, 0, 100, true, 0, 1, 0, 0},
      {"ordinary, sure box", Mob::MobType::Zako, 0, 100, true, 0, 1, 0, 0},
      {"ordinary in the tutorial: never a box", Mob::MobType::Zako, 0, 100, false, 1, 0, 0, 0},
      {"boss always pays coins", Mob::MobType::Boss, 0, 100, true, 20, 0, 0, 1},
      {"crystal boss in area 6: no seeds", Mob::MobType::CatBoss, 6, 0, true, 0, 0, 0, 0},
      {"crystal boss in area 14: two seeds", Mob::MobType::CatBoss, 14, 0, true, 0, 0, 2, 0},
  };
  dm_->setPlayerLv(3000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main_->removeChildByTag(tags::kDrop);
    while (main_->getChildByTag(tags::kDrop)) main_->removeChildByTag(tags::kDrop);
    // Area, relic and tutorial state are all read when the monster dies or is spawned, so they are
    // set before both.
    dm_->setArea(c.area);
    dm_->setRelicLv(12, c.relic12);
    dm_->setTutorialState(c.tutorialDone ? DataManager::kTutorialLastState + 1 : 3);
    Mob* mob = spawn(c.type);
    ASSERT_NE(mob, nullptr);
    // Five hits at most: the loop ends with the death, and the check after it reports a monster
    // that outlived them.
    for (int i = 0; i < 5 && !mob->isDead(); ++i) mob->damage(4, 7);
    ASSERT_TRUE(mob->isDead());
    EXPECT_EQ(childrenOf<Coin>(main_, tags::kDrop).size(), static_cast<size_t>(c.coins));
    EXPECT_EQ(childrenOf<Box>(main_, tags::kDrop).size(), static_cast<size_t>(c.boxes));
    EXPECT_EQ(childrenOf<CrystalSeed>(main_, tags::kDrop).size(), static_cast<size_t>(c.seeds));
    EXPECT_LE(childrenOf<Diamond>(main_, tags::kDrop).size(), static_cast<size_t>(c.maxDiamonds));
    for (Coin* coin : childrenOf<Coin>(main_, tags::kDrop)) {
      // Each coin carries the full enemy coin, so a boss with 20 coins pays twenty times that
      // amount and not a share of it.
      EXPECT_EQ(coin->getAmount(), dm_->getEnemyCoin());
    }
  }
  dm_->setTutorialState(DataManager::kTutorialLastState + 1);
}

TEST_F(MobTest, FeverMobsDropABoxAboutOneTimeInSix) {
  // Without the relic only the basic chance of a box is left.
  dm_->setRelicLv(12, 0);
  int boxes = 0;
  const int kills = 600;
  for (int i = 0; i < kills; ++i) {
    Mob* mob = spawn(Mob::MobType::Fever);
    ASSERT_NE(mob, nullptr);
    mob->damage(1, 0);
    boxes += static_cast<int>(childrenOf<Box>(main_, tags::kDrop).size());
    // Clear the field so the next kill counts only its own drops.
    while (main_->getChildByTag(tags::kDrop)) main_->removeChildByTag(tags::kDrop);
    // A killed monster would stay for its death sequence, and with no frames stepped in this loop
    // hundreds would pile up.
    mob->removeFromParent();
  }
  // 16 rolls of 100 win; the seeded generator keeps this reproducible.
  EXPECT_GT(boxes, kills * 10 / 100);
  // For 600 kills about 96 boxes are expected, and the limits work out at 60 and 138.
  EXPECT_LT(boxes, kills * 23 / 100);
}

TEST_F(MobTest, AllAttackEventHitsEveryMonster) {
  Mob* a = spawn(Mob::MobType::Zako, 0, engine::Vec2(200, 600));
  Mob* b = spawn(Mob::MobType::Zako, 1, engine::Vec2(400, 600));
  ASSERT_TRUE(a && b);
  dispatcher()->dispatchCustomEvent(events::kAllAttack);
  // Six times the tap is the strength of this skill at level 0.
  const BigInt expected = dm_->getPlayerTdmg(dm_->getPlayerLv()) * 6;
  EXPECT_EQ(lost(a), expected);
  EXPECT_EQ(lost(b), expected);
  a->removeFromParent();
  // From here on a is not read again, since leaving the field may have freed it.
  harness_.stepFrames(1);
  dispatcher()->dispatchCustomEvent(events::kAllAttack);  // a left: only b is hit again
  // The far area matters here: b has to survive both hits for its loss to add up to the double.
  EXPECT_EQ(lost(b), expected * 2);
}

TEST_F(MobTest, TheBarShowsTheRemainingShareAndNeverGoesNegative) {
  Mob* mob = spawn(Mob::MobType::Zako);
  ASSERT_NE(mob, nullptr);
  auto* bar = mob->getChildByTag(Mob::kTagHpBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
  mob->showHp(BigInt(333), BigInt(1000));
  // The share is cut to a whole percent: 333 of 1000 is 33.3 and shows as 33.
  EXPECT_FLOAT_EQ(bar->getPercentage(), 33.0f);
  mob->showHp(BigInt(-5), BigInt(1000));
  // A last hit may take more than was left, so a negative rest is shown as an empty bar.
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
}

TEST_F(MobTest, AMonsterKnockedOutOfTheArenaIsPutBack) {
  Mob* mob = spawn(Mob::MobType::Zako, 0, engine::Vec2(-3000, -3000));
  ASSERT_NE(mob, nullptr);
  harness_.stepFrames(1);
  EXPECT_FLOAT_EQ(mob->getPositionX(), visible().width * 0.5f);
  // Monsters come back 350 above the centre; the height has a tolerance because the body may
  // already move in the same frame.
  EXPECT_NEAR(mob->getPositionY(), visible().height * 0.5f + 350.0f, 5.0f);
}

TEST_F(MobTest, HopsTowardsTheHeroAfterTheTutorial) {
  dm_->setPlayerPos(engine::Vec2(100, 600));
  Mob* mob = spawn(Mob::MobType::Zako, 0, engine::Vec2(400, 600));
  ASSERT_NE(mob, nullptr);
  const float moveTime = mob->getSetting().moveTime;
  // The first hop comes after the row's own moveTime, and the extra tenth makes sure it has
  // happened.
  harness_.stepSeconds(moveTime + 0.1);
  // The hero stands at 100 and the monster at 400, so a hop towards him goes left, which is also
  // the side an unflipped monster faces.
  EXPECT_LT(mob->getPhysicsBody()->getVelocity().x, 0.0f);
  EXPECT_FALSE(mob->isFlippedX());
}

TEST_F(MobTest, TapHitsDropExtraCoinsWhileTheCoinSkillsRun) {
  struct Case {
    const char* name;
    int area;
    bool tapCoinSkill;
    bool armorCoinSkill;
  };
  const Case cases[] = {
      {"no skill: no coin", 30, false, false},
      {"skill 9: half the enemy coin", 30, true, false},
      {"skill 9 in the first area: raised to 1", 0, true, false},
      {"armour skill 5: 5 % each per stack", 30, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (main_->getChildByTag(tags::kDrop)) main_->removeChildByTag(tags::kDrop);
    dm_->setArea(c.area);
    dm_->setSkillTime(9, c.tapCoinSkill ? 5.0f : 0.0f);
    // Ends the skill left from an earlier case, so that the stacks counted below come from this
    // one.
    dm_->setArmorSkillTime(5, 0.0f);
    if (c.armorCoinSkill) dm_->useArmorSkill(5);
    // A boss: one tap never kills it, so only the skill coins fall.
    Mob* mob = spawn(Mob::MobType::Boss);
    ASSERT_NE(mob, nullptr);
    mob->damage(1, 0);
    ASSERT_FALSE(mob->isDead());
    const auto coins = childrenOf<Coin>(main_, tags::kDrop);
    const BigInt c9 = dm_->getEnemyCoin() / 2;
    // Dividing first drops the remainder early: 250 becomes 2 and then 10, where multiplying first
    // would give 12. The order has to match the one used for the drop.
    const BigInt c5 = dm_->getEnemyCoin() / 100 * 5;
    size_t expected = 0;
    if (c.tapCoinSkill) expected += 1;
    // The armour skill drops one coin for each stack, while skill 9 drops a single one.
    if (c.armorCoinSkill) expected += static_cast<size_t>(dm_->getUseArmorSkillNum(5));
    ASSERT_EQ(coins.size(), expected);
    for (Coin* coin : coins) {
      // No case runs both skills, so one wanted amount fits all the coins of a case.
      const BigInt& want = c.tapCoinSkill ? c9 : c5;
      // Half of an enemy coin of 1 rounds down to 0, and such a coin is raised to 1.
      EXPECT_EQ(coin->getAmount(), want.sign() > 0 ? want : BigInt(1));
    }
    mob->escape();
  }
  dm_->setSkillTime(9, 0.0f);
}

TEST_F(MobTest, KnockBackFollowsTheRowFeverAndSkillHits) {
  // The weakest player keeps the monster alive, since a dying one would not show the knock-back.
  dm_->setPlayerLv(1);
  struct Case {
    const char* name;
    int kind;
    bool fever;
    bool flipped;
  };
  const Case cases[] = {
      {"tap", 1, false, false},
      {"tap on a flipped monster", 1, false, true},
      {"fever time", 1, true, false},
      {"skill hit pushes up", 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fever) dm_->startFever();
    Mob* mob = spawn(Mob::MobType::Zako);
    ASSERT_NE(mob, nullptr);
    harness_.stepFrames(1);
    mob->setFlippedX(c.flipped);
    // From standstill the speed after the hit is the impulse divided by the mass, so multiplying
    // by the mass gives the impulse back. With a mass of 0.1 an impulse of 100 shows as a speed of
    // 1000.
    mob->getPhysicsBody()->setVelocity(engine::Vec2(0, 0));
    mob->damage(c.kind, 0);
    ASSERT_FALSE(mob->isDead());
    const auto& s = mob->getSetting();
    const engine::Vec2 v = mob->getPhysicsBody()->getVelocity();
    const float mass = mob->getPhysicsBody()->getMass();
    if (c.fever) {
      // Fever time replaces the row's impulse with 100 in both directions.
      EXPECT_NEAR(v.x, 100.0f / mass, 0.01f);
      EXPECT_NEAR(v.y, 100.0f / mass, 0.01f);
    } else if (c.kind == 4) {
      EXPECT_NEAR(v.x, 0.0f, 0.01f);
      // The upward push of a skill hit varies from 30 to just under 130, with nothing sideways.
      EXPECT_GE(v.y * mass, 30.0f - 0.01f);
      EXPECT_LT(v.y * mass, 130.0f);
    } else {
      // An unflipped monster faces left and is thrown to the right, away from what it faces;
      // flipping turns the sign. The height does not depend on the side.
      EXPECT_NEAR(v.x * mass, c.flipped ? -s.collisionImpulseX : s.collisionImpulseX, 0.01f);
      EXPECT_NEAR(v.y * mass, s.collisionImpulseY, 0.01f);
    }
    mob->escape();
    harness_.stepFrames(1);
    while (dm_->isFeverTime()) dm_->decrementFeverTime(1.0f);
  }
}

TEST_F(MobTest, AMercenaryKillMayFireItsArmourSkill) {
  // The first armour of mercenary 0 whose type carries a skill.
  int armor = -1;
  int type = 0;
  // The search stops at the first match, because armor is no longer negative then.
  for (int a = 0; a < DataManager::kMercenaryArmorNum && armor < 0; ++a) {
    const int t = dm_->getMercenaryArmorType(0, a);
    if (t >= 1 && t <= 5) {
      armor = a;
      type = t;
    }
  }
  ASSERT_GE(armor, 0);
  dm_->setMercenaryEquipArmorNo(0, armor);
  dm_->setArea(0);
  // Strong enough for one hit to kill in the first area, as the skill is tied to the kill.
  dm_->setMercenaryLv(0, 2000);
  struct Case {
    int level;
    bool fires;
  };
  // Chance decides whether the skill fires, so the two levels are chosen far apart to make the
  // result certain each time.
  for (const Case& c : {Case{-5, false}, Case{100, true}}) {
    SCOPED_TRACE(c.level);
    // Clears the skill's time, so that a running skill can only come from this case's kill.
    dm_->setArmorSkillTime(type, 0.0f);
    dm_->setMercenaryArmorLv(0, armor, c.level);
    Mob* mob = spawn(Mob::MobType::Zako);
    ASSERT_NE(mob, nullptr);
    mob->damage(2, 0);
    ASSERT_TRUE(mob->isDead());
    EXPECT_EQ(dm_->isUsingArmorSkill(type), c.fires);
  }
}

// Only the first background's atlas is loaded, so monsters of that background can be created while
// coins and boxes cannot.
class MobWithoutPickupArt : public MobTest {
 protected:
  // Monsters are drawn; the pickups' atlas is missing.
  std::vector<std::string> atlases() const override { return {"images/bg_0"}; }
};

TEST_F(MobWithoutPickupArt, AMissingFrameNeverStopsTheBattle) {
  dm_->setArea(0);
  dm_->setPlayerLv(500);
  Mob* mob = spawn(Mob::MobType::Boss);
  ASSERT_NE(mob, nullptr);
  // The boss would pay 20 coins here. Each of them fails to be created, and the death must still
  // go through to its event and the removal.
  mob->damage(1, 0);
  EXPECT_TRUE(mob->isDead());
  EXPECT_EQ(removeMobEvents_, 1);
  EXPECT_EQ(Coin::create(BigInt(1), true), nullptr);
  EXPECT_EQ(Box::create(), nullptr);
  // A monster whose background atlas is not loaded is not created at all.
  dm_->setCurrentBgNo(5);
  // The frame name contains the background number, so background 5 asks for a picture that was
  // never loaded.
  EXPECT_EQ(Mob::create(0, Mob::MobType::Zako), nullptr);
  harness_.stepSeconds(3.5);
  EXPECT_EQ(main_->getChildByTag(tags::kMobFirst), nullptr);
}

// A run that draws nothing leaves out the puffs' fade and shrink, never their coming and going.
TEST_F(MobTest, SmokePuffsComeAndGoOnTheSameFramesWhetherOrNotFramesAreDrawn) {
  auto* director = engine::Director::getInstance();
  std::vector<int> drawn, unseen;
  for (bool nothingDrawn : {false, true}) {
    director->setDrawsNothing(nothingDrawn);
    Mob* mob = spawn(Mob::MobType::Zako);
    ASSERT_NE(mob, nullptr);
    mob->smoke();
    std::vector<int>& counts = nothingDrawn ? unseen : drawn;
    bool faded = false;
    for (int frame = 0; frame < 120; ++frame) {
      harness_.stepFrames(1);
      const auto puffs = childrenOf<engine::Sprite>(main_, tags::kSmoke);
      counts.push_back(static_cast<int>(puffs.size()));
      for (const engine::Sprite* puff : puffs) faded |= puff->getOpacity() < 255;
    }
    EXPECT_EQ(faded, !nothingDrawn);
    mob->removeFromParent();
  }
  director->setDrawsNothing(false);
  EXPECT_EQ(drawn, unseen);
  EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()), 20);
  EXPECT_EQ(drawn.back(), 0);
}

}  // namespace
