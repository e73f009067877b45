// The bot spends coins through the hero and mercenary tabs with taps, and prestiges through the
// row and its window.
#include <gtest/gtest.h>

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_story_skill.h"
#include "game/autoplay/autoplay_upgrade_skill.h"
#include "game/autoplay/autoplay_window_skill.h"
#include "game/battle/footer_tabs.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

class AutoplayUpgrade : public UpgradeTest {
 protected:
  // The bot with only what spends coins and clears windows: no field taps to move coins.
  std::unique_ptr<Autoplay> bot() {
    auto b = std::make_unique<Autoplay>(1, Autoplay::Empty{});
    b->addSkill(std::make_unique<AutoplayStorySkill>());
    b->addSkill(std::make_unique<AutoplayWindowSkill>());
    b->addSkill(std::make_unique<AutoplayUpgradeSkill>());
    return b;
  }
  void play(Autoplay& b, double seconds) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      b.update(dt);
      harness_.stepFrames(1);
    }
  }
  void pauseFieldOnly() {
    // The bot waits while the battle is paused; the monsters are kept still instead.
    game_->resumeMain();
    data_->setCrystalSeed(0);
  }
};

TEST_F(AutoplayUpgrade, ReadsNumbersAsTheButtonsShowThem) {
  EXPECT_DOUBLE_EQ(AutoplayUpgradeSkill::readNumber("999"), 999.0);
  EXPECT_DOUBLE_EQ(AutoplayUpgradeSkill::readNumber("1,234"), 1234.0);
  EXPECT_DOUBLE_EQ(AutoplayUpgradeSkill::readNumber("+3 DMG"), 3.0);
  EXPECT_DOUBLE_EQ(AutoplayUpgradeSkill::readNumber("---"), 0.0);
  EXPECT_DOUBLE_EQ(AutoplayUpgradeSkill::readNumber(""), 0.0);
  for (const char* n :
       {"12345", "98765432101", "5000000000000000000000", "31415926535897932384626"}) {
    const double shown =
        AutoplayUpgradeSkill::readNumber("+" + Utils::formatNumberK(BigInt(n)) + " DMG");
    EXPECT_NEAR(shown / std::stod(n), 1.0, 0.01) << n;
  }
}

// A mercenary level is worth its own damage and what the slots sharing mercenary damage with the
// taps add to them: the bot's figure for the latter is what the rules then give the taps.
TEST_F(AutoplayUpgrade, CountsWhatMercenaryDamageAddsToTheTaps) {
  const struct {
    const char* name;
    int mercenary0Level;
    int slots;  // of mercenary 0, opened in order
    int tapRelic;
  } cases[] = {
      {"the share alone", 10, 1, 0},
      {"raised by tap bonuses", 50, 3, 0},
      {"and by the tap relic", 50, 3, 5},
  };
  ASSERT_EQ(data_->getMercenaryPassiveSkillType(0, 0), rules::kPassiveTapFromMercenary);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    data_->setMercenaryLv(0, c.mercenary0Level);
    while (data_->getMercenaryPassiveSkillLv(0) < c.slots) data_->lvUpPassiveSkill(0);
    data_->setRelicLv(rules::kRelicTapDamage, c.tapRelic);
    data_->setMercenaryLv(4, 0);
    const double share = data_->getMercenaryPassiveSkillUpPercent(rules::kPassiveTapFromMercenary);
    ASSERT_GT(share, 0.0);
    const double tapBefore = data_->getPlayerTdmg().toDouble();
    const double mercenaryBefore = data_->getTotalMercenaryDps().toDouble();
    data_->setMercenaryLv(4, 100);
    const double tapGain = data_->getPlayerTdmg().toDouble() - tapBefore;
    const double mercenaryGain = data_->getTotalMercenaryDps().toDouble() - mercenaryBefore;
    EXPECT_NEAR(AutoplayUpgradeSkill::tapPerMercenaryDamage(share) * mercenaryGain / tapGain, 1.0,
                0.01);
  }
}

