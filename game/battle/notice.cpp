/*
 * Runs a timed plate whose kind number decides its icon, its caption and the clock it ends by.
 * Creation just stores the kind and text; the children are built on the first scene entry, and
 * startSkillTime has to be called before the per-frame step runs. Skill kinds and the two auto
 * kinds keep their time in DataManager, while other kinds count down the plate's own field. Once
 * the time drops below zero the plate stops stepping and a parent Game is asked to remove it by
 * kind.
 */
#include "game/battle/notice.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr float kContentX = 15.0f;
constexpr float kCaptionX = 30.0f;
constexpr float kCaptionSize = 16.0f;
// Kinds below this show the skill's icon and name.
constexpr int kSkillIconKinds = 100;

}  // namespace

Notice* Notice::create(int kind, const std::string& text) {
  auto* notice = new Notice();
  notice->init(kind, text);
  notice->autorelease();
  return notice;
}

bool Notice::init(int kind, const std::string& text) {
  setSpriteFrame("main_event_bg.png");
  setName("pause_obj");
  skillNo = kind;
  text_ = text;
  return true;
}

void Notice::startSkillTime() {
  auto* data = DataManager::getInstance();
  if (isSkillKind(skillNo)) {
    // The skill is used first so that the time read back already includes what this use added.
    data->useSkill(skillNo);
    time = data->getSkillTime(skillNo);
  } else {
    time = kPlainSeconds;
  }
  scheduleUpdate();
}

void Notice::onEnter() {
  engine::Sprite::onEnter();
  buildContent();
}

void Notice::buildContent() {
  // onEnter runs again if the plate is put back into a scene; the flag keeps the icon and label
  // from being added twice.
  if (built_) return;
  built_ = true;
  auto* translate = TranslateManager::getInstance();
  const float midY = getContentSize().height / 2;
  engine::Sprite* icon = nullptr;
  if (skillNo < kSkillIconKinds) {
    icon = engine::Sprite::createWithSpriteFrameName(Utils::format("main_event_s_%d.png", skillNo));
    caption = translate->getActiveSkillName(skillNo);
  } else if (skillNo == rules::kNoticeCoinGet) {
    // The pickup's coin and glow are drawn for the field; on the plate they keep to its height,
    // off the plates above and below.
    icon = engine::Sprite::createWithSpriteFrameName("drop_img_s.png");
    const float iconHeight = icon->getContentSize().height;
    // Shrinks but does not enlarge: a coin 80 high on a plate 40 high gets 0.5, a coin 30 high
    // keeps 1.0. The glow takes the same factor so the two stay matched.
    const float fit =
        iconHeight > getContentSize().height ? getContentSize().height / iconHeight : 1.0f;
    icon->setScale(fit);
    auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
    glow->setColor(engine::Color3B(254, 215, 0));
    glow->setScale(fit);
    glow->setPosition(kContentX, midY);
    addChild(glow);
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    caption = "+" + text_ + " GET";
  } else if (skillNo == rules::kNoticeAutoTap) {
    icon = engine::Sprite::createWithSpriteFrameName("main_event_i.png");
    caption = translate->getString("shop_item_1");
  } else if (skillNo == rules::kNoticeAutoFinger) {
    icon = engine::Sprite::createWithSpriteFrameName("main_event_b.png");
    caption = translate->getString("auto_finger");
  }
  if (icon) {
    icon->setPosition(kContentX, midY);
    addChild(icon);
  }
  auto* label = translate->getLabel(caption, kCaptionSize);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setPosition(kCaptionX, midY);
  // showTimeLabel finds the label by this tag, so it has to be a child before the call below.
  addChild(label, 1, kCaptionTag);
  showTimeLabel();
}

float Notice::remainingTime() const {
  auto* data = DataManager::getInstance();
  if (skillNo == rules::kNoticeAutoTap) return data->getAutoTapTime();
  if (skillNo == rules::kNoticeAutoFinger) return data->getAutoFingerTime();
  if (isSkillKind(skillNo)) return data->getSkillTime(skillNo);
  return time;
}

void Notice::showTimeLabel() {
  auto* label = dynamic_cast<engine::Label*>(getChildByTag(kCaptionTag));
  // Before buildContent has run there is no label, and the call does nothing.
  if (!label) return;
  if (!DataManager::getInstance()->isShowSkillTimeLabel(skillNo)) {
    label->setString(caption);
    return;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%3.1fs", static_cast<double>(remainingTime()));
  label->setString(caption + " " + seconds);
}

void Notice::update(float dt) {
  auto* data = DataManager::getInstance();
  if (isSkillKind(skillNo)) {
    // The plate itself drives the skill's clock: dt is taken off in DataManager and the result
    // read back. Two running plates of one skill would drain it twice as fast.
    data->setSkillTime(skillNo, data->getSkillTime(skillNo) - dt);
    time = data->getSkillTime(skillNo);
  } else if (skillNo == rules::kNoticeAutoTap || skillNo == rules::kNoticeAutoFinger) {
    time = remainingTime();
    // Their owners stop counting at zero: a time left exactly at zero is over too.
    if (time <= 0.0f) time = -1.0f;
  } else {
    time -= dt;
  }
  if (time < 0.0f) {
    // Stepping stops before the removal, and the return follows at once because removeNotice may
    // release this plate.
    unscheduleUpdate();
    if (auto* game = dynamic_cast<Game*>(getParent())) game->removeNotice(skillNo);
    return;
  }
  showTimeLabel();
}
