// The hero tab's prestige row, the confirmation window with its reward preview, and the closing
// transition into the Prestige scene.
#include <random>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/modal.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/hero/prestige.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::hero_panel;

// Draws the prestige row, opens the confirmation window and plays the transition into the next
// scene. The row carries either a button or a lock filter, depending on the area, and can be
// redrawn at any time. The button opens a window that previews three amounts and the next armour,
// and its yes choice calls execPrestige. That method finds the window again by tag, blocks its
// controls and starts an animation whose last step replaces the scene. The rewards are only
// displayed here; no game data is changed.
constexpr float kPrestigeRowFromTop = 169.0f;
constexpr engine::Color4B kDarkText{51, 51, 51, 255};
constexpr engine::Color4B kRowText{242, 233, 181, 255};

engine::Label* label(const std::string& text, float size, const engine::Color4B& color,
                     const engine::Vec2& anchor, const engine::Vec2& at) {
  auto* l = TranslateManager::getInstance()->getLabel(text, size);
  l->setTextColor(color);
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  return l;
}

// A window choice: "window_button_0.png" tinted, the pressed picture 1.05 larger, in its own
// named menu.
engine::Menu* choiceMenu(const std::string& captionKey, const engine::Color3B& tint, bool flipped,
                         const engine::Vec2& at, const std::string& name,
                         std::function<void()> onPress) {
  auto* normal = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  pressed->setScale(1.05f);
  // Both pictures get the same tint and flip, so pressing changes nothing but the size. The
  // caption is added to the item and not to the pictures, which keeps its text from being
  // mirrored.
  for (auto* s : {normal, pressed}) {
    s->setColor(tint);
    s->setFlippedX(flipped);
  }
  auto* item = engine::MenuItemSprite::create(normal, pressed, [onPress](engine::Ref*) {
    if (onPress) onPress();
  });
  item->setPosition(at);
  auto* caption = TranslateManager::getInstance()->getTLabel(captionKey, 30);
  caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  caption->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
  item->addChild(caption, 2);
  auto* menu = engine::Menu::create(item);
  // With the menu at the origin, the item's position counts directly in the coordinates of the
  // window's layer.
  menu->setPosition(engine::Vec2::ZERO);
  // The name is how execPrestige finds the two choices again to disable them.
  menu->setName(name);
  return menu;
}

}  // namespace

void PlayerUpgrade::showPrestigeBtn() {
  auto* scroll = getScrollView();
  if (!scroll) return;
  auto* tm = TranslateManager::getInstance();
  auto* data = DataManager::getInstance();
  auto* row = scroll->getChildByTag(tg::kPrestigeRowBg);
  // The background, icon and texts are built once and then kept; later calls renew just the button
  // or the filter.
  if (!row) {
    // Measured from the top of the list, so an inner height of 1430 puts the row at 1430 - 169 =
    // 1261.
    const float inner = scroll->getInnerContainerSize().height;
    row =
        upgrade_rows::addRow(scroll, "tab_chara_bg_1.png", inner - kPrestigeRowFromTop,
                             tg::kPrestigeRowBg, tg::kPrestigeRowLine, data->getTabLineBgColor(0));
    auto* icon = engine::Sprite::createWithSpriteFrameName("tab_player_skill_p.png");
    icon->setPosition(65.0f, row->getContentSize().height * 0.5f - 2.0f);
    row->addChild(icon, 1, tg::kPrestigeIcon);
    auto* detail = label(tm->getString("prestige_detail"), 16, engine::Color4B(255, 255, 255, 255),
                         engine::Vec2(0.0f, 1.0f), engine::Vec2(123.0f, 63.0f));
    detail->setWidth(280.0f);
    row->addChild(detail, 1, tg::kPrestigeDetail);
    row->addChild(label(tm->getString("prestige2"), 16, kRowText, engine::Vec2(0.0f, 0.5f),
                        engine::Vec2(123.0f, 93.0f)),
                  1);
  }
  // Removed in both cases: a row that has become available loses its filter, and one that is still
  // locked does not collect a second.
  scroll->removeChildByTag(tg::kPrestigeFilter);
  // The comparison is strict, so the last locked area itself still shows the filter.
  if (data->getArea() > rules::kPrestigeLastLockedArea) {
    if (auto* old = dynamic_cast<engine::ui::Button*>(scroll->getChildByTag(tg::kPrestigeButton))) {
      // Taken off the refresh list before it is removed, because its refresh callback holds a
      // plain pointer to the button.
      forgetRefreshedButton(old);
      old->removeFromParent();
    }
    auto* button = CButton::create();
    button->loadTextures("tab_main_button.png", "tab_main_button.png", "tab_main_button.png",
                         engine::ui::Button::TextureResType::PLIST);
    button->setPosition(row->getPositionX() + 200.0f, row->getPositionY() - 4.0f);
    auto* caption = tm->getTLabel("prestige_btn", 18);
    caption->setTextColor(engine::Color4B(114, 165, 180, 255));
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(button->getContentSize().width * 0.5f,
                         button->getContentSize().height * 0.5f - 5.0f);
    button->addChild(caption, 2);
    // A refresh does not choose between button and filter; it just enables the button while the
    // area is above 0. Crossing the lock limit shows once showPrestigeBtn runs again.
    button->setCallback(
        [button] { button->setEnabled(DataManager::getInstance()->getArea() > 0); });
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type != engine::ui::Widget::TouchEventType::ENDED) return;
      AudioManager::getInstance()->playSE("se/btn.mp3");
      // The window is opened first, so it is already in place when the help is requested.
      prestige();
      if (Game* game = getGame()) game->showHelp(rules::kHelpPrestige);
    });
    scroll->addChild(button, 5, tg::kPrestigeButton);
    addRefreshedButton(button);
    return;
  }
  scroll->removeChildByTag(tg::kPrestigeButton);
  upgrade_rows::addLockFilter(scroll, row, "prestige_lock", tg::kPrestigeFilter);
}

