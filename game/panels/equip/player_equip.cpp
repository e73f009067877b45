#include "game/panels/equip/player_equip.h"

#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/upgrade_panel.h"
#include "game/panels/gacha/player_gacha.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr int kHero = 0;
constexpr int kFairy = 1;
constexpr const engine::Color3B kCyan{0, 193, 221};
// The gacha plate's own amber, darker: a rim that keeps white text readable on it.
constexpr const engine::Color4B kPlateRim{150, 96, 10, 255};
// The fairy hint shows while no fairy bonus exists and the first fairy development is affordable.
constexpr int kFairyHintCoins = 750;

// Where the look holds a pair, the hero entry comes first and the fairy entry second, in the order
// of kinds 0 and 1.
const EquipLook kPlayerLook{"equip_info",
                            "status",
                            "customize_bonus",
                            "equip_details",
                            "details_button_upg.png",
                            {"hero_upgrade_btn", "fairy_upgrade_btn"},
                            {"hero_bonus", "fairy_bonus"},
                            {"hero_bonus2", "fairy_bonus2"},
                            {engine::Color3B(255, 126, 150), engine::Color3B(114, 180, 161)},
                            true};

const EquipSlotRules kPlayerSlot{
    [](DataManager& d) { return d.getDevelopmentStatusPlayer(); },
    [](DataManager& d) { return d.getDevelopmentTimePlayer(); },
    [](DataManager& d) { return d.getInDevelopmentPlayerAvatarType(); },
    [](DataManager& d) { return d.getInDevelopmentPlayerNo(); },
    [](DataManager& d) { return d.getQuickDevelopmentDiamondCostPlayer(); },
    [](DataManager& d, int kind) { return d.getOfflineQuickDevelopmentDiamondCostPlayer(kind); },
    [](DataManager& d, int kind, int level) { return d.getDevelopCostPlayer(level, kind); },
    [](DataManager& d, int kind) { d.startDevelopmentPlayer(kind); }};

}  // namespace

PlayerEquip::PlayerEquip() : EquipPanel(kPlayerLook, kPlayerSlot, kHero) {}

PlayerEquip* PlayerEquip::create() {
  return make(new PlayerEquip());
}

PlayerEquip* PlayerEquip::open(Game* game, bool firstHelp) {
  if (!game || game->getChildByTag(tags::kModalWindow)) return nullptr;
  // The hero tab's price buttons rest while the window covers them.
  auto* heroTab = dynamic_cast<UpgradePanel*>(game->getChildByTag(tags::kHeroPanel));
  auto* panel = create();
  if (!panel) return nullptr;
  if (heroTab) heroTab->buttonScheduleUpdate(false);
  panel->setCloseCallback([game] {
    if (auto* tab = dynamic_cast<UpgradePanel*>(game->getChildByTag(tags::kHeroPanel)))
      tab->buttonScheduleUpdate(tab->isVisible());
  });
  attach(game, panel);
  if (firstHelp) game->showHelp(rules::kHelpPlayerEquip);
  return panel;
}

int PlayerEquip::pieceCount(int k) const {
  return k == kFairy ? DataManager::kFairyNum : DataManager::kPlayerAvatarNum;
}
bool PlayerEquip::owns(int k, int no) const {
  return DataManager::getInstance()->hasAvatar(no, k);
}
int PlayerEquip::levelOf(int k, int no) const {
  auto* data = DataManager::getInstance();
  return k == kFairy ? data->getFairyAvatarUpgradeLv(no) : data->getPlayerAvatarUpgradeLv(no);
}
int PlayerEquip::equipped(int k) const {
  return DataManager::getInstance()->getEquipAvatar(k);
}
void PlayerEquip::equip(int k, int no) {
  DataManager::getInstance()->setEquipAvatar(no, k);
}
std::string PlayerEquip::portraitBase(int k, int no, bool idle) const {
  if (k == kFairy) return frameName("hero_fairy_%d_0", no);
  return frameName(idle ? "hero_avatar_%02d_1" : "hero_avatar_%02d", no);
}
void PlayerEquip::completeSlot() {
  DataManager::getInstance()->successPlayerUpgrade();
  if (Game* game = getGame()) {
    game->togglePlayerNewBadge();
    game->showTapDamage();
  }
}

// Does not ask which kind was changed: the summary, the battle's fairy and the tap damage are all
// refreshed after either.
void PlayerEquip::afterEquip() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(events::kPlayerReload);
  showPlayer();
  if (Game* game = getGame()) {
    game->reloadFairy();
    game->showTapDamage();
  }
}

void PlayerEquip::afterStart() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      events::kShowEquipBtnChara);
}

