/*
 * Drives the hero and its copy through events, timers and a physics body. A new Player counts as a
 * copy until addEvents marks it as the main hero; calling that before scene entry also gives it
 * the start position and lets onEnter subscribe it to the tap events. Taps go to move, while auto
 * tap and the copy go through autoMove, which re-arms itself; both push the body built by
 * loadPhysics. The idle animation runs under one action tag so that it can be stopped and
 * restarted as a whole. update publishes the main hero's position in DataManager and takes an
 * expired copy off the field.
 */
#include "game/battle/player.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/battle_tags.h"
#include "game/battle/unit_body.h"
#include "game/battle/unit_trail.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"

namespace {

uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

std::string format(const char* pattern, int avatar) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, avatar);
  return buf;
}

// Offsets count from the centre of the visible area: on 640 x 1136 with origin 0, (0, 200) gives
// (320, 768).
engine::Vec2 visiblePoint(float dx, float dy) {
  auto* director = engine::Director::getInstance();
  const auto size = director->getVisibleSize();
  const auto origin = director->getVisibleOrigin();
  return engine::Vec2(size.width * 0.5f + origin.x + dx, size.height * 0.5f + origin.y + dy);
}

}  // namespace

// clang-format off
const PlayerPhysicsSetting Player::PHYSICS_SETTINGS[kPlayerPhysicsRowNum] = {
    // density restitution friction mass velocityLimit moveImpulse(x, y)
    {0.1f, 0.5f, 0.3f, 3,  50, 150, 20},
    {0.1f, 0.8f, 0.4f, 1,  80,  50, 20},
    {0.1f, 0.3f, 0.7f, 1, 100,  40,  0},
};
// clang-format on

Player* Player::create() {
  auto* player = new Player();
  // The pictures come first because showPose needs a loaded frame, and the body built on scene
  // entry takes its size from the sprite.
  player->loadFrames();
  player->showPose(kIdle);
  player->setName("pause_obj");
  player->scheduleUpdate();
  player->autorelease();
  return player;
}

void Player::loadFrames() {
  auto* data = DataManager::getInstance();
  auto* cache = engine::SpriteFrameCache::getInstance();
  const int avatar = data->getEquipAvatar(0);
  const int level = data->getPlayerAvatarUpgradeLv(avatar);
  // Levels 10 and up use "c", 5 to 9 use "m", and lower ones have no overlay. Avatar 3 at level 7
  // combines hero_03_0.png with hero_03_m.png, and its attack pose hero_03_2.png with
  // hero_03_2_m.png.
  const char* mark = level >= 10 ? "c" : (level >= 5 ? "m" : nullptr);
  const char* bases[3] = {"hero_%02d_0.png", "hero_%02d_1.png", "hero_%02d_2.png"};
  for (int pose = 0; pose < 3; ++pose) {
    const std::string base = format(bases[pose], avatar);
    engine::SpriteFrame* frame = nullptr;
    if (mark) {
      // The blink pose shares the idle pose's overlay.
      const std::string overlay =
          format(pose == kAttack ? "hero_%02d_2_" : "hero_%02d_", avatar) + mark + ".png";
      frame = Utils::getCombineSpriteFrame(base, overlay);
    }
    // With no overlay, or when combining yields nothing, the plain picture is used.
    if (!frame) frame = cache->getSpriteFrameByName(base);
    poses[pose] = frame;
  }
}

void Player::showPose(Pose pose) {
  // A pose whose frame was not found leaves the current picture up.
  if (poses[pose]) setSpriteFrame(poses[pose].get());
}

float Player::getBaseScale() const {
  // These two sizes are repeated as the targets of the giant listeners in onEnter; change them
  // together, or the breathing will settle at another size than the growth.
  return DataManager::getInstance()->isUsingSkill(rules::kSkillGiant) ? 1.5f : 0.7f;
}

