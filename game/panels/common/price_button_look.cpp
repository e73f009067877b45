#include "game/panels/common/price_button_look.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/state/translate_manager.h"

namespace {

constexpr engine::Color3B kGold{254, 215, 0};

engine::Label* labelOf(engine::ui::Button* button, int tag) {
  // Null when no child has the tag or when that child is not a label, so callers test the result.
  return dynamic_cast<engine::Label*>(button->getChildByTag(tag));
}

// Room left and right of a caption on the button's face.
constexpr float kCaptionMargin = 8.0f;

// A caption wider than the button's face ("Aprender habilidad") is narrowed to fit it.
void setCaption(engine::ui::Button* button, int tag, const std::string& text) {
  auto* l = labelOf(button, tag);
  // An unchanged text returns early and keeps the scale worked out for it, which makes repeated
  // calls cheap.
  if (!l || l->getString() == text) return;
  l->setString(text);
  const float room = button->getContentSize().width - 2 * kCaptionMargin;
  const float width = l->getContentSize().width;
  // On a face 160 wide the room is 144, so a caption 180 wide is scaled to 0.8. A shorter text set
  // later goes back to 1, since the scale is worked out anew for each text.
  l->setScaleX(width > room ? room / width : 1.0f);
}

}  // namespace

namespace price_button {

void decorate(engine::ui::Button* button, const PriceButtonTags& tags) {
  using engine::ui::Button;
  button->loadTextures(kPicture, kPicture, kPicture, Button::TextureResType::PLIST);
  // The grey of a disabled button reaches the plate, the icon and every caption.
  button->setCascadeColorEnabled(true);
  const engine::Size size = button->getContentSize();
  auto* tm = TranslateManager::getInstance();

  auto* plate = engine::Sprite::createWithSpriteFrameName("tab_main_button_number.png");
  plate->setPosition(size.width * 0.5f, 82.0f);
  button->addChild(plate, 1, tags.plate);

  auto* coin = engine::Sprite::createWithSpriteFrameName("drop_img_s.png");
  coin->setPosition(24.0f, 82.0f);
  coin->setScale(0.7f);
  button->addChild(coin, 3, kCoinIconTag);
  auto* light = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
  light->setName(kLightName);
  light->setColor(kGold);
  light->setPosition(coin->getContentSize().width * 0.5f, coin->getContentSize().height * 0.5f);
  light->setVisible(false);
  light->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::FadeTo::create(0.5f, 80), engine::FadeTo::create(0.5f, 255))));
  coin->addChild(light, -1);

  auto* price = tm->getLabel("", 20);
  price->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
  price->setPosition(140.0f, 73.0f);
  button->addChild(price, 4, tags.price);

  auto* title = tm->getLabel("", 18);
  title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  title->setPosition(size.width * 0.5f, 42.0f);
  title->setTextColor(engine::Color4B(kTitleColor.r, kTitleColor.g, kTitleColor.b, 255));
  button->addChild(title, 4, tags.title);

  auto* detail = tm->getLabel("", 16);
  detail->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  detail->setPosition(size.width * 0.5f, 22.0f);
  detail->setTextColor(engine::Color4B(51, 51, 51, 255));
  button->addChild(detail, 4, tags.detail);
}

void setTexts(engine::ui::Button* button, const PriceButtonTags& tags, const std::string& price,
              const std::string& title, const std::string& detail) {
  // The price is not narrowed as the two captions are, so a long one keeps its full width.
  if (auto* l = labelOf(button, tags.price); l && l->getString() != price) l->setString(price);
  setCaption(button, tags.title, title);
  setCaption(button, tags.detail, detail);
}

void setTitleColor(engine::ui::Button* button, const PriceButtonTags& tags,
                   const engine::Color3B& color) {
  if (auto* l = labelOf(button, tags.title))
    l->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
}

void setLight(engine::ui::Button* button, bool visible) {
  auto* coin = button->getChildByTag(kCoinIconTag);
  if (!coin) return;
  if (auto* light = coin->getChildByName(kLightName)) light->setVisible(visible);
}

bool isLightVisible(const engine::ui::Button* button) {
  auto* coin = button->getChildByTag(kCoinIconTag);
  auto* light = coin ? coin->getChildByName(kLightName) : nullptr;
  return light && light->isVisible();
}

void setAffordable(engine::ui::Button* button, bool affordable) {
  if (button->isEnabled() != affordable) button->setEnabled(affordable);
  button->setColor(affordable ? kEnabledTint : kDisabledTint);
  setLight(button, affordable);
}

}  // namespace price_button
