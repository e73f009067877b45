#include "game/autoplay/autoplay_upgrade_skill.h"

#include <algorithm>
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

std::string labelOf(const engine::Node* parent, int tag) {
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

// A window, or a server check on its way (another skill waits for its answer and window). The
// shop holds its video offer itself, and switching tabs then would take the shop away.
bool windowOpen(Game* game) {
  auto* shop = game->getChildByTag(tags::kShopPanel);
  return game->getChildByTag(tags::kStoryWindow) || game->getChildByTag(tags::kModalWindow) ||
         game->getChildByTag(tags::kWarningWindow) || game->getChildByTag(tags::kPanelWindow) ||
         game->getChildByTag(tags::kPrestigeTransition) ||
         game->getChildByTag(tags::kLoadingSpinner) ||
         (shop && shop->getChildByTag(tags::kModalWindow));
}

// The damage figure of a readout on the battle screen.
double readout(Game* game, int tag) {
  auto* camera = game->getChildByTag(tags::kCameraLayer);
  return AutoplayUpgradeSkill::readNumber(labelOf(camera, tag));
}

}  // namespace

AutoplayUpgradeSkill::LevelsBehind AutoplayUpgradeSkill::levelsBehindGate(int mercenary) {
  auto* data = DataManager::getInstance();
  const int level = data->getMercenaryLv(mercenary);
  const int last = std::min(level + kLevelsBehindGate, rules::kMaxMercenaryLv);
  LevelsBehind behind;
  if (level <= 0 || last <= level) return behind;
  // What the row's level-up button will show once the slot is open.
  behind.gain =
      (data->getMercenaryDmg(mercenary, last) - data->getMercenaryDmg(mercenary, level)).toDouble();
  for (int l = level; l < last; ++l)
    behind.price += data->getMercenaryLvUpCostFromLv(mercenary, l).toDouble();
  return behind;
}

double AutoplayUpgradeSkill::tapPerMercenaryDamage(double sharePercent) {
  if (sharePercent <= 0.0) return 0.0;
  auto* data = DataManager::getInstance();
  const double tapBonus =
      data->getHeroUpTDmg() + data->getMercenaryPassiveSkillUpPercent(rules::kPassiveTapDamage);
  const double relic =
      data->getRelicLv(rules::kRelicTapDamage) * data->getRelicUpnum(rules::kRelicTapDamage);
  return sharePercent / 100.0 * (1.0 + tapBonus / 100.0) * (1.0 + relic / 100.0);
}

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

bool AutoplayUpgradeSkill::wantsPrestige(Game* game) {
  UpgradePanel* heroPanel = panelOf(game, kTabHero);
  auto* button = dynamic_cast<engine::ui::Button*>(inList(heroPanel, hero::kPrestigeButton));
  // The row is built locked or open; its button exists only once it is open.
  if (!button || !engine::ui::Widget::isVisibleInTree(heroPanel)) return false;
  if (lineSince_ < 0.0) lineSince_ = clock_;
  // Past the line every ten areas add to the reward, and while they fall quickly the run is
  // worth pushing on; once the last few areas (counted from the line) have taken long, it is
  // time. A game started again past the line has seen fewer areas fall than that: one area that
  // holds for its share of the span is enough then, as a short session has no longer to wait.
  double since = lineSince_;
  if (static_cast<int>(arrivals_.size()) >= kSlowAreas) {
    since = std::max(since, arrivals_.front());
  } else if (!arrivals_.empty()) {
    return clock_ - std::max(since, arrivals_.back()) >= kSlowSpan / kSlowAreas;
  }
  return clock_ - since >= kSlowSpan;
}

void AutoplayUpgradeSkill::readHero(Game* game) {
  offers_.erase(std::remove_if(offers_.begin(), offers_.end(),
                               [](const Offer& o) { return o.tab == kTabHero; }),
                offers_.end());
  UpgradePanel* panel = panelOf(game, kTabHero);
  if (engine::Node* b = inList(panel, hero::kLevelUpButton)) {
    Offer o;
    o.tab = kTabHero;
    o.tag = hero::kLevelUpButton;
    o.gain = readNumber(labelOf(b, hero::kHeroDetail)) * hitsPerSecond_;
    o.price = readNumber(labelOf(b, hero::kHeroPrice));
    if (o.price > 0.0) offers_.push_back(o);
  }
  // Skills show no damage (gain 0): see decide().
  for (int i = 0; i < rules::kSkillNum; ++i) {
    engine::Node* b = inList(panel, hero::kSkillButtonFirst + i);
    if (!b) continue;
    Offer o;
    o.tab = kTabHero;
    o.tag = hero::kSkillButtonFirst + i;
    o.price = readNumber(labelOf(b, hero::kSkillPrice));
    if (o.price > 0.0) offers_.push_back(o);
  }
}

