// Taps on the field and the two damage readouts with their critical switches.
#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

const engine::Color4B kCritColor(255, 36, 116, 255);
const engine::Color4B kPlainColor(255, 255, 255, 255);
const engine::Color4B kCaptionColor(138, 138, 138, 255);
// Readout texts draw over their frames.
constexpr int kTextZ = 11310;

// v + v * p / 100 in whole numbers.
BigInt addPercent(const BigInt& v, int p) {
  // Multiplying before dividing keeps the precision: 199 with 50 percent gives 199 + 99 = 298,
  // while dividing first would give 249.
  return v + v * BigInt(p) / BigInt(100);
}

// The readouts show what a boss takes while the boss is on the field.
BigInt withBossBonus(const BigInt& v) {
  auto* data = DataManager::getInstance();
  return data->getStage() == rules::kBossStage ? data->addBossDamage(v) : v;
}

}  // namespace

// Shows the touch, counts it and posts which half of the field was hit. No damage is worked out
// here; that is left to whoever listens to the two events.
void Game::tap(const engine::Vec2& location) {
  auto* data = DataManager::getInstance();
  auto* effect = engine::Sprite::createWithSpriteFrameName("main_ef_tap_0.png");
  effect->setPosition(location);
  effect->setScale(0.3f);
  addChild(effect, tags::kTapEffect, tags::kTapEffect);
  effect->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f), engine::FadeOut::create(0.3f)),
      engine::RemoveSelf::create()));

  auto* particles = engine::ParticleSystem::create("particles/particle_texture_tap.plist");
  particles->setPosition(location);
  particles->setScale(0.8f);
  particles->setAutoRemoveOnFinish(true);
  particles->resetSystem();
  addChild(particles, tags::kTapParticles, tags::kTapParticles);

  // Both counters are raised before the trophy check, so the check can take this tap into account.
  data->setTapNum(data->getTapNum() + BigInt(1));
  data->setTotalTapNum(data->getTotalTapNum() + BigInt(1));
  data->checkTrophy(rules::kTrophyTap);
  // A tap exactly on the centre line counts as left.
  const bool right = location.x > visibleSize.width / 2 + visibleOrigin.x;
  DataManager::postEvent(right ? events::kRight : events::kLeft);
}

// The boss bonus goes in before the critical percentage, so the percentage also applies to the
// bonus. A value of 1000 with a critical bonus of 150 percent reads 2500.
BigInt Game::heroReadoutValue() const {
  auto* data = DataManager::getInstance();
  BigInt v = withBossBonus(data->getPlayerTdmg(data->getPlayerLv()));
  if (heroCritShown) v = addPercent(v, data->getCriticalDmgPer());
  return v;
}

BigInt Game::mercenaryReadoutValue() const {
  auto* data = DataManager::getInstance();
  BigInt v = withBossBonus(data->getTotalMercenaryDps());
  if (mercenaryCritShown) v = addPercent(v, data->getMercenaryCriticalDmgPer());
  return v;
}

void Game::showTapDamage() {
  auto* camera = getChildByTag(tags::kCameraLayer);
  auto* tm = TranslateManager::getInstance();
  const std::string text = Utils::formatNumberShort(heroReadoutValue());
  if (auto* label = dynamic_cast<engine::Label*>(camera->getChildByTag(tags::kHeroDamageLabel))) {
    label->setString(text);
    label->setTextColor(heroCritShown ? kCritColor : kPlainColor);
    if (auto* caption =
            dynamic_cast<engine::Label*>(camera->getChildByTag(tags::kHeroDamageCaption))) {
      caption->setString(tm->getString(heroCritShown ? "hero_critical" : "hero_damage"));
    }
    return;
  }
  const float x0 = visibleSize.width / 2 + visibleOrigin.x - 38;
  const float y0 = visibleSize.height / 2 + visibleOrigin.y - 20;
  auto* label = tm->getLabel(text, 26);
  label->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
  label->setPosition(x0 - 5, y0 + 2);
  camera->addChild(label, kTextZ, tags::kHeroDamageLabel);
  auto* frame = engine::Sprite::createWithSpriteFrameName("main_status_l.png");
  frame->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
  frame->setPosition(x0, y0);
  camera->addChild(frame, tags::kHeroDamageFrame, tags::kHeroDamageFrame);
  auto* caption = tm->getTLabel("hero_damage", 14);
  caption->setTextColor(kCaptionColor);
  caption->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  caption->setPosition(x0 - 250, y0 + 4);
  camera->addChild(caption, kTextZ, tags::kHeroDamageCaption);
}