TEST_F(AutoplayUpgrade, BuysHeroLevelsThroughTheTabAtTheHundredfoldMultiple) {
  startBattle();
  pauseFieldOnly();
  data_->setSkillLv(0, 1);  // keeps the skill help out of the way
  data_->subCoin(data_->getCoin());
  data_->addCoin(data_->getPlayerLvUpCost(30, 1));
  auto b = bot();
  play(*b, 8.0);
  EXPECT_EQ(data_->getUnitPlayer(), 2) << "the multiple was switched with its button";
  EXPECT_GE(data_->getPlayerLv(), 30);
  EXPECT_GE(data_->getCoin(), BigInt(0));
  auto* skill = static_cast<AutoplayUpgradeSkill*>(b->findSkill(AutoplayUpgradeSkill::kName));
  EXPECT_GE(skill->getPurchases(), 1);
}

TEST_F(AutoplayUpgrade, BuysOnInTheSameTabWithoutSwitchingToReadTheOther) {
  startBattle();
  pauseFieldOnly();
  data_->setSkillLv(0, 1);
  // Every mercenary far out of reach: the hero's levels are all there is to buy.
  for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
    data_->setMercenaryLv(m, 3000);
    while (data_->getMercenaryPassiveSkillLv(m) < 7) data_->lvUpPassiveSkill(m);
  }
  dynamic_cast<MercenaryUpgrade*>(game_->getChildByTag(tags::kMercenaryPanel))->showRows();
  data_->subCoin(data_->getCoin());
  data_->addCoin(data_->getPlayerLvUpCost(10, 1));
  const int level = data_->getPlayerLv();
  auto b = bot();
  auto* skill = static_cast<AutoplayUpgradeSkill*>(b->findSkill(AutoplayUpgradeSkill::kName));
  const double dt = engine::Director::getInstance()->getAnimationInterval();
  bool refilled = false;
  bool mercenaryTabOpened = false;
  for (int i = 0; i < static_cast<int>(12.0 / dt) && skill->getPurchases() < 2; ++i) {
    b->update(dt);
    harness_.stepFrames(1);
    if (data_->getPlayerLv() > level && !refilled) {
      data_->addCoin(data_->getPlayerLvUpCost(10));
      refilled = true;
    }
    if (refilled && game_->isTabOpen(kTabMercenary)) mercenaryTabOpened = true;
  }
  EXPECT_EQ(skill->getPurchases(), 2);
  EXPECT_FALSE(mercenaryTabOpened) << "the second purchase followed the first in the hero tab";
}

TEST_F(AutoplayUpgrade, HiresAMercenaryWhoJoinsTheFieldAndOpensItsPassiveSlot) {
  startBattle();
  pauseFieldOnly();
  data_->setPlayerLv(100);
  data_->subCoin(data_->getCoin());
  data_->addCoin(BigInt(60));
  auto b = bot();
  play(*b, 8.0);
  EXPECT_EQ(data_->getMercenaryLv(0), 1);
  EXPECT_NE(game_->getMainLayer()->getChildByTag(tags::kMercenaryFirst), nullptr);
  // At its first passive level the team-wide slot is worth more than any level: the others are
  // strong, so doubling them beats a level of mercenary 0, and hero levels are out of reach.
  data_->setPlayerLv(3000);
  for (int s = 0; s < rules::kSkillNum; ++s) data_->setSkillLv(s, rules::kMaxSkillLv);
  hero()->initSkillBtn();
  for (int m = 1; m < DataManager::kMercenaryNum; ++m) {
    data_->setMercenaryLv(m, 200);
    while (data_->getMercenaryPassiveSkillLv(m) < 7) data_->lvUpPassiveSkill(m);
  }
  data_->setMercenaryLv(0, 10);
  mercenaries()->showRows();
  game_->showDps();
  data_->addCoin(data_->getMercenaryPassiveSkillCost(0));
  play(*b, AutoplayUpgradeSkill::kLookInterval + 4.0);
  EXPECT_EQ(data_->getMercenaryPassiveSkillLv(0), 1);
}

