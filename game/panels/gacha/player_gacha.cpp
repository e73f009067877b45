/*
 * Sells draws from the remaining avatars and fairies and shows what was won. The window starts
 * with the offer; tapYes checks and takes the price, then gachaResult draws and rebuilds the
 * window around the prize. Both views share the button row from showGachaBtn, so the next draw can
 * be bought from the result. DataManager holds the diamonds and the count of pieces left, and
 * picks the prize.
 */
#include "game/panels/gacha/player_gacha.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/windows/window_parts.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"

namespace {

constexpr const engine::Color3B kDark{51, 51, 51};
constexpr const engine::Color3B kWhite{255, 255, 255};
constexpr const engine::Color3B kCyan{0, 193, 221};
constexpr const engine::Color3B kNoTint{255, 167, 167};
constexpr const engine::Color3B kYesTint{113, 185, 200};
// Each height is used twice, for the window and for placing the button row, and the two uses must
// agree.
constexpr float kOfferHeight = 400.0f;
constexpr float kResultHeight = 350.0f;
constexpr float kTwoPi = 6.28318530718f;

}  // namespace

PlayerGacha* PlayerGacha::create() {
  auto* window = new PlayerGacha();
  if (!window->init()) {
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

// Centre and width are taken here because createLayer and all later drawing measure from them.
bool PlayerGacha::init() {
  if (!Modal::init()) return false;
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  centre = engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2);
  width = visible.width;
  return true;
}

// The window is built before it joins the battle layer, so createLayer and gacha must not rely on
// having a parent.
PlayerGacha* PlayerGacha::open(Game* game) {
  if (!game || game->getChildByTag(tags::kModalWindow)) return nullptr;
  auto* window = create();
  if (!window) return nullptr;
  window->createLayer();
  window->setCloseCallback([game] {
    // The gacha still holds the modal tag while it closes; the new window takes it at once.
    if (auto* old = game->getChildByTag(tags::kModalWindow)) old->setTag(-1);
    // PlayerEquip::open refuses while the modal tag is taken, so without the retagging above no
    // equipment window would come back.
    PlayerEquip::open(game, false);
  });
  game->addChild(window, tags::kModalWindow, tags::kModalWindow);
  return window;
}

// The window comes first, because gacha draws into the child layer fetched afterwards.
void PlayerGacha::createLayer() {
  createWindow(engine::Size(width, kOfferHeight), true);
  gacha();
}

void PlayerGacha::gacha() {
  auto* layer = getChildLayer();
  using window_parts::text;
  const engine::Vec2& c = centre;
  text(layer, "premium_gift", 30, kDark, c + engine::Vec2(0, 165));
  showGachaBtn(layer, kOfferHeight);
  // Right of the box, in every language's line lengths.
  auto* description = text(layer, "armor_gacha_description", 20, kDark, c + engine::Vec2(70, 80));
  // Leaves 260 for the box and margins: on a 640 wide view the text wraps at 380.
  description->setDimensions(width - 260, 0);
  text(layer, "open_box", 26, kDark, c + engine::Vec2(70, 10));
  auto* box = engine::Sprite::createWithSpriteFrameName("gacha_icon.png");
  box->setPosition(c + engine::Vec2(-width / 2 + 100, 50));
  // After a 3 second rest the box shakes and stretches together. Four turns of 0.075 and two
  // stretches of 0.15 both take 0.3 seconds, and both end in the resting pose.
  box->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(3.0f),
      engine::Spawn::create(
          engine::Sequence::create(
              engine::RotateTo::create(0.075f, 10.0f), engine::RotateTo::create(0.075f, -10.0f),
              engine::RotateTo::create(0.075f, 10.0f), engine::RotateTo::create(0.075f, 0.0f)),
          engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.0f, 1.2f),
                                   engine::ScaleTo::create(0.15f, 1.0f, 1.0f))))));
  layer->addChild(box);
}

// height must be that of the window just created, as the row sits 60 above its lower edge: 140
// below the centre for the offer, 115 below for the result.
void PlayerGacha::showGachaBtn(engine::Node* layer, float height) {
  const engine::Vec2& c = centre;
  const float y = c.y - height / 2 + 60.0f;
  auto* no = window_parts::button(layer, kNoName, "no", kNoTint, kWhite, engine::Vec2(c.x - 190, y),
                                  [this] { requestClose(); });
  no->setScale(0.75f);

  auto* plate = engine::Sprite::createWithSpriteFrameName("cost_bg_l.png");
  plate->setPosition(c.x, y);
  layer->addChild(plate);
  const engine::Size ps = plate->getContentSize();
  auto* aura = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
  aura->setColor(kCyan);
  aura->setScale(0.5f);
  aura->setPosition(24, ps.height / 2);
  aura->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  plate->addChild(aura);
  auto* diamond = engine::Sprite::createWithSpriteFrameName("drop_img_d.png");
  diamond->setScale(0.8f);
  diamond->setPosition(24, ps.height / 2);
  plate->addChild(diamond);
  auto* price = window_parts::plainText(plate, std::to_string(kPrice), 22, kWhite,
                                        engine::Vec2(ps.width / 2 + 16, ps.height / 2));
  // tapYes finds the label by this name to flash it when the diamonds do not suffice.
  price->setName(kPriceLabelName);

  auto* yes = window_parts::button(layer, kYesName, "yes", kYesTint, kWhite,
                                   engine::Vec2(c.x + 190, y), [this] { tapYes(); });
  yes->setScale(0.75f);
  // Reads the count at drawing time. The result view calls this after the draw, so the last piece
  // won already brings up the complete sign in place of the yes button.
  if (DataManager::getInstance()->getGachaRestNum() > 0) return;
  yes->setEnabled(false);
  yes->setVisible(false);
  auto* complete = engine::Sprite::createWithSpriteFrameName("gacha_complete.png");
  complete->setName(kCompleteName);
  complete->setPosition(c.x + 190, y + 12);
  layer->addChild(complete);
  auto* detail =
      window_parts::text(layer, "complete_detail", 20, kDark, engine::Vec2(c.x + 190, y - 26));
  detail->setDimensions(180, 0);
}