void AutoplayUpgradeSkill::readMercenaries(Game* game, int firstRow, int lastRow) {
  offers_.erase(std::remove_if(offers_.begin(), offers_.end(),
                               [&](const Offer& o) {
                                 return o.tab == kTabMercenary &&
                                        o.tag >= merc::kButtonFirst + firstRow &&
                                        o.tag <= merc::kButtonFirst + lastRow;
                               }),
                offers_.end());
  UpgradePanel* panel = panelOf(game, kTabMercenary);
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const std::string evolution = tm->getString("evolution");
  const std::string unlock = tm->getString("skill_unlock");
  const std::string hire = tm->getString("hire");
  // The damage the slots act on: each row's "DMG:" figure, the readouts for the totals.
  double mercenaryTotal = readout(game, tags::kMercenaryDpsLabel);
  const double tapPerSecond = readout(game, tags::kHeroDamageLabel) * hitsPerSecond_;
  // Mercenary damage also raises the taps through the slots that share it with them.
  const double throughTaps = 1.0 + tapPerMercenaryDamage(data->getMercenaryPassiveSkillUpPercent(
                                       rules::kPassiveTapFromMercenary)) *
                                       hitsPerSecond_;
  const double tapBonus =
      data->getHeroUpTDmg() + data->getMercenaryPassiveSkillUpPercent(rules::kPassiveTapDamage);
  for (int i = firstRow; i <= lastRow; ++i) {
    engine::Node* b = inList(panel, merc::kButtonFirst + i);
    auto* row = inList(panel, merc::kRowBgFirst + i);
    if (!b || !row) continue;
    Offer o;
    o.tab = kTabMercenary;
    o.tag = merc::kButtonFirst + i;
    o.price = readNumber(labelOf(b, merc::kPrice));
    const std::string title = labelOf(b, merc::kTitle);
    const std::string shownDamage = labelOf(row, merc::kDamageFirst);
    const double own = readNumber(shownDamage.size() > 4 ? shownDamage.substr(4) : "");
    if (title == evolution) {
      o.first = true;
    } else if (title == unlock) {
      // What the passive-skill window states for the next slot.
      const int slot = data->getMercenaryPassiveSkillLv(i);
      const int type = data->getMercenaryPassiveSkillType(i, slot);
      const double share = data->getMercenaryPassiveSkillPercent(i, slot) / 100.0;
      switch (type) {
        case rules::kPassiveOwnMercenaryDamage:
          o.gain = own * share * throughTaps;
          break;
        case rules::kPassiveMercenaryDamage:
          o.gain = mercenaryTotal * share * throughTaps;
          break;
        case rules::kPassiveTapDamage:
          // Its percent adds to the tap bonuses already there.
          o.gain = tapPerSecond * share / (1.0 + tapBonus / 100.0);
          break;
        case rules::kPassiveCriticalDamage:
          o.gain = tapPerSecond * share;
          break;
        case rules::kPassiveTapFromMercenary:
          o.gain = mercenaryTotal * tapPerMercenaryDamage(share * 100.0) * hitsPerSecond_;
          break;
        default:  // chances, coins and bosses: worth a part of the damage they stand beside
          o.gain = (mercenaryTotal + tapPerSecond) * share * 0.2;
          break;
      }
      // The slot also opens the row's levels again: worth at least the levels behind it, bought
      // together with it.
      const LevelsBehind behind = levelsBehindGate(i);
      if (behind.price > 0.0)
        o.gain = std::max(o.gain, behind.gain * throughTaps * o.price / (o.price + behind.price));
    } else {
      o.gain = readNumber(labelOf(b, merc::kDetail)) * throughTaps;
      // A new mercenary also brings a body that strikes on its own.
      if (title == hire) o.gain *= 2.0;
    }
    if (o.price > 0.0) offers_.push_back(o);
  }
}