void Game::showDps() {
  auto* data = DataManager::getInstance();
  auto* camera = getChildByTag(tags::kCameraLayer);
  auto* tm = TranslateManager::getInstance();
  const std::string text = Utils::formatNumberShort(mercenaryReadoutValue());
  if (auto* label = dynamic_cast<engine::Label*>(camera->getChildByTag(tags::kMercenaryDpsLabel))) {
    if (auto* caption =
            dynamic_cast<engine::Label*>(camera->getChildByTag(tags::kMercenaryDpsCaption))) {
      caption->setString(
          tm->getString(mercenaryCritShown ? "mercenary_critical" : "mercenary_dps"));
    }
    label->setTextColor(mercenaryCritShown ? kCritColor : kPlainColor);
    label->setString(text);
  } else {
    const float x1 = visibleSize.width / 2 + visibleOrigin.x + 35;
    const float y0 = visibleSize.height / 2 + visibleOrigin.y - 20;
    auto* value = tm->getLabel(text, 26);
    value->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    value->setPosition(x1 + 5, y0 + 2);
    camera->addChild(value, kTextZ, tags::kMercenaryDpsLabel);
    auto* frame = engine::Sprite::createWithSpriteFrameName("main_status_l.png");
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    frame->setPosition(x1, y0);
    camera->addChild(frame, tags::kMercenaryDpsFrame, tags::kMercenaryDpsFrame);
    auto* caption = tm->getTLabel("mercenary_dps", 14);
    caption->setTextColor(kCaptionColor);
    caption->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    caption->setPosition(x1 + 250, y0 + 4);
    camera->addChild(caption, kTextZ, tags::kMercenaryDpsCaption);
  }
  showTapDamage();
  data->checkTrophy(rules::kTrophyMercenaryDps);
}

// Flips what the readout shows, not the damage dealt: the flag is read by heroReadoutValue() and
// showTapDamage().
void Game::toggleHeroCrit() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  heroCritShown = !heroCritShown;
  showTapDamage();
}

void Game::toggleMercenaryCrit() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  mercenaryCritShown = !mercenaryCritShown;
  // There is no narrower refresh for this side, so the hero readout is redrawn as well.
  showDps();
}

namespace {

// An invisible 260 x 30 area over a readout.
engine::Sprite* toggleArea() {
  auto* area = engine::Sprite::create();
  // A sprite without a texture has no size of its own; the rectangle gives the button an area to
  // be tapped.
  area->setTextureRect(engine::Rect(0, 0, 260, 30));
  area->setOpacity(0);
  return area;
}

}  // namespace

// Lays the switch over the hero readout once; later calls find its tag and return.
void Game::showPlayerDpsCritToggle() {
  auto* camera = getChildByTag(tags::kCameraLayer);
  if (camera->getChildByTag(tags::kHeroCritToggle)) return;
  const float x0 = visibleSize.width / 2 + visibleOrigin.x - 38;
  const float y0 = visibleSize.height / 2 + visibleOrigin.y - 20;
  auto* menu = makeButton(camera, toggleArea(), nullptr, engine::Vec2(x0, y0),
                          tags::kHeroCritToggle, [this] { toggleHeroCrit(); });
  // With the anchor at the lower right the area reaches from x0 - 260 to x0, which covers the
  // number and the caption starting at x0 - 250.
  menu->getChildByTag(0)->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
}

void Game::showMercenayDpsCritToggle() {
  auto* camera = getChildByTag(tags::kCameraLayer);
  if (camera->getChildByTag(tags::kMercenaryCritToggle)) return;
  const float x1 = visibleSize.width / 2 + visibleOrigin.x + 35;
  const float y0 = visibleSize.height / 2 + visibleOrigin.y - 20;
  auto* menu = makeButton(camera, toggleArea(), nullptr, engine::Vec2(x1, y0),
                          tags::kMercenaryCritToggle, [this] { toggleMercenaryCrit(); });
  // Here the anchor is at the lower left, so the area runs from x1 to x1 + 260 over the mercenary
  // readout.
  menu->getChildByTag(0)->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
}
