#include "game/autoplay/autoplay_equip_skill.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/modal.h"
#include "game/panels/common/upgrade_panel.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/panels/equip/mercenary_equip.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/gacha/player_gacha.h"
#include "game/state/data_manager.h"

namespace {

using Side = AutoplayEquipSkill::Side;
using Piece = AutoplayEquipSkill::Piece;

// ---- what a side holds (read as the windows show it) ----

std::vector<int> kindsOf(Side side) {
  if (side == Side::Hero) return {0, 1};
  // Armour of a mercenary not hired yet helps nobody.
  std::vector<int> hired;
  for (int m = 0; m < DataManager::kMercenaryNum; ++m)
    if (DataManager::getInstance()->getMercenaryLv(m) >= 1) hired.push_back(m);
  return hired;
}

int pieceCount(Side side, int kind) {
  if (side == Side::Mercenary) return DataManager::kMercenaryArmorNum;
  return kind == 0 ? DataManager::kPlayerAvatarNum : DataManager::kFairyNum;
}

bool owns(Side side, int kind, int no) {
  auto* data = DataManager::getInstance();
  return side == Side::Hero ? data->hasAvatar(no, kind) : data->hasMercenaryArmor(kind, no);
}

int levelOf(Side side, int kind, int no) {
  auto* data = DataManager::getInstance();
  if (side == Side::Mercenary) return std::max(0, data->getMercenaryArmorLv(kind, no));
  return kind == 0 ? data->getPlayerAvatarUpgradeLv(no) : data->getFairyAvatarUpgradeLv(no);
}

int worn(Side side, int kind) {
  auto* data = DataManager::getInstance();
  return side == Side::Hero ? data->getEquipAvatar(kind) : data->getMercenaryEquipArmorNo(kind);
}

BigInt developCost(Side side, int kind, int level) {
  auto* data = DataManager::getInstance();
  return side == Side::Hero ? data->getDevelopCostPlayer(level, kind)
                            : data->getDevelopCostMercenary(kind, level);
}

int slotStatus(Side side) {
  auto* data = DataManager::getInstance();
  return side == Side::Hero ? data->getDevelopmentStatusPlayer()
                            : data->getDevelopmentStatusMercenary();
}

bool canDraw() {
  auto* data = DataManager::getInstance();
  return data->getDiamond() >= PlayerGacha::kPrice && data->getGachaRestNum() > 0;
}

// The development the slot would take now, when the coins pay for it.
bool affordable(Side side, const Piece& piece) {
  return piece.valid() && DataManager::getInstance()->getCoin() >=
                              developCost(side, piece.kind, levelOf(side, piece.kind, piece.no));
}

// ---- the screen ----

// A button of an open window (a closing one takes no taps).
engine::Node* named(engine::Node* window, const char* name) {
  auto* modal = dynamic_cast<Modal*>(window);
  if (!modal || !modal->getCloseOkFlg() || !modal->getChildLayer()) return nullptr;
  for (auto* child : modal->getChildLayer()->getChildren()) {
    if (child->getName() == name) return child;
    for (auto* item : child->getChildren())
      if (item->getName() == name) return item;
  }
  return nullptr;
}

engine::Node* closeButton(engine::Node* window) {
  auto* modal = dynamic_cast<Modal*>(window);
  if (!modal || !modal->getCloseOkFlg()) return nullptr;
  auto* menu = modal->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
  return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

engine::Node* menuItem(engine::Node* layer, int tag) {
  auto* menu = layer ? layer->getChildByTag(tag) : nullptr;
  return menu ? menu->getChildByTag(tag) : nullptr;
}

int tabOf(Side side) {
  return side == Side::Hero ? kTabHero : kTabMercenary;
}

int panelTagOf(Side side) {
  return side == Side::Hero ? tags::kHeroPanel : tags::kMercenaryPanel;
}

bool tabShown(AutoplayContext& context, Side side) {
  auto* panel = context.find({panelTagOf(side)});
  return panel && panel->isVisible() && panel->getPosition().y == 0.0f;
}

// The window of that side on top, or null.
EquipPanel* panelOf(engine::Node* top, Side side) {
  if (side == Side::Hero) return dynamic_cast<PlayerEquip*>(top);
  return dynamic_cast<MercenaryEquip*>(top);
}

// The mercenary whose armour window to open: the one of the slot's finished development, else
// the one of the next development, else any hired one.
int mercenaryToOpen() {
  auto* data = DataManager::getInstance();
  const std::vector<int> hired = kindsOf(Side::Mercenary);
  if (hired.empty()) return -1;
  const int inSlot = data->getInDevelopmentMercenaryNo();
  if (slotStatus(Side::Mercenary) == 2 &&
      std::find(hired.begin(), hired.end(), inSlot) != hired.end())
    return inSlot;
  const Piece next = AutoplayEquipSkill::nextToDevelop(Side::Mercenary);
  return next.valid() ? next.kind : hired.front();
}

}  // namespace

Piece AutoplayEquipSkill::nextToDevelop(Side side) {
  Piece chosen;
  // Lower is better: level, development cost, not worn, kind, number.
  std::tuple<int, BigInt, bool, int, int> bestKey;
  for (int kind : kindsOf(side)) {
    for (int no = 0; no < pieceCount(side, kind); ++no) {
      if (!owns(side, kind, no)) continue;
      const int level = levelOf(side, kind, no);
      if (level >= EquipPanel::kMaxLevel) continue;
      auto key =
          std::make_tuple(level, developCost(side, kind, level), worn(side, kind) != no, kind, no);
      if (!chosen.valid() || key < bestKey) {
        chosen = Piece{kind, no};
        bestKey = key;
      }
    }
  }
  return chosen;
}

Piece AutoplayEquipSkill::best(Side side, int kind) {
  Piece chosen{kind, worn(side, kind)};
  int top = levelOf(side, kind, chosen.no);
  for (int no = 0; no < pieceCount(side, kind); ++no) {
    if (owns(side, kind, no) && levelOf(side, kind, no) > top) {
      chosen.no = no;
      top = levelOf(side, kind, no);
    }
  }
  return chosen;
}

bool AutoplayEquipSkill::hasWork(Side side) {
  if (side == Side::Mercenary && kindsOf(side).empty()) return false;
  if (side == Side::Hero && canDraw()) return true;
  const int status = slotStatus(side);
  return status == 2 || (status == 0 && affordable(side, nextToDevelop(side)));
}

void AutoplayEquipSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (!game) return;
  elapsed_ += dt;
  sinceVisit_ += dt;
  if (state_ != State::Idle) visitFor_ += dt;
  if (state_ != State::Idle && (elapsed_ > kGiveUpSeconds || visitFor_ > kVisitLimit)) {
    // Leaves nothing of its own open behind.
    for (int tag : {tags::kPanelWindow, tags::kModalWindow}) {
      auto* window = game->getChildByTag(tag);
      if ((tag == tags::kModalWindow ||
           dynamic_cast<EquipPanel*>(game->getChildByTag(tags::kModalWindow))) &&
          (dynamic_cast<EquipPanel*>(window) || dynamic_cast<PlayerGacha*>(window) ||
           tag == tags::kPanelWindow) &&
          context.tapNode(closeButton(window)))
        return;
    }
    go(State::Idle);
  }
  if (game->getChildByTag(tags::kStoryWindow) || !context.fingerFree()) return;
  auto* top = game->getChildByTag(tags::kModalWindow);
  switch (state_) {
    case State::Idle:
      // A window of its own still open (a close tap that did not land): close it again.
      if ((dynamic_cast<EquipPanel*>(top) || dynamic_cast<PlayerGacha*>(top)) &&
          elapsed_ >= kStepSeconds) {
        elapsed_ = 0.0;
        context.tapNode(closeButton(top));
        return;
      }
      if (top || game->getChildByTag(tags::kPanelWindow)) return;
      // Diamonds enough for a draw: go at once, before the shop spends them.
      if (sinceVisit_ < (canDraw() ? kDrawVisitInterval : kVisitInterval)) return;
      if (startVisit(context)) go(State::OpeningTab);
      return;
    case State::OpeningTab:
      if (tabShown(context, side_) && elapsed_ >= kStepSeconds && openWindow(context))
        go(State::WaitPanel);
      return;
    case State::WaitPanel:
      if (panelOf(top, side_) && elapsed_ >= kStepSeconds) go(State::InPanel);
      return;
    case State::InPanel:
      if (!panelOf(top, side_)) {
        go(dynamic_cast<PlayerGacha*>(top) ? State::InGacha : State::Idle);
        return;
      }
      if (elapsed_ >= kStepSeconds) inPanel(context);
      return;
    case State::WaitWindow: {
      auto* window = game->getChildByTag(tags::kPanelWindow);
      // Closed before it was used (another hand was quicker): look at the panel again.
      if (!window && elapsed_ > 1.0) go(State::InPanel);
      if (!window || elapsed_ < kStepSeconds) return;
      if (auto* strength = named(window, EquipPanel::kStrengthName)) {
        if (context.tapNode(strength)) {
          ++started_;
          go(State::WaitAnswer);
        }
      } else if (auto* success = named(window, EquipPanel::kSuccessName)) {
        if (readyTapped_ && context.tapNode(success)) {
          ++confirmed_;
          go(State::WaitAnswer);
        }
      }
      return;
    }
    case State::WaitAnswer: {
      if (auto* warning = game->getChildByTag(tags::kWarningWindow)) {
        refused_ = true;
        if (elapsed_ >= kStepSeconds && context.tapNode(closeButton(warning))) go(State::InPanel);
        return;
      }
      auto* window = game->getChildByTag(tags::kPanelWindow);
      // The spinner window has no buttons; the progress window after a start has one, and so
      // has the offer to finish at once for diamonds when there is no network: then nothing
      // started, and asking again this visit would only bring the offer back.
      if (!window) {
        go(State::InPanel);
      } else if (named(window, EquipPanel::kSuccessName) && elapsed_ >= kStepSeconds) {
        if (!readyTapped_ && slotStatus(side_) == 0) refused_ = true;
        if (context.tapNode(closeButton(window))) go(State::InPanel);
      }
      return;
    }
    case State::InGacha: {
      auto* gacha = dynamic_cast<PlayerGacha*>(top);
      if (!gacha) {
        go(dynamic_cast<PlayerEquip*>(top) ? State::InPanel : State::Idle);
        return;
      }
      if (elapsed_ < kStepSeconds || !gacha->getCloseOkFlg()) return;
      auto* yes = named(gacha, PlayerGacha::kYesName);
      if (DataManager::getInstance()->getDiamond() >= PlayerGacha::kPrice && yes &&
          AutoplayContext::isTappable(yes)) {
        if (context.tapNode(yes)) {
          ++draws_;
          elapsed_ = 0.0;
        }
      } else if (context.tapNode(named(gacha, PlayerGacha::kNoName))) {
        go(State::WaitPanel);
      }
      return;
    }
  }
}

