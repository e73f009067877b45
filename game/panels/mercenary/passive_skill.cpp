#include "game/panels/mercenary/passive_skill.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/audio_manager.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/window_frame.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

// Returns null when init fails. Otherwise the window is autoreleased, so the caller has to add it
// to a parent or retain it before the pool is drained.
PassiveSkill* PassiveSkill::create() {
  auto* window = new PassiveSkill();
  if (!window->init()) {
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

PassiveSkill* PassiveSkill::open(engine::Node* parent, int m, int tag) {
  if (!parent || parent->getChildByTag(tag)) return nullptr;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  auto* director = engine::Director::getInstance();
  const engine::Size v = director->getVisibleSize();
  const engine::Vec2 o = director->getVisibleOrigin();
  auto* window = create();
  window->createWindow(engine::Size(450.0f, 700.0f),
                       engine::Vec2(o.x + v.width * 0.5f, o.y + v.height * 0.5f), true);
  window->createLayer(m);
  parent->addChild(window, tag, tag);
  return window;
}

engine::ui::Button* PassiveSkill::createIcon(int m, int s, float scale,
                                             std::function<void()> onTap) {
  auto* data = DataManager::getInstance();
  const std::string frame =
      frameName("tab_member_skill_%d.png", data->getMercenaryPassiveSkillType(m, s));
  auto* icon =
      engine::ui::Button::create(frame, frame, frame, engine::ui::Button::TextureResType::PLIST);
  icon->setScale(scale);
  icon->addTouchEventListener(
      [onTap = std::move(onTap)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && onTap) onTap();
      });
  if (data->isOpenPassiveSkill(m, s + 1)) return icon;
  icon->setColor(engine::Color3B(110, 110, 110));
  const engine::Size size = icon->getContentSize();
  if (data->getMercenaryLv(m) < data->getPassiveSkillUnlockLv(s)) {
    auto* text = TranslateManager::getInstance()->getLabel(
        Utils::format("Lv\n%d", data->getPassiveSkillUnlockLv(s)), 22);
    text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setPosition(size.width * 0.5f, size.height * 0.5f);
    icon->addChild(text, 2);
  } else {
    auto* mark = engine::Sprite::createWithSpriteFrameName("tab_member_skill_new.png");
    mark->setName(frameName("new_%d", s));
    mark->setScale(0.7f);
    mark->setPosition(size.width * 0.8f, size.height * 0.8f);
    icon->addChild(mark, 149);
  }
  return icon;
}

void PassiveSkill::createWindow(const engine::Size& size, const engine::Vec2& position,
                                bool withClose) {
  // The shared window with a dark band and plate: this window's text is light.
  auto* win = window_frame::create(size, engine::Color3B::WHITE, 230, engine::Color3B(60, 62, 76));
  win->setName(kWindowName);
  win->setPosition(position);
  contentLayer->addChild(win);
  if (!withClose) return;
  auto* item =
      engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("window_s_x.png"),
                                     engine::Sprite::createWithSpriteFrameName("window_s_x.png"),
                                     [this](engine::Ref*) { requestClose(); });
  item->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  item->setPosition(size.width * 0.5f + position.x + 20.0f,
                    size.height * 0.5f + position.y + 20.0f);
  item->setScale(0.1f);
  item->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::ScaleTo::create(0.1f, 1.1f),
                                           engine::ScaleTo::create(0.1f, 1.0f)));
  auto* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2::ZERO);
  contentLayer->addChild(menu, kCloseButtonTag, kCloseButtonTag);
}

void PassiveSkill::createLayer(int m) {
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const float cx = visible.width * 0.5f + origin.x;
  const float cy = visible.height * 0.5f + origin.y;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const int level = data->getMercenaryLv(m);
  // A table with fewer slots than the window holds shows the slots it has.
  const int slots = data->getMercenaryPassiveSkillNum(m);
  float y = cy + 250.0f;
  for (int s = 0; s < slots; ++s) {
    auto* icon = engine::Sprite::createWithSpriteFrameName(
        frameName("tab_member_skill_%d.png", data->getMercenaryPassiveSkillType(m, s)));
    icon->setPosition(cx - 160.0f, y);
    // The open check counts slots from 1, while type, name and unlock level are read with the
    // index from 0.
    if (!data->isOpenPassiveSkill(m, s + 1)) {
      icon->setColor(engine::Color3B(110, 110, 110));
      // A slot that is not open but whose level is already reached stays grey without a number.
      // With an unlock level of 100, a mercenary at 40 shows "Lv 100" and one at 120 shows the
      // grey icon alone.
      if (level < data->getPassiveSkillUnlockLv(s)) {
        auto* unlock = tm->getLabel(Utils::format("Lv\n%d", data->getPassiveSkillUnlockLv(s)), 22);
        unlock->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        unlock->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        unlock->setPosition(icon->getContentSize().width * 0.5f,
                            icon->getContentSize().height * 0.5f);
        icon->addChild(unlock);
      }
    }
    contentLayer->addChild(icon, 1, s + 1);
    auto* line = engine::Sprite::createWithSpriteFrameName("heroes_line.png");
    line->setScale(0.85f, 1.0f);
    line->setPosition(cx, y - 40.0f);
    contentLayer->addChild(line);
    auto* text =
        tm->getLabel(tm->getPassiveSkillName(m, s) + "\n" + tm->getPassiveSkillDetail(m, s), 16);
    text->setWidth(300.0f);
    text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    text->setPosition(cx - 120.0f, y);
    contentLayer->addChild(text, 1, 100 + s);
    // Rows are 80 apart: the first is at cy + 250, the fourth at cy + 10.
    y -= 80.0f;
  }
  auto* note = tm->getTLabel("lv1000dps", 16);
  note->setWidth(400.0f);
  note->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  note->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  note->setPosition(cx, cy - 310.0f);
  contentLayer->addChild(note);
  auto* title = tm->getTLabel("passive_skill", 16);
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  title->setPosition(cx - 185.0f, cy + 300.0f);
  contentLayer->addChild(title);
}