void Player::onEnter() {
  engine::Sprite::onEnter();
  // The anchor sits at the feet, so breathing and giant growth stretch the hero upwards from the
  // ground.
  setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  // A copy keeps the position that skill gave it and does not overwrite the hero's published one.
  if (isMainHero) {
    setPosition(visiblePoint(0.0f, 200.0f));
    DataManager::getInstance()->setPlayerPos(getPosition());
  }
  unit_trail::attach(this, trail);
  loadPhysics();
  // Clears what an earlier entry may have left, so that one event does not trigger two handlers.
  removeListeners();
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  startGiantListener =
      dispatcher->addCustomEventListener(events::kStartGiant, [this](engine::EventCustom*) {
        stopAllActionsByTag(kActionIdle);
        runAction(engine::ScaleTo::create(0.3f, 1.5f));
        // stay reads the base scale from the skill state at this moment, so the new breathing is
        // built for the size in force when the event arrives.
        stay();
      });
  endGiantListener =
      dispatcher->addCustomEventListener(events::kEndGiant, [this](engine::EventCustom*) {
        stopAllActionsByTag(kActionIdle);
        runAction(engine::ScaleTo::create(0.3f, 0.7f));
        stay();
      });
  playerReloadListener =
      dispatcher->addCustomEventListener(events::kPlayerReload, [this](engine::EventCustom*) {
        // A new avatar brings its own pictures as well as its body.
        loadFrames();
        showPose(kIdle);
        loadPhysics();
      });
  if (isMainHero) addEvents();
}

void Player::removeListeners() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // Going through the addresses of the fields lets the loop clear each pointer as well, so a
  // repeated call finds nothing left to remove.
  for (auto** listener : {&startGiantListener, &endGiantListener, &playerReloadListener,
                          &rightListener, &leftListener, &selfCopyListener}) {
    if (*listener) dispatcher->removeEventListener(*listener);
    *listener = nullptr;
  }
}

void Player::onExit() {
  // The handlers capture `this`, so they must be gone before the node can be destroyed.
  removeListeners();
  unschedule("motionStreak");
  unit_trail::detach(trail);
  engine::Sprite::onExit();
}

void Player::addEvents() {
  // Set even outside the scene: onEnter sees the flag and calls this method again to subscribe.
  isMainHero = true;
  // Subscribed while in the scene; entering the scene subscribes again.
  if (!isRunning()) return;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (auto** listener : {&rightListener, &leftListener, &selfCopyListener}) {
    if (*listener) dispatcher->removeEventListener(*listener);
  }
  rightListener = dispatcher->addCustomEventListener(events::kRight,
                                                     [this](engine::EventCustom*) { move(true); });
  leftListener = dispatcher->addCustomEventListener(events::kLeft,
                                                    [this](engine::EventCustom*) { move(false); });
  selfCopyListener = dispatcher->addCustomEventListener(events::kSelfCopy,
                                                        [this](engine::EventCustom*) { skill(); });
}

void Player::loadPhysics() {
  auto* data = DataManager::getInstance();
  int row = data->getPlayerType(data->getEquipAvatar(0));
  if (row < 0 || row >= kPlayerPhysicsRowNum) {
    engine::logOnce("player-physics-row", "hero body row %d out of range", row);
    // An unknown body type falls back to row 0, which keeps the table access in range and still
    // gives the hero a body.
    row = 0;
  }
  setting = PHYSICS_SETTINGS[row];
  // Sized by the current picture, which is why the reload handler loads the frames before it calls
  // this method. The new body takes the place of the old one.
  auto* body = unit_body::create(
      getContentSize(),
      engine::PhysicsMaterial(setting.density, setting.restitution, setting.friction),
      physics_category::kHero, physics_category::kHeroMask);
  body->setMass(setting.mass);
  body->setVelocityLimit(setting.velocityLimit);
  body->setName("player");
  setPhysicsBody(body);
}

