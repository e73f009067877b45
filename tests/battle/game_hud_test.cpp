// The header's currencies, glow and pulses; the notice plates; the login-bonus and warning
// buttons and the warning window.
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "game/battle/notice.h"
#include "game/battle/ui.h"
#include "game/panels/common/modal.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

using engine::testing::findByName;
using engine::testing::labelText;

// Checks what the battle's heads-up display shows by changing the shared game data and stepping
// the clock, then reading labels, nodes and notice plates by tag. The header picks up new values
// on a later frame, so a test steps at least one frame between a change and its check. Notices
// draw on the same skill times that the battle counts down, which is why some tests change or
// compare those times directly. The warning and login-bonus tests follow a button from its
// appearance to its removal. Vertical positions are measured down from the top of the visible
// area.
class GameHud : public GameTest {
 protected:
  UI* header() const { return game_->getHeader(); }
  std::string value(int tag) const { return labelText(header()->getChildByTag(tag)); }
  float top() const {
    auto* d = engine::Director::getInstance();
    return d->getVisibleOrigin().y + d->getVisibleSize().height;
  }
  engine::Vec2 centreOf(engine::Node* node) const {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
  }
};

TEST_F(GameHud, TheHeaderShowsTheFourCurrenciesAndFollowsThem) {
  start(0.2);
  ASSERT_NE(header(), nullptr);
  EXPECT_EQ(header()->getLocalZOrder(), tags::kHeader);
  // Coins can only be added here, so the difference is added: whatever the save starts with, the
  // total becomes 1234567.
  data_->addCoin(BigInt(1234567) - data_->getCoin());
  data_->setDiamond(12);
  data_->setCrystalSeed(3456);
  data_->setCrystal(7);
  harness_.stepFrames(1);
  EXPECT_EQ(value(UI::kCoinValue), data_->getFormatCoin());
  EXPECT_EQ(value(UI::kDiamondValue), Utils::formatNumberK(BigInt(12)));
  EXPECT_EQ(value(UI::kSeedValue), Utils::formatNumberK(BigInt(3456)));
  EXPECT_EQ(value(UI::kCrystalValue), "7");
  for (int tag : {UI::kCoinIcon, UI::kCoinPlate, UI::kDiamondIcon, UI::kDiamondPlate, UI::kSeedIcon,
                  UI::kSeedPlate, UI::kCrystalIcon}) {
    auto* node = header()->getChildByTag(tag);
    ASSERT_NE(node, nullptr) << tag;
    // Icons and plates share one line, 25 units below the top edge, whichever currency they belong
    // to.
    EXPECT_FLOAT_EQ(node->getPositionY(), top() - 25) << tag;
  }
  auto* coin = header()->getChildByTag(UI::kCoinValue);
  EXPECT_TRUE(coin->getColor() == engine::Color3B(255, 255, 255));
  // The bar exists only while the double-coin time runs, so its absence is checked before that
  // time is started.
  EXPECT_EQ(header()->getChildByTag(UI::k2xBar), nullptr);

  data_->startCoin2xTime();
  harness_.stepFrames(1);
  EXPECT_TRUE(coin->getColor() == engine::Color3B(254, 215, 0)) << "gold while coins count twice";
  auto* bar = header()->getChildByTag(UI::k2xBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(labelText(bar->getChildByTag(UI::k2xLabel)), Utils::intToHMS(data_->getCoin2xTime()));
}

TEST_F(GameHud, TheCrystalGlowAppearsAtOneAndGoesAtZero) {
  // Set before the scene is built, so the header is created with no crystals and its first state
  // is tested as well as the later changes.
  data_->setCrystal(0);
  start(0.2);
  EXPECT_EQ(header()->getChildByTag(UI::kCrystalGlow), nullptr);
  data_->setCrystal(1);
  harness_.stepFrames(1);
  EXPECT_NE(header()->getChildByTag(UI::kCrystalGlow), nullptr);
  // Going from 1 to 5 crosses no threshold: the glow stays as it was, and only a return to 0 takes
  // it away.
  data_->setCrystal(5);
  harness_.stepFrames(1);
  EXPECT_NE(header()->getChildByTag(UI::kCrystalGlow), nullptr);
  data_->setCrystal(0);
  harness_.stepFrames(1);
  EXPECT_EQ(header()->getChildByTag(UI::kCrystalGlow), nullptr);
}

TEST_F(GameHud, QuickPickupsPulseTheCoinIconAtMostOncePerTenthOfASecond) {
  start(0.2);
  auto* icon = header()->getChildByTag(UI::kCoinIcon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getNumberOfRunningActions(), 0u) << "building the header does not pulse";
  std::vector<int> pulseFrames;
  for (int frame = 0; frame < 30; ++frame) {
    // The state is read before the pickup call, so a pulse is recorded only on the frame where the
    // icon goes from idle to animated. A call that finds the pulse still running adds nothing to
    // the list.
    const bool before = icon->getNumberOfRunningActions() > 0;
    game_->animationCoin();  // a coin lands every frame
    if (!before && icon->getNumberOfRunningActions() > 0) {
      pulseFrames.push_back(frame);
      EXPECT_NE(findByName(icon, "light"), nullptr);
    }
    harness_.stepFrames(1);
  }
  // Pulses at the closest allowed spacing would start on frames 0, 6, 12, 18 and 24. Asking for
  // three leaves room for a slower rhythm, yet still fails if the icon stops pulsing after the
  // first pickup.
  ASSERT_GE(pulseFrames.size(), 3u);
  for (size_t i = 1; i < pulseFrames.size(); ++i) {
    EXPECT_GE(pulseFrames[i] - pulseFrames[i - 1], 6) << "0.1 s at 60 frames a second";
  }
  harness_.stepSeconds(0.2);
  EXPECT_EQ(findByName(icon, "light"), nullptr) << "the flash goes after 0.1 s";
  EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
}

TEST_F(GameHud, NoticesStackDownwardsAndCloseTheGapWhenOneEnds) {
  start(0.2);
  game_->showNotice(rules::kSkillTapDamage);
  game_->showNotice(rules::kNoticeCoinGet, "12");
  // Ten seconds keeps this plate up well past the three seconds of the coin plate, so the coin
  // plate in the middle is the one that ends first.
  data_->setAutoFingerTime(10.0f);
  game_->showNotice(rules::kNoticeAutoFinger);
  // This is a reference to the battle's own list, so the later size and index checks see plates
  // leave it without fetching it again.
  const auto& notices = game_->getNotices();
  ASSERT_EQ(notices.size(), 3u);
  // Plate number i stands at 90 + 25 * i below the top, which gives 90, 115 and 140. When the
  // middle plate ends, the last one becomes number 1 and moves from 140 to 115.
  EXPECT_FLOAT_EQ(notices[0]->getPositionY(), top() - 90);
  EXPECT_FLOAT_EQ(notices[1]->getPositionY(), top() - 115);
  EXPECT_FLOAT_EQ(notices[2]->getPositionY(), top() - 140);
  EXPECT_EQ(notices[1]->getCaption(), "+12 GET");
  EXPECT_EQ(notices[0]->getLocalZOrder(), tags::kNotice);
  // The coin plate (3 s) ends first; the auto-finger plate moves up into its place.
  harness_.stepSeconds(3.1);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1]->getSkillNo(), rules::kNoticeAutoFinger);
  EXPECT_FLOAT_EQ(notices[1]->getPositionY(), top() - 115);
  EXPECT_NE(labelText(notices[1]->getChildByTag(Notice::kCaptionTag)).find("s"), std::string::npos);
  // The auto finger's plate follows the time the battle counts down.
  data_->setAutoFingerTime(0.0f);
  harness_.stepFrames(2);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->getSkillNo(), rules::kSkillTapDamage);
}

