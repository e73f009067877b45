// The battle layer's side of the prestige: the hero tab's prestige row follows the area, and the
// armour a prestige gave is presented once when the battle comes back.
#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/modal.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

// A hue on the colour wheel (degrees) at full saturation and brightness.
engine::Color3B rainbow(float degrees) {
  // h is the position among six sectors of 60 degrees, and x is the strength of the channel that
  // is rising or falling in that sector. At 90 degrees h is 1.5 and x is 0.5, so case 1 gives red
  // 128, green 255, blue 0.
  const float h = std::fmod(degrees, 360.0f) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = 1;
      g = x;
      break;
    case 1:
      r = x;
      g = 1;
      break;
    case 2:
      g = 1;
      b = x;
      break;
    case 3:
      g = x;
      b = 1;
      break;
    case 4:
      r = x;
      b = 1;
      break;
    default:
      r = 1;
      b = x;
      break;
  }
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
  return engine::Color3B(byte(r), byte(g), byte(b));
}

}  // namespace

// Does nothing when the hero panel has not been built.
void Game::refreshPrestigeButton() {
  if (auto* panel = dynamic_cast<PlayerUpgrade*>(getChildByTag(tags::kHeroPanel)))
    panel->showPrestigeBtn();
}

void Game::showCustomizeBonus() {
  if (auto* panel = dynamic_cast<PlayerUpgrade*>(getChildByTag(tags::kHeroPanel)))
    panel->showCustomizeBonus();
}

// Presents the armour in a modal window: turning rays and particles behind the mercenary's
// picture, a caption, and a box describing the armour's type.
void Game::showPrestigeArmor() {
  // Another window is open: the flags stay set and the next entry tries again.
  if (getChildByTag(tags::kModalWindow)) return;
  auto* data = DataManager::getInstance();
  const int armour = data->getPrestigeArmor();
  const int mercenary = data->getPrestigeArmorMercenaryNo();
  // Both values are read and then cleared before anything is shown, so the next entry does not
  // present the same armour again. A mercenary number of -1 means there is nothing to present, and
  // the range check below ends the call.
  data->setPrestigeArmor(0);
  data->setPrestigeArmorMercenaryNo(-1);
  if (mercenary < 0 || mercenary >= DataManager::kMercenaryNum) return;
  AudioManager::getInstance()->playSE("se/gacha.mp3");
  auto* tm = TranslateManager::getInstance();
  const float cx = visibleOrigin.x + visibleSize.width * 0.5f;
  const float cy = visibleOrigin.y + visibleSize.height * 0.5f;
  auto* modal = Modal::create();
  modal->createWindow(engine::Size(visibleSize.width, 350.0f), engine::Vec2(cx, cy + 25.0f), true);
  auto* layer = modal->getChildLayer();

  auto* rays = engine::Sprite::createWithSpriteFrameName("heroes_get_bg.png");
  rays->setPosition(cx, cy + 170.0f);
  // 60 degrees a second, so one full turn takes 6 s.
  rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 60.0f)));
  // The angle is shared because it must outlive this method and last from one tick to the next. It
  // grows by 15 every 0.05 s, a full colour wheel in 1.2 s, and needs no wrapping since rainbow
  // takes the remainder.
  auto hue = std::make_shared<float>(0.0f);
  rays->schedule(
      [rays, hue](float) {
        *hue += 15.0f;
        rays->setColor(rainbow(*hue));
      },
      "rainbow", 0.05f);
  layer->addChild(rays, 1);
  // The particles are decoration: if the effect can't be created, the window appears without them.
  if (auto* particle = engine::ParticleSystem::create("particles/particle_texture.plist")) {
    particle->resetSystem();
    particle->setName("particle");
    particle->setScale(0.8f);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(cx, cy + 170.0f);
    layer->addChild(particle, 2);
  }
  // Mercenary 3 with armour 2 gives "friend_avatar_3_02_0.png".
  auto* picture = engine::Sprite::createWithSpriteFrameName(
      frameName("friend_avatar_%d_%02d_0.png", mercenary, armour));
  picture->setPosition(cx, cy + 170.0f);
  layer->addChild(picture, 3);

  auto* caption = tm->getTLabel("new_model_get", 40);
  caption->setTextColor(engine::Color4B(51, 51, 51, 255));
  caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  caption->setPosition(cx, cy + 40.0f);
  layer->addChild(caption, 3);

  const int type = data->getMercenaryArmorType(mercenary, armour);
  auto [detailText, chance] = tm->getMercenaryArmorTypeDetail(type);
  // Puts the chance into the text before the label is made, because the box height below is
  // measured from the finished text.
  Utils::strReplace(detailText, "%d", Utils::format("%d", chance));
  // The heading on top, the description under it and left of the type picture; the box grows
  // downwards to hold the longest description of the six languages.
  constexpr float kBoxWidth = 486.0f, kBoxTop = 20.0f, kTextTop = 42.0f, kTextWidth = 340.0f;
  auto* detail = tm->getLabel(detailText, 16);
  // The width must be set before the height is read, since wrapping decides the height. A text 80
  // high gives 42 + 80 + 14 = 136; one 40 high would give 96 and is raised to 120.
  detail->setWidth(kTextWidth);
  detail->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  const float height = std::max(120.0f, kTextTop + detail->getContentSize().height + 14.0f);
  auto* box = engine::Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png",
                                                              engine::Rect(30, 30, 40, 40));
  box->setContentSize(engine::Size(kBoxWidth, height));
  box->setColor(engine::Color3B(51, 51, 51));
  // Lowering the centre by half the height holds the top edge at 20 above the middle, whatever the
  // height.
  box->setPosition(cx, cy + kBoxTop - height * 0.5f);
  const engine::Size bs = box->getContentSize();
  auto* typePicture =
      engine::Sprite::createWithSpriteFrameName(Utils::format("heroes_type_%d.png", type));
  typePicture->setPosition(bs.width - 60.0f, bs.height * 0.5f);
  box->addChild(typePicture);
  // Both labels are anchored at their top left, so the heading starts 10 and the description 42
  // below the box's top edge.
  detail->setPosition(15.0f, bs.height - kTextTop);
  box->addChild(detail);
  auto* heading = tm->getTLabel("model_type", 20);
  heading->setTextColor(engine::Color4B(150, 150, 150, 255));
  heading->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  heading->setPosition(15.0f, bs.height - 10.0f);
  box->addChild(heading);
  layer->addChild(box, 3);
  // The window gets the tag tested at the start, so it blocks another presentation while it is
  // open.
  addChild(modal, tags::kModalWindow, tags::kModalWindow);
}