void PlayerEquip::showPlayer() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      events::kShowEquipBtnChara);
  auto* summary = newSummary();
  auto* data = DataManager::getInstance();
  const engine::Vec2& c = centre;

  const int avatar = data->getEquipAvatar(kHero);
  auto* hero = portrait(kHero, avatar);
  hero->setScale(0.7f);
  hero->setPosition(c + engine::Vec2(-235, 206));
  summary->addChild(hero, 1);
  getStayAnimation(hero, kHero, avatar);
  auto* fairy = portrait(kFairy, data->getEquipAvatar(kFairy));
  fairy->setScale(0.4f);
  // Beside the hero, not on it; the figures move right to make room.
  fairy->setPosition(c + engine::Vec2(-160, 240));
  summary->addChild(fairy, 2);
  for (int k = kHero; k <= kFairy; ++k) {
    const int level = levelOf(k, data->getEquipAvatar(k));
    if (level < 1) continue;
    auto* grade = engine::Sprite::createWithSpriteFrameName(gradeFrame(k));
    grade->setScale(0.6f);
    grade->setPosition(c +
                       engine::Vec2(k == kHero ? -265.0f : -140.0f, k == kHero ? 168.0f : 212.0f));
    summary->addChild(grade, 3);
    addText(grade, "+" + std::to_string(level), 22, kTextWhite, engine::Vec2(32, 20));
  }

  auto left = [&](const std::string& s, float size, float x, float y) {
    addLeftText(summary, s, size, x, y);
  };
  left("Lv : " + Utils::formatNumber(data->getPlayerLv()), 18, -118, 245);
  left(tr("hero_damage"), 15, -118, 214);
  left(Utils::formatNumberShort(data->getPlayerTdmg(data->getPlayerLv())), 22, -118, 186);
  left(tr("hero_damage_bonus"), 15, 25, 245);
  left("+ " + Utils::formatNumber(data->getHeroUpTDmg()) + "%", 22, 25, 220);
  left(tr("fairy_coin_bonus"), 15, 25, 196);
  left("+ " + Utils::formatNumber(data->getFairyUpCoin()) + "%", 22, 25, 172);

  if (Game* game = getGame()) game->showCustomizeBonus();
  showUpgradeBtn();
}

void PlayerEquip::showSwitcher() {
  auto* menu = newSwitcher();
  for (int k = kHero; k <= kFairy; ++k) {
    auto* normal = engine::Sprite::createWithSpriteFrameName("details_tab.png");
    const bool current = k == kind;
    normal->setOpacity(current ? 255 : 0);
    auto* item = engine::MenuItemSprite::create(normal, nullptr, [this, k](engine::Ref*) {
      if (k == kind) return;
      AudioManager::getInstance()->playSE("se/tap2.mp3");
      selectTab(k);
    });
    item->setName(k == kHero ? kHeroTabName : kFairyTabName);
    item->setScale(0.8f);
    item->setPosition(centre + engine::Vec2(k == kHero ? -105.0f : 105.0f, 122.0f));
    const engine::Size s = item->getContentSize();
    addText(item, tr(k == kHero ? "hero" : "fairy"), 22, current ? kTextWhite : kTextDark,
            engine::Vec2(s.width / 2, s.height / 2));
    menu->addChild(item);
  }
  showGachaBtn();
}

// kind is set before the redraws because they depend on it. The summary is left alone, as it shows
// hero and fairy together.
void PlayerEquip::selectTab(int type) {
  kind = type;
  showSwitcher();
  showEquipSc();
  showUpgradeBtn();
}

void PlayerEquip::addCellExtras(engine::Node* cell, int no) {
  if (kind != kHero) return;
  addCornerIcon(
      cell, frameName("details_item_type_%d.png", DataManager::getInstance()->getPlayerType(no)),
      0.7f);
}

void PlayerEquip::showGachaBtn() {
  auto* layer = getChildLayer();
  layer->removeChildByTag(kGachaButtonTag);
  auto* normal = engine::Sprite::createWithSpriteFrameName("details_button_gacha.png");
  const engine::Size s = normal->getContentSize();
  // Right of the chest drawn at the plate's left end; rimmed, as white alone is lost on yellow.
  auto* caption = addText(normal, tr("receive_new_armor"), 18, kTextWhite,
                          engine::Vec2(s.width / 2 + 25, s.height / 2 + 16));
  caption->setDimensions(s.width - 70, 0);
  caption->enableOutline(kPlateRim, 2);
  auto* aura = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
  aura->setColor(kCyan);
  aura->setScale(0.4f);
  aura->setPosition(s.width / 2 - 30, 24);
  normal->addChild(aura);
  auto* diamond = engine::Sprite::createWithSpriteFrameName("drop_img_d.png");
  diamond->setScale(0.7f);
  diamond->setPosition(s.width / 2 - 30, 24);
  normal->addChild(diamond);
  addText(normal, std::to_string(PlayerGacha::kPrice), 22, kTextWhite,
          engine::Vec2(s.width / 2 + 14, 24))
      ->enableOutline(kPlateRim, 2);
  auto* item = engine::MenuItemSprite::create(normal, nullptr, [this](engine::Ref*) {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    Game* game = getGame();
    if (!game) return;
    // The gacha takes the modal tag: this window steps aside first.
    retain();
    removeFromParent();
    PlayerGacha::open(game);
    release();
  });
  item->setTag(kGachaButtonTag);
  item->setScale(0.85f);
  item->setPosition(centre + engine::Vec2(-140, -354));
  item->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.2f, 0.95f),
      engine::ScaleTo::create(0.2f, 0.85f))));
  auto* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2::ZERO);
  layer->addChild(menu, 5, kGachaButtonTag);
}

// The old hint goes before the conditions are tested, so a call made once they no longer hold just
// clears it.
void PlayerEquip::showFairyFinger() {
  auto* layer = getChildLayer();
  if (!layer) return;
  layer->removeChildByTag(kFairyHintTag);
  auto* data = DataManager::getInstance();
  // Exactly 750 coins is enough, 749 is not. A busy slot hides the hint even if a hero is in it.
  if (data->getFairyUpCoin() != 0 || slotStatus() != 0 || data->getCoin() < BigInt(kFairyHintCoins))
    return;
  auto* hint = engine::Sprite::createWithSpriteFrameName("tutorial_img_00.png");
  hint->setScale(0.5f);
  // Pointing at the development button.
  hint->setPosition(centre + engine::Vec2(kind == kFairy ? 180.0f : 210.0f, -310.0f));
  // Only the height moves, between 0.5 and 0.4, which makes the finger seem to press.
  hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, 0.5f, 0.4f), engine::ScaleTo::create(0.3f, 0.5f, 0.5f))));
  layer->addChild(hint, 6, kFairyHintTag);
}
