/*
 * Hired fighters are drawn, moved and, for the copy skill, duplicated here. On entering the scene
 * a mercenary registers its listeners, then takes its base position, its physics body and its walk
 * animation. stay() starts the breathing and the first attack(), which pushes the body towards the
 * shared monster position and then queues itself again. A main hero also answers the copy event by
 * adding a translucent twin to its own parent; the twin lacks the main hero flag, so it does not
 * copy itself and leaves once the skill time is below zero.
 */
#include "game/battle/mercenary.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/battle_tags.h"
#include "game/battle/unit_body.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"

namespace {

engine::Vec2 visiblePoint(float dx, float dy) {
  auto* director = engine::Director::getInstance();
  const auto size = director->getVisibleSize();
  const auto origin = director->getVisibleOrigin();
  return engine::Vec2(size.width * 0.5f + origin.x + dx, size.height * 0.5f + origin.y + dy);
}

// Both create() and stay() take their size from here, so a mercenary made or restarted while the
// giant skill runs is already at 1.5 instead of 0.7.
float giantScale() {
  return DataManager::getInstance()->isUsingSkill(rules::kSkillGiantMercenary) ? 1.5f : 0.7f;
}

}  // namespace

Mercenary* Mercenary::create(int n) {
  auto* mercenary = new Mercenary();
  mercenary->setMercenaryNo(n);
  if (auto* frame = mercenary->walkFrame(0)) mercenary->setSpriteFrame(frame);
  mercenary->setScale(giantScale());
  mercenary->scheduleUpdate();
  mercenary->autorelease();
  return mercenary;
}

// Number 2 in armour 3 at frame 1 gives "friend_2_03_1.png". From armour level 5 an overlay is
// combined with it, "_m" for levels 5 to 9 and "_c" from 10; if that combination is not available,
// the plain picture is used.
engine::SpriteFrame* Mercenary::walkFrame(int frame) const {
  auto* data = DataManager::getInstance();
  const int armor = data->getMercenaryEquipArmorNo(mercenaryNo);
  const int level = data->getMercenaryArmorLv(mercenaryNo, armor);
  char base[64];
  std::snprintf(base, sizeof base, "friend_%d_%02d_%d", mercenaryNo, armor, frame);
  const std::string baseName = std::string(base) + ".png";
  if (level > 4) {
    const std::string overlay = std::string(base) + (level >= 10 ? "_c" : "_m") + ".png";
    if (auto* combined = Utils::getCombineSpriteFrame(baseName, overlay)) return combined;
  }
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(baseName);
}

float Mercenary::getFlyLine() const {
  return visiblePoint(0.0f, 150.0f).y;
}

engine::Vec2 Mercenary::getBasePosition() const {
  static constexpr float kOffsets[5] = {-200.0f, -100.0f, 0.0f, 100.0f, 200.0f};
  // The number is an index into five offsets, so it is clamped to 0 to 4 to keep the read inside
  // the table.
  const int i = std::clamp(mercenaryNo, 0, 4);
  return visiblePoint(kOffsets[i], 220.0f);
}

engine::PhysicsBody* Mercenary::getPB() {
  auto* data = DataManager::getInstance();
  // Restitution 1 makes 1, 3 and 4 rebound strongly, while the others get 0.
  const bool bouncy = mercenaryNo == 1 || mercenaryNo == 3 || mercenaryNo == 4;
  auto* body =
      unit_body::create(getContentSize(), engine::PhysicsMaterial(0.1f, bouncy ? 1.0f : 0.0f, 0.5f),
                        physics_category::kMercenary, physics_category::kMercenaryMask);
  body->setMass(static_cast<float>(data->getTestPMass()));
  // Without gravity a flyer's height depends on the impulses of attack(), which turn downwards
  // above the fly line; the low speed limit of 30 keeps the drift slow.
  if (isFlyer()) {
    body->setGravityEnable(false);
    body->setVelocityLimit(30.0f);
  } else {
    body->setVelocityLimit(static_cast<float>(data->getTestPVelocityLimit()));
  }
  return body;
}

void Mercenary::onEnter() {
  engine::Sprite::onEnter();
  // Entering again must not leave an earlier set of listeners registered, or one event would be
  // handled twice.
  removeListeners();
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  startGiantListener = dispatcher->addCustomEventListener(
      events::kStartGiantMercenary, [this](engine::EventCustom*) {
        stopAllActionsByTag(kActionBreathing);
        runAction(engine::ScaleTo::create(0.3f, 1.5f));
        stay();
      });
  endGiantListener =
      dispatcher->addCustomEventListener(events::kEndGiantMercenary, [this](engine::EventCustom*) {
        runAction(engine::ScaleTo::create(0.3f, 0.7f));
        stay();
      });
  // addEvents() may have been called before the node was running, when it could only set the flag;
  // the copy listener is registered now.
  if (isMainHero) addEvents();
  setPosition(getBasePosition());
  setPhysicsBody(getPB());
  runAnimation();
}

