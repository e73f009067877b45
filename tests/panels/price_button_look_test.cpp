// The level-up buttons of the hero, mercenary and relic tabs look disabled when they cannot be
// paid: grey plate, dimmed captions, as on screen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/pixels.h"
#include "engine/ui/button.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/common/c_button.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/state/rule_book.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

class PriceButtonLook : public UpgradeTest {
 protected:
  // The list's node, scrolled into view.
  engine::Node* shown(UpgradePanel* p, int tag) {
    engine::Node* node = inList(p, tag);
    engine::Vec2 at;
    if (node && !p->revealForTap(node, &at)) return nullptr;
    return node;
  }
};

// Mean brightness of the button's face below its number plate (its title and detail), as drawn.
double faceBrightness(const engine::testing::Image& frame, const engine::Node* button) {
  const engine::Size s = button->getContentSize();
  const engine::Vec2 lo = button->convertToWorldSpace(engine::Vec2(8, 6));
  const engine::Vec2 hi = button->convertToWorldSpace(engine::Vec2(s.width - 8, s.height * 0.55f));
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
      const engine::testing::Pixel p = frame.at(x, y);
      sum += (p.r + p.g + p.b) / 3.0;
      ++n;
    }
  return n ? sum / n : 0;
}

TEST_F(PriceButtonLook, AButtonThatCannotBePaidIsClearlyGreyer) {
  const BigInt rich("1000000000000000000000000000000");
  struct Case {
    const char* name;
    int tab;
    std::function<void(DataManager*)> prepare;  // before the battle starts
    std::function<engine::Node*()> button;
    std::function<void(DataManager*, bool)> pay;  // rich enough or penniless
  };
  namespace hp = tags::hero_panel;
  namespace mp = tags::mercenary_panel;
  const auto coins = [rich](DataManager* d, bool can) {
    d->subCoin(d->getCoin());
    if (can) d->addCoin(rich);
  };
  const auto none = [](DataManager*) {};
  const Case cases[] = {
      {"hero level", kTabHero, none, [this] { return shown(hero(), hp::kLevelUpButton); }, coins},
      {"hero skill", kTabHero, none, [this] { return shown(hero(), hp::kSkillButtonFirst); },
       coins},
      {"mercenary hire", kTabMercenary, none,
       [this] { return shown(mercenaries(), mp::kButtonFirst); }, coins},
      {"passive slot", kTabMercenary, [](DataManager* d) { d->setMercenaryLv(0, 10); },
       [this] { return shown(mercenaries(), mp::kButtonFirst); }, coins},
      {"relic", kTabRelic,
       [](DataManager* d) {
         d->setRelicLv(0, 1);
         d->setShowHelp(rules::kHelpRelic);
       },
       [this]() -> engine::Node* { return panel<RelicUpgrade>(tags::kRelicPanel)->lvUpButton(0); },
       [](DataManager* d, bool can) { d->setCrystal(can ? 1000000 : 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshState();
    c.prepare(data_);
    startBattle();
    game_->toggleTab(c.tab);
    harness_.stepSeconds(0.5);
    engine::Node* button = c.button();
    ASSERT_NE(button, nullptr);
    double brightness[2];
    for (bool can : {true, false}) {
      c.pay(data_, can);
      if (auto* relics = dynamic_cast<RelicUpgrade*>(game_->getChildByTag(tags::kRelicPanel)))
        relics->redrawLvUpBtn();
      harness_.stepFrames(2);
      ASSERT_EQ(dynamic_cast<engine::ui::Button*>(button)->isEnabled(), can);
      brightness[can] = faceBrightness(engine::testing::drawFrame(), button);
    }
    EXPECT_GT(brightness[true] - brightness[false], 40.0)
        << "affordable " << brightness[true] << ", not " << brightness[false];
  }
}

}  // namespace
}  // namespace panels_test
