/*
 * Puts a cross sprite in the middle of a background button, both built from named sprite frames,
 * and returns the button without a parent, so the caller has to add it to a node.
 */
#include "game/panels/common/tab_close_button.h"

#include <utility>

#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"

engine::ui::Button* createTabCloseButton(const engine::Vec2& position,
                                         std::function<void()> onClose) {
  auto* close = engine::ui::Button::create("tab_bg_button.png", "", "",
                                           engine::ui::Button::TextureResType::PLIST);
  auto* cross = engine::Sprite::createWithSpriteFrameName("tab_bg_x.png");
  cross->setPosition(close->getContentSize().width / 2, close->getContentSize().height / 2);
  close->addChild(cross);
  close->setPosition(position);
  close->addTouchEventListener(
      [onClose = std::move(onClose)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Other touch phases arrive here too; answering ENDED alone makes one tap close once.
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        AudioManager::getInstance()->playSE("se/maintab.mp3");
        if (onClose) onClose();
      });
  return close;
}