bool AutoplayEquipSkill::startVisit(AutoplayContext& context) {
  const bool hero = hasWork(Side::Hero);
  const bool mercenary = hasWork(Side::Mercenary);
  if (!hero && !mercenary) {
    // Nothing to do yet: look again a little later, not at every frame.
    sinceVisit_ = kVisitInterval - kDrawVisitInterval;
    return false;
  }
  // Both waiting: take turns.
  const Side side = hero && mercenary ? (side_ == Side::Hero ? Side::Mercenary : Side::Hero)
                                      : (hero ? Side::Hero : Side::Mercenary);
  if (!tabShown(context, side) &&
      !context.tapNode(context.find({kFooterTabs[tabOf(side)].buttonTag, 0})))
    return false;
  side_ = side;
  sinceVisit_ = 0.0;
  visitFor_ = 0.0;
  refused_ = false;
  return true;
}

bool AutoplayEquipSkill::openWindow(AutoplayContext& context) {
  auto* tab = dynamic_cast<UpgradePanel*>(context.find({panelTagOf(side_)}));
  engine::Node* button = nullptr;
  if (side_ == Side::Hero) {
    button =
        context.find({tags::kHeroPanel, tags::hero_panel::kScroll, tags::hero_panel::kEquipButton});
  } else {
    const int merc = mercenaryToOpen();
    if (merc < 0) {
      go(State::Idle);
      return false;
    }
    button = context.find({tags::kMercenaryPanel, tags::mercenary_panel::kScroll,
                           tags::mercenary_panel::kEquipButtonFirst + merc});
  }
  engine::Vec2 at;
  return tab && tab->revealForTap(button, &at) && context.tap(at);
}

