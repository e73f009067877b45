/*
 * Moves a skill item through its life: it drops in, rests, walks to a near hero and is taken on
 * touch. spawn expects the item to have its position already, and it starts the per-frame check
 * only after the landing, so an item in the air cannot be taken. update then compares the hero's
 * box with the wide pull zone and with the item's own box, and state keeps a walk from starting
 * twice and the item from being taken twice.
 */
#include "game/battle/skill.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/pickup_common.h"
#include "game/state/data_manager.h"

namespace {

constexpr int kRelicSkillRange = 14;

uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

std::string frameName(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "drop_skill_%d.png", n);
  return buf;
}

}  // namespace

Skill* Skill::create(int n) {
  const std::string frame = frameName(n);
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
    // The frame name is part of the key, so different missing frames are reported separately.
    engine::logOnce("skill-frame:" + frame, "skill item frame %s is missing", frame.c_str());
    return nullptr;
  }
  auto* item = new Skill();
  item->setSpriteFrame(frame);
  item->setName("pause_obj");
  item->skillNo = n;
  item->autorelease();
  return item;
}

void Skill::onEnter() {
  engine::Sprite::onEnter();
  // A spinning look: squeezed to a sliver and back.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, 0.1f, 1.0f), engine::ScaleTo::create(0.3f, 1.0f, 1.0f))));
}

void Skill::spawn() {
  setScale(0.1f);
  auto* director = engine::Director::getInstance();
  const float a = static_cast<float>(rnd() % 100);
  const float x = (rnd() & 1) ? getPositionX() + a : getPositionX() - a;
  const engine::Vec2 target(
      x, director->getVisibleSize().height + director->getVisibleOrigin().y - 422.0f + 40.0f);
  // A wait of 0, 0.1, 0.2 or 0.3 s keeps items dropped together from falling as one.
  const float delay = static_cast<float>(rnd() & 3) * 0.1f;
  // The 10 s wait and the removal belong to this same sequence, so they run on while the item
  // walks; being taken is what stops them.
  auto* fall = engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f),
                            engine::JumpTo::create(0.3f, target, 130.0f, 1)),
      engine::JumpTo::create(0.3f, target, 30.0f, 1),
      engine::CallFunc::create([this] { scheduleUpdate(); }), engine::DelayTime::create(10.0f),
      engine::RemoveSelf::create());
  fall->setTag(kActionSpawn);
  runAction(fall);
}

// The zone follows the spin: an item 60 wide at relic level 2 has a zone 180 wide at full size and
// 18 at the narrowest squeeze.
engine::Rect Skill::getMoveBoundingBox() const {
  // Relic 14 widens the pull zone by one item width per level.
  return pickup::pullZone(this, DataManager::getInstance()->getRelicLv(kRelicSkillRange));
}

void Skill::update(float) {
  if (state == kTaken) return;
  auto* parent = getParent();
  // The hero is looked up among the item's siblings, so both boxes are in the same parent space.
  auto* hero = parent ? parent->getChildByTag(tags::kPlayer) : nullptr;
  if (!hero) return;
  const engine::Rect h = hero->getBoundingBox();
  if (h.intersectsRect(getMoveBoundingBox())) move();
  // Comes last because remove may release the item. When both boxes are hit in one step, it also
  // stops the walk just started.
  if (h.intersectsRect(getBoundingBox())) remove();
}

void Skill::move() {
  if (state != kResting) return;
  state = kWalking;
  // The hero's x is read once, at the start: the item hops five times in 1 s to that spot and does
  // not follow a hero who moves on.
  const engine::Vec2 to(DataManager::getInstance()->getPlayerPos().x, getPositionY());
  auto* walk = engine::Sequence::create(engine::JumpTo::create(1.0f, to, 30.0f, 5),
                                        engine::CallFunc::create([this] {
                                          // A walk that ends untaken rests again.
                                          if (state == kWalking) state = kResting;
                                        }));
  walk->setTag(kActionWalk);
  runAction(walk);
}

void Skill::remove() {
  if (state == kTaken) return;
  // Set before anything else, so a second call ends at the check above and the skill is added
  // once.
  state = kTaken;
  stopActionByTag(kActionSpawn);
  stopActionByTag(kActionWalk);
  unscheduleUpdate();
  AudioManager::getInstance()->playSE("se/skill_get.mp3");
  // main layer -> camera layer -> battle layer
  engine::Node* main = getParent();
  // The layers are looked up while the item still has its parent. Outside a battle field the item
  // disappears without going into the stock.
  engine::Node* camera = main ? main->getParent() : nullptr;
  if (auto* game = camera ? dynamic_cast<Game*>(camera->getParent()) : nullptr) {
    game->addSkill(skillNo);
  }
  removeFromParent();
}