void Player::stay() {
  const float s = getBaseScale();
  // Both loops below carry the same tag, so this stops the pair and repeated calls do not pile up
  // animations.
  stopAllActionsByTag(kActionIdle);
  auto* frames = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { showPose(kIdle); }),
      engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
        // About one round in five shows the blink; it lasts 0.1 s, until the next step brings the
        // idle pose back. A round takes 0.7 s.
        if (rnd() % 5 == 0) showPose(kBlink);
      }),
      engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { showPose(kIdle); })));
  frames->setTag(kActionIdle);
  runAction(frames);
  // Only the height changes: at base scale 0.7 it dips to 0.665 and returns, 0.6 s per breath.
  auto* breathing = engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, s, 0.95f * s), engine::ScaleTo::create(0.3f, s, s),
      engine::CallFunc::create([this] {
        if (rnd() % 5 == 0) setFlippedX(!isFlippedX());
      })));
  breathing->setTag(kActionIdle);
  runAction(breathing);
}

void Player::move(bool right) {
  // The art faces left.
  setFlippedX(right);
  if (auto* body = getPhysicsBody()) {
    // The sideways push follows the side and the upward one stays the same: with the first table
    // row, right gives (150, 20) and left (-150, 20).
    body->applyImpulse(
        engine::Vec2(right ? setting.moveImpulseX : -setting.moveImpulseX, setting.moveImpulseY));
  }
  stopAllActionsByTag(kActionIdle);
  // stay restores the idle pose after its first 0.1 s delay, so that is how long the attack
  // picture shows.
  showPose(kAttack);
  stay();
}

void Player::autoMove() {
  // Ends the chain for the main hero once auto tap has run out. A copy passes this test and goes
  // on until it is removed.
  if (isMainHero && !autoMoving) return;
  showPose(kAttack);
  const engine::Vec2 mob = DataManager::getInstance()->getMobPos();
  // A monster straight above or below counts as being on the right.
  const bool right = !(getPositionX() > mob.x);
  setFlippedX(right);
  if (auto* body = getPhysicsBody()) {
    body->applyImpulse(
        engine::Vec2(right ? setting.moveImpulseX : -setting.moveImpulseX, setting.moveImpulseY));
  }
  // Re-arms itself, which gives a jump about every 0.2 s.
  scheduleOnce([this](float) { autoMove(); }, 0.2f, "autoMove");
}

void Player::skill() {
  auto* parent = getParent();
  // The tag lookup allows one copy at a time; a further event while it is out changes nothing.
  if (!parent || parent->getChildByTag(tags::kPlayerCopy)) return;
  Player* copy = Player::create();
  copy->setOpacity(100);
  copy->setPosition(visiblePoint(0.0f, 160.0f));
  copy->stay();
  parent->addChild(copy, tags::kPlayerCopy, tags::kPlayerCopy);
  // Comes after addChild because entering the scene creates the body, and without one the first
  // jump would have no push. addEvents is not called, so the copy ignores taps and cannot copy
  // itself.
  copy->autoMove();
}

void Player::update(float dt) {
  auto* data = DataManager::getInstance();
  if (isMainHero) {
    data->setPlayerPos(getPosition());
    float t = data->getAutoTapTime();
    if (t > 0.0f) {
      data->setAutoTapTime(t - dt);
      if (!autoMoving) {
        // Set before the call, since autoMove returns at once for a main hero without the flag.
        autoMoving = true;
        autoMove();
      }
    }
    // Reads the time again after the subtraction: with 0.01 s left and a 0.016 s frame the flag
    // drops in this same step, and the pending autoMove then does nothing.
    if (!(data->getAutoTapTime() > 0.0f)) autoMoving = false;
  } else if (data->getSkillTime(rules::kSkillSelfCopy) < 0.0f) {
    // The parent may hold the last reference, so the method returns without touching the node
    // again.
    removeFromParent();
    return;
  }
  // A hero or copy that has dropped below the bottom is put back at the start point.
  if (getPositionY() < 0.0f) setPosition(visiblePoint(0.0f, 200.0f));
}
