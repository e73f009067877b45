#include "game/panels/windows/window_parts.h"

#include <utility>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/state/translate_manager.h"

namespace window_parts {

engine::Label* plainText(engine::Node* parent, const std::string& text, float size,
                         const engine::Color3B& color, const engine::Vec2& at) {
  auto* label = TranslateManager::getInstance()->getLabel(text, size);
  label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

engine::Label* text(engine::Node* parent, const std::string& key, float size,
                    const engine::Color3B& color, const engine::Vec2& at) {
  return plainText(parent, TranslateManager::getInstance()->getString(key), size, color, at);
}

engine::Vec2 screenCentre() {
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  return engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2);
}

engine::Label* question(engine::Node* parent, const std::string& key, float size, float width,
                        float above, const std::string& name) {
  auto* label = text(parent, key, size, kText, screenCentre() + engine::Vec2(0, above));
  label->setDimensions(width, 0);
  label->setName(name);
  return label;
}

engine::MenuItem* button(engine::Node* parent, const std::string& name, const std::string& key,
                         const engine::Color3B& color, const engine::Color3B& textColor,
                         const engine::Vec2& at, std::function<void()> onPress) {
  auto* normal = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  normal->setColor(color);
  auto* pressed = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  // The pressed picture is the same plate at half brightness: a tint of 113, 185, 200 becomes 56,
  // 92, 100 by integer division.
  pressed->setColor(engine::Color3B(color.r / 2, color.g / 2, color.b / 2));
  auto* item = engine::MenuItemSprite::create(normal, pressed, [onPress](engine::Ref*) {
    // An empty onPress is allowed and makes the press do nothing; calling an empty std::function
    // would throw.
    if (onPress) onPress();
  });
  item->setName(name);
  item->setPosition(at);
  const engine::Size size = item->getContentSize();
  // The caption is a child of the item, so its position is counted within the button: half the
  // width and height put it in the middle.
  auto* caption = plainText(item, TranslateManager::getInstance()->getString(key), 24, textColor,
                            engine::Vec2(size.width / 2, size.height / 2));
  caption->setName(kCaptionName);
  auto* menu = engine::Menu::create(item);
  // With the menu at zero, the item's position reads as a position in `parent`, which pulseAbove()
  // depends on.
  menu->setPosition(engine::Vec2::ZERO);
  parent->addChild(menu);
  return item;
}

engine::MenuItem* offerButton(engine::Node* parent, const std::string& name, const std::string& key,
                              const engine::Color3B& color, const engine::Vec2& at,
                              std::function<void()> onPress) {
  auto* item = button(parent, name, key, color, kButtonText, at, std::move(onPress));
  // A rim of the plate's own colour, darker, keeps the white caption readable on a light plate.
  if (auto* caption = dynamic_cast<engine::Label*>(item->getChildByName(kCaptionName))) {
    // Multiplying before dividing matters, as 2 / 5 alone is 0 in integers. A plate of 113, 185,
    // 200 gets a rim of 45, 74, 80.
    caption->enableOutline(engine::Color4B(color.r * 2 / 5, color.g * 2 / 5, color.b * 2 / 5, 255),
                           3);
  }
  return item;
}

void pulseAbove(engine::Node* parent, const engine::MenuItem* button) {
  auto* hint = engine::Sprite::createWithSpriteFrameName("window_move.png");
  // The two half heights rest the hint's lower edge on the button's upper edge. `parent` should be
  // the node the button was built in, because the button's own coordinates are used unchanged.
  hint->setPosition(button->getPositionX(), button->getPositionY() +
                                                button->getContentSize().height / 2 +
                                                hint->getContentSize().height / 2);
  hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.9f))));
  parent->addChild(hint, 1);
}

}  // namespace window_parts