// The callbacks capture this, so they must be gone before the node is. Clearing the pointers lets
// onEnter() and onExit() both call this without removing a listener twice.
void Mercenary::removeListeners() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (auto** listener : {&copyListener, &startGiantListener, &endGiantListener}) {
    if (*listener) dispatcher->removeEventListener(*listener);
    *listener = nullptr;
  }
}

void Mercenary::onExit() {
  removeListeners();
  engine::Sprite::onExit();
}

void Mercenary::addEvents() {
  isMainHero = true;
  if (!isRunning()) return;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  if (copyListener) dispatcher->removeEventListener(copyListener);
  copyListener = dispatcher->addCustomEventListener(events::kSkillMercenaryCopy,
                                                    [this](engine::EventCustom*) { skill(); });
}

void Mercenary::runAnimation() {
  std::vector<engine::RefPtr<engine::Ref>> frames;
  for (int f = 0; f < 2; ++f) {
    if (auto* frame = walkFrame(f)) frames.emplace_back(frame);
  }
  // The old walk is stopped before the new one starts, so calling this again replaces the
  // animation instead of stacking a second.
  stopAllActionsByTag(kActionWalk);
  if (frames.empty()) return;
  auto* walk = engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::create(std::move(frames), 0.2f)));
  walk->setTag(kActionWalk);
  runAction(walk);
}

// The height swings between s and 0.8 * s in a cycle of 0.6 seconds, for example 0.7 to 0.56 at
// normal size. The scale is read once, so a change of size needs another call.
void Mercenary::stay() {
  const float s = giantScale();
  stopAllActionsByTag(kActionBreathing);
  auto* breathing = engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, s, 0.8f * s), engine::ScaleTo::create(0.3f, s, s)));
  breathing->setTag(kActionBreathing);
  runAction(breathing);
  attack();
}

void Mercenary::attack() {
  // Every living mob writes this position in its update(), so with several on the field the target
  // is the one that wrote last.
  const engine::Vec2 target = DataManager::getInstance()->getMobPos();
  float y = 50.0f;
  if (isFlyer() && getPositionY() > getFlyLine()) y = -50.0f;
  // Number 3 pushes twice as hard sideways: with the target on its left it gets the impulse (-100,
  // 50).
  float x = mercenaryNo == 3 ? 100.0f : 50.0f;
  if (target.x < getPositionX()) {
    x = -x;
    setFlippedX(false);
  } else {
    setFlippedX(true);
  }
  if (auto* body = getPhysicsBody()) body->applyImpulse(engine::Vec2(x, y));
  // Stopping the pending repeat keeps a single chain of attacks when stay() calls this while one
  // is already waiting.
  stopAllActionsByTag(kActionAttack);
  auto* again = engine::Sequence::create(engine::DelayTime::create(1.0f),
                                         engine::CallFunc::create([this] { attack(); }));
  again->setTag(kActionAttack);
  runAction(again);
}

void Mercenary::skill() {
  auto* parent = getParent();
  const int tag = tags::kMercenaryCopyFirst + mercenaryNo;
  // The tag is unique to the mercenary number, so a second event while the copy is still present
  // adds nothing.
  if (!parent || parent->getChildByTag(tag)) return;
  Mercenary* copy = Mercenary::create(mercenaryNo);
  copy->setOpacity(100);
  copy->setName("pause_obj");
  parent->addChild(copy, tag, tag);
  // This comes after addChild() because a running parent makes the copy enter, which gives it the
  // position and body that attack() uses.
  copy->stay();
}

void Mercenary::showNewMark() {
  auto* mark = engine::Sprite::createWithSpriteFrameName("main_newcomer.png");
  mark->setPosition(getContentSize().width * 0.5f, getContentSize().height);
  addChild(mark);
  mark->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f),
                                           engine::FadeOut::create(1.0f),
                                           engine::RemoveSelf::create()));
}

void Mercenary::update(float) {
  if (!isMainHero && DataManager::getInstance()->getSkillTime(rules::kSkillMercenaryCopy) < 0.0f) {
    // Removal can release the last reference to this object, so nothing may touch it afterwards.
    removeFromParent();
    return;
  }
  if (auto* parent = getParent()) {
    if (auto* floor = parent->getChildByTag(tags::kGround)) {
      // A mercenary whose box no longer overlaps the ground node's box is put back 120 above the
      // middle of the screen.
      if (!getBoundingBox().intersectsRect(floor->getBoundingBox())) {
        setPosition(visiblePoint(0.0f, 120.0f));
      }
    }
  }
}
