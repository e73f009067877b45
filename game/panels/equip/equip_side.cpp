// What the two equipment windows share around their own rules: the development slot read
// through the side's rules, opening a window, and the pieces of the summary and switcher.
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/equip/equip_panel.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"

int EquipPanel::slotStatus() const {
  return slot.status(*DataManager::getInstance());
}
int EquipPanel::slotTime() const {
  return slot.time(*DataManager::getInstance());
}
int EquipPanel::slotKind() const {
  return slot.kind(*DataManager::getInstance());
}
int EquipPanel::slotPiece() const {
  return slot.piece(*DataManager::getInstance());
}
int EquipPanel::quickCost() const {
  return slot.quickCost(*DataManager::getInstance());
}
int EquipPanel::offlineCost() const {
  return slot.offlineCost(*DataManager::getInstance(), kind);
}
BigInt EquipPanel::developCost(int level) const {
  return slot.developCost(*DataManager::getInstance(), kind, level);
}
void EquipPanel::startSlot() {
  slot.start(*DataManager::getInstance(), kind);
}

bool EquipPanel::attachPanel(Game* game, EquipPanel* panel) {
  if (!game || !panel || game->getChildByTag(tags::kModalWindow)) return false;
  // In the battle layer before it is built: building refreshes the battle's tabs through it.
  game->addChild(panel, tags::kModalWindow, tags::kModalWindow);
  panel->createLayer();
  return true;
}

std::string EquipPanel::tr(const char* key) {
  return TranslateManager::getInstance()->getString(key);
}

engine::Node* EquipPanel::newSummary() {
  auto* layer = getChildLayer();
  layer->removeChildByTag(kSummaryTag);
  auto* summary = engine::Node::create();
  layer->addChild(summary, 2, kSummaryTag);
  return summary;
}

engine::Label* EquipPanel::addLeftText(engine::Node* summary, const std::string& s, float size,
                                       float x, float y) const {
  auto* label = addText(summary, s, size, kTextDark, centre + engine::Vec2(x, y));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  return label;
}

engine::Menu* EquipPanel::newSwitcher() {
  auto* layer = getChildLayer();
  layer->removeChildByTag(kSwitcherTag);
  auto* menu = engine::Menu::create();
  menu->setPosition(engine::Vec2::ZERO);
  layer->addChild(menu, 3, kSwitcherTag);
  return menu;
}

void EquipPanel::addCornerIcon(engine::Node* cell, const std::string& frame, float scale) const {
  auto* icon = engine::Sprite::createWithSpriteFrameName(frame);
  icon->setScale(scale);
  icon->setPosition(cell->getContentSize().width - 22.0f, cell->getContentSize().height - 22.0f);
  cell->addChild(icon, 4);
}
