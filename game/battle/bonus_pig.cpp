/*
 * Runs a tappable pig from its drop-in to its exit. spawn drops it to a landing point and starts
 * the countdown once the bounce ends; update runs that clock down, then slides the pig out and
 * removes it. A touch inside the reduced box reaches tap, which pays a coin into the parent and
 * picks the picture from the tap count. Without a call to spawn the clock never starts.
 */
#include "game/battle/bonus_pig.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"
#include "engine/platform/director.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/coin.h"
#include "game/battle/pickup_common.h"
#include "game/state/data_manager.h"

namespace {

constexpr int kActionShake = 3;

uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

}  // namespace

BonusPig* BonusPig::create() {
  auto* pig = new BonusPig();
  pig->setSpriteFrame("bg_pig_0_g.png");
  pig->setName("pause_obj");
  pig->setGrayScaleColor();
  pig->scheduleUpdate();
  pig->autorelease();
  return pig;
}

void BonusPig::onEnter() {
  engine::Sprite::onEnter();
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
    engine::Node* main = getParent();
    engine::Node* camera = main ? main->getParent() : nullptr;
    if (!camera) return false;
    // The offset is split over two nodes: x comes from the parent layer and y from the layer above
    // it. With the parent at x -300, a touch at x 100 is tested at 400.
    const engine::Vec2 local(t->getLocation().x - main->getPositionX(),
                             t->getLocation().y - camera->getPositionY());
    return getBoundingBox().containsPoint(local);
  };
  listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { tap(); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
}

engine::Rect BonusPig::getBoundingBox() const {
  const engine::Size size = getContentSize();
  // The casts drop fractions: a width of 205 gives a left margin of 20 and a box 164 wide. The
  // transform then makes the box follow the pig's position and scale.
  const engine::Rect local(static_cast<float>(static_cast<int>(size.width / 10)),
                           static_cast<float>(static_cast<int>(size.height / 10)),
                           static_cast<float>(static_cast<int>(size.width * 4 / 5)),
                           static_cast<float>(static_cast<int>(size.height * 4 / 5)));
  return getNodeToParentTransform().apply(local);
}

void BonusPig::spawn() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  setPosition(origin.x + size.width / 2 + 10.0f, origin.y + size.height);
  landingPoint = engine::Vec2(getPositionX(), getPositionY() - 400.0f);
  setScale(0.1f);
  // Drop and bounce take 0.3 seconds each, so the full time is still left 0.6 seconds in, when
  // counting turns on.
  runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f),
                            engine::JumpTo::create(0.3f, landingPoint, 130.0f, 1)),
      engine::JumpTo::create(0.3f, landingPoint, 30.0f, 1),
      engine::CallFunc::create([this] { counting = true; })));
}

void BonusPig::update(float dt) {
  if (!counting) return;
  timeLeft -= dt;
  if (timeLeft > 0.0f) return;
  // Clearing the flag makes the exit start only once; a shake left running would move the pig
  // during its slide.
  counting = false;
  stopActionByTag(kActionShake);
  runAction(
      engine::Sequence::create(engine::MoveTo::create(0.3f, engine::Vec2(0.0f, getPositionY())),
                               engine::RemoveSelf::create()));
}

void BonusPig::tap() {
  auto* data = DataManager::getInstance();
  AudioManager::getInstance()->playSE("se/pigtap.mp3");
  ++tapCount;
  changeSpriteFrame();
  BigInt value = data->getEnemyCoin();
  if (data->isCoin2xTime()) value *= 2;
  if (auto* parent = getParent()) {
    if (Coin* coin = Coin::create(value, true)) {
      coin->setScale(2.0f);
      // The random part runs from -30 to +29 around the pig's x.
      coin->setPosition(getPositionX() + static_cast<float>(rnd() % 60) - 30.0f,
                        getPositionY() + 260.0f);
      parent->addChild(coin, tags::kDrop, tags::kDrop);
      coin->move(false);
    }
  }
  if (timeLeft > 0.0f) {
    stopActionByTag(kActionShake);
    // Each shake starts again from the landing point, so quick taps can't add up: without the
    // Place, ten taps would push the pig 100 to the right. Once the time is up this is skipped, or
    // a tap would pull the leaving pig back.
    auto* shake = engine::Sequence::create(engine::Place::create(landingPoint),
                                           engine::MoveBy::create(0.1f, engine::Vec2(10.0f, 0.0f)));
    shake->setTag(kActionShake);
    runAction(shake);
  }
}

void BonusPig::setGrayScale(bool gray) {
  // Only stores the flag; the picture and tint follow at the next changeSpriteFrame, which a tap
  // triggers.
  grayScale = gray;
}

void BonusPig::changeSpriteFrame() {
  // Taps 0 to 29 give stage 0, 30 to 59 stage 1, and 60 upwards stage 2; the 30th tap on a grey
  // pig loads "bg_pig_1_g.png".
  const int stage = tapCount < 30 ? 0 : (tapCount < 60 ? 1 : 2);
  char name[32];
  std::snprintf(name, sizeof name, "bg_pig_%d%s.png", stage, grayScale ? "_g" : "");
  setSpriteFrame(name);
  if (grayScale) {
    setGrayScaleColor();
  } else {
    setColor(engine::Color3B(255, 255, 255));
  }
}

void BonusPig::setGrayScaleColor() {
  auto* data = DataManager::getInstance();
  setColor(data->getBonusPigColor(data->getCurrentBgNo()));
}