TEST_F(GameHud, UsingASkillAgainRestartsItsPlateInsteadOfStacking) {
  start(0.2);
  game_->showNotice(rules::kSkillGiant);
  harness_.stepSeconds(1.0);
  // Taken after a second of use, this is less than the full time. The second use must raise it
  // again, and the plate's own time must agree with the stored one.
  const float afterASecond = data_->getSkillTime(rules::kSkillGiant);
  game_->showNotice(rules::kSkillGiant);
  EXPECT_EQ(game_->getNotices().size(), 1u);
  EXPECT_GT(data_->getSkillTime(rules::kSkillGiant), afterASecond);
  EXPECT_FLOAT_EQ(game_->getNotices()[0]->getTime(), data_->getSkillTime(rules::kSkillGiant));
}

TEST_F(GameHud, TheEndOfTheGiantPlatesPostsTheirEvents) {
  start(0.2);
  watch({events::kEndGiant, events::kEndGiantMercenary});
  game_->showNotice(rules::kSkillGiant);
  game_->showNotice(rules::kSkillGiantMercenary);
  // Skill time passes only while the plate is up and the battle runs.
  game_->tapPauseBtn(false);
  const float paused = data_->getSkillTime(rules::kSkillGiant);
  harness_.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(data_->getSkillTime(rules::kSkillGiant), paused);
  game_->tapResumeBtn();
  // The extra 0.2 s lets the last frames of the countdown pass. Both plates must be gone by then,
  // so the mercenary plate may not outlast the other by more than that margin.
  harness_.stepSeconds(data_->getSkillTime(rules::kSkillGiant) + 0.2);
  EXPECT_TRUE(game_->getNotices().empty());
  EXPECT_EQ(posted_.size(), 2u);
  // The two plates end at about the same moment, so the test looks for each name and does not rely
  // on their order.
  EXPECT_NE(std::find(posted_.begin(), posted_.end(), events::kEndGiant), posted_.end());
  EXPECT_NE(std::find(posted_.begin(), posted_.end(), events::kEndGiantMercenary), posted_.end());
}

