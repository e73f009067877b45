// Window texts that must stand on their plates in every language: nothing wraps past the lines
// the string tables give it, nothing runs off its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/achievement/achievement.h"
#include "game/panels/equip/equip_panel.h"
#include "game/panels/equip/mercenary_equip.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/login_bonus/login_bonus.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/panels/windows/final_save_window.h"
#include "game/panels/windows/quit_window.h"
#include "game/panels/windows/window_parts.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

using engine::testing::findByName;
using engine::testing::labelText;

// Holds the measuring helpers for the window texts. naturalWidth lays a label's string out afresh,
// and expectFits compares that width with the room a plate offers, so a text which the real label
// had to wrap shows up as too wide. expectCaptionsOnButtons and expectTextsApart judge the labels
// as they stand on screen instead. A text that doesn't fit is reported without ending the test, so
// the remaining texts are still measured.
class TextFitTest : public PanelTest {
 protected:
  // The width the label's text takes on one line per line break of its own.
  static float naturalWidth(const engine::Label* label) {
    // Only the string and the font size are handed on, not the original's dimensions, so this copy
    // breaks just at the string's own line breaks. Its content width is then that of the widest
    // line.
    auto* free =
        TranslateManager::getInstance()->getLabel(label->getString(), label->getSystemFontSize());
    return free->getContentSize().width;
  }
  // Every caption on every button of the subtree stands within its button (scale counted).
  static void expectCaptionsOnButtons(engine::Node* node, const std::string& where) {
    // A node that isn't a button is passed over, but the recursion below still enters its
    // children, so buttons deep in a scroll list are reached. The node must exist, as its children
    // are read without a test.
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
      for (auto* child : button->getChildren()) {
        auto* l = dynamic_cast<engine::Label*>(child);
        if (!l || l->getString().empty() || !l->isVisible()) continue;
        // The label's content size leaves out its own scale, so that is multiplied in; the
        // button's scale would act on both sides alike and is left out. A caption 300 wide at
        // scale 0.8 counts as 240 and passes on a button 250 wide.
        EXPECT_LE(l->getContentSize().width * l->getScaleX(), button->getContentSize().width)
            << where << ": \"" << l->getString() << "\"";
      }
    }
    for (auto* child : node->getChildren()) expectCaptionsOnButtons(child, where);
  }
  // No two texts laid directly in the window's content layer cover one another (their boxes
  // less the font's spacing around the ink).
  static void expectTextsApart(Modal* window, const std::string& where) {
    // Only direct children of the content layer are gathered, which puts their boxes in one
    // coordinate system and makes them comparable. Texts inside plates or buttons take no part.
    std::vector<engine::Label*> labels;
    for (auto* child : window->getChildLayer()->getChildren())
      if (auto* l = dynamic_cast<engine::Label*>(child); l && !l->getString().empty())
        labels.push_back(l);
    auto ink = [](const engine::Label* l) {
      const engine::Rect b = l->getBoundingBox();
      // A fifth of the font size comes off both the top and the bottom: at size 30 a box 36 high
      // counts as 24. Without this, two lines that overlap only in blank spacing would be
      // reported.
      const float pad = l->getSystemFontSize() * 0.2f;
      return engine::Rect(b.origin.x, b.origin.y + pad, b.size.width, b.size.height - 2 * pad);
    };
    // Starting j after i compares each pair once and never a label with itself.
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(ink(labels[i]).intersectsRect(ink(labels[j])))
            << where << ": \"" << labels[i]->getString() << "\" and \"" << labels[j]->getString()
            << "\"";
  }
  void expectFits(const engine::Label* label, float room, const std::string& what) {
    // Callers pass the result of a cast straight in, so a missing label is caught here. The
    // assertion leaves only this helper; the calling test goes on to its next text.
    ASSERT_NE(label, nullptr) << what;
    EXPECT_LE(naturalWidth(label), room) << what << ": \"" << label->getString() << "\"";
  }
};

