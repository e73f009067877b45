#include "game/battle/autoplay_upgrade_skill.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/common/upgrade_panel.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace hero = tags::hero_panel;
namespace merc = tags::mercenary_panel;

std::string labelOf(engine::Node* parent, int tag) {
  auto* label = parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr;
  return label ? label->getString() : std::string();
}

UpgradePanel* panelOf(Game* game, int tab) {
  return dynamic_cast<UpgradePanel*>(game->getChildByTag(kFooterTabs[tab].panelTag));
}

engine::Node* inList(UpgradePanel* panel, int tag) {
  return panel && panel->getScrollView() ? panel->getScrollView()->getChildByTag(tag) : nullptr;
}

bool enabled(engine::Node* node) {
  auto* button = dynamic_cast<engine::ui::Button*>(node);
  return button && button->isEnabled();
}

bool storyOrWindowOpen(Game* game) {
  return game->getChildByTag(tags::kStoryWindow) || game->getChildByTag(tags::kModalWindow) ||
         game->getChildByTag(tags::kWarningWindow) || game->getChildByTag(tags::kPanelWindow) ||
         game->getChildByTag(tags::kPrestigeTransition);
}

}  // namespace

double AutoplayUpgradeSkill::readNumber(const std::string& shown) {
  std::string text;
  for (char c : shown)
    if (c != ',' && c != '+' && c != ' ') text += c;
  if (text.size() > 3 && text.compare(text.size() - 3, 3, "DMG") == 0) text.resize(text.size() - 3);
  if (text.empty()) return 0.0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  const std::string suffix(end);
  if (suffix.empty()) return value;
  if (suffix[0] == 'E') return value * std::pow(10.0, std::atof(suffix.c_str() + 1));
  for (size_t i = 1; i < Utils::en.size(); ++i)
    if (Utils::en[i] == suffix) return value * std::pow(1000.0, static_cast<double>(i));
  return value;
}

bool AutoplayUpgradeSkill::wantsPrestige(Game* game) const {
  UpgradePanel* heroPanel = panelOf(game, kTabHero);
  if (!enabled(inList(heroPanel, hero::kPrestigeButton))) return false;
  // The first prestige as soon as it opens; later ones only when the run stands still.
  return prestiges_ == 0 || atAreaFor_ >= kStuckBeforePrestige;
}

AutoplayUpgradeSkill::Choice AutoplayUpgradeSkill::choose(Game* game, int tab) {
  Choice choice;
  UpgradePanel* panel = panelOf(game, tab);
  if (!panel) return choice;
  constexpr double kFirst = 1e300;
  if (tab == kTabHero && wantsPrestige(game)) {
    choice.node = inList(panel, hero::kPrestigeButton);
    choice.value = kFirst;
    choice.prestige = true;
    return choice;
  }
  auto* tm = TranslateManager::getInstance();
  double cheapestLevel = 0.0;
  auto consider = [&](engine::Node* button, double gainPerSecond, double price) {
    if (price > 0.0 && (cheapestLevel == 0.0 || price < cheapestLevel)) cheapestLevel = price;
    if (!enabled(button) || price <= 0.0) return;
    const double value = gainPerSecond / price;
    if (value > choice.value) {
      choice.value = value;
      choice.node = button;
    }
  };
  if (tab == kTabMercenary) {
    const std::string evolution = tm->getString("evolution");
    const std::string unlock = tm->getString("skill_unlock");
    const std::string hire = tm->getString("hire");
    for (int i = 0; i < DataManager::kMercenaryNum; ++i) {
      engine::Node* b = inList(panel, merc::kButtonFirst + i);
      if (!b) continue;
      const std::string title = labelOf(b, merc::kTitle);
      // Evolutions and passive slots multiply everything after them: first when affordable.
      if ((title == evolution || title == unlock) && enabled(b)) {
        choice.node = b;
        choice.value = kFirst;
        return choice;
      }
      double gain = readNumber(labelOf(b, merc::kDetail));
      // A new mercenary also brings a body that strikes on its own.
      if (title == hire) gain *= 2.0;
      consider(b, gain, readNumber(labelOf(b, merc::kPrice)));
    }
    return choice;
  }
  if (engine::Node* b = inList(panel, hero::kLevelUpButton)) {
    consider(b, readNumber(labelOf(b, hero::kHeroDetail)) * kTapsPerSecond,
             readNumber(labelOf(b, hero::kHeroPrice)));
  }
  if (choice.node) return choice;
  // Skills: learned or raised only when they cost no more than the next hero levels.
  for (int i = 0; i < rules::kSkillNum; ++i) {
    engine::Node* b = inList(panel, hero::kSkillButtonFirst + i);
    if (!enabled(b)) continue;
    const double price = readNumber(labelOf(b, hero::kSkillPrice));
    if (price > 0.0 && (cheapestLevel == 0.0 || price <= cheapestLevel)) {
      choice.node = b;
      choice.value = 1e-300;
      return choice;
    }
  }
  return choice;
}

