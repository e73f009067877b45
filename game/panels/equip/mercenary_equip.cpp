#include "game/panels/equip/mercenary_equip.h"

#include <algorithm>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/mercenary/passive_skill.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

// The armour skill's text: right of the portrait, between the type row and the mercenaries.
constexpr float kSkillTextWidth = 280.0f;
constexpr float kSkillTextHeight = 44.0f;
// Seven passive-skill icons fit the status column, left of the armour skill's text.
constexpr float kPassiveIconScale = 0.42f;
constexpr float kPassiveIconX = -138.0f;
constexpr float kPassiveIconStep = 22.0f;

// EquipPanel keeps a reference to this and no copy, so it has to outlive every panel; at namespace
// scope it does. Both entries of each pair are the same, as this side has no second kind.
const EquipLook kMercenaryLook{"equip_info_friend",
                               "status",
                               "automata_bonus",
                               "mercenary_equip_details",
                               "details_button_upg2.png",
                               {"friend_upgrade_btn", "friend_upgrade_btn"},
                               {"friend_bonus", "friend_bonus"},
                               {"friend_bonus", "friend_bonus"},
                               {engine::Color3B(255, 126, 150), engine::Color3B(255, 126, 150)},
                               false};

const EquipSlotRules kMercenarySlot{
    [](DataManager& d) { return d.getDevelopmentStatusMercenary(); },
    [](DataManager& d) { return d.getDevelopmentTimeMercenary(); },
    [](DataManager& d) { return d.getInDevelopmentMercenaryNo(); },
    [](DataManager& d) { return d.getInDevelopmentMercenaryArmorNo(); },
    [](DataManager& d) { return d.getQuickDevelopmentDiamondCostMercenary(); },
    [](DataManager& d, int m) { return d.getOfflineQuickDevelopmentDiamondCostMercenary(m); },
    [](DataManager& d, int m, int level) { return d.getDevelopCostMercenary(m, level); },
    [](DataManager& d, int m) { d.startDevelopmentMercenary(m); }};

}  // namespace

MercenaryEquip::MercenaryEquip(int merc) : EquipPanel(kMercenaryLook, kMercenarySlot, merc) {}

MercenaryEquip* MercenaryEquip::create(int merc) {
  return make(new MercenaryEquip(std::clamp(merc, 0, DataManager::kMercenaryNum - 1)));
}

MercenaryEquip* MercenaryEquip::open(Game* game, int merc) {
  if (!game || game->getChildByTag(tags::kModalWindow)) return nullptr;
  return attach(game, create(merc));
}

// A mercenary at level 0 can still be chosen once there has been a prestige: level 0 with no
// prestige gives false, level 0 with one gives true.
bool MercenaryEquip::isSelectable(int merc) {
  auto* data = DataManager::getInstance();
  return data->getMercenaryLv(merc) != 0 || data->getTotalPrestigeNum() != 0;
}

int MercenaryEquip::pieceCount(int) const {
  return DataManager::kMercenaryArmorNum;
}
bool MercenaryEquip::owns(int k, int no) const {
  return DataManager::getInstance()->hasMercenaryArmor(k, no);
}
int MercenaryEquip::levelOf(int k, int no) const {
  return std::max(0, DataManager::getInstance()->getMercenaryArmorLv(k, no));
}
int MercenaryEquip::equipped(int k) const {
  return DataManager::getInstance()->getMercenaryEquipArmorNo(k);
}
void MercenaryEquip::equip(int k, int no) {
  DataManager::getInstance()->setMercenaryEquipArmorNo(k, no);
}
std::string MercenaryEquip::portraitBase(int k, int no, bool idle) const {
  return frameName(idle ? "friend_avatar_%d_%02d_1" : "friend_avatar_%d_%02d_0", k, no);
}
void MercenaryEquip::postMercenaryEvent() const {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      frameName(events::kShowEquipBtnCharaMercenaryFormat, kind));
}

void MercenaryEquip::completeSlot() {
  // Read before the completion, so the refresh below doesn't depend on what the slot holds
  // afterwards.
  const int m = slotKind();
  DataManager::getInstance()->successMercenaryUpgrade();
  if (Game* game = getGame()) {
    game->reloadMercenary(m);
    game->toggleMercenaryNewBadge();
    game->showDps();
  }
  // Uses the slot's mercenary and not postMercenaryEvent(), which would name the one on show: the
  // slot may be for 1 while the window shows 4.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      frameName(events::kShowEquipBtnCharaMercenaryFormat, m));
}

void MercenaryEquip::afterEquip() {
  showMercenary();
  if (Game* game = getGame()) {
    game->reloadMercenary(kind);
    game->showDps();
  }
  postMercenaryEvent();
}

void MercenaryEquip::afterStart() {
  postMercenaryEvent();
}