TEST_F(GameHud, AFailedServerCheckShowsTheWarningButtonAndItsWindowOpensAndCloses) {
  start(0.2);
  // The test host has no network: the foreground check answers "no answer".
  data_->setForgroundFlg(true);
  harness_.stepFrames(1);
  auto* button = game_->getChildByTag(tags::kWarningButton);
  ASSERT_NE(button, nullptr);
  harness_.tap(centreOf(button->getChildByTag(0)));
  EXPECT_EQ(game_->getChildByTag(tags::kWarningButton), nullptr) << "pressing removes it";
  auto* window = dynamic_cast<Modal*>(game_->getChildByTag(tags::kWarningWindow));
  ASSERT_NE(window, nullptr);
  const std::string text = TranslateManager::getInstance()->getString("network_warning");
  EXPECT_NE(findByName(window, "win"), nullptr);
  bool found = false;
  // The text may be on any child of the window's layer. The result is gathered over all of them,
  // and one match is enough.
  for (auto* child : window->getChildLayer()->getChildren()) found |= labelText(child) == text;
  EXPECT_TRUE(found) << "the window says why";
  harness_.stepSeconds(0.5);
  // The close button's tagged node is a container; the item to press is its first child.
  auto* close = window->getChildLayer()->getChildByTag(Modal::kCloseButtonTag)->getChildren()[0];
  harness_.tap(centreOf(close));
  harness_.stepSeconds(0.4);
  EXPECT_EQ(game_->getChildByTag(tags::kWarningWindow), nullptr);

  // The earlier button was removed by the press, so the one found here must come from this second
  // kind of warning.
  game_->showDeviceTimeWarning();
  EXPECT_NE(game_->getChildByTag(tags::kWarningButton), nullptr);
}

TEST_F(GameHud, TheLoginBonusButtonShowsOnlyWhileTheBonusIsDue) {
  start(0.2);
  ASSERT_TRUE(data_->canReceiveLoginBonus());
  game_->showLoginBonusBtn();
  auto* menu = game_->getChildByTag(tags::kLoginBonusButton);
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(menu->getChildByTag(0)->getPositionY(), top() - 295);
  // Taking the bonus does not itself remove the button in this test. The next call to
  // showLoginBonusBtn looks at the state again and clears the button that is no longer due.
  data_->receiveLoginBonus();
  game_->showLoginBonusBtn();
  EXPECT_EQ(game_->getChildByTag(tags::kLoginBonusButton), nullptr);
}

}  // namespace
}  // namespace battle_test
