// The bot's equipment skill, acting only through taps: it puts on a newly owned avatar, starts a
// development it can pay for, confirms it once finished, and draws from the gacha.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_equip_skill.h"
#include "game/autoplay/autoplay_story_skill.h"
#include "game/autoplay/autoplay_window_skill.h"
#include "game/battle/battle_tags.h"
#include "game/panels/common/modal.h"
#include "game/panels/equip/equip_panel.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/rule_book.h"
#include "host/desktop_host.h"
#include "tests/panels/live_services.h"
#include "tests/panels/panel_tap_fixture.h"
#include "tests/timeserver/timeserver_process.h"

namespace panel_test {
namespace {

class AutoplayEquip : public PanelTest {
 protected:
  void TearDown() override {
    ServerConfig::setBaseUrl("");
    PanelTest::TearDown();
    host_.reset();
  }
  void startServices() { startLiveServices(host_, server_); }
  // Frames with the bot acting before each, until `done` or `seconds` of game time; a server
  // check in flight is answered before the next frame.
  template <class Done>
  void play(Autoplay& bot, double seconds, Done done) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5) && !done(); ++i) {
      bot.update(dt);
      harness_.stepFrames(1);
      awaitServerReplies();
    }
  }
  // Coins paid out: the battle's mercenaries keep earning meanwhile.
  BigInt spent() const { return data_->getTotalCoin() - data_->getCoin() - spentBefore_; }
  BigInt spentBefore_;
  std::unique_ptr<host::DesktopHost> host_;
  std::unique_ptr<korvel::testing::TimeServerProcess> server_;
};

TEST_F(AutoplayEquip, TheEquipSkillWearsDevelopsAndDrawsThroughTheWindowsThreaded) {
  for (int help : {rules::kHelpPlayerEquip, rules::kHelpUpgradeWindow}) data_->setShowHelp(help);
  data_->setPlayerAvatarUpgradeLv(0, 2);
  data_->setFairyAvatarUpgradeLv(0, 2);
  data_->setAvatar(5, 0, true);
  data_->setDiamond(250);
  data_->addCoin(BigInt(1000));
  startServices();
  start();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayStorySkill>());
  bot.addSkill(std::make_unique<AutoplayEquipSkill>());
  auto* skill = static_cast<AutoplayEquipSkill*>(bot.findSkill(AutoplayEquipSkill::kName));

  play(bot, 4 * AutoplayEquipSkill::kVisitInterval, [&] {
    return data_->getDiamond() == 50 && data_->getDevelopmentStatusPlayer() != 0 &&
           data_->getEquipAvatar(0) == 0;
  });
  EXPECT_EQ(skill->getGachaDraws(), 2);
  EXPECT_EQ(data_->getDiamond(), 50);
  EXPECT_EQ(data_->getGachaRestNum(), 62 + 5 - 1 - 2);
  // The new avatar (level 0) was put on and is the one in development; meanwhile the best one
  // is worn again.
  EXPECT_EQ(skill->getDevelopmentsStarted(), 1);
  EXPECT_GE(skill->getEquipped(), 2);
  EXPECT_EQ(data_->getInDevelopmentPlayerAvatarType(), 0);
  EXPECT_EQ(data_->getInDevelopmentPlayerNo(), 5);
  EXPECT_EQ(data_->getEquipAvatar(0), 0);

  // A visit past the minute the first level takes confirms it.
  play(bot, 6 * AutoplayEquipSkill::kVisitInterval,
       [&] { return data_->getPlayerAvatarUpgradeLv(5) == 1; });
  EXPECT_GE(skill->getDevelopmentsConfirmed(), 1);
  EXPECT_EQ(data_->getPlayerAvatarUpgradeLv(5), 1);
}

// A fairy of a lower level than every hero avatar is developed through the fairy tab.
TEST_F(AutoplayEquip, AFairyIsDevelopedThroughItsTabThreaded) {
  for (int help : {rules::kHelpPlayerEquip, rules::kHelpUpgradeWindow}) data_->setShowHelp(help);
  data_->setPlayerAvatarUpgradeLv(0, 3);
  data_->setFairyAvatarUpgradeLv(0, 1);
  data_->setAvatar(3, 1, true);
  data_->addCoin(BigInt(100000));
  spentBefore_ = spent();
  startServices();
  start();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayStorySkill>());
  bot.addSkill(std::make_unique<AutoplayEquipSkill>());
  play(bot, 3 * AutoplayEquipSkill::kVisitInterval, [&] {
    return data_->getDevelopmentStatusPlayer() != 0 && data_->getEquipAvatar(1) == 0 &&
           !game_->getChildByTag(tags::kModalWindow);
  });
  EXPECT_EQ(data_->getInDevelopmentPlayerAvatarType(), 1);
  EXPECT_EQ(data_->getInDevelopmentPlayerNo(), 3);
  EXPECT_EQ(data_->getEquipAvatar(1), 0);
  EXPECT_EQ(data_->getEquipAvatar(0), 0);
  EXPECT_EQ(spent(), data_->getDevelopCostPlayer(0, 1));
}

