/*
 * Counts down one armour skill and draws its remaining time. Each frame update() takes the elapsed
 * time off the value in DataManager, refreshes the affected damage readout once the time is used
 * up, and calls showProgress(). The time and the stacks live in DataManager; the icon itself keeps
 * only its type.
 */
#include "game/battle/armor_skill.h"

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"

namespace {

// The armour types whose end changes a damage readout.
constexpr int kTypeHeroA = 2;
constexpr int kTypeHeroB = 3;
constexpr int kTypeMercenary = 4;

}  // namespace

ArmorSkill* ArmorSkill::create(int type) {
  auto* icon = new ArmorSkill();
  icon->armorType = type;
  icon->setSpriteFrame(TranslateManager::getInstance()->getMercenaryArmorTypeFileName(type));
  icon->setScale(0.5f);
  icon->setName("pause_obj");
  icon->setColor(engine::Color3B(100, 100, 100));
  icon->scheduleUpdate();
  icon->autorelease();
  return icon;
}

void ArmorSkill::showProgress() {
  auto* data = DataManager::getInstance();
  const engine::Size size = getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  // The bar and the label are made on the first call and found by tag afterwards, so calling this
  // every frame adds no further children.
  auto* bar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagProgress));
  if (!bar) {
    bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(
        TranslateManager::getInstance()->getMercenaryArmorTypeFileName(armorType)));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(engine::Vec2(0.5f, 0.0f));
    // With the midpoint at the bottom edge and change in height only, 25 percent shows the lowest
    // quarter of the picture.
    bar->setBarChangeRate(engine::Vec2(0.0f, 1.0f));
    bar->setPosition(centre);
    addChild(bar, kTagProgress, kTagProgress);
  }
  auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagStackLabel));
  if (!label) {
    label = TranslateManager::getInstance()->getLabel("", 30);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->enableOutline(engine::Color4B(51, 51, 51, 255), 3);
    label->setPosition(centre);
    addChild(label, kTagStackLabel, kTagStackLabel);
  }
  // Asking for the percentage also clears the stacks of a run that is over.
  bar->setPercentage(static_cast<float>(data->getArmorSkillPer(armorType)));
  // Read after getArmorSkillPer(), which may just have cleared the stacks; the other order could
  // show an old count for a frame.
  const int stacks = data->getUseArmorSkillNum(armorType);
  const std::string text = stacks > 1 ? std::to_string(stacks) : "";
  // Sets the text only on a change, as this runs every frame.
  if (label->getString() != text) label->setString(text);
}

void ArmorSkill::update(float dt) {
  auto* data = DataManager::getInstance();
  if (data->isUsingArmorSkill(armorType)) {
    data->setArmorSkillTime(armorType, data->getArmorSkillTime(armorType) - dt);
    // The new time is stored before the readouts are refreshed, so they work from the ended skill:
    // 0.010 s left and a frame of 0.016 s give -0.006. The refresh needs the battle as direct
    // parent; under another parent the time still runs down.
    if (data->getArmorSkillTime(armorType) <= 0.0f) {
      if (auto* game = dynamic_cast<Game*>(getParent())) {
        if (armorType == kTypeHeroA || armorType == kTypeHeroB) game->showTapDamage();
        if (armorType == kTypeMercenary) game->showDps();
      }
    }
  }
  showProgress();
}
