#include "game/autoplay/autoplay_relic_skill.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/scene/menu_item.h"
#include "engine/ui/button.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/modal.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

namespace tg = tags::relic_panel;

RelicUpgrade* relicPanel(AutoplayContext& context) {
  return dynamic_cast<RelicUpgrade*>(context.find({tags::kRelicPanel}));
}

bool tabShown(AutoplayContext& context) {
  auto* panel = relicPanel(context);
  return panel && panel->isVisible() && panel->getPosition().y == 0.0f;
}

Modal* drawWindow(AutoplayContext& context) {
  auto* window = dynamic_cast<Modal*>(context.find({tags::kModalWindow}));
  return window && window->getCloseOkFlg() ? window : nullptr;
}

// The item of a window's named one-button menu.
engine::Node* windowItem(Modal* window, const char* name) {
  auto* menu = window ? window->getChildLayer()->getChildByName(name) : nullptr;
  return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

bool busy(AutoplayContext& context) {
  return context.find({tags::kModalWindow}) || context.find({tags::kStoryWindow}) ||
         context.find({tags::kWarningWindow}) || context.find({tags::kPanelWindow}) ||
         context.find({tags::kTabLock});
}

}  // namespace

void AutoplayRelicSkill::update(AutoplayContext& context, double dt) {
  elapsed_ += dt;
  sinceVisit_ += dt;
  Game* game = context.game();
  if (!game) return;
  auto* data = DataManager::getInstance();
  switch (state_) {
    case State::Idle:
      // The header shows the crystals; with none there is nothing to do in the tab.
      // Nor when they are what was left over last time, with nothing worth buying.
      if (sinceVisit_ < kVisitInterval || data->getCrystal() <= 0 ||
          data->getCrystal() == leftOver_ || busy(context) || game->isAnyTabOpen() ||
          !context.fingerFree())
        return;
      sinceVisit_ = 0.0;
      drawRefused_ = false;
      if (context.tapNode(context.find({kFooterTabs[kTabRelic].buttonTag, 0}))) go(State::Opening);
      return;
    case State::Opening:
      if (tabShown(context) && !busy(context) && elapsed_ >= kStepSeconds) go(State::Looking);
      // The press went nowhere (another tab's slide took it): try again soon.
      if (!tabShown(context) && !busy(context) && elapsed_ > 1.0) {
        sinceVisit_ = kVisitInterval - 1.0;
        go(State::Idle);
      }
      if (elapsed_ > kGiveUpSeconds) go(State::Idle);
      return;
    case State::Looking:
      if (elapsed_ >= kStepSeconds && context.fingerFree()) look(context);
      return;
    case State::WaitDraw:
      if (Modal* window = drawWindow(context)) {
        // As soon as it has popped open: a field tap beside the window would close it.
        if (elapsed_ >= kPopSeconds && context.tapNode(windowItem(window, tg::kGachaYes))) {
          ownedBefore_ = static_cast<int>(DataManager::getInstance()->getOpenRelic().size());
          go(State::WaitResult);
        }
      } else if (elapsed_ > kGiveUpSeconds) {
        go(State::Looking);
      }
      return;
    case State::WaitResult: {
      if (elapsed_ < kStepSeconds) return;
      // The list shows the new relic whether or not the window is still up.
      if (static_cast<int>(data->getOpenRelic().size()) > ownedBefore_)
        ++draws_;
      else
        drawRefused_ = true;
      Modal* window = drawWindow(context);
      // "no" closes the window; the next look decides whether to draw again.
      if (window) context.tapNode(windowItem(window, tg::kGachaNo));
      go(State::Looking);
      return;
    }
    case State::Closing:
      if (!tabShown(context) || elapsed_ > kGiveUpSeconds) go(State::Idle);
      return;
  }
}

double AutoplayRelicSkill::levelWorth(int relic, int level) {
  auto* data = DataManager::getInstance();
  const double step = data->getRelicUpnum(relic);
  const double at = step * level;  // the relic's effect before this level
  // A percent added to a figure that stood at `base` percent.
  auto added = [&](double base) { return step / (base + at); };
  // Crits of the mercenaries: their damage is worth 1 + chance x extra damage.
  auto crits = [&](double chance, double extra, double moreChance, double moreExtra) {
    const double before = 1.0 + chance * extra / 1e4;
    return ((chance + moreChance) * (extra + moreExtra) / 1e4 + 1.0 - before) / before;
  };
  switch (relic) {
    // The mercenaries deal nearly all the damage; the bosses are what holds a run up.
    case rules::kRelicMercenaryDamage:
      return added(100.0);
    case rules::kRelicHpCut:
    case rules::kRelicBossHpCut:
      return step / std::max(1.0, 100.0 - at);
    case rules::kRelicBossDamage:
      return 0.8 * added(100.0);
    case rules::kRelicBossTime:
      return 0.8 * added(30.0);
    case rules::kRelicMercenaryCriticalChance:
      return crits(10.0 + at, data->getMercenaryCriticalDmgPer(), step, 0.0);
    case rules::kRelicMercenaryCriticalDamage:
      return crits(data->getMercenaryCriticalPer(), 100.0 + at, 0.0, step);
    // More coins buy more levels and open the passive slots sooner, though each level costs a
    // twentieth more than the one before: measured, coins ×12 did about what damage ×3.4 does.
    case rules::kRelicCoin:
    case rules::kRelicCoinMore:
      return 0.5 * added(100.0);
    case rules::kRelicMercenaryCost:
      return 0.5 * step / std::max(1.0, 100.0 - at);
    // The hero's taps are a small part of the damage. Stages skipped are coins not earned.
    case rules::kRelicTapDamage:
      return 0.03 * added(100.0);
    case rules::kRelicSkillTime:
      return 0.02 * added(100.0);
    default:
      return 0.0;
  }
}

