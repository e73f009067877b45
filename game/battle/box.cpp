/*
 * Runs a chest through three states: resting, walking and opened. Once spawn() has landed it,
 * update() compares the hero's box with the chest each frame. Overlap with the wider pull zone
 * starts a walk through move(), and overlap with the chest itself opens it through remove(). The
 * shared boxState keeps a walk from restarting midway and the coins from dropping twice.
 */
#include "game/battle/box.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/coin.h"
#include "game/battle/pickup_common.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {
constexpr const char* kClosed = "box_0.png";
constexpr const char* kOpen = "box_1.png";
constexpr int kActionSpawn = 0;
constexpr int kActionWalkFrames = 1;
constexpr int kActionWalk = 2;

// A missing frame leaves the current picture in place and is logged under a key of its own for
// each frame name.
void showFrame(engine::Sprite* sprite, const char* name) {
  if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
    sprite->setSpriteFrame(name);
  } else {
    engine::logOnce(std::string("pickup-frame:") + name, "box frame %s is missing", name);
  }
}
}  // namespace

Box* Box::create() {
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kClosed)) {
    engine::logOnce("pickup-frame:box", "pickup frame %s is missing", kClosed);
    return nullptr;
  }
  auto* box = new Box();
  box->setSpriteFrame(kClosed);
  box->setName("pause_obj");
  box->autorelease();
  return box;
}

void Box::onEnter() {
  engine::Sprite::onEnter();
  // A node can enter a scene more than once, so the flag keeps a second glow from being stacked on
  // the first.
  if (!glowAdded) {
    glowAdded = true;
    pickup::addGlow(this, pickup::kCoinColor, getLocalZOrder() - 1);
  }
}

void Box::spawn() {
  setScale(0.1f);
  const engine::Vec2 target = pickup::landingTarget(this, 40.0f);
  // The mask leaves 0 to 3, so the delay is 0, 0.1, 0.2 or 0.3 seconds.
  const float delay = static_cast<float>(pickup::random() & 3) * 0.1f;
  // The hero check starts only after the second bounce, so a chest in the air can't be noticed or
  // opened. The ten-second timeout belongs to the same tagged sequence and keeps running during a
  // walk; only remove() stops it.
  auto* sequence = engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f),
                            engine::JumpTo::create(0.3f, target, 130.0f, 1)),
      engine::JumpTo::create(0.3f, target, 30.0f, 1),
      engine::CallFunc::create([this] { scheduleUpdate(); }), engine::DelayTime::create(10.0f),
      engine::RemoveSelf::create());
  sequence->setTag(kActionSpawn);
  runAction(sequence);
}

engine::Rect Box::getMoveBoundingBox() const {
  return pickup::pullZone(this, DataManager::getInstance()->getRelicLv(rules::kRelicBoxRange));
}

void Box::update(float) {
  if (boxState == kOpened) return;
  auto* parent = getParent();
  auto* hero = parent ? parent->getChildByTag(tags::kPlayer) : nullptr;
  if (!hero) return;
  const engine::Rect h = hero->getBoundingBox();
  // Both tests can pass in one frame; the walk begun here is then stopped at once by remove().
  if (h.intersectsRect(getMoveBoundingBox())) move();
  if (h.intersectsRect(getBoundingBox())) remove();
}

void Box::move() {
  if (boxState != kResting) return;
  boxState = kWalking;
  std::vector<engine::RefPtr<engine::Ref>> frames;
  auto* cache = engine::SpriteFrameCache::getInstance();
  for (const char* name : {"box_0_0.png", "box_0_1.png"}) {
    if (cache->hasSpriteFrame(name)) frames.emplace_back(cache->getSpriteFrameByName(name));
  }
  if (!frames.empty()) {
    auto* walk = engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(std::move(frames), 0.2f)));
    walk->setTag(kActionWalkFrames);
    runAction(walk);
  }
  // The goal is fixed when the walk starts and keeps the chest's own height. If the hero moves on,
  // the chest finishes at the old x, rests, and can notice him again.
  const engine::Vec2 to(DataManager::getInstance()->getPlayerPos().x, getPositionY());
  auto* walking =
      engine::Sequence::create(engine::MoveTo::create(1.0f, to), engine::CallFunc::create([this] {
                                 stopActionByTag(kActionWalkFrames);
                                 showFrame(this, kOpen);
                                 if (boxState == kWalking) boxState = kResting;
                               }));
  walking->setTag(kActionWalk);
  runAction(walking);
}

void Box::remove() {
  if (boxState == kOpened) return;
  boxState = kOpened;
  // The walk stops too: its end would otherwise set the box back to resting.
  stopActionByTag(kActionSpawn);
  stopActionByTag(kActionWalkFrames);
  stopActionByTag(kActionWalk);
  unscheduleUpdate();
  AudioManager::getInstance()->playSE("se/box_get.mp3");
  auto* data = DataManager::getInstance();
  BigInt v = data->getEnemyCoin();
  // With a passive bonus of 10 and relic level 2, p is 10 + 40 = 50. An enemy coin value of 1000
  // becomes 1500, or 3000 during double-coin time, and each coin below carries that full value.
  const int p = data->getMercenaryPassiveSkillUpPercent(rules::kPassiveBoxCoin) +
                20 * data->getRelicLv(rules::kRelicBoxCoin);
  if (p > 0) v += v * p / 100;
  if (data->isCoin2xTime()) v *= 2;
  if (auto* parent = getParent()) {
    for (int i = 0; i < kCoinNum; ++i) {
      Coin* coin = Coin::create(v, true);
      // Creation fails only for a missing frame, which would fail for the remaining coins too.
      if (!coin) break;
      coin->setPosition(getPosition());
      parent->addChild(coin, tags::kDrop, tags::kDrop);
      coin->move(true);
    }
  }
  showFrame(this, kOpen);
  // The opened chest stays visible for 0.8 seconds; boxState already blocks another opening.
  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.8f), engine::RemoveSelf::create()));
}
