/*
 * Draws the content box as one rectangle in the node's own colour and opacity. initWithColor()
 * splits a colour into those two node properties and sets the size, and draw() reads them back
 * each time, so later changes to colour, opacity or size show without another init.
 */
#include "engine/scene/layer_color.h"

#include "engine/platform/director.h"
#include "engine/scene/sprite.h"

namespace engine {

// Opacity 0 makes draw() return early, so a subclass shows nothing until it calls initWithColor()
// or sets an opacity.
LayerColor::LayerColor() {
  setColor(Color3B(0, 0, 0));
  setOpacity(0);
}

bool LayerColor::initWithColor(const Color4B& color) {
  Size s = Director::getInstance()->getVisibleSize();
  return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

LayerColor* LayerColor::create() {
  return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
  Size s = Director::getInstance()->getVisibleSize();
  return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* l = new LayerColor();
  l->initWithColor(color, width, height);
  l->autorelease();
  return l;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
  if (displayedOpacity == 0) return;
  const Size& s = getContentSize();
  draw::solidRect(renderer, world, Rect(0, 0, s.width, s.height),
                  draw::tintOf(*this, displayedOpacity));
}

}  // namespace engine