int AutoplayUpgradeSkill::decide(Game*) const {
  const double coins = DataManager::getInstance()->getCoin().toDouble();
  // Skills show no damage: one is bought when it costs no more than any level on offer.
  double cheapestLevel = 1e300;
  for (const Offer& o : offers_)
    if (o.gain > 0.0 || o.first) cheapestLevel = std::min(cheapestLevel, o.price);
  int affordable = -1;
  int reachable = -1;
  double affordableValue = 0.0;
  double reachableValue = 0.0;
  double reachableWait = 0.0;
  for (size_t k = 0; k < offers_.size(); ++k) {
    const Offer& o = offers_[k];
    const bool skill = o.gain <= 0.0 && !o.first;
    if (skill && o.price > cheapestLevel) continue;
    const double value = o.first || skill ? 1e300 : o.gain / o.price;
    if (o.price <= coins) {
      if (value > affordableValue) {
        affordableValue = value;
        affordable = static_cast<int>(k);
      }
    } else if (income_ > 0.0 && (o.price - coins) / income_ <= kLongestWait && !skill &&
               value > reachableValue) {
      reachableValue = value;
      reachable = static_cast<int>(k);
      reachableWait = (o.price - coins) / income_;
    }
  }
  // Saving pays when what the coins reach soon is much better per coin than what they buy now;
  // the better it is, the longer it is worth the wait.
  if (reachable >= 0 && reachableValue >= kSaveFactor * affordableValue &&
      (affordableValue <= 0.0 ||
       reachableWait <= kMaxWait * reachableValue / (kSaveFactor * affordableValue)))
    return reachable;
  return affordable;
}

bool AutoplayUpgradeSkill::openTab(AutoplayContext& context, int tab) {
  Game* game = context.game();
  if (game->isTabOpen(tab) && openedTab_ == tab) return tabSettle_ <= 0.0;
  if (game->getChildByTag(tags::kTabLock)) return false;
  if (game->isTabOpen(tab)) {
    openedTab_ = tab;
    tabSettle_ = kTabSettle;
    return false;
  }
  auto* menu = game->getChildByTag(kFooterTabs[tab].buttonTag);
  if (menu && context.tapNode(menu->getChildByTag(0))) {
    openedTab_ = tab;
    tabSettle_ = kTabSettle;
  }
  return false;
}

