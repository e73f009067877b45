/*
 * Builds a button from up to three sprites and a label, all direct children, and keeps the visible
 * sprite in step with the widget's state. Loading a picture, resizing, or changing the title's
 * text, font or size ends in layout(), which centres the children and calls refreshLook(); state
 * setters call refreshLook() directly. Pictures sit at z-order -1 and the title at 1, leaving 0
 * between them for other children.
 */
#include "engine/ui/button.h"

#include "engine/render/font.h"
#include "engine/scene/sprite_frame_cache.h"

namespace engine::ui {

Button::Button() = default;

Button* Button::create() {
  auto* b = new Button();
  b->autorelease();
  return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
  Button* b = create();
  b->loadTextures(normal, pressed, disabled, type);
  return b;
}

Sprite* Button::makeRenderer(const std::string& name, TextureResType type, Sprite* old) {
  // The old sprite goes even when the new name is empty, so an empty name clears the slot. Callers
  // must store the result over their old pointer.
  if (old) removeChild(old);
  if (name.empty()) return nullptr;
  Sprite* s = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name)
                                            : Sprite::create(name);
  Node::addChild(s, -1);
  return s;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  normal_ = makeRenderer(name, type, normal_);
  // The qualified call bypasses Button::setContentSize, which would clear sizeFromPicture_ and
  // stop later pictures from setting the size.
  if (normal_ && sizeFromPicture_) Node::setContentSize(normal_->getContentSize());
  layout();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  pressed_ = makeRenderer(name, type, pressed_);
  layout();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  disabled_ = makeRenderer(name, type, disabled_);
  layout();
}

void Button::setContentSize(const Size& size) {
  // From here on the caller's size wins over that of any normal picture loaded later.
  sizeFromPicture_ = false;
  Node::setContentSize(size);
  layout();
}

Size Button::getVirtualRendererSize() const {
  return normal_ ? normal_->getContentSize() : getContentSize();
}

void Button::setTitleText(const std::string& text) {
  if (!title_) {
    title_ = Label::createWithSystemFont(text, fonts::kSystemFontName, 14);
    Node::addChild(title_, 1);
  } else {
    title_->setString(text);
  }
  layout();
}

std::string Button::getTitleText() const {
  return title_ ? title_->getString() : "";
}

void Button::setTitleFontSize(float size) {
  // Creates the label early so that it can be styled before it has text; a later setTitleText
  // reuses it instead of making a new one at size 14.
  if (!title_) setTitleText("");
  title_->setSystemFontSize(size);
  layout();
}

float Button::getTitleFontSize() const {
  return title_ ? title_->getSystemFontSize() : 14;
}

void Button::setTitleFontName(const std::string& font) {
  if (!title_) setTitleText("");
  title_->setSystemFontName(font);
  layout();
}

void Button::setTitleColor(const Color3B& color) {
  if (!title_) setTitleText("");
  title_->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
  return title_ ? Color3B(title_->getTextColor()) : Color3B::WHITE;
}

void Button::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  refreshLook();
}

void Button::setBright(bool bright) {
  Widget::setBright(bright);
  refreshLook();
}

void Button::setHighlighted(bool on) {
  Widget::setHighlighted(on);
  refreshLook();
}

int Button::getShownState() const {
  // Disabled wins over pressed, but only if it has a picture. Without one, a disabled button shows
  // its normal picture, or the pressed one while highlighted.
  if ((!enabled_ || !bright_) && disabled_) return 2;
  if (highlighted_ && pressed_) return 1;
  return 0;
}

float Button::getRendererScale() const {
  const Sprite* shown = getShownState() == 1   ? pressed_
                        : getShownState() == 2 ? disabled_
                                               : normal_;
  // The disabled sprite is not scaled by refreshLook(), and a state without a sprite reports 1.
  return shown ? shown->getScale() : 1.0f;
}

void Button::layout() {
  const Size& s = getContentSize();
  for (Sprite* r : {normal_, pressed_, disabled_})
    if (r) r->setPosition(s.width / 2, s.height / 2);
  if (title_) title_->setPosition(s.width / 2, s.height / 2);
  refreshLook();
}

void Button::refreshLook() {
  const int state = getShownState();
  if (normal_) normal_->setVisible(state == 0);
  if (pressed_) pressed_->setVisible(state == 1);
  if (disabled_) disabled_->setVisible(state == 2);
  // The zoom: always without a pressed picture, else only when asked for.
  const bool zoom = highlighted_ && enabled_ && (pressedAction_ || !pressed_);
  // The default zoomScale_ of 0.1 gives a scale of 1.1. Both sprites and the title get the same
  // factor, so swapping normal for pressed does not change the zoom. A changed zoom setting shows
  // at the next refresh.
  const float k = zoom ? 1.0f + zoomScale_ : 1.0f;
  for (Sprite* r : {normal_, pressed_})
    if (r) r->setScale(k);
  if (title_) title_->setScale(k);
}

}  // namespace engine::ui
