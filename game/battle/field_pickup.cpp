#include "game/battle/field_pickup.h"

#include "engine/action/actions.h"
#include "game/battle/battle_tags.h"

void FieldPickup::onEnter() {
  engine::Sprite::onEnter();
  if (!glowAdded) {
    glowAdded = true;
    pickup::addGlow(this, kind_.color, kind_.glowBehind ? getLocalZOrder() - 1 : 0);
  }
}

void FieldPickup::onExit() {
  // Whatever was not collected on the field is paid when it goes: the flying copy on arrival,
  // and items still lying when the scene is torn down.
  if (!removed) credit();
  engine::Sprite::onExit();
}

void FieldPickup::credit() {
  removed = true;
  pay();
}

void FieldPickup::land(bool delayed, bool grow, float wait) {
  const float lift = 10.0f + static_cast<float>(pickup::random() % 10);
  const engine::Vec2 target = pickup::landingTarget(this, lift);
  const float delay = delayed ? static_cast<float>(pickup::random() & 3) * 0.1f : 0.0f;
  engine::FiniteTimeAction* jump = engine::JumpTo::create(1.3f, target, 130.0f, 2);
  if (grow) jump = engine::Spawn::create(jump, engine::ScaleTo::create(1.3f, 1.0f));
  auto* landing = engine::Sequence::create(
      engine::DelayTime::create(delay), jump, engine::CallFunc::create([this] {
        if (onField) scheduleUpdate();
      }),
      engine::DelayTime::create(wait), engine::CallFunc::create([this] { remove(); }));
  landing->setTag(pickup::kActionLanding);
  runAction(landing);
}

void FieldPickup::update(float) {
  auto* parent = getParent();
  auto* hero = parent ? parent->getChildByTag(tags::kPlayer) : nullptr;
  if (hero && hero->getBoundingBox().intersectsRect(getBoundingBox())) remove();
}

void FieldPickup::remove() {
  if (removed) return;
  removed = true;
  stopActionByTag(pickup::kActionLanding);
  unscheduleUpdate();
  pickup::showAmount(this, amountText(), kind_.color, kind_.labelRise, kind_.labelSeconds);
  if (pickup::isLowSpec()) {
    pay();
    removeFromParent();
    return;
  }
  deposit();
}

void FieldPickup::deposit() {
  removed = true;
  FieldPickup* copy = createCopy();
  const bool flying = copy && pickup::fly(this, copy, kind_.path, kind_.arrived);
  // No header to fly to: pay here so the amount is not lost.
  if (!flying) pay();
  removeFromParent();
}
