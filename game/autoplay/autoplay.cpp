#include "game/autoplay/autoplay.h"

#include <cstring>

#include "engine/platform/director.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

namespace {

// The bot's finger; a real finger uses 0.
constexpr int kBotTouchId = 7;

uint32_t nameHash(const char* name) {
  uint32_t h = 2166136261u;
  for (const char* p = name; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  return h;
}

}  // namespace

bool AutoplayContext::tap(const engine::Vec2& worldPoint) {
  if (fingerTaken_) return false;
  fingerTaken_ = true;
  pressed_ = true;
  pressAt_ = worldPoint;
  ++taps_;
  engine::Director::getInstance()->dispatchTouchBegan(kBotTouchId, worldPoint);
  return true;
}

bool AutoplayContext::tapNode(engine::Node* node) {
  if (!isTappable(node)) return false;
  return tap(worldCentre(node));
}

bool AutoplayContext::pressBack() {
  if (fingerTaken_) return false;
  fingerTaken_ = true;
  engine::Director::getInstance()->dispatchBackKey();
  return true;
}

engine::Node* AutoplayContext::find(std::initializer_list<int> tags) const {
  engine::Node* node = game_;
  for (int tag : tags) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

engine::Vec2 AutoplayContext::worldCentre(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool AutoplayContext::isTappable(const engine::Node* node) {
  if (!node || !node->isRunning() || !engine::ui::Widget::isVisibleInTree(node)) return false;
  if (auto* item = dynamic_cast<const engine::MenuItem*>(node)) return item->isEnabled();
  if (auto* widget = dynamic_cast<const engine::ui::Widget*>(node)) return widget->isEnabled();
  return true;
}

Autoplay::Autoplay(uint32_t seed) : seed_(seed) {
  addDefaultAutoplaySkills(*this);
}

Autoplay::Autoplay(uint32_t seed, Empty) : seed_(seed) {}

void Autoplay::addSkill(std::unique_ptr<AutoplaySkill> skill) {
  skill->seed(seed_ ^ nameHash(skill->name()));
  skills_.push_back(std::move(skill));
}

AutoplaySkill* Autoplay::findSkill(const char* name) const {
  for (const auto& skill : skills_)
    if (std::strcmp(skill->name(), name) == 0) return skill.get();
  return nullptr;
}

Game* Autoplay::findGame() {
  return Game::findRunning();
}

void Autoplay::update(double dt) {
  if (context_.pressed_) {
    engine::Director::getInstance()->dispatchTouchEnded(kBotTouchId, context_.pressAt_);
    context_.pressed_ = false;
  }
  context_.fingerTaken_ = false;
  context_.game_ = findGame();
  if (!context_.game_) return;
  const bool tutorial = !DataManager::getInstance()->getTutorialEndFlg();
  for (auto& skill : skills_) {
    if (skill->duringTutorial() == tutorial) skill->update(context_, dt);
  }
}