void MercenaryEquip::showMercenary() {
  auto* summary = newSummary();
  auto* data = DataManager::getInstance();
  const engine::Vec2& c = centre;
  const int armour = equipped(kind);
  auto* picture = portrait(kind, armour);
  picture->setScale(0.65f);
  picture->setPosition(c + engine::Vec2(-240, 206));
  summary->addChild(picture, 1);
  getStayAnimation(picture, kind, armour);

  auto left = [&](const std::string& s, float size, float x, float y) {
    return addLeftText(summary, s, size, x, y);
  };
  const int level = data->getMercenaryLv(kind);
  left(TranslateManager::getInstance()->getMercenaryName(kind), 16, -150, 250);
  left("Lv : " + Utils::formatNumber(level), 18, -150, 226);
  // The damage on the caption's line: the passive-skill icons take the line below.
  auto* caption = left(tr("dmg"), 15, -150, 200);
  left(Utils::formatNumberShort(data->getMercenaryDmg(kind, std::max(level, 1))), 20,
       -150 + caption->getContentSize().width * caption->getScaleX() + 8, 200);
  left("+ " + Utils::formatNumber(data->getMercenaryUpTDmg(kind)) + "%", 22, 10, 245);
  auto* typeText = engine::Sprite::createWithSpriteFrameName("details_heroes_type_txt.png");
  typeText->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  typeText->setScale(0.8f);
  typeText->setPosition(c + engine::Vec2(10, 214));
  summary->addChild(typeText);
  auto* type = engine::Sprite::createWithSpriteFrameName(
      frameName("heroes_type_%d.png", data->getMercenaryArmorType(kind, armour)));
  // Small enough to stay on its row, clear of the bonus above and the skill text below.
  type->setScale(0.45f);
  type->setPosition(c + engine::Vec2(typeText->getContentSize().width * 0.8f + 30.0f, 214));
  summary->addChild(type);
  showPassiveSkill();
  showPassiveSkillIcons();
  showUpgradeBtn();
}

void MercenaryEquip::showPassiveSkillIcons() {
  auto* summary = getChildLayer()->getChildByTag(kSummaryTag);
  if (!summary) return;
  const int shown = DataManager::getInstance()->getShowMercenaryPassiveSkillNo(kind);
  for (int s = 0; s < shown; ++s) {
    // The window stands above this screen, at the tag a panel's second window takes.
    auto* icon = PassiveSkill::createIcon(kind, s, kPassiveIconScale, [this] {
      if (Game* game = getGame()) PassiveSkill::open(game, kind, tags::kPanelWindow);
    });
    icon->setName(frameName(kPassiveIconFormat, s));
    icon->setPosition(centre +
                      engine::Vec2(kPassiveIconX + kPassiveIconStep * static_cast<float>(s), 170));
    summary->addChild(icon, 2);
  }
}

void MercenaryEquip::showPassiveSkill() {
  auto* summary = getChildLayer()->getChildByTag(kSummaryTag);
  if (!summary) return;
  auto* data = DataManager::getInstance();
  const int armour = equipped(kind);
  const auto detail = TranslateManager::getInstance()->getMercenaryArmorTypeDetail(
      data->getMercenaryArmorType(kind, armour));
  // The armour skill of the worn armour, with its chance at the armour's level.
  auto* label = addText(summary, Utils::format(detail.first, detail.second + levelOf(kind, armour)),
                        12, kTextDark, centre + engine::Vec2(10, 196));
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  label->setDimensions(kSkillTextWidth, 0);
  // Above the row of mercenaries: a longer text is drawn smaller rather than over them.
  const float height = label->getContentSize().height;
  if (height > kSkillTextHeight) label->setScale(kSkillTextHeight / height);
}

void MercenaryEquip::showChangeMercenaryBtn() {
  auto* menu = newSwitcher();
  auto* data = DataManager::getInstance();
  int slot = 0;
  for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
    if (m == kind) continue;
    auto* normal = engine::Sprite::createWithSpriteFrameName("details_tab_friend.png");
    const int armour = data->getMercenaryEquipArmorNo(m);
    const int level = std::max(0, data->getMercenaryArmorLv(m, armour));
    const std::string base = frameName("friend_%d_%02d_0", m, armour);
    auto* face = engine::Sprite::createWithSpriteFrameName(base + ".png");
    if (level >= 5) {
      if (auto* frame = Utils::getCombineSpriteFrame(base + ".png",
                                                     base + (level >= 10 ? "_c" : "_m") + ".png"))
        face->setSpriteFrame(frame);
    }
    const engine::Size s = normal->getContentSize();
    face->setScale(
        std::min(1.0f, (s.height - 10.0f) / std::max(1.0f, face->getContentSize().height)));
    face->setPosition(s.width / 2, s.height / 2);
    normal->addChild(face);
    const bool selectable = isSelectable(m);
    if (!selectable) {
      normal->setColor(kTextDark);
      face->setColor(kTextDark);
    }
    auto* item = engine::MenuItemSprite::create(normal, nullptr, [this, m](engine::Ref*) {
      if (!isSelectable(m)) return;
      AudioManager::getInstance()->playSE("se/tap2.mp3");
      selectMercenary(m);
    });
    item->setEnabled(selectable);
    item->setName(frameName(kMercenaryTabFormat, m));
    item->setScale(0.55f);
    item->setPosition(centre + engine::Vec2(-165.0f + 110.0f * static_cast<float>(slot), 124.0f));
    menu->addChild(item);
    ++slot;
  }
}

// `kind` must be set first because each redraw below reads it. The number isn't checked here; the
// switcher offers only valid ones and tests isSelectable() before calling.
void MercenaryEquip::selectMercenary(int merc) {
  kind = merc;
  showMercenary();
  showEquipSc();
  showChangeMercenaryBtn();
  showUpgradeBtn();
}

void MercenaryEquip::showExtraDetails(engine::Node* layer, const engine::Vec2& at, int k, int no) {
  const int type = DataManager::getInstance()->getMercenaryArmorType(k, no);
  const int base = TranslateManager::getInstance()->getMercenaryArmorTypeDetail(type).second;
  const int level = levelOf(k, no);
  const std::string row = tr("probability") + "  " + std::to_string(base + level) + "%  >  " +
                          std::to_string(base + level + 1) + "%";
  addText(layer, row, 18, kTextPink, at);
}

void MercenaryEquip::addCellExtras(engine::Node* cell, int no) {
  addCornerIcon(
      cell,
      frameName("heroes_type_%d.png", DataManager::getInstance()->getMercenaryArmorType(kind, no)),
      0.6f);
}
