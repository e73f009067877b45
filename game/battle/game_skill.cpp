// Active skills: drops, the five stock slots, firing, the meteor shower and the fairy companion.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/aura.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/mob_physics.h"
#include "game/battle/skill.h"
#include "game/battle/summon.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"

namespace {

// These numbers index the skill levels read through DataManager and also complete the icon name
// main_skill_%d.png, so a number can't be changed here alone.
constexpr int kSkillSummon = 2;
constexpr int kSkillSelfCopy = 3;
constexpr int kSkillAllAttack = 4;
constexpr int kSkillGiant = 5;
constexpr int kSkillGiantMercenary = 6;
constexpr int kSkillMeteor = 7;
constexpr int kSkillMercenaryCopy = 8;
constexpr int kSummonKinds = 3;
// With steps of 70 the twelve meteors start at offsets from -300 to 470. They take the tags
// kMeteorFirst to kMeteorFirst + 11, which must stay free for them.
constexpr int kMeteorNum = 12;

uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

// The pattern must hold a single integer conversion. The result is cut at 63 characters, ample for
// the short names built here.
std::string format(const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// A one-shot particle burst that goes when it is finished.
engine::ParticleSystem* burst(const std::string& file, const engine::Vec2& at, float scale) {
  auto* particle = engine::ParticleSystem::create(file);
  particle->resetSystem();
  particle->setAutoRemoveOnFinish(true);
  particle->setPosition(at);
  particle->setScale(scale);
  return particle;
}

}  // namespace

void Game::resetSkillTimes() {
  DataManager::getInstance()->resetSkillTimes();
}

// Adds the aura once: a second call finds the tag taken and returns. An aura created while the
// battle is paused is frozen at once, as it would otherwise move during the pause.
void Game::showAura() {
  auto* main = getMainLayer();
  if (!main || main->getChildByTag(tags::kPlayerAura)) return;
  Aura* aura = Aura::create(false);
  aura->setName("pause_obj");
  main->addChild(aura, tags::kPlayerAura, tags::kPlayerAura);
  aura->move();
  if (paused) aura->pauseTree();
}

void Game::reloadFairy() {
  auto* main = getMainLayer();
  if (auto* aura = main ? dynamic_cast<Aura*>(main->getChildByTag(tags::kPlayerAura)) : nullptr) {
    aura->changeColor();
  }
}

// Drops one random skill item from the top edge. The order of draws from the shared generator
// (shuffle seed, distance, side) is part of a seeded run, so an extra draw here shifts everything
// drawn after it.
void Game::spawnSkill() {
  auto* data = DataManager::getInstance();
  std::vector<int> eligible;
  for (int n = 0; n < DataManager::kSkillNum; ++n) {
    if (data->getSkillLv(n) == 0) continue;
    // The mercenary skills need mercenaries on the field.
    if (data->getHideMercenary() == 1 && (n == kSkillGiantMercenary || n == kSkillMercenaryCopy))
      continue;
    eligible.push_back(n);
  }
  // With no skill learned there is no drop, and the generator is left untouched.
  if (eligible.empty()) return;
  // Seeded from the game's generator so that a seeded run repeats.
  std::mt19937 shuffler(rnd());
  std::shuffle(eligible.begin(), eligible.end(), shuffler);
  Skill* item = Skill::create(eligible.front());
  if (!item) return;
  // The distance is 0 to 199 and the low bit of a second draw picks the side. A draw of 1350 gives
  // 150, and an odd second draw puts the item 150 right of the centre.
  const float spread = static_cast<float>(rnd() % 200);
  const float x = visibleSize.width * 0.5f + visibleOrigin.x + ((rnd() & 1) ? spread : -spread);
  item->setPosition(x, visibleSize.height + visibleOrigin.y);
  getMainLayer()->addChild(item, tags::kSkillItem, tags::kSkillItem);
  item->spawn();
  if (paused) item->pauseTree();
}

void Game::addSkill(int n) {
  if (!DataManager::getInstance()->addStockSkill(n)) return;  // a full stock loses it
  showSkill();
}

// Slots stand 105 apart around the centre, from -210 for slot 0 to +210 for slot 4. Even slots are
// raised by 17.5, which gives the row its zigzag: 57.5 below the middle for slots 0, 2 and 4, 75
// below it for 1 and 3.
engine::Vec2 Game::skillSlotPosition(int k) const {
  const float x = visibleSize.width * 0.5f + visibleOrigin.x - 210.0f + 105.0f * k;
  float y = visibleSize.height * 0.5f + visibleOrigin.y - 75.0f;
  if (k % 2 == 0) y += 17.5f;
  return engine::Vec2(x, y);
}

// Brings the slots in line with the stock and can be called at any time: frames are made once,
// buttons are added for filled slots and removed from empty ones.
void Game::showSkill() {
  auto* data = DataManager::getInstance();
  for (int k = 0; k < DataManager::kStockSkillNum; ++k) {
    const engine::Vec2 at = skillSlotPosition(k);
    if (!getChildByTag(tags::kSkillSlotBgFirst + k)) {
      auto* bg = engine::Sprite::createWithSpriteFrameName("main_skill_bg.png");
      bg->setRotation(45.0f);
      bg->setScale(0.5f);
      bg->setPosition(at);
      addChild(bg, tags::kSkillSlotBgFirst + k, tags::kSkillSlotBgFirst + k);
    }
    const int n = data->getStockSkill(k);
    if (n == -1) {
      removeChildByTag(tags::kSkillSlotButtonFirst + k);
      continue;
    }
    // A button already in place is kept without comparing its icon with n, so a slot has to be
    // drawn empty before it can show a different skill.
    if (getChildByTag(tags::kSkillSlotButtonFirst + k)) continue;
    auto* icon = engine::Sprite::createWithSpriteFrameName(format("main_skill_%d.png", n));
    auto* pressed = engine::Sprite::createWithSpriteFrameName(format("main_skill_%d.png", n));
    pressed->setColor(engine::Color3B(160, 160, 160));
    auto* item = engine::MenuItemSprite::create(icon, pressed, [this, k](engine::Ref*) {
      // skill() takes the skill out of the stock but doesn't touch the slots, so the redraw has to
      // follow it.
      skill(k);
      showSkill();
    });
    item->setPosition(at + engine::Vec2(0.0f, 4.0f));
    item->setRotation(45.0f);
    item->setScale(0.5f);
    item->setTag(0);
    auto* menu = engine::Menu::create(item);
    // The item itself carries the slot position, so the menu has to sit at the origin or the
    // offset would be added twice.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, tags::kSkillSlotButtonFirst + k, tags::kSkillSlotButtonFirst + k);
  }
}

// Fires the skill in a slot. useStockSkill() gives its number, or -1 for nothing to fire, in which
// case there is no sound, flash or notice.
void Game::skill(int slot) {
  auto* data = DataManager::getInstance();
  const int n = data->useStockSkill(slot);
  if (n == -1) return;
  auto* main = getMainLayer();
  AudioManager::getInstance()->playSE("se/skill.mp3");
  // The previous flash may still be burning after a quick second use; it goes first so that one
  // flash at most holds the tag.
  main->removeChildByTag(tags::kSkillFlash);
  main->addChild(
      burst("particles/skill_flash.plist", data->getPlayerPos() + engine::Vec2(0.0f, 30.0f), 0.7f),
      tags::kSkillFlash, tags::kSkillFlash);
  showNotice(n, "");
  const engine::Vec2 centre(visibleSize.width * 0.5f + visibleOrigin.x,
                            visibleSize.height * 0.5f + visibleOrigin.y);
  // Summoning and meteors are carried out from here. The copy, giant and all-attack skills are
  // posted as events, and their listeners do the work.
  switch (n) {
    case kSkillSummon: {
      // A creature already on the field only has its time lengthened.
      if (main->getChildByTag(tags::kSummon)) break;
      const engine::Vec2 at = centre + engine::Vec2(0.0f, 220.0f);
      Summon* summon = Summon::create(static_cast<int>(rnd() % kSummonKinds));
      summon->setPosition(at);
      summon->stay();
      main->addChild(summon, tags::kSummon, tags::kSummon);
      summon->autoMove();
      // The creature appears at double size and shrinks to normal within half a second.
      summon->setScale(2.0f);
      summon->runAction(engine::ScaleTo::create(0.5f, 1.0f));
      main->removeChildByTag(tags::kSummonParticle);
      main->addChild(burst("particles/skill_app.plist", at, 1.0f), tags::kSummonParticle,
                     tags::kSummonParticle);
      main->removeChildByTag(tags::kSummonPicture);
      auto* picture = engine::Sprite::createWithSpriteFrameName("skill_app_img.png");
      picture->setPosition(at);
      // The picture holds for half a second, fades for another half and then removes itself.
      picture->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                  engine::FadeOut::create(0.5f),
                                                  engine::RemoveSelf::create()));
      main->addChild(picture, tags::kSummonPicture, tags::kSummonPicture);
      break;
    }
    case kSkillSelfCopy:
      DataManager::postEvent(events::kSelfCopy);
      break;
    case kSkillAllAttack:
      DataManager::postEvent(events::kAllAttack);
      main->removeChildByTag(tags::kAllAttackFlash);
      main->addChild(burst("bg/skill5_texture.plist", centre + engine::Vec2(0.0f, 100.0f), 0.8f),
                     tags::kAllAttackFlash, tags::kAllAttackFlash);
      break;
    case kSkillGiant:
      DataManager::postEvent(events::kStartGiant);
      break;
    case kSkillGiantMercenary:
      DataManager::postEvent(events::kStartGiantMercenary);
      break;
    case kSkillMeteor:
      skillMeteor();
      break;
    case kSkillMercenaryCopy:
      DataManager::postEvent(events::kSkillMercenaryCopy);
      break;
    default:
      break;  // 0, 1 and 9 act through their running time
  }
}

