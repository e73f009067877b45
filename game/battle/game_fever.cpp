// Fever: its gauge, marker, music and backdrop, the stream of fever monsters, and the armour-skill
// icons.
#include <cmath>
#include <cstdint>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/armor_skill.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

namespace {

constexpr int kFeverLayer = 10;
constexpr int kArmorTypeFirst = 1;
constexpr int kArmorTypeLast = 5;
constexpr float kFeverGaugeRise = -160.0f;
// The armour-skill icons stand in a row left of the area panel, 30 apart; the row ends 4 short
// of the panel's left edge (the icons are 40 wide), so the last one is not tucked under it.
constexpr float kArmorRowRight = 274.0f;
constexpr float kArmorRowPitch = 30.0f;
constexpr float kArmorRowBelowTop = 138.0f;

uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

// The marker's rainbow: one angle for the whole program, so it carries on from fever to fever.
float rainbowAngle = 0.0f;

uint8_t rainbowChannel(float phase) {
  return static_cast<uint8_t>(std::sin(rainbowAngle + phase) * 127.0f + 128.0f);
}

void recolour(engine::Node* marker) {
  rainbowAngle += 0.05f;
  marker->setColor(engine::Color3B(rainbowChannel(0.0f), rainbowChannel(2.0943951648f),
                                   rainbowChannel(4.1887903296f)));
}

}  // namespace

void Game::showFeverProgress() {
  auto* data = DataManager::getInstance();
  auto* camera = getChildByTag(tags::kCameraLayer);
  if (!camera) return;
  // Below the field, between the tap guide arrows: higher up it would run across the hero.
  const engine::Vec2 at(visibleSize.width * 0.5f + visibleOrigin.x,
                        visibleSize.height * 0.5f + visibleOrigin.y + kFeverGaugeRise);
  const bool fever = data->isFeverTime();
  auto* marker = camera->getChildByTag(tags::kFeverMarker);
  if (fever && !marker) {
    AudioManager::getInstance()->playBGM("bgm/fever_bgm.mp3", false);
    showBg(kFeverLayer);
    marker = engine::Sprite::createWithSpriteFrameName("main_fever_bar_2.png");
    marker->setName("pause_obj");
    marker->setPosition(at);
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.05f), engine::CallFuncN::create(recolour))));
    camera->addChild(marker, tags::kFeverMarker, tags::kFeverMarker);
    if (paused) marker->pauseTree();
  } else if (!fever && marker) {
    AudioManager::getInstance()->playBGM("bgm/main_bgm.mp3", true);
    spawnBonusPig();
    // Areas cleared during fever kept the backdrop: the area's own comes back now.
    showBg(data->getBgLayerNo(data->getArea()));
    marker->removeFromParent();
    data->saveAsync();
  }
  if (!camera->getChildByTag(tags::kFeverGaugeFrame)) {
    auto* frame = engine::Sprite::createWithSpriteFrameName("main_fever_bar_0.png");
    frame->setPosition(at);
    camera->addChild(frame, tags::kFeverGaugeFrame, tags::kFeverGaugeFrame);
  }
  auto* bar = dynamic_cast<engine::ProgressTimer*>(camera->getChildByTag(tags::kFeverGaugeBar));
  if (!bar) {
    bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(
        fever ? "main_fever_bar_1.png" : "main_fever_bar_1_g.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPosition(at);
    camera->addChild(bar, tags::kFeverGaugeBar, tags::kFeverGaugeBar);
  }
  bar->setPercentage(static_cast<float>(data->getFeverPer()));
}

void Game::setFeverBarFrame(const std::string& frame) {
  auto* camera = getChildByTag(tags::kCameraLayer);
  auto* bar =
      camera ? dynamic_cast<engine::ProgressTimer*>(camera->getChildByTag(tags::kFeverGaugeBar))
             : nullptr;
  if (bar) bar->setSprite(engine::Sprite::createWithSpriteFrameName(frame));
}

void Game::spawnFeverMob(float dt) {
  feverSpawnTimer -= dt;
  if (feverSpawnTimer > 0.0f) return;
  feverSpawnTimer = static_cast<float>(rnd() % 5) * 0.1f;
  engine::Node* mob = createMobNode(0, MobType::Fever);
  if (!mob) return;
  mob->setName("pause_obj");
  const float dx = static_cast<float>(rnd() % 360) - 180.0f;
  const float dy = 350.0f + static_cast<float>(rnd() % 100);
  mob->setPosition(visibleSize.width * 0.5f + visibleOrigin.x + dx,
                   visibleSize.height * 0.5f + visibleOrigin.y + dy);
  getMainLayer()->addChild(mob, tags::kFeverMob, tags::kFeverMob);
}

void Game::showArmorSkill() {
  for (int t = kArmorTypeFirst; t <= kArmorTypeLast; ++t) {
    const int tag = tags::kArmorSkillIconFirst + t;
    if (getChildByTag(tag)) continue;
    ArmorSkill* icon = ArmorSkill::create(t);
    icon->setPosition(visibleSize.width + visibleOrigin.x - kArmorRowRight + kArmorRowPitch * t,
                      visibleSize.height + visibleOrigin.y - kArmorRowBelowTop);
    addChild(icon, tag, tag);
    if (paused) icon->pauseTree();
  }
}