bool AutoplayEquipSkill::wear(AutoplayContext& context, EquipPanel* panel, const Piece& piece) {
  if (panel->getKind() != piece.kind) {
    const std::string tab =
        side_ == Side::Hero
            ? std::string(piece.kind == 0 ? PlayerEquip::kHeroTabName : PlayerEquip::kFairyTabName)
            : frameName(MercenaryEquip::kMercenaryTabFormat, piece.kind);
    auto* switcher = panel->getChildLayer()->getChildByTag(EquipPanel::kSwitcherTag);
    context.tapNode(switcher ? switcher->getChildByName(tab) : nullptr);
    return true;
  }
  if (worn(side_, piece.kind) == piece.no) return false;
  auto* grid = panel->getGrid();
  auto* cell =
      grid ? grid->getInnerContainer()->getChildByName(EquipPanel::cellName(piece.no, piece.kind))
           : nullptr;
  if (!cell) return true;
  if (!upgrade_rows::isRowVisible(grid, cell, 90.0f)) upgrade_rows::scrollToNode(grid, cell);
  if (context.tapNode(cell)) ++equipped_;
  return true;
}

void AutoplayEquipSkill::inPanel(AutoplayContext& context) {
  elapsed_ = 0.0;
  auto* panel = panelOf(context.find({tags::kModalWindow}), side_);
  if (!panel) return;
  auto* layer = panel->getChildLayer();
  const int status = slotStatus(side_);
  if (!refused_ && status == 2) {
    // Ready: the development button shows it whatever piece is worn.
    readyTapped_ = true;
    if (context.tapNode(menuItem(layer, EquipPanel::kUpgradeButtonTag))) go(State::WaitWindow);
    return;
  }
  if (!refused_ && status == 0) {
    const Piece next = nextToDevelop(side_);
    if (affordable(side_, next)) {
      if (wear(context, panel, next)) return;
      readyTapped_ = false;
      if (context.tapNode(menuItem(layer, EquipPanel::kUpgradeButtonTag))) go(State::WaitWindow);
      return;
    }
  }
  // While it develops (or nothing could start), the best piece of each kind is worn.
  for (int kind : kindsOf(side_)) {
    const Piece top = best(side_, kind);
    if (top.no != worn(side_, kind) && wear(context, panel, top)) return;
  }
  if (side_ == Side::Hero && canDraw()) {
    if (context.tapNode(menuItem(layer, EquipPanel::kGachaButtonTag))) go(State::InGacha);
    return;
  }
  if (context.tapNode(closeButton(panel))) go(State::Idle);
}