// Mercenary armour: through a hired mercenary's row to its armour window, where the new armour is
// worn and developed, and confirmed by a later visit once the minute has passed.
TEST_F(AutoplayEquip, AMercenarysArmourIsDevelopedThroughItsRowThreaded) {
  for (int help : {rules::kHelpMercenaryEquip, rules::kHelpUpgradeWindow}) data_->setShowHelp(help);
  // The hero side has nothing to do: its pieces are at the top level.
  data_->setPlayerAvatarUpgradeLv(0, EquipPanel::kMaxLevel);
  data_->setFairyAvatarUpgradeLv(0, EquipPanel::kMaxLevel);
  data_->setMercenaryLv(0, 10);
  data_->setMercenaryArmorLv(0, 0, 2);
  data_->setMercenaryLv(2, 10);
  data_->setMercenaryArmorLv(2, 0, 1);
  data_->setMercenaryArmorLv(2, 6, 0);
  data_->addCoin(BigInt(1000000));
  spentBefore_ = spent();
  startServices();
  start();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayStorySkill>());
  bot.addSkill(std::make_unique<AutoplayEquipSkill>());
  auto* skill = static_cast<AutoplayEquipSkill*>(bot.findSkill(AutoplayEquipSkill::kName));
  play(bot, 3 * AutoplayEquipSkill::kVisitInterval, [&] {
    return data_->getDevelopmentStatusMercenary() != 0 && data_->getMercenaryEquipArmorNo(2) == 0 &&
           !game_->getChildByTag(tags::kModalWindow);
  });
  EXPECT_EQ(skill->getDevelopmentsStarted(), 1);
  EXPECT_EQ(data_->getInDevelopmentMercenaryNo(), 2);
  EXPECT_EQ(data_->getInDevelopmentMercenaryArmorNo(), 6);
  EXPECT_EQ(data_->getMercenaryEquipArmorNo(2), 0);
  EXPECT_EQ(spent(), data_->getDevelopCostMercenary(2, 0));
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);

  play(bot, 6 * AutoplayEquipSkill::kVisitInterval,
       [&] { return data_->getMercenaryArmorLv(2, 6) == 1; });
  EXPECT_GE(skill->getDevelopmentsConfirmed(), 1);
  EXPECT_EQ(data_->getMercenaryArmorLv(2, 6), 1);
  EXPECT_EQ(data_->getDevelopmentStatusMercenary(), 0);
}

// Developments running on both sides and no diamonds for a draw: no visit is made, so the
// battle stays in view.
TEST_F(AutoplayEquip, WithNothingToDoNoWindowIsOpened) {
  data_->setMercenaryLv(1, 10);
  // Long developments: they stay running for the whole test.
  data_->setPlayerAvatarUpgradeLv(0, 5);
  data_->setMercenaryArmorLv(1, 0, 5);
  data_->addCoin(BigInt(1000000));
  data_->setDiamond(0);
  data_->startDevelopmentPlayer(0);
  data_->startDevelopmentMercenary(1);
  start();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayEquipSkill>());
  bool opened = false;
  play(bot, 3 * AutoplayEquipSkill::kVisitInterval, [&] {
    opened = opened || game_->getChildByTag(tags::kModalWindow) || game_->isAnyTabOpen();
    return opened;
  });
  EXPECT_FALSE(opened);
}

// Another hand that closes every warning the moment it shows, before the equipment skill looks:
// the skill must still see that nothing started.
class QuickWarningCloser : public AutoplaySkill {
 public:
  const char* name() const override { return "quick-warnings"; }
  void update(AutoplayContext& context, double) override {
    auto* warning = dynamic_cast<Modal*>(context.find({tags::kWarningWindow}));
    if (!warning || !warning->getCloseOkFlg()) return;
    auto* menu = warning->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
    if (menu && !menu->getChildren().empty()) context.tapNode(menu->getChildren().front());
  }
};

// No server answers the check: a warning comes up, with the offer to finish at once for diamonds
// the bot does not have. Either it reads the warning, or another hand closed it first.
class AutoplayEquipRefused : public AutoplayEquip, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoplayEquipRefused, ARefusedDevelopmentEndsTheVisitAndTheNextWaitsItsTurn) {
  const bool warningClosedFirst = GetParam();
  for (int help : {rules::kHelpPlayerEquip, rules::kHelpUpgradeWindow}) data_->setShowHelp(help);
  data_->addCoin(BigInt(1000));
  start();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayStorySkill>());
  if (warningClosedFirst) bot.addSkill(std::make_unique<QuickWarningCloser>());
  bot.addSkill(std::make_unique<AutoplayWindowSkill>());
  bot.addSkill(std::make_unique<AutoplayEquipSkill>());
  auto* skill = static_cast<AutoplayEquipSkill*>(bot.findSkill(AutoplayEquipSkill::kName));
  const int visits = 3;
  double open = 0.0, longest = 0.0, shut = 0.0, shortestPause = 1e9;
  int opened = 0;
  const double dt = engine::Director::getInstance()->getAnimationInterval();
  play(bot, visits * AutoplayEquipSkill::kVisitInterval + 10.0, [&] {
    const bool windowUp = game_->getChildByTag(tags::kModalWindow) != nullptr;
    if (windowUp && open == 0.0 && opened++ > 0) shortestPause = std::min(shortestPause, shut);
    open = windowUp ? open + dt : 0.0;
    longest = std::max(longest, open);
    shut = windowUp ? 0.0 : shut + dt;
    return false;
  });
  EXPECT_GE(skill->getDevelopmentsStarted(), 1);
  EXPECT_LE(skill->getDevelopmentsStarted(), visits);
  EXPECT_LT(longest, AutoplayEquipSkill::kGiveUpSeconds);
  // The pause between visits counts from the end of one: the battle is in view that long.
  EXPECT_GE(opened, 2);
  EXPECT_GE(shortestPause, AutoplayEquipSkill::kVisitInterval);
  EXPECT_EQ(data_->getDevelopmentStatusPlayer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, AutoplayEquipRefused, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WarningClosedByAnotherHand" : "WarningRead";
                         });

}  // namespace
}  // namespace panel_test
