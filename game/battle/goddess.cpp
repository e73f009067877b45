/*
 * Runs the goddess as a touchable sprite, from her flight across the field to the dropped reward
 * and her exit. move() queues the whole flight, ending in a fade and her removal. A tap cuts that
 * short and calls Game::tapGoddess, and she then stays in place until dropCoin(), dropDiamond() or
 * remove() sends her off. The tapped flag is set by the tap and by remove(), so one goddess counts
 * one tap at most. She must sit in the main layer, because hit tests, drops and the way to the
 * battle layer all go through her parents.
 */
#include "game/battle/goddess.h"

#include <vector>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/battle_tags.h"
#include "game/battle/coin.h"
#include "game/battle/diamond.h"
#include "game/battle/game.h"
#include "game/battle/pickup_common.h"
#include "game/state/data_manager.h"

namespace {

constexpr int kTrophyGoddess = 13;
constexpr int kCoinPieces = 5;

uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

// The goddess lives in the main layer; the battle layer is two levels up.
Game* gameOf(const engine::Node* goddess) {
  // Gives null when she is not in the expected tree, and the tap is then ignored.
  engine::Node* main = goddess->getParent();
  engine::Node* camera = main ? main->getParent() : nullptr;
  return camera ? dynamic_cast<Game*>(camera->getParent()) : nullptr;
}

}  // namespace

Goddess* Goddess::create() {
  auto* goddess = new Goddess();
  // Her own picture stays unseen, but it gives her the size that contains() tests and move()
  // centres the children on.
  goddess->setSpriteFrame("main_ad_random_0.png");
  // Only the animated child shows.
  goddess->setOpacity(0);
  goddess->setName("pause_obj");
  goddess->autorelease();
  return goddess;
}

void Goddess::onEnter() {
  engine::Sprite::onEnter();
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // A touch that begins on her is kept from the listeners below, so it does not also act on the
  // field.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    return onTouchBegan(t, e);
  };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
}

void Goddess::onExit() {
  // The next goddess is due a full interval after this one left.
  DataManager::getInstance()->resetGoddessFlg();
  engine::Sprite::onExit();
}

bool Goddess::contains(const engine::Vec2& location) const {
  engine::Node* main = getParent();
  engine::Node* camera = main ? main->getParent() : nullptr;
  if (!camera) return false;
  // The main layer is shifted sideways and its parent up and down, so each gives one axis. A touch
  // at (300, 700) with the main layer at x = -50 and the camera at y = 20 becomes (350, 680).
  const engine::Vec2 local(location.x - main->getPositionX(), location.y - camera->getPositionY());
  return getBoundingBox().containsPoint(local);
}

bool Goddess::onTouchBegan(engine::Touch* touch, engine::Event*) {
  return contains(touch->getLocation());
}

// Only the start of the touch is tested against her; the release counts wherever it happens.
void Goddess::onTouchEnded(engine::Touch*, engine::Event*) {
  if (tapped) return;
  Game* game = gameOf(this);
  // With a window up the tap is ignored: she keeps flying and can still be tapped afterwards.
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  tapped = true;
  auto* data = DataManager::getInstance();
  data->setTapGoddessNum(data->getTapGoddessNum() + 1);
  data->checkTrophy(kTrophyGoddess);
  // Stops the flight together with its final removal, so she waits where she was tapped.
  stopAllActions();
  game->tapGoddess();
}

// Flies kLegs legs of 2.5 s, 17.5 s in all, then fades for 1 s. Each leg ends 100 further left, at
// a random height from 0 to 199 below the top line: leg 3 ends at right - 300.
void Goddess::move() {
  const engine::Size size = getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e4.png");
  glow->setPosition(centre);
  glow->setScale(0.8f);
  glow->setColor(engine::Color3B(255, 167, 167));
  glow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  addChild(glow);
  auto* figure = engine::Sprite::createWithSpriteFrameName("main_ad_random_0.png");
  figure->setPosition(centre);
  std::vector<engine::RefPtr<engine::Ref>> frames;
  auto* cache = engine::SpriteFrameCache::getInstance();
  for (const char* name : {"main_ad_random_0.png", "main_ad_random_1.png"}) {
    // Missing frames are left out; with none at all the figure stays a still picture.
    if (cache->hasSpriteFrame(name)) frames.emplace_back(cache->getSpriteFrameByName(name));
  }
  if (!frames.empty()) {
    figure->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(std::move(frames), 0.2f))));
  }
  addChild(figure);

  runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateBy::create(0.4f, 10.0f), engine::RotateBy::create(0.4f, -10.0f))));
  auto* director = engine::Director::getInstance();
  const float right = director->getVisibleOrigin().x + director->getVisibleSize().width;
  const float top = director->getVisibleOrigin().y + director->getVisibleSize().height - 100.0f;
  std::vector<engine::FiniteTimeAction*> flight;
  for (int leg = 1; leg <= kLegs; ++leg) {
    const engine::Vec2 to(right - 100.0f * static_cast<float>(leg),
                          top - static_cast<float>(rnd() % 200));
    flight.push_back(engine::MoveTo::create(kLegSeconds, to));
  }
  // Her own picture is transparent: the fade is her children's.
  flight.push_back(engine::CallFunc::create([this] {
    for (auto* child : getChildren()) child->runAction(engine::FadeOut::create(1.0f));
  }));
  // Waits out the children's one-second fade, which would be cut off if she were removed at once.
  flight.push_back(engine::DelayTime::create(1.0f));
  flight.push_back(engine::RemoveSelf::create());
  runAction(engine::Sequence::create(flight));
}

void Goddess::remove() {
  // Set here as well, so she cannot be tapped while leaving.
  tapped = true;
  stopAllActions();
  runAction(
      engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Vec2(-100.0f, getPositionY())),
                               engine::RemoveSelf::create()));
}

// Drops one pickup for each diamond: 3 gives three, while 1 or less gives a single one. She leaves
// afterwards even if nothing could be dropped.
void Goddess::dropDiamond(BigInt amount) {
  auto* parent = getParent();
  if (parent) {
    const int count = amount <= BigInt(1) ? 1 : amount.toInt();
    for (int i = 0; i < count; ++i) {
      Diamond* diamond = Diamond::create(1, true);
      if (!diamond) break;
      diamond->setPosition(getPosition());
      parent->addChild(diamond, tags::kDrop, tags::kDrop);
      diamond->move();
    }
  }
  remove();
}

// Splits the sum into five equal coins and one for the remainder, so nothing is lost to rounding:
// 23 becomes five of 4 and one of 3.
void Goddess::dropCoin(BigInt amount) {
  auto* parent = getParent();
  if (parent) {
    std::vector<BigInt> pieces(kCoinPieces, amount / kCoinPieces);
    const BigInt rest = amount % kCoinPieces;
    if (rest.sign() != 0) pieces.push_back(rest);
    for (const BigInt& value : pieces) {
      Coin* coin = Coin::create(value, true);
      if (!coin) break;
      coin->setPosition(getPosition());
      parent->addChild(coin, tags::kDrop, tags::kDrop);
      coin->move(false);
    }
  }
  remove();
}
