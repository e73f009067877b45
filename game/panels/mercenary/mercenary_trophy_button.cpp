// The mercenary tab's achievement button: opens the achievement window and wears a blinking
// badge while a reward is waiting there.
#include "engine/action/actions.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/achievement/achievement.h"
#include "game/panels/mercenary/mercenary_upgrade.h"
#include "game/state/data_manager.h"

namespace {

namespace tg = tags::mercenary_panel;

// The middle header buttons sit 80 above the screen's centre, 10 below the edge ones.
constexpr float kBelowEdgeButtons = 10.0f;
// How often the badge looks whether a reward waits (a scan of the achievement flags).
constexpr float kBadgeInterval = 0.25f;

}  // namespace

void MercenaryUpgrade::showAchivementBtn() {
  auto* item = addHeaderButton("tab_header_trophy.png", 0.0f, tg::kTrophyButton, [this] {
    if (Game* game = getGame()) Achievement::open(game);
  });
  item->setPositionY(item->getPositionY() - kBelowEdgeButtons);
  auto* badge = engine::Sprite::createWithSpriteFrameName("new_1.png");
  badge->setPosition(item->getContentSize().width - 10.0f, item->getContentSize().height - 8.0f);
  badge->setVisible(false);
  badge->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f),
                               engine::DelayTime::create(1.0f))));
  item->addChild(badge, 2, tg::kTrophyBadge);
  toggleTrophyNewBadge();
  item->schedule([this](float) { toggleTrophyNewBadge(); }, "trophyBadge", kBadgeInterval);
}

void MercenaryUpgrade::toggleTrophyNewBadge() {
  auto* menu = getChildByTag(tg::kTrophyButton);
  auto* item = menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(0)) : nullptr;
  if (!item) return;
  auto* data = DataManager::getInstance();
  const bool news = data->getTutorialEndFlg() && data->haveNewBadgeTrophy();
  auto* badge = item->getChildByTag(tg::kTrophyBadge);
  if (!badge || badge->isVisible() == news) return;
  badge->setVisible(news);
  if (auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage()))
    normal->setSpriteFrame(news ? "tab_header_trophy_n.png" : "tab_header_trophy.png");
}