bool AutoplayUpgradeSkill::openTab(AutoplayContext& context, int tab) {
  Game* game = context.game();
  if (game->isTabOpen(tab) && openedTab_ == tab) return tabSettle_ <= 0.0;
  if (game->getChildByTag(tags::kTabLock)) return false;
  auto* menu = game->getChildByTag(kFooterTabs[tab].buttonTag);
  if (game->isTabOpen(tab)) {
    // Opened by someone else: take it as it is.
    openedTab_ = tab;
    tabSettle_ = kTabSettle;
    return false;
  }
  if (menu && context.tapNode(menu->getChildByTag(0))) {
    openedTab_ = tab;
    tabSettle_ = kTabSettle;
  }
  return false;
}

bool AutoplayUpgradeSkill::closeTabs(AutoplayContext& context) {
  Game* game = context.game();
  for (int tab : {kTabHero, kTabMercenary}) {
    if (!game->isTabOpen(tab)) continue;
    if (game->getChildByTag(tags::kTabLock)) return false;
    auto* menu = game->getChildByTag(kFooterTabs[tab].buttonTag);
    if (menu) context.tapNode(menu->getChildByTag(0));
    return false;
  }
  openedTab_ = -1;
  return true;
}

bool AutoplayUpgradeSkill::unitAtHundred(AutoplayContext& context, UpgradePanel* panel,
                                         int unitTag) {
  auto* menu = panel->getChildByTag(unitTag);
  auto* item = menu ? menu->getChildByTag(0) : nullptr;
  if (!item) return true;  // no unit switch to set (before the tutorial's end)
  if (labelOf(item, 1) == DataManager::getInstance()->getUnitString(2)) return true;
  context.tapNode(item);
  return false;
}

bool AutoplayUpgradeSkill::handlePrestigeWindow(AutoplayContext& context) {
  Game* game = context.game();
  if (game->getChildByTag(tags::kStoryWindow)) return true;  // the window skill reads it first
  auto* modal = dynamic_cast<Modal*>(game->getChildByTag(tags::kModalWindow));
  if (!modal || !modal->getCloseOkFlg()) return false;
  auto* yes = modal->getChildLayer()->getChildByName(tags::kPrestigeYesMenu);
  if (!yes) return false;
  const char* pick = prestigePending_ ? tags::kPrestigeYesMenu : tags::kPrestigeNoMenu;
  auto* menu = modal->getChildLayer()->getChildByName(pick);
  if (menu && !menu->getChildren().empty() && context.tapNode(menu->getChildren().front())) {
    if (prestigePending_) {
      prestigePending_ = false;
      ++prestiges_;
      atAreaFor_ = 0.0;
    }
  }
  return true;
}

void AutoplayUpgradeSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (!game) return;
  const int area = DataManager::getInstance()->getArea();
  if (area != lastArea_) {
    lastArea_ = area;
    atAreaFor_ = 0.0;
  } else {
    atAreaFor_ += dt;
  }
  if (tabSettle_ > 0.0) tabSettle_ -= dt;
  sinceTap_ += dt;
  if (handlePrestigeWindow(context)) return;
  if (storyOrWindowOpen(game) || game->isPaused()) return;
  if (!buying_) {
    sinceLook_ += dt;
    if (sinceLook_ < kLookInterval) return;
    sinceLook_ = 0.0;
    buying_ = true;
  }
  if (sinceTap_ < kTapInterval || !context.fingerFree()) return;
  sinceTap_ = 0.0;
  if (closing_) {
    if (closeTabs(context)) closing_ = buying_ = false;
    return;
  }
  // A tab's buttons are current only while it is open: look at it first.
  if (!openTab(context, lookTab_)) return;
  const int other = lookTab_ == kTabHero ? kTabMercenary : kTabHero;
  const Choice choice = choose(game, lookTab_);
  lastBest_[lookTab_] = choice.value;
  if (!choice.node || choice.value < lastBest_[other]) {
    // Better spent on the other tab, or nothing here: look there next.
    lookTab_ = other;
    if (lastBest_[other] <= 0.0 || !choice.node) {
      if (!choice.node && lastBest_[other] > 0.0) return;  // go straight to the other tab
      closing_ = true;
    }
    return;
  }
  UpgradePanel* panel = panelOf(game, lookTab_);
  if (!unitAtHundred(context, panel,
                     lookTab_ == kTabHero ? hero::kUnitButton : merc::kUnitButton))
    return;
  engine::Vec2 at;
  if (!panel->revealForTap(choice.node, &at)) return;
  if (!context.tap(at)) return;
  if (choice.prestige) {
    prestigePending_ = true;
  } else {
    ++purchases_;
  }
}