TEST_F(AutoplayUpgrade, OpensAGateBeforeTheBestLevelsAndLevelsOnBehindIt) {
  // Mercenary 3 stands at its level-50 slot, a tap-damage slot worth little by itself while
  // the taps are weak; its next levels give far more damage per coin than any level of the
  // others, further up their price curves.
  startBattle();
  pauseFieldOnly();
  data_->setPlayerLv(1000);
  for (int s = 0; s < rules::kSkillNum; ++s) data_->setSkillLv(s, rules::kMaxSkillLv);
  data_->setShowHelp(rules::kHelpPassiveSkill);  // its page pauses the field until tapped away
  constexpr int kGated = 3;
  constexpr int kOthers = 110;
  for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
    if (m == kGated) continue;
    data_->setMercenaryLv(m, kOthers);
    while (data_->getMercenaryPassiveSkillLv(m) < 4) data_->lvUpPassiveSkill(m);
  }
  data_->setMercenaryLv(kGated, 50);
  while (data_->getMercenaryPassiveSkillLv(kGated) < 2) data_->lvUpPassiveSkill(kGated);
  ASSERT_EQ(data_->getNextFriendUpgradeLv(kGated), 50);
  ASSERT_EQ(data_->getMercenaryPassiveSkillType(kGated, 2), rules::kPassiveTapDamage);
  // The tabs stay closed: the bot opens them itself.
  dynamic_cast<PlayerUpgrade*>(game_->getChildByTag(tags::kHeroPanel))->initSkillBtn();
  dynamic_cast<MercenaryUpgrade*>(game_->getChildByTag(tags::kMercenaryPanel))->showRows();
  game_->showDps();
  // Exactly the slot and ten levels behind it.
  BigInt coins = data_->getMercenaryPassiveSkillCost(kGated);
  for (int l = 50; l < 60; ++l) coins += data_->getMercenaryLvUpCostFromLv(kGated, l);
  data_->subCoin(data_->getCoin());
  data_->addCoin(coins);
  auto b = bot();
  play(*b, AutoplayUpgradeSkill::kLookInterval + 10.0);
  EXPECT_EQ(data_->getMercenaryPassiveSkillLv(kGated), 3);
  EXPECT_EQ(data_->getMercenaryLv(kGated), 60) << "the coins went to the levels behind the slot";
  for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
    if (m == kGated) continue;
    EXPECT_EQ(data_->getMercenaryLv(m), kOthers) << m;
  }
}

TEST_F(AutoplayUpgrade, SavesLongerForAnOfferManyTimesBetterThanWhatTheCoinsBuyNow) {
  // Hiring mercenary 4 gives several times the damage per coin of a level of mercenary 3, the
  // only other offer the coins reach, but the coins come in slowly.
  startBattle();
  pauseFieldOnly();
  data_->setPlayerLv(3000);
  for (int s = 0; s < rules::kSkillNum; ++s) data_->setSkillLv(s, rules::kMaxSkillLv);
  for (int m = 0; m < 3; ++m) {
    data_->setMercenaryLv(m, 300);
    while (data_->getMercenaryPassiveSkillLv(m) < 6) data_->lvUpPassiveSkill(m);
  }
  data_->setMercenaryLv(3, 60);
  while (data_->getMercenaryPassiveSkillLv(3) < 3) data_->lvUpPassiveSkill(3);
  dynamic_cast<PlayerUpgrade*>(game_->getChildByTag(tags::kHeroPanel))->initSkillBtn();
  dynamic_cast<MercenaryUpgrade*>(game_->getChildByTag(tags::kMercenaryPanel))->showRows();
  game_->showDps();
  data_->subCoin(data_->getCoin());
  const BigInt level = data_->getMercenaryLvUpCost(3, 1);
  const BigInt hire = data_->getMercenaryLvUpCost(4, 1);
  // Paid once a second: when the level is paid for, the hire is over fifteen minutes away.
  const BigInt income(12000);
  ASSERT_GT((hire - level) / income, BigInt(15 * 60));
  auto b = bot();
  const double dt = engine::Director::getInstance()->getAnimationInterval();
  int levelWhenHired = -1;
  for (int frame = 0; frame < static_cast<int>(1500.0 / dt) && levelWhenHired < 0; ++frame) {
    if (frame % 60 == 0) data_->addCoin(income);
    b->update(dt);
    harness_.stepFrames(1);
    if (data_->getMercenaryLv(4) > 0) levelWhenHired = data_->getMercenaryLv(3);
  }
  EXPECT_EQ(levelWhenHired, 60) << "hired, and no coin went to the far worse level before";
}

