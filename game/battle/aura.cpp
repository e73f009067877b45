/*
 * Builds a tinted glow with an animated fairy inside and lets it wander near the hero. Entering a
 * scene sets the colour and, the first time, adds the fairy and the looping bob and fade.
 * Wandering starts only with move(); from then on each randomMove() ends by calling the next. The
 * hero's position and the equipped avatar are read from DataManager.
 */
#include "game/battle/aura.h"

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/state/data_manager.h"

namespace {

constexpr int kFairySlot = 1;
constexpr int kActionRandomMove = 7;

// Draws from the director's generator, so each wandering step also advances the sequence for its
// other users.
uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

}  // namespace

Aura* Aura::create(bool small) {
  auto* aura = new Aura();
  aura->small = small;
  aura->setSpriteFrame(small ? "p_aura_e3.png" : "p_aura_e2.png");
  aura->setName("aura");
  aura->autorelease();
  return aura;
}

engine::Color3B Aura::getAuraColor(int fairyNo) {
  // The colours repeat every 12 numbers: 13 gives remainder 1 and so the same green as 1.
  // Remainders 0 and 6 to 11, and negative numbers, take the default.
  switch (fairyNo % 12) {
    case 1:
      return engine::Color3B(90, 255, 113);
    case 2:
      return engine::Color3B(52, 143, 255);
    case 3:
      return engine::Color3B(255, 160, 49);
    case 4:
      return engine::Color3B(255, 0, 84);
    case 5:
      return engine::Color3B(210, 78, 181);
    default:
      return engine::Color3B(199, 255, 65);
  }
}

void Aura::changeColor() {
  setColor(getAuraColor(DataManager::getInstance()->getEquipAvatar(kFairySlot)));
}

void Aura::onEnter() {
  engine::Sprite::onEnter();
  changeColor();
  // onEnter() can run again when the node re-enters a scene. The check keeps it from adding a
  // second fairy and doubling the loops, while the colour above is refreshed each time.
  if (!getChildByName("fairy")) {
    const char* names[2] = {small ? "hero_fairy_s_0.png" : "fairy_0.png",
                            small ? "hero_fairy_s_1.png" : "fairy_1.png"};
    auto* fairy = engine::Sprite::createWithSpriteFrameName(names[0]);
    fairy->setName("fairy");
    const engine::Size size = getContentSize();
    fairy->setPosition(size.width / 2, size.height / 2);
    std::vector<engine::RefPtr<engine::Ref>> frames;
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const char* name : names) {
      // A frame missing from the cache is left out; with both missing the animation is skipped.
      if (cache->hasSpriteFrame(name)) frames.emplace_back(cache->getSpriteFrameByName(name));
    }
    if (!frames.empty()) {
      fairy->runAction(engine::RepeatForever::create(
          engine::Animate::create(engine::Animation::create(std::move(frames), 0.1f))));
    }
    addChild(fairy);
    // The two moves cancel out, so the bobbing itself causes no drift.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.4f, engine::Vec2(0.0f, 10.0f)),
                                 engine::MoveBy::create(0.4f, engine::Vec2(0.0f, -10.0f)))));
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  }
}

void Aura::move() {
  const engine::Vec2 hero = DataManager::getInstance()->getPlayerPos();
  homeX = hero.x;
  homeY = hero.y;
  setPosition(hero);
  auto* follow =
      engine::Sequence::create(engine::MoveTo::create(3.0f, engine::Vec2(homeX, getPositionY())),
                               engine::CallFunc::create([this] { randomMove(); }));
  follow->setTag(kActionRandomMove);
  runAction(follow);
}

void Aura::randomMove() {
  float direction = 1.0f;
  if (auto* fairy = dynamic_cast<engine::Sprite*>(getChildByName("fairy"))) {
    const bool flipped = (rnd() & 1) != 0;
    fairy->setFlippedX(flipped);
    if (flipped) direction = -1.0f;
  }
  // Read afresh for each step, so the fairy follows a hero who has moved.
  const engine::Vec2 hero = DataManager::getInstance()->getPlayerPos();
  // Lands 0 to 99 to the side the fairy was flipped to and 50 to 99 above the hero: a draw of 130
  // gives 30, or -30 when flipped. Without a fairy child the side is always positive.
  const engine::Vec2 to(hero.x + direction * static_cast<float>(rnd() % 100),
                        hero.y + 50.0f + static_cast<float>(rnd() % 50));
  // The callback starts the next step, so the chain goes on until the action is stopped.
  auto* step = engine::Sequence::create(engine::MoveTo::create(0.5f, to),
                                        engine::CallFunc::create([this] { randomMove(); }));
  step->setTag(kActionRandomMove);
  runAction(step);
}