TEST_F(TextFitTest, WindowTextsFitTheirPlatesInEveryLanguage) {
  // The narrowest screen the game lays out for.
  engine::Director::getInstance()->setDesignResolutionSize(600, 1024);
  for (int language : {0, 5, 8, 9, 19, 20}) {
    SCOPED_TRACE(language);
    data_->setLanguageType(language);
    TranslateManager::getInstance()->load();
    data_->setArea(63);
    data_->setCrystalSeed(12);
    // Levels at which the price buttons offer skills to learn.
    data_->setPlayerLv(1234);
    for (int s = 0; s < 4; ++s) data_->setSkillLv(s, s == 0 ? 10 : 3 - s + 1);
    data_->setMercenaryLv(0, 1000);
    data_->setMercenaryLv(1, 25);
    data_->setMercenaryLv(2, 8);
    data_->addCoin(BigInt("200000000"));
    start();

    // The price buttons of the hero and mercenary tabs; the prestige row's text within its row.
    for (int tab : {kTabHero, kTabMercenary}) {
      game_->toggleTab(tab);
      harness_.stepSeconds(0.5);
      if (tab == kTabHero) {
        auto* panel = dynamic_cast<PlayerUpgrade*>(game_->getChildByTag(kFooterTabs[tab].panelTag));
        ASSERT_NE(panel, nullptr);
        auto* row = panel->getScrollView()->getChildByTag(tags::hero_panel::kPrestigeRowBg);
        ASSERT_NE(row, nullptr);
        auto* detail = row->getChildByTag(tags::hero_panel::kPrestigeDetail);
        ASSERT_NE(detail, nullptr);
        EXPECT_GE(detail->getBoundingBox().getMinY(), 0.0f) << "the prestige text leaves its row";
      }
      expectCaptionsOnButtons(game_->getChildByTag(kFooterTabs[tab].panelTag),
                              "price buttons of tab " + std::to_string(tab));
      game_->toggleTab(tab);
      harness_.stepSeconds(0.5);
    }

    // The shop's free buttons: the caption on the button's face.
    game_->toggleTab(kTabShop);
    harness_.stepSeconds(0.5);
    auto* shop = game_->getChildByTag(kFooterTabs[kTabShop].panelTag);
    ASSERT_NE(shop, nullptr);
    for (int tag : {tags::shop::kFreeCoinButton, tags::shop::kFreeDiamondButton}) {
      auto* button = shop->getChildByTag(tag);
      ASSERT_NE(button, nullptr);
      expectFits(dynamic_cast<engine::Label*>(button->getChildren().back()),
                 button->getContentSize().width - 8, "free button");
    }
    game_->toggleTab(kTabShop);
    harness_.stepSeconds(0.5);

    // The empty relic list's hint: the lines the tables give it.
    data_->setShowHelp(rules::kHelpRelic);
    game_->toggleTab(kTabRelic);
    harness_.stepSeconds(0.5);
    auto* relics =
        dynamic_cast<RelicUpgrade*>(game_->getChildByTag(kFooterTabs[kTabRelic].panelTag));
    ASSERT_NE(relics, nullptr);
    auto* hint = dynamic_cast<engine::Label*>(
        findByName(relics->getScrollView(), RelicUpgrade::kEmptyHintName));
    ASSERT_NE(hint, nullptr);
    expectFits(hint, hint->getDimensions().width, "relic hint");
    game_->toggleTab(kTabRelic);
    harness_.stepSeconds(0.5);

    // The prestige window's four reward plates: two lines at most, as the tables break them.
    game_->toggleTab(kTabHero);
    harness_.stepSeconds(0.5);
    auto* hero = dynamic_cast<PlayerUpgrade*>(game_->getChildByTag(kFooterTabs[kTabHero].panelTag));
    ASSERT_NE(hero, nullptr);
    hero->showPrestigeBtn();
    hero->prestige();
    auto* prestige = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
    ASSERT_NE(prestige, nullptr);
    for (int p = 0; p < 4; ++p) {
      auto* plate = prestige->getChildLayer()->getChildByTag(p + 1);
      ASSERT_NE(plate, nullptr);
      engine::Label* caption = nullptr;
      for (auto* child : plate->getChildren())
        if (auto* l = dynamic_cast<engine::Label*>(child); l && l->getDimensions().width > 0)
          caption = l;
      ASSERT_NE(caption, nullptr);
      expectFits(caption, caption->getDimensions().width, "reward plate " + std::to_string(p));
    }
    game_->removeChildByTag(tags::kModalWindow);
    game_->toggleTab(kTabHero);
    harness_.stepSeconds(0.5);

    // The hero equipment's draw button: the caption beside the chest.
    PlayerEquip::open(game_, false);
    harness_.stepSeconds(0.5);
    auto* equip = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
    ASSERT_NE(equip, nullptr);
    auto* draw = equip->getChildLayer()->getChildByTag(EquipPanel::kGachaButtonTag);
    ASSERT_NE(draw, nullptr);
    auto* item =
        dynamic_cast<engine::MenuItemSprite*>(draw->getChildByTag(EquipPanel::kGachaButtonTag));
    ASSERT_NE(item, nullptr);
    engine::Node* face = item->getNormalImage();
    engine::Label* armour = nullptr;
    for (auto* child : face->getChildren())
      if (auto* l = dynamic_cast<engine::Label*>(child); l && l->getDimensions().width > 0)
        armour = l;
    ASSERT_NE(armour, nullptr);
    expectFits(armour, armour->getDimensions().width, "new armour");
    game_->removeChildByTag(tags::kModalWindow);

    // The achievement and login-bonus windows' headings.
    ASSERT_NE(Achievement::open(game_), nullptr);
    expectTextsApart(dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow)),
                     "achievements");
    game_->removeChildByTag(tags::kModalWindow);
    ASSERT_NE(LoginBonus::open(game_), nullptr);
    auto* bonus = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
    ASSERT_NE(bonus, nullptr);
    for (auto* child : bonus->getChildLayer()->getChildren())
      if (auto* l = dynamic_cast<engine::Label*>(child);
          l && l->getString() == TranslateManager::getInstance()->getString("loginbonus_warning"))
        expectFits(l, l->getDimensions().width, "login bonus: one line");
    game_->removeChildByTag(tags::kModalWindow);

    // The mercenary armour window, worn armour of every skill type: the skill's text ends above
    // the row of mercenaries.
    for (int mercenary = 0; mercenary < DataManager::kMercenaryNum; ++mercenary) {
      std::vector<bool> seen(8, false);
      data_->setMercenaryLv(mercenary, std::max(data_->getMercenaryLv(mercenary), 50));
      for (int armour = 0; armour < DataManager::kMercenaryArmorNum; ++armour) {
        const int type = data_->getMercenaryArmorType(mercenary, armour);
        if (type < 0 || type >= 8 || seen[type]) continue;
        seen[type] = true;
        SCOPED_TRACE(::testing::Message() << "mercenary " << mercenary << " armour " << armour);
        data_->setMercenaryArmorLv(mercenary, armour, std::max(1, armour));
        data_->setMercenaryEquipArmorNo(mercenary, armour);
        ASSERT_NE(MercenaryEquip::open(game_, mercenary), nullptr);
        auto* window = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
        ASSERT_NE(window, nullptr);
        auto* summary = window->getChildLayer()->getChildByTag(EquipPanel::kSummaryTag);
        auto* switcher = window->getChildLayer()->getChildByTag(EquipPanel::kSwitcherTag);
        ASSERT_NE(summary, nullptr);
        ASSERT_NE(switcher, nullptr);
        float rowTop = -1e9f;
        for (auto* item : switcher->getChildren())
          rowTop = std::max(rowTop, item->getBoundingBox().getMaxY());
        for (auto* child : summary->getChildren()) {
          auto* l = dynamic_cast<engine::Label*>(child);
          if (!l || l->getDimensions().width <= 0) continue;
          EXPECT_GE(l->getBoundingBox().getMinY(), rowTop) << "\"" << l->getString() << "\"";
        }
        game_->removeChildByTag(tags::kModalWindow);
      }
    }

    // The armour a prestige gave: its heading and description inside their box, apart.
    for (int mercenary = 0; mercenary < DataManager::kMercenaryNum; ++mercenary)
      for (int armour = 1; armour <= 3; ++armour) {
        SCOPED_TRACE(::testing::Message() << "armour " << mercenary << "/" << armour);
        data_->setPrestigeArmor(armour);
        data_->setPrestigeArmorMercenaryNo(mercenary);
        game_->showPrestigeArmor();
        auto* window = dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
        ASSERT_NE(window, nullptr);
        engine::Scale9Sprite* box = nullptr;
        for (auto* child : window->getChildLayer()->getChildren())
          if (auto* b = dynamic_cast<engine::Scale9Sprite*>(child)) box = b;
        ASSERT_NE(box, nullptr);
        const engine::Rect inside(0, 0, box->getContentSize().width, box->getContentSize().height);
        std::vector<engine::Rect> texts;
        for (auto* child : box->getChildren())
          if (auto* l = dynamic_cast<engine::Label*>(child)) {
            const engine::Rect r = l->getBoundingBox();
            EXPECT_TRUE(inside.containsPoint(r.origin) &&
                        inside.containsPoint(engine::Vec2(r.getMaxX(), r.getMaxY())))
                << "\"" << l->getString() << "\" leaves its box";
            texts.push_back(r);
          }
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_FALSE(texts[0].intersectsRect(texts[1])) << "heading and description";
        game_->removeChildByTag(tags::kModalWindow);
      }

    // The quit question: one line.
    game_->openQuitWindow();
    auto* quit = dynamic_cast<QuitWindow*>(game_->getChildByTag(tags::kModalWindow));
    ASSERT_NE(quit, nullptr);
    auto* question = dynamic_cast<engine::Label*>(findByName(quit, QuitWindow::kQuestionName));
    ASSERT_NE(question, nullptr);
    expectFits(question, question->getDimensions().width, "quit question");
    game_->removeChildByTag(tags::kModalWindow);

    // The question when the last save fails: its lines, and both captions on their buttons.
    game_->openFinalSaveWindow();
    auto* finalSave = dynamic_cast<FinalSaveWindow*>(game_->getChildByTag(tags::kFinalSaveWindow));
    ASSERT_NE(finalSave, nullptr);
    auto* finalQuestion =
        dynamic_cast<engine::Label*>(findByName(finalSave, FinalSaveWindow::kQuestionName));
    ASSERT_NE(finalQuestion, nullptr);
    expectFits(finalQuestion, finalQuestion->getDimensions().width, "final save question");
    for (const char* name : {FinalSaveWindow::kRetryName, FinalSaveWindow::kQuitName}) {
      auto* item = findByName(finalSave, name);
      ASSERT_NE(item, nullptr);
      auto* caption = item->getChildByName(window_parts::kCaptionName);
      ASSERT_NE(caption, nullptr);
      EXPECT_LE(caption->getContentSize().width * caption->getScaleX(),
                item->getContentSize().width)
          << name;
    }
    expectTextsApart(finalSave, "final save question");
    game_->removeChildByTag(tags::kFinalSaveWindow);
  }
}