bool AutoplayUpgradeSkill::closeTabs(AutoplayContext& context) {
  Game* game = context.game();
  for (int tab = 0; tab < kFooterTabCount; ++tab) {
    if (!game->isTabOpen(tab)) continue;
    if (!game->getChildByTag(tags::kTabLock)) {
      auto* menu = game->getChildByTag(kFooterTabs[tab].buttonTag);
      if (menu) context.tapNode(menu->getChildByTag(0));
    }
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

bool AutoplayUpgradeSkill::handlePrestigeWindow(AutoplayContext& context, double dt) {
  Game* game = context.game();
  // The answer taken: the prestige is on its way.
  if (game->getChildByTag(tags::kPrestigeTransition)) {
    if (prestigePending_) {
      prestigePending_ = false;
      ++prestiges_;
      lineSince_ = -1.0;
      arrivals_.clear();
      offers_.clear();
      income_ = 0.0;
      lastCoins_ = -1.0;
    }
    return true;
  }
  if (game->getChildByTag(tags::kStoryWindow)) return true;  // the window skill reads it first
  auto* modal = dynamic_cast<Modal*>(game->getChildByTag(tags::kModalWindow));
  if (!modal || !modal->getCloseOkFlg() ||
      !modal->getChildLayer()->getChildByName(tags::kPrestigeYesMenu)) {
    prestigeWindowFor_ = 0.0;
    return false;
  }
  // The window pops open: a tap pressed while it grows is lifted off its button.
  prestigeWindowFor_ += dt;
  if (prestigeWindowFor_ < kWindowSettle || !context.fingerFree()) return true;
  const char* pick = prestigePending_ ? tags::kPrestigeYesMenu : tags::kPrestigeNoMenu;
  auto* menu = modal->getChildLayer()->getChildByName(pick);
  if (menu && !menu->getChildren().empty() && context.tapNode(menu->getChildren().front()))
    prestigeWindowFor_ = 0.0;  // one tap, then a look at what it did
  return true;
}

void AutoplayUpgradeSkill::choose() {
  const int pick = decide(nullptr);
  const double coins = DataManager::getInstance()->getCoin().toDouble();
  if (pick < 0 || offers_[static_cast<size_t>(pick)].price > coins) {
    step_ = Step::Close;  // nothing, or saving for the best offer
    return;
  }
  target_ = offers_[static_cast<size_t>(pick)];
  buyTries_ = 0;
  step_ = Step::Buy;
}

void AutoplayUpgradeSkill::trackIncome(double dt) {
  const double coins = DataManager::getInstance()->getCoin().toDouble();
  if (lastCoins_ >= 0.0 && coins >= lastCoins_ && dt > 0.0) {
    // A slow average: single coin pickups come in bursts.
    income_ += ((coins - lastCoins_) / dt - income_) * std::min(1.0, dt / 30.0);
  }
  lastCoins_ = coins;
}

void AutoplayUpgradeSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (!game) return;
  clock_ += dt;
  const int area = DataManager::getInstance()->getArea();
  if (area != lastArea_) {
    lastArea_ = area;
    arrivals_.push_back(clock_);
    while (static_cast<int>(arrivals_.size()) > kSlowAreas) arrivals_.pop_front();
  }
  trackIncome(dt);
  if (tabSettle_ > 0.0) tabSettle_ -= dt;
  sinceTap_ += dt;
  if (handlePrestigeWindow(context, dt)) return;
  if (windowOpen(game) || game->isPaused()) return;
  if (step_ == Step::Wait) {
    sinceLook_ += dt;
    if (sinceLook_ < kLookInterval) return;
    sinceLook_ = 0.0;
    rereadTab_ = -1;
    step_ = Step::LookHero;
  }
  if (sinceTap_ < kTapInterval || !context.fingerFree()) return;
  sinceTap_ = 0.0;
  switch (step_) {
    case Step::Wait:
      return;
    case Step::LookHero: {
      if (!openTab(context, kTabHero)) return;
      UpgradePanel* panel = panelOf(game, kTabHero);
      if (panel && !unitAtHundred(context, panel, hero::kUnitButton)) return;
      if (wantsPrestige(game)) {
        step_ = Step::Prestige;
        return;
      }
      readHero(game);
      if (rereadTab_ == kTabHero)
        choose();
      else
        step_ = Step::LookMercenaryTop;
      return;
    }
    case Step::LookMercenaryTop: {
      if (!openTab(context, kTabMercenary)) return;
      UpgradePanel* panel = panelOf(game, kTabMercenary);
      if (!panel || !unitAtHundred(context, panel, merc::kUnitButton)) return;
      readMercenaries(game, 0, 2);
      // The lower rows refresh their prices once they are in view.
      panel->getScrollView()->jumpToBottom();
      step_ = Step::LookMercenaryBottom;
      return;
    }
    case Step::LookMercenaryBottom:
      readMercenaries(game, 3, DataManager::kMercenaryNum - 1);
      choose();
      return;
    case Step::Buy: {
      if (!openTab(context, target_.tab)) return;
      UpgradePanel* panel = panelOf(game, target_.tab);
      engine::Node* button = inList(panel, target_.tag);
      engine::Vec2 at;
      // Scrolled into view first: a row out of view shows last frame's state.
      if (!panel->revealForTap(button, &at) || (!enabled(button) && ++buyTries_ > 2)) {
        // The offer changed: read again; after a few misses in a row, go back to the field and
        // look again later, so the tabs never hold the screen for good.
        rereadTab_ = -1;
        step_ = ++missedBuys_ < kMissedBuysBeforeRest ? Step::LookHero : Step::Close;
        if (step_ == Step::Close) missedBuys_ = 0;
        return;
      }
      if (!enabled(button)) return;
      if (context.tap(at)) {
        ++purchases_;
        missedBuys_ = 0;
      }
      // Prices moved in this tab: read it again before the next purchase. The other tab's
      // prices stand, and staying here spares the tab switches, whose locks hold the field taps.
      rereadTab_ = target_.tab;
      step_ = target_.tab == kTabHero ? Step::LookHero : Step::LookMercenaryTop;
      return;
    }
    case Step::Prestige: {
      if (!openTab(context, kTabHero)) return;
      UpgradePanel* panel = panelOf(game, kTabHero);
      engine::Vec2 at;
      engine::Node* button = inList(panel, hero::kPrestigeButton);
      if (enabled(button) && panel->revealForTap(button, &at) && context.tap(at))
        prestigePending_ = true;
      step_ = Step::Wait;
      return;
    }
    case Step::Close:
      if (closeTabs(context)) step_ = Step::Wait;
      return;
  }
}