// The count is checked before the price is taken, so an exhausted collection never costs diamonds.
// Taps are also ignored while the close flag is off.
void PlayerGacha::tapYes() {
  auto* data = DataManager::getInstance();
  if (!getCloseOkFlg() || data->getGachaRestNum() <= 0) return;
  // Having exactly 100 is enough and leaves 0; 99 is refused.
  if (data->getDiamond() < kPrice) {
    AudioManager::getInstance()->playSE("se/error.mp3");
    auto* layer = getChildLayer();
    engine::Node* price = nullptr;
    // The price label is a child of the cost plate, not of the layer, so the search goes one level
    // down.
    for (auto* child : layer->getChildren())
      if (auto* p = child->getChildByName(kPriceLabelName)) price = p;
    if (price) {
      // Repeated taps restart the flash instead of stacking several. It ends at scale 1 and white,
      // the label's normal look.
      price->stopAllActions();
      price->runAction(engine::Sequence::create(
          engine::TintTo::create(0.0f, 255, 0, 0), engine::ScaleTo::create(0.1f, 1.0f, 1.2f),
          engine::ScaleTo::create(0.1f, 1.0f, 1.0f), engine::ScaleTo::create(0.1f, 1.0f, 1.2f),
          engine::ScaleTo::create(0.1f, 1.0f, 1.0f), engine::TintTo::create(0.0f, 255, 255, 255)));
    }
    return;
  }
  data->setDiamond(data->getDiamond() - kPrice);
  gachaResult();
}

// Takes no payment itself: tapYes has to charge first. With nothing left it returns before
// drawing.
void PlayerGacha::gachaResult() {
  auto* data = DataManager::getInstance();
  if (data->getGachaRestNum() <= 0) return;
  auto* audio = AudioManager::getInstance();
  audio->playSE("se/gacha.mp3");
  const auto [type, no] = data->getAvatarGacha();
  audio->playSE("se/diamond.mp3");

  initLayer();
  createWindow(engine::Size(width, kResultHeight), true);
  // Fetched after createWindow so that the prize goes into the result window, not the offer's
  // layer.
  auto* layer = getChildLayer();
  const engine::Vec2& c = centre;
  showGachaBtn(layer, kResultHeight);

  auto* rays = engine::Sprite::createWithSpriteFrameName("heroes_get_bg.png");
  rays->setPosition(c + engine::Vec2(0, 175));
  rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 60.0f)));
  // The phase has to outlive this method and carry over between ticks, so the scheduled callback
  // shares ownership of it. At 0.05 per 0.05 seconds a full colour cycle takes about 6.3 seconds.
  auto phase = std::make_shared<float>(0.0f);
  rays->schedule(
      [rays, phase](float) {
        *phase += 0.05f;
        // Maps the sine to 1 to 255, which fits a byte. The channels run a third of a turn apart:
        // at phase 0 they would be 128, 237 and 18.
        auto channel = [&](float shift) {
          return static_cast<uint8_t>(std::sin(*phase + shift) * 127.0f + 128.0f);
        };
        rays->setColor(engine::Color3B(channel(0), channel(kTwoPi / 3), channel(2 * kTwoPi / 3)));
      },
      "rainbow", 0.05f);
  layer->addChild(rays);

  // Type 1 is a fairy, otherwise the number belongs to an avatar: 3 gives hero_fairy_3_0.png or
  // hero_avatar_03.png.
  auto* won = engine::Sprite::createWithSpriteFrameName(
      type == 1 ? frameName("hero_fairy_%d_0.png", no) : frameName("hero_avatar_%02d.png", no));
  won->setName(kResultName);
  won->setPosition(c + engine::Vec2(0, 175));
  layer->addChild(won, 1);
  // Only heroes have a type, so a fairy gets no badge.
  if (type == 0) {
    auto* badge = engine::Sprite::createWithSpriteFrameName(
        frameName("details_item_type_%d_g.png", data->getPlayerType(no)));
    badge->setPosition(won->getPosition() + engine::Vec2(-160, 30));
    layer->addChild(badge, 1);
  }
  // The burst is optional: if the effect cannot be created, the prize is shown without it.
  if (auto* burst = engine::ParticleSystem::create("particles/particle_texture.plist")) {
    burst->setName("particle");
    burst->setScale(0.8f);
    burst->setPosition(won->getPosition());
    layer->addChild(burst, 2);
  }
  window_parts::text(layer, "open_box2", 26, kDark, c + engine::Vec2(0, -50));
  window_parts::text(layer, type == 1 ? "new_fairy_get" : "new_hero_get", 36, kDark,
                     c + engine::Vec2(0, 20));
}