// The login bonus's receive row: "DAY n", the diamond and "x amount" side by side on the screen,
// clear of the receive button, and the failed check's mark beside the caption on the button.
TEST_F(TextFitTest, TheLoginBonusRowStandsClearOfItsButtonInEveryLanguage) {
  namespace tg = tags::login_bonus;
  engine::Director::getInstance()->setDesignResolutionSize(600, 1024);
  auto* clock = engine::Director::getInstance()->getClock();
  const double today = clock->nowPrecise();
  auto worldBox = [](const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
    return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
  };
  // Days 10 and 15 pay the widest amounts (150 and 200).
  for (int taken : {9, 14}) {
    clock->set(today - 86400.0);
    while (data_->getLoginBonusDay() < taken) data_->receiveLoginBonus();
    clock->set(today);
    for (int language : {0, 5, 8, 9, 19, 20}) {
      SCOPED_TRACE(::testing::Message() << "language " << language << ", day " << taken + 1);
      data_->setLanguageType(language);
      TranslateManager::getInstance()->load();
      start();
      auto* window = LoginBonus::open(game_);
      ASSERT_NE(window, nullptr);
      window->showLoginBonusReceiveBtn(kDeviceTimeNoAnswer);
      harness_.stepSeconds(0.5);
      auto* item = dynamic_cast<engine::MenuItemSprite*>(findByName(window, tg::kOkItem));
      ASSERT_NE(item, nullptr);
      const engine::Rect button = worldBox(item);
      float lastRight = 0;
      for (const char* name : {tg::kRowDay, tg::kRowDiamond, tg::kRowAmount}) {
        auto* part = findByName(window, name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Rect box = worldBox(part);
        EXPECT_GE(box.getMinX(), std::max(lastRight, 0.0f))
            << name << " overlaps what is left of it";
        EXPECT_LT(box.getMaxX(), button.getMinX()) << name << " runs into the button";
        lastRight = box.getMaxX();
      }
      EXPECT_EQ(labelText(findByName(window, tg::kRowAmount)),
                Utils::format("x %d", data_->getLoginBonusDiamondNum(taken)));
      // The mark and the caption share the button's face without touching.
      auto* face = item->getNormalImage();
      auto* mark = findByName(face, tg::kCheckMark);
      ASSERT_NE(mark, nullptr) << "no mark for the failed check";
      const engine::Rect markBox = worldBox(mark);
      EXPECT_TRUE(button.containsPoint(engine::Vec2(markBox.getMinX(), markBox.getMinY())) &&
                  button.containsPoint(engine::Vec2(markBox.getMaxX(), markBox.getMaxY())));
      for (auto* child : face->getChildren())
        if (auto* caption = dynamic_cast<engine::Label*>(child)) {
          const engine::Rect box = worldBox(caption);
          EXPECT_GE(box.getMinX(), button.getMinX());
          EXPECT_LT(box.getMaxX(), markBox.getMinX()) << "\"" << caption->getString() << "\"";
        }
      game_->removeChildByTag(tags::kModalWindow);
    }
  }
}

}  // namespace
}  // namespace panel_test
