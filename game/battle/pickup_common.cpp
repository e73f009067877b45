/*
 * Supplies the look and movement that pickups share: glow, floating amount, landing point, pull
 * zone and the flight to the header. The functions hold no state of their own and work from the
 * item's place in the node tree, where main layer, camera layer and battle layer are nested in
 * that order. An item must therefore still have its parent when showAmount, fly or gameOf is
 * called. BezierTo supplies the curve that fly runs on the copy.
 */
#include "game/battle/pickup_common.h"

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"

namespace pickup {

uint32_t random() {
  return engine::Director::getInstance()->getRandom()->next();
}

void addGlow(engine::Node* item, const engine::Color3B& color, int z) {
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
  const auto size = item->getContentSize();
  glow->setPosition(size.width / 2, size.height / 2);
  glow->setColor(color);
  engine::Sequence* blink;
  // Half of the glows start invisible and half fully lit, so pickups lying together do not all
  // blink in step.
  if (random() & 1) {
    glow->setOpacity(0);
    blink = engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f));
  } else {
    blink = engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f));
  }
  glow->runAction(engine::RepeatForever::create(blink));
  item->addChild(glow, z);
}

void showAmount(engine::Node* item, const std::string& text, const engine::Color3B& color,
                float rise, float duration) {
  auto* parent = item->getParent();
  // The label becomes a sibling of the item, not a child, so it goes on floating after the item is
  // removed. An item without a parent shows nothing.
  if (!parent) return;
  auto* label = engine::Label::createWithBMFont(kFont, text, engine::TextHAlignment::CENTER);
  label->setColor(color);
  label->setScale(0.7f);
  label->setPosition(item->getPositionX(),
                     item->getPositionY() + item->getContentSize().height * 0.5f);
  parent->addChild(label, tags::kDrop, tags::kDrop);
  label->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveBy::create(duration, engine::Vec2(0.0f, rise)),
                            engine::FadeOut::create(duration)),
      engine::RemoveSelf::create()));
}

engine::Vec2 landingTarget(const engine::Node* item, float lift) {
  auto* director = engine::Director::getInstance();
  const auto size = director->getVisibleSize();
  const auto origin = director->getVisibleOrigin();
  // The sideways shift is 0 to 99, with the side drawn separately. An item at x 300 that draws 40
  // lands at 260 or 340; with a visible height of 1136, origin 0 and lift 40, y is 1136 - 422 + 40
  // = 754.
  const float a = static_cast<float>(random() % 100);
  const float x = (random() & 1) ? item->getPositionX() + a : item->getPositionX() - a;
  return engine::Vec2(x, size.height + origin.y - 422.0f + lift);
}

engine::Rect pullZone(const engine::Node* item, int extraWidths) {
  const engine::Size size = item->getContentSize();
  const int w = static_cast<int>(size.width);
  // For a 60 x 60 item and two extra widths, d is 180 and the local box runs from x -60 to 120 and
  // from y 10 to 70. It keeps the item's full height, so it reaches a sixth above the top.
  const int d = w + w * extraWidths;
  const engine::Rect local(size.width * 0.5f - static_cast<float>(d) / 2.0f,
                           (size.height / 3.0f) * 0.5f, static_cast<float>(d), size.height);
  // The transform carries the item's current scale as well as its position, so a squeezed item has
  // a narrower zone.
  return item->getNodeToParentTransform().apply(local);
}

Game* gameOf(engine::Node* mainLayerChild) {
  engine::Node* main = mainLayerChild ? mainLayerChild->getParent() : nullptr;
  engine::Node* camera = main ? main->getParent() : nullptr;
  if (!camera || camera->getTag() != tags::kCameraLayer) return nullptr;
  return dynamic_cast<Game*>(camera->getParent());
}

bool fly(engine::Node* item, engine::Node* copy, const FlightPath& path,
         std::function<void(Game*)> arrived) {
  engine::Node* main = item->getParent();
  engine::Node* camera = main ? main->getParent() : nullptr;
  // The checks come before the copy is touched: on false it has not been added anywhere and
  // `arrived` will not run.
  if (!camera || camera->getTag() != tags::kCameraLayer) return false;
  auto* director = engine::Director::getInstance();
  const auto size = director->getVisibleSize();
  const auto origin = director->getVisibleOrigin();
  copy->setPosition(item->getPositionX() + main->getPositionX(),
                    item->getPositionY() + camera->getPositionY());
  camera->addChild(copy, tags::kFlyingCopy, tags::kFlyingCopy);
  // The copy lives in camera space, so the camera's own y is taken off to keep the header point in
  // place. With height 1136, origin 0 and camera y 50, the end y is 1136 - 30 - 50 = 1056.
  const engine::Vec2 end(size.width * 0.5f + origin.x + path.headerDx,
                         size.height + origin.y - 30.0f - camera->getPositionY());
  // Each control point moves left by its own 0 to 199, so copies launched together fan out on
  // different curves.
  const engine::Vec2 c1(path.controlX - static_cast<float>(random() % 200), size.height - 150.0f);
  const engine::Vec2 c2(path.controlX - static_cast<float>(random() % 200), size.height - 250.0f);
  // `arrived` is captured by value because the flight outlasts this call. It runs before
  // RemoveSelf, while the copy still has the parent that leads to the battle layer, and it gets
  // null if that layer is not a Game.
  copy->runAction(engine::Sequence::create(BezierTo::create(1.0f, c1, c2, end),
                                           engine::CallFuncN::create([arrived](engine::Node* n) {
                                             auto* cam = n->getParent();
                                             if (cam)
                                               arrived(dynamic_cast<Game*>(cam->getParent()));
                                           }),
                                           engine::RemoveSelf::create()));
  return true;
}

bool isLowSpec() {
  return engine::Director::getInstance()->getUserDefault()->getBoolForKey("key_low_spec", false);
}

BezierTo* BezierTo::create(float duration, const engine::Vec2& control1,
                           const engine::Vec2& control2, const engine::Vec2& end) {
  return engine::autoreleased(new BezierTo(duration, control1, control2, end));
}

BezierTo* BezierTo::clone() const {
  // The start point is not carried over; the clone takes its own when it starts.
  return create(duration_, c1_, c2_, end_);
}

void BezierTo::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  // Taken when the action starts rather than when it is created, so moving the node in between
  // does not make it jump.
  start_ = target->getPosition();
}

void BezierTo::update(float t) {
  if (!target_) return;
  const float u = 1.0f - t;
  // The four weights add up to 1. At t 0 the node is on the start, at t 1 on the end, and at t 0.5
  // the points count 1/8, 3/8, 3/8 and 1/8.
  const engine::Vec2 p = start_ * (u * u * u) + c1_ * (3.0f * u * u * t) +
                         c2_ * (3.0f * u * t * t) + end_ * (t * t * t);
  target_->setPosition(p);
}

}  // namespace pickup