// Spreads the launches over 0 to 0.9 seconds in steps of a tenth. The index is part of the timer
// key, so the twelve launches are separate timers. Meteor 4, for example, starts at offset -300 +
// 280 = -20.
void Game::skillMeteor() {
  auto* main = getMainLayer();
  for (int i = 0; i < kMeteorNum; ++i) {
    const float offset = -300.0f + 70.0f * static_cast<float>(i);
    const float delay = static_cast<float>(rnd() % 10) * 0.1f;
    main->scheduleOnce([this, i, offset](float) { launchMeteor(i, offset); }, delay,
                       format("meteore_%d", i));
  }
}

void Game::launchMeteor(int i, float offset) {
  // Up to 0.9 seconds have passed since the skill was used, so the layer is looked up again.
  auto* main = getMainLayer();
  if (!main) return;
  auto* meteor = engine::Sprite::createWithSpriteFrameName("e_kari_01.png");
  meteor->setName("pause_obj");
  auto* body = engine::PhysicsBody::createCircle(50.0f, engine::PhysicsMaterial(1.0f, 0.0f, 0.5f));
  body->setMass(1.0f);
  body->setCategoryBitmask(physics_category::kSkill);
  body->setContactTestBitmask(physics_category::kMob);
  body->setCollisionBitmask(16);
  body->setRotationEnable(false);
  meteor->setPhysicsBody(body);
  meteor->setPosition(visibleSize.width * 0.5f + visibleOrigin.x + offset,
                      visibleSize.height * 0.5f + visibleOrigin.y + 450.0f);
  // The meteor lives for 0.23 seconds whether or not it meets a mob.
  meteor->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.23f), engine::RemoveSelf::create()));
  // With a mass of 1 the impulse equals a change of velocity of (-50, -500), about 502 in length.
  // The limit of 200 below holds the speed down, while the impulse sets the steep fall to the
  // left.
  body->applyImpulse(engine::Vec2(-50.0f, -500.0f));
  body->setVelocityLimit(200.0f);
  const int tag = tags::kMeteorFirst + i;
  main->addChild(meteor, tag, tag);
  if (paused) meteor->pauseTree();
  // Leaves a trail of puffs: six repeats at 1/30 second span 0.2 seconds, close to the meteor's
  // own life. The meteor is found by tag at each step because it removes itself, and a kept
  // pointer would outlive it.
  main->schedule(
      [main, tag](float) {
        auto* puff = engine::Sprite::createWithSpriteFrameName("e_kari_02.png");
        puff->setName("pause_obj");
        // Anchored at the bottom centre, the puff narrows to nothing around its own axis while
        // keeping its height.
        puff->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        puff->setRotation(6.0f);
        puff->setOpacity(100);
        // A puff whose meteor has gone is dropped.
        auto* source = main->getChildByTag(tag);
        if (!source) return;
        puff->setPosition(source->getPositionX(), source->getPositionY() - 30.0f);
        main->addChild(puff, tags::kMeteorSmoke, tags::kMeteorSmoke);
        puff->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.8f),
                                  engine::ScaleTo::create(0.8f, 0.0f, 1.0f)),
            engine::RemoveSelf::create()));
      },
      format("smoke_%d", i), 1.0f / 30.0f, 6, 0.0f);
}
