// Window texts that must stand on their plates in every language: nothing wraps past the lines
// the string tables give it, nothing runs off its button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/equip/equip_panel.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/windows/quit_window.h"
#include "game/state/translate_manager.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

using engine::testing::findByName;

class TextFitTest : public PanelTest {
 protected:
  // The width the label's text takes on one line per line break of its own.
  static float naturalWidth(const engine::Label* label) {
    auto* free =
        TranslateManager::getInstance()->getLabel(label->getString(), label->getSystemFontSize());
    return free->getContentSize().width;
  }
  void expectFits(const engine::Label* label, float room, const std::string& what) {
    ASSERT_NE(label, nullptr) << what;
    EXPECT_LE(naturalWidth(label), room) << what << ": \"" << label->getString() << "\"";
  }
};

TEST_F(TextFitTest, WindowTextsFitTheirPlatesInEveryLanguage) {
  for (int language : {0, 5, 8, 9, 19, 20}) {
    SCOPED_TRACE(language);
    data_->setLanguageType(language);
    TranslateManager::getInstance()->load();
    data_->setArea(63);
    data_->setCrystalSeed(12);
    start();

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

    // The quit question: one line.
    game_->openQuitWindow();
    auto* quit = dynamic_cast<QuitWindow*>(game_->getChildByTag(tags::kModalWindow));
    ASSERT_NE(quit, nullptr);
    auto* question = dynamic_cast<engine::Label*>(findByName(quit, QuitWindow::kQuestionName));
    ASSERT_NE(question, nullptr);
    expectFits(question, question->getDimensions().width, "quit question");
    game_->removeChildByTag(tags::kModalWindow);
  }
}

}  // namespace
}  // namespace panel_test
