/*
 * The constructor reads the director's window size once, and create() hands the layer back
 * autoreleased.
 */
#include "engine/scene/layer.h"

#include "engine/platform/director.h"

namespace engine {

Layer* Layer::create() {
  Layer* layer = new Layer();
  layer->autorelease();
  return layer;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