namespace {

// The next level of relic r, now at `level`, costs this many crystals at one level a tap.
int levelCost(int r, int level) {
  const int step = DataManager::getInstance()->getRelicCost(r);
  return step > 0 ? level * step : 1;
}

}  // namespace

double AutoplayRelicSkill::spendWorth(std::array<int, rules::kRelicNum> levels, int crystals) {
  auto* data = DataManager::getInstance();
  crystals = std::min(crystals, kLookahead);
  double total = 0.0;
  for (;;) {
    int pick = -1;
    double best = 0.0;
    for (int r = 0; r < rules::kRelicNum; ++r) {
      const int level = levels[static_cast<size_t>(r)];
      if (level <= 0 || level >= data->getRelicMaxLv(r) || levelCost(r, level) > crystals) continue;
      const double worth = levelWorth(r, level) / levelCost(r, level);
      if (worth > best) {
        best = worth;
        pick = r;
      }
    }
    if (pick < 0) return total;
    int& level = levels[static_cast<size_t>(pick)];
    total += levelWorth(pick, level);
    crystals -= levelCost(pick, level);
    ++level;
  }
}

void AutoplayRelicSkill::look(AutoplayContext& context) {
  RelicUpgrade* panel = relicPanel(context);
  if (!tabShown(context) || !panel) {
    go(State::Idle);
    return;
  }
  if (busy(context)) return;
  elapsed_ = 0.0;
  auto* data = DataManager::getInstance();
  const int crystals = data->getCrystal();
  const std::vector<int> open = data->getOpenRelic();
  const int owned = static_cast<int>(open.size());
  std::array<int, rules::kRelicNum> levels{};
  for (int r = 0; r < rules::kRelicNum; ++r) levels[static_cast<size_t>(r)] = data->getRelicLv(r);
  // A draw when, on average over the relics not owned yet, drawing and then spending the rest
  // on the best levels is worth more than spending it all on the relics owned; else the level
  // with the most damage share per crystal. Crystals come only with a prestige, so nothing is
  // saved for later.
  const int drawPrice = data->getRelicPrice(owned);
  if (!drawRefused_ && data->getRelicGachaRestNum() > 0 && crystals >= drawPrice) {
    double drawn = 0.0;
    int count = 0;
    for (int r = 0; r < rules::kRelicNum; ++r) {
      if (levels[static_cast<size_t>(r)] > 0) continue;
      auto after = levels;
      after[static_cast<size_t>(r)] = 1;
      drawn += levelWorth(r, 0) + spendWorth(after, crystals - drawPrice);
      ++count;
    }
    if (count > 0 && drawn / count > spendWorth(levels, crystals)) {
      if (context.tapNode(context.find({tags::kRelicPanel, tg::kGachaButton, 0})))
        go(State::WaitDraw);
      return;
    }
  }
  double best = 0.0;
  int bestRow = -1;
  for (int row = 0; row < owned; ++row) {
    const int r = open[static_cast<size_t>(row)];
    auto* button = panel->lvUpButton(row);
    if (!button || !button->isEnabled() || !RelicUpgrade::hasLvUpCost(r)) continue;
    const int level = levels[static_cast<size_t>(r)];
    const int count = std::min(RelicUpgrade::getMaxUpLv(r), data->getRelicMaxLv(r) - level);
    double gain = 0.0;
    for (int j = 0; j < count; ++j) gain += levelWorth(r, level + j);
    const double worth = gain / std::max(1, RelicUpgrade::getCost(r));
    if (worth > best) {
      best = worth;
      bestRow = row;
    }
  }
  if (bestRow >= 0) {
    engine::Vec2 at;
    if (panel->revealForTap(panel->lvUpButton(bestRow), &at) && context.tap(at)) ++levelUps_;
    return;
  }
  if (context.tapNode(context.find({tags::kRelicPanel, tg::kCloseButton, 0}))) {
    if (!drawRefused_) leftOver_ = crystals;
    go(State::Closing);
  }
}
