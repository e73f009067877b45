/*
 * Builds the summoned creature from its numbered pictures and lets it hop about as a physics body.
 * create prepares the sprite, and onEnter adds what depends on the scene: position, trail, body
 * and picture loop. After that autoMove pushes the creature towards the monster and re-arms
 * itself, while update removes it when the skill's time is over. onEnter starts neither stay nor
 * autoMove.
 */
#include "game/battle/summon.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/player.h"
#include "game/battle/unit_body.h"
#include "game/battle/unit_trail.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

// Number 3 with frame 1 gives "skill_app_3_1.png".
std::string frameName(int n, int frame) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "skill_app_%d_%d.png", n, frame);
  return buf;
}

engine::Vec2 visiblePoint(float dx, float dy) {
  auto* director = engine::Director::getInstance();
  const auto size = director->getVisibleSize();
  const auto origin = director->getVisibleOrigin();
  return engine::Vec2(size.width * 0.5f + origin.x + dx, size.height * 0.5f + origin.y + dy);
}

}  // namespace

Summon* Summon::create(int n) {
  auto* summon = new Summon();
  summon->number = n;
  summon->setSpriteFrame(frameName(n, 0));
  summon->setName("pause_obj");
  summon->scheduleUpdate();
  summon->autorelease();
  return summon;
}

void Summon::onEnter() {
  engine::Sprite::onEnter();
  // With the anchor at the bottom middle the position marks the feet, so the squash in stay keeps
  // them in place.
  setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  setPosition(visiblePoint(0.0f, 200.0f));
  DataManager::getInstance()->setPlayerPos(getPosition());
  unit_trail::attach(this, trail);
  // The settings table is indexed by number, so a value outside it falls back to the nearest row:
  // -1 uses row 0. The pictures still go by the unclamped number.
  int row = number;
  if (row < 0 || row >= kPlayerPhysicsRowNum) {
    engine::logOnce("summon-physics-row", "summon body row %d out of range", row);
    row = std::clamp(row, 0, kPlayerPhysicsRowNum - 1);
  }
  setting = Player::PHYSICS_SETTINGS[row];
  auto* body = unit_body::create(
      getContentSize(),
      engine::PhysicsMaterial(setting.density, setting.restitution, setting.friction),
      physics_category::kHero, physics_category::kHeroMask);
  body->setMass(setting.mass);
  body->setVelocityLimit(setting.velocityLimit);
  body->setName("summon");
  setPhysicsBody(body);
  std::vector<engine::RefPtr<engine::Ref>> frames;
  auto* cache = engine::SpriteFrameCache::getInstance();
  for (int f = 0; f < 2; ++f) {
    const std::string name = frameName(number, f);
    // Frames absent from the cache are skipped; with none left, the picture set in create stays.
    if (cache->hasSpriteFrame(name)) frames.emplace_back(cache->getSpriteFrameByName(name));
  }
  if (!frames.empty()) {
    runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(std::move(frames), 0.1f))));
  }
}

void Summon::onExit() {
  // The key must match the one unit_trail::attach schedules under.
  unschedule("motionStreak");
  unit_trail::detach(trail);
  engine::Sprite::onExit();
}

void Summon::stay() {
  // Stops the earlier loop first, so repeated calls do not run two scalings at once.
  stopAllActionsByTag(kActionBreathing);
  auto* breathing = engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, 1.0f, 0.95f), engine::ScaleTo::create(0.3f, 1.0f, 1.0f)));
  breathing->setTag(kActionBreathing);
  runAction(breathing);
}

void Summon::autoMove() {
  const engine::Vec2 mob = DataManager::getInstance()->getMobPos();
  const bool pastMob = getPositionX() > mob.x;
  setFlippedX(pastMob);
  if (auto* body = getPhysicsBody()) {
    body->applyImpulse(
        engine::Vec2(pastMob ? -setting.moveImpulseX : setting.moveImpulseX, setting.moveImpulseY));
  }
  // Re-arms itself, giving one push every 0.2 seconds.
  scheduleOnce([this](float) { autoMove(); }, 0.2f, "autoMove");
}

void Summon::update(float) {
  // A remaining time of exactly 0 still counts as running.
  if (DataManager::getInstance()->getSkillTime(rules::kSkillSummon) < 0.0f) {
    removeFromParent();
    return;
  }
  if (getPositionY() < 0.0f) setPosition(visiblePoint(0.0f, 200.0f));
}