void PlayerUpgrade::prestige() {
  Game* game = getGame();
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const float cx = centre.x;
  const float cy = centre.y;
  auto* modal = Modal::create();
  modal->createWindow(engine::Size(visibleSize.width, 800.0f), engine::Vec2(cx, cy + 20.0f), true);
  auto* layer = modal->getChildLayer();

  layer->addChild(label(tm->getString("prestige"), 30, kDarkText, engine::Vec2(0.0f, 0.5f),
                        engine::Vec2(cx - 235.0f, cy + 370.0f)));
  layer->addChild(label(tm->getString("prestige_reward_list"), 22,
                        engine::Color4B(94, 155, 190, 255), engine::Vec2(0.0f, 1.0f),
                        engine::Vec2(cx - 230.0f, cy - 30.0f)));

  const int values[3] = {data->getPrestigeLevelBonus(), data->getPrestigeAreaBonus(data->getArea()),
                         data->getCrystalSeed()};
  std::minstd_rand bits(static_cast<unsigned>(data->getArea() * 7919 + data->getCrystalSeed()));
  for (int p = 0; p < 4; ++p) {
    auto* plate = engine::Sprite::createWithSpriteFrameName("risutora_bg.png");
    plate->setPosition(cx - 180.0f + 120.0f * static_cast<float>(p), cy - 140.0f);
    const engine::Size ps = plate->getContentSize();
    auto* caption = label(tm->getString(Utils::format("prestige_reward_%d", p)), 14,
                          engine::Color4B(0, 0, 0, 255), engine::Vec2(0.5f, 0.5f),
                          engine::Vec2(ps.width * 0.5f, 130.0f));
    caption->setWidth(ps.width - 6.0f);
    caption->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    plate->addChild(caption, 2);
    if (p < 3) {
      auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e3_c.png");
      glow->setPosition(ps.width * 0.5f, 70.0f);
      const bool startClear = (bits() & 1u) != 0;
      if (startClear) glow->setOpacity(0);
      auto* fadeOut = engine::FadeOut::create(0.5f);
      auto* fadeIn = engine::FadeIn::create(0.5f);
      glow->runAction(
          engine::RepeatForever::create(startClear ? engine::Sequence::create(fadeIn, fadeOut)
                                                   : engine::Sequence::create(fadeOut, fadeIn)));
      plate->addChild(glow, 1);
      auto* crystal = engine::Sprite::createWithSpriteFrameName("footer_r.png");
      crystal->setScale(0.6f);
      crystal->setPosition(ps.width * 0.5f, 70.0f);
      plate->addChild(crystal, 2);
      plate->addChild(
          label(Utils::formatNumberShort(BigInt(values[p])), 16, engine::Color4B(0, 0, 0, 255),
                engine::Vec2(0.5f, 0.5f), engine::Vec2(ps.width * 0.5f, 30.0f)),
          2, p);
    } else {
      const std::string armour = data->getNextOpenMercenaryArmorName();
      if (armour.empty()) {
        plate->addChild(label(tm->getString("none"), 16, engine::Color4B(0, 0, 0, 255),
                              engine::Vec2(0.5f, 0.5f), engine::Vec2(ps.width * 0.5f, 60.0f)),
                        2, p);
      } else {
        auto* picture = engine::Sprite::createWithSpriteFrameName(armour);
        picture->setFlippedX(true);
        picture->setScale(0.75f);
        picture->setPosition(ps.width * 0.5f, 65.0f);
        plate->addChild(picture, 2, p);
      }
    }
    layer->addChild(plate, 1, p + 1);
  }

  auto* explanation = engine::Sprite::createWithSpriteFrameName("risutora_img.png");
  explanation->setPosition(cx, cy + 165.0f);
  explanation->setRotation(-3.0f);
  explanation->addChild(label(tm->getString("prestige_takeover"), 12, kDarkText,
                              engine::Vec2(1.0f, 1.0f), engine::Vec2(445.0f, 335.0f)));
  explanation->addChild(label(tm->getString("what_is_prestige"), 16, kDarkText,
                              engine::Vec2(0.0f, 1.0f), engine::Vec2(35.0f, 115.0f)));
  auto* description = label(tm->getString("prestige_description"), 12, kDarkText,
                            engine::Vec2(0.0f, 1.0f), engine::Vec2(30.0f, 70.0f));
  description->setWidth(420.0f);
  explanation->addChild(description);
  layer->addChild(explanation, 1);
  auto* footnote = engine::Sprite::createWithSpriteFrameName("risutora_txt.png");
  footnote->setPosition(cx, cy - 260.0f);
  layer->addChild(footnote, 1);

  layer->addChild(
      choiceMenu("no", engine::Color3B(255, 167, 167), true, engine::Vec2(cx - 130.0f, cy - 380.0f),
                 tags::kPrestigeNoMenu, [modal] { modal->close(); }),
      5);
  layer->addChild(choiceMenu("yes", engine::Color3B(113, 185, 200), false,
                             engine::Vec2(cx + 130.0f, cy - 380.0f), tags::kPrestigeYesMenu,
                             [this] {
                               AudioManager::getInstance()->playSE("se/risutora.mp3");
                               execPrestige();
                             }),
                  5);
  game->addChild(modal, tags::kModalWindow, tags::kModalWindow);
}

