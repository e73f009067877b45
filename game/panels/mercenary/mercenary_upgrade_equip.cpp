// The mercenary rows' armour buttons and development marks, and the header's book (mercenary
// 0's armour).
#include <string>

#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/panels/equip/mercenary_equip.h"
#include "game/panels/mercenary/mercenary_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {
namespace tg = tags::mercenary_panel;
constexpr int kTimeLabelTag = 0;
constexpr float kBookDx = -135.0f;
constexpr engine::Color3B kClosedBook{120, 120, 120};
}  // namespace

void MercenaryUpgrade::listenEquipEvents() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (int i = 0; i < DataManager::kMercenaryNum; ++i) {
    // Each mercenary has its own event name, made from its index, so a change redraws one row
    // only. The listener is tied to this panel's node, which the captured pointer depends on.
    auto* listener = engine::EventListenerCustom::create(
        frameName(events::kShowEquipBtnCharaMercenaryFormat, i), [this, i](engine::EventCustom*) {
          showEquipBtnChara(i);
          showEquipBtn(i);
        });
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
  }
}

void MercenaryUpgrade::showEquipBtn(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kRowBgFirst + i) : nullptr;
  if (!row) return;
  scroll->removeChildByTag(tg::kEquipButtonFirst + i);
  showDevelopmentMark(i);
  if (DataManager::getInstance()->getMercenaryLv(i) < 1) return;
  // Over the picture: tapping the mercenary opens its armour.
  auto* button = engine::ui::Button::create();
  button->setContentSize(engine::Size(124.0f, upgrade_rows::kRowHeight - 6.0f));
  button->setPosition(upgrade_rows::inRow(row, 66.0f, upgrade_rows::kRowHeight * 0.5f));
  button->addTouchEventListener([this, i](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) openArmour(i);
  });
  scroll->addChild(button, 8, tg::kEquipButtonFirst + i);
}

void MercenaryUpgrade::openArmour(int i) {
  Game* game = getGame();
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  if (MercenaryEquip::open(game, i)) game->showHelp(rules::kHelpMercenaryEquip);
}

bool MercenaryUpgrade::isBookOpen() {
  auto* data = DataManager::getInstance();
  return data->getTotalPrestigeNum() >= 1 || data->getMercenaryLv(0) >= 1;
}

void MercenaryUpgrade::showMercenaryBookBtn() {
  const bool open = isBookOpen();
  auto* item = addHeaderButton("tab_header_book.png", kBookDx, tg::kBookButton, [this] {
    if (isBookOpen()) openArmour(0);
  });
  // Before the first prestige the book waits, grey, for the first hire.
  if (!open) {
    item->setEnabled(false);
    if (auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item))
      if (auto* picture = sprite->getNormalImage()) picture->setColor(kClosedBook);
  }
}

void MercenaryUpgrade::showDevelopmentMark(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kRowBgFirst + i) : nullptr;
  if (!row) return;
  scroll->removeChildByTag(tg::kDevelopmentMarkFirst + i);
  scroll->removeChildByTag(tg::kDevelopmentTimeFirst + i);
  auto* data = DataManager::getInstance();
  const int status = data->getDevelopmentStatusMercenary();
  // A single mercenary number is stored, so at most one row carries the mark. Status 1 adds the
  // countdown plate, while status 2 shows the finished image alone.
  if (status == 0 || data->getInDevelopmentMercenaryNo() != i) return;
  auto* mark = engine::Sprite::createWithSpriteFrameName(status == 2 ? "tab_chara_up_1.png"
                                                                     : "tab_chara_up_0.png");
  mark->setPosition(upgrade_rows::inRow(row, 100.0f, 30.0f));
  scroll->addChild(mark, 7, tg::kDevelopmentMarkFirst + i);
  if (status != 1) return;
  auto* plate = engine::Sprite::createWithSpriteFrameName("tab_chara_bg_up.png");
  plate->setPosition(upgrade_rows::inRow(row, 40.0f, 74.0f));
  auto* time = TranslateManager::getInstance()->getLabel(
      Utils::intToHMS(data->getDevelopmentTimeMercenary()), 12);
  time->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  time->setRotation(-45.0f);
  time->setPosition(plate->getContentSize().width * 0.5f, plate->getContentSize().height * 0.5f);
  plate->addChild(time, 0, kTimeLabelTag);
  // The callback uses both the plate and the mark. They are removed together at the top of this
  // method, so the countdown ends with the plate and does not outlive the mark.
  plate->schedule(
      [this, plate, mark, time](float) {
        auto* dm = DataManager::getInstance();
        const int left = dm->getDevelopmentTimeMercenary();
        // The status decides when the countdown is over, not the seconds left. When it is no
        // longer 1, the text turns into the success message, the timer stops, the mark changes to
        // the finished image and the battle layer updates its badge.
        if (dm->getDevelopmentStatusMercenary() == 1) {
          time->setString(Utils::intToHMS(left));
          return;
        }
        time->setString(TranslateManager::getInstance()->getString("success_upgrade"));
        plate->unschedule("countdown");
        mark->setSpriteFrame("tab_chara_up_1.png");
        if (Game* game = getGame()) game->toggleMercenaryNewBadge();
      },
      "countdown");
  scroll->addChild(plate, 7, tg::kDevelopmentTimeFirst + i);
}