TEST_F(AutoplayUpgrade, LeavesTheShopOpenWhileAServerCheckOrItsOfferIsOn) {
  // Another skill is taking a free reward there: opening the hero tab would close the shop.
  for (bool offer : {false, true}) {
    SCOPED_TRACE(offer ? "offer window" : "server check");
    startBattle();
    pauseFieldOnly();
    data_->setSkillLv(0, 1);  // keeps the skill help out of the way
    data_->addCoin(data_->getPlayerLvUpCost(30, 1));
    const int level = data_->getTotalLevel();
    game_->toggleTab(kTabShop);
    harness_.stepSeconds(0.5);
    auto* shop = game_->getChildByTag(tags::kShopPanel);
    engine::Node* holder = offer ? shop : game_;
    const int tag = offer ? tags::kModalWindow : tags::kLoadingSpinner;
    holder->addChild(engine::Node::create(), tag, tag);
    auto b = bot();
    play(*b, AutoplayUpgradeSkill::kLookInterval + 4.0);
    EXPECT_TRUE(game_->isTabOpen(kTabShop));
    EXPECT_EQ(data_->getTotalLevel(), level);
    holder->removeChildByTag(tag);
    play(*b, 4.0);
    EXPECT_GT(data_->getTotalLevel(), level) << "buys once the check is over";
  }
}

TEST_F(AutoplayUpgrade, PushesOnPastTheLineThenPrestigesThroughTheRowAndTheWindowWhenItStalls) {
  // The first time a help page stands before the window; once read, the window comes up at once
  // and its answer waits for it to stop growing.
  for (bool helpRead : {false, true}) {
    SCOPED_TRACE(helpRead ? "help page read" : "first prestige");
    startBattle();
    pauseFieldOnly();
    if (helpRead) data_->setShowHelp(rules::kHelpPrestige);
    // Other help pages pause the field until a field tap, which this bot does not make.
    for (int page = 0; page < rules::kHelpPrestige; ++page) data_->setShowHelp(page);
    const int before = data_->getTotalPrestigeNum();
    data_->setArea(50);
    game_->refreshPrestigeButton();
    auto b = bot();
    // While the areas fall every few minutes the run goes on, however long it has been.
    const double quick = AutoplayUpgradeSkill::kSlowSpan / AutoplayUpgradeSkill::kSlowAreas * 0.8;
    for (int area = 51; area < 56; ++area) {
      play(*b, quick);
      ASSERT_EQ(data_->getTotalPrestigeNum(), before) << "at area " << area;
      data_->setArea(area);
      game_->refreshPrestigeButton();
    }
    // Then the run stands still: the last few areas have soon taken the slow span together.
    play(*b, AutoplayUpgradeSkill::kSlowSpan + 30.0);
    EXPECT_EQ(data_->getTotalPrestigeNum(), before + 1);
    EXPECT_EQ(data_->getArea(), 0);
    auto* skill = static_cast<AutoplayUpgradeSkill*>(b->findSkill(AutoplayUpgradeSkill::kName));
    EXPECT_EQ(skill->getPrestiges(), 1);
    Game* back = Autoplay::findGame();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getChildByTag(tags::kModalWindow), nullptr) << "the armour window was closed";
    EXPECT_EQ(back->getChildByTag(tags::kStoryWindow), nullptr);
  }
}

// A game started again past the line (a player back for a short session) has no record of the
// areas before: the area it stands at holding for its share of the slow span is enough.
TEST_F(AutoplayUpgrade, AGameStartedAgainPastTheLinePrestigesOnceItsAreaHolds) {
  startBattle();
  pauseFieldOnly();
  for (int page = 0; page <= rules::kHelpPrestige; ++page) data_->setShowHelp(page);
  const int before = data_->getTotalPrestigeNum();
  data_->setArea(60);
  game_->refreshPrestigeButton();
  auto b = bot();
  const double share = AutoplayUpgradeSkill::kSlowSpan / AutoplayUpgradeSkill::kSlowAreas;
  play(*b, share * 0.8);
  EXPECT_EQ(data_->getTotalPrestigeNum(), before) << "too soon";
  play(*b, share * 0.2 + AutoplayUpgradeSkill::kLookInterval + 30.0);
  EXPECT_EQ(data_->getTotalPrestigeNum(), before + 1);
}

}  // namespace
}  // namespace panels_test