void PlayerUpgrade::execPrestige() {
  Game* game = getGame();
  // The transition's tag doubles as a guard: while it is on the game node, another call returns,
  // so the scene change is not started twice.
  if (!game || game->getChildByTag(tags::kPrestigeTransition)) return;
  // The window is optional here. Called without one, the method goes straight to the transition.
  if (auto* modal = dynamic_cast<Modal*>(game->getChildByTag(tags::kModalWindow))) {
    auto* layer = modal->getChildLayer();
    // Both choices are disabled, so a second yes does not repeat the sound and no cannot call the
    // prestige off halfway.
    for (const char* name : {tags::kPrestigeYesMenu, tags::kPrestigeNoMenu}) {
      if (auto* menu = dynamic_cast<engine::Menu*>(layer->getChildByName(name)))
        menu->setEnabled(false);
    }
    // The window must not close under the transition.
    modal->setTapClose(false);
    modal->setVisibleCloseBtn(false);
  }
  auto* data = DataManager::getInstance();
  auto* stencil = engine::Sprite::createWithSpriteFrameName(
      frameName("hero_avatar_%02d.png", data->getEquipAvatar(0)));
  stencil->setPosition(centre.x - 70.0f, centre.y + 280.0f);
  stencil->setScale(5.0f);
  auto* clip = engine::ClippingNode::create(stencil);
  // Inverted clipping draws the black cover everywhere except inside the avatar picture, which
  // leaves a hole in the hero's shape. The alpha threshold makes the hole follow the picture's
  // visible pixels; without it the whole rectangle would be cut out.
  clip->setInverted(true);
  clip->setAlphaThreshold(0.1f);
  auto* cover =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visibleSize.width + visibleOrigin.x,
                                 visibleSize.height + visibleOrigin.y);
  cover->setPosition(0.0f, 0.0f);
  clip->addChild(cover);
  // The hole shrinks from scale 5 to 1.5, springs back to 1.7, holds for 1.5 seconds and then
  // closes to 0, about 2.2 seconds in all. The scene is replaced last, when the cover is fully
  // black, so the switch itself is not seen.
  stencil->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.5f),
                               engine::ScaleTo::create(0.1f, 1.7f), engine::DelayTime::create(1.5f),
                               engine::ScaleTo::create(0.3f, 0.0f), engine::CallFunc::create([] {
                                 engine::Director::getInstance()->replaceScene(Prestige::scene());
                               })));
  game->addChild(clip, tags::kPrestigeTransition, tags::kPrestigeTransition);
}
