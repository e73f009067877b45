// The relic tab's windows: the paid draw (offering the next draw after each result) and the sale
// of an owned relic for crystals, free or for diamonds.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/modal.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::relic_panel;

constexpr float kWindowHeight = 400.0f;
// One constant serves the price shown, the check and the charge, so the three cannot drift apart.
constexpr int kSellDiamonds = 10;
// The price plates stand above the buttons they belong to.
constexpr float kPlateAboveButtons = 68.0f;
constexpr engine::Color4B kText{51, 51, 51, 255};
constexpr engine::Color3B kNoTint{255, 167, 167};
constexpr engine::Color3B kYesTint{113, 185, 200};
constexpr engine::Color3B kGlowCyan{0, 193, 221};

// The origin is added because the visible area need not start at (0, 0).
engine::Vec2 visibleCentre() {
  auto* d = engine::Director::getInstance();
  return engine::Vec2(d->getVisibleOrigin().x + d->getVisibleSize().width * 0.5f,
                      d->getVisibleOrigin().y + d->getVisibleSize().height * 0.5f);
}

// A width of 0 leaves the text unwrapped; a positive one wraps it at that width and centres its
// lines. The label is added to the parent here, so callers may ignore the result.
engine::Label* text(engine::Node* parent, const std::string& s, float size, const engine::Vec2& at,
                    float width = 0.0f) {
  auto* label = TranslateManager::getInstance()->getLabel(s, size);
  if (width > 0.0f) {
    label->setWidth(width);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  }
  label->setTextColor(kText);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(at);
  parent->addChild(label, 3);
  return label;
}

// A window choice: "window_button_0.png" tinted with a caption, the pressed picture 5 % larger,
// alone in a menu named `name` in `layer`. Returns the item.
engine::MenuItem* windowButton(engine::Node* layer, const std::string& name,
                               const engine::Color3B& tint, const std::string& caption, float size,
                               const engine::Vec2& at, std::function<void()> onPress) {
  // Three separate sprites of one frame, since a node can have only one parent. The grey one is
  // what the item shows after setEnabled(false).
  auto* normal = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  auto* disabled = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  pressed->setScale(1.05f);
  normal->setColor(tint);
  pressed->setColor(tint);
  disabled->setColor(engine::Color3B(146, 146, 146));
  auto* item = engine::MenuItemSprite::create(normal, pressed, disabled);
  item->setCallback([onPress](engine::Ref*) {
    // An empty callback is allowed: the dead "yes" button passes nullptr.
    if (onPress) onPress();
  });
  item->setPosition(at);
  // The caption hangs on the item, not on one of its pictures, so it stays visible in all three
  // states.
  auto* label = TranslateManager::getInstance()->getLabel(caption, size);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
  item->addChild(label, 2);
  auto* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2::ZERO);
  menu->setName(name);
  layer->addChild(menu, 4);
  return item;
}

// Fades out and in once a second, without end; the action goes when the node is removed.
void blink(engine::Node* node) {
  node->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
}

// A price plate with its currency icon and a blinking glow; returns the price label.
engine::Label* pricePlate(engine::Node* parent, const char* plateFrame, const char* iconFrame,
                          const char* glowFrame, const std::string& price, float size,
                          const engine::Vec2& at, const engine::Vec2& labelAnchor,
                          const engine::Vec2& labelAt) {
  auto* plate = engine::Sprite::createWithSpriteFrameName(plateFrame);
  plate->setPosition(at);
  parent->addChild(plate, 3);
  auto* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
  // Icon and price label are children of the plate, so their positions count from its lower-left
  // corner, while `at` is in the parent's coordinates.
  icon->setPosition(20, 16);
  icon->setScale(0.8f);
  plate->addChild(icon, 2);
  auto* glow = engine::Sprite::createWithSpriteFrameName(glowFrame);
  glow->setPosition(icon->getContentSize().width * 0.5f, icon->getContentSize().height * 0.5f);
  // Compared as std::string, since comparing the pointers would not compare the text. The other
  // glow frame keeps its own colours.
  if (std::string(glowFrame) == "p_aura_e.png") glow->setColor(kGlowCyan);
  // The negative order puts the glow behind the icon it belongs to.
  icon->addChild(glow, -1);
  blink(glow);
  auto* label = TranslateManager::getInstance()->getLabel(price, size);
  label->setAnchorPoint(labelAnchor);
  label->setPosition(labelAt);
  plate->addChild(label, 3);
  return label;
}

}  // namespace

Modal* RelicUpgrade::openWindow() const {
  // Looked up by tag on each call instead of being stored, so no pointer is left over once the
  // window has gone. Null without a game, without a window, or when the node under the tag is not
  // a Modal.
  Game* game = getGame();
  return game ? dynamic_cast<Modal*>(game->getChildByTag(tags::kModalWindow)) : nullptr;
}

void RelicUpgrade::flashRed(engine::Node* label) {
  if (!label) return;
  // A second tap may come in the middle of the flash. Stopping it and resetting the scale keeps
  // the label from being left stretched.
  label->stopAllActions();
  label->setScale(1.0f);
  // Red at once, two stretches of 0.2 s each, then back to white: 0.4 s in all.
  label->runAction(engine::Sequence::create(
      engine::TintTo::create(0.0f, 255, 0, 0),
      engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.0f, 1.2f),
                                                      engine::ScaleTo::create(0.1f, 1.0f, 1.0f)),
                             2),
      engine::TintTo::create(0.0f, 255, 255, 255)));
}

// ---- the draw -----------------------------------------------------------------------------------

void RelicUpgrade::gacha() {
  Game* game = getGame();
  // One modal at a time: the call does nothing while another node holds the window tag. From here
  // showGachaBtn adds the choices, "yes" leads to gachaResult, and that refills the same window
  // with the next offer until no relic is left.
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  const engine::Vec2 c = visibleCentre();
  auto* window = Modal::create();
  window->createWindow(engine::Size(visibleSize.width, kWindowHeight), true);
  auto* layer = window->getChildLayer();
  auto* tm = TranslateManager::getInstance();
  text(layer, tm->getString("royal_gift"), 30, engine::Vec2(c.x, c.y + 20));
  const bool complete = DataManager::getInstance()->getRelicGachaRestNum() < 1;
  text(layer, tm->getString(complete ? "complete_detail" : "relic_gacha_description"), 20,
       engine::Vec2(c.x, c.y - 40), visibleSize.width - 60.0f);
  // A little above its nominal place: the price plate stands right under it.
  if (!complete) text(layer, tm->getString("open_box"), 26, engine::Vec2(c.x, c.y - 88));
  auto* chest = engine::Sprite::createWithSpriteFrameName("gacha_icon_1.png");
  // Anchored at its foot so that the chest rocks and stretches from the ground up. Subtracting
  // half the height still centres the picture on c.y + 200: a chest 120 tall has its foot at c.y +
  // 140.
  chest->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  chest->setPosition(c.x, c.y + 200.0f - chest->getContentSize().height * 0.5f);
  // Turns to an absolute angle while stretching once, both in 0.3 s. Three of them, ending upright
  // at 0 degrees, and the 3 s pause make a cycle of 3.9 s.
  auto wiggle = [](float degrees) {
    return engine::Spawn::create(
        engine::RotateTo::create(0.3f, degrees),
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.0f, 1.2f),
                                 engine::ScaleTo::create(0.15f, 1.0f, 1.0f)));
  };
  chest->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(3.0f), wiggle(10.0f), wiggle(-10.0f), wiggle(0.0f))));
  layer->addChild(chest, 2);
  showGachaBtn(layer, kWindowHeight);
  // openWindow and the guards in gacha and showSellWindow look for this tag, so the window must be
  // added under it.
  game->addChild(window, tags::kModalWindow, tags::kModalWindow);
}

void RelicUpgrade::showGachaBtn(engine::Layer* layer, float h) {
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const engine::Vec2 c = visibleCentre();
  const float y = c.y - h * 0.5f;

  windowButton(layer, tg::kGachaNo, kNoTint, tm->getString("no"), 30, engine::Vec2(c.x - 130, y),
               [this] {
                 if (Modal* window = openWindow()) window->close();
               });

  if (data->getRelicGachaRestNum() < 1) {
    // Everything is owned: "yes" stays, greyed and dead, and the stamp takes the price's place.
    windowButton(layer, tg::kGachaYes, kYesTint, tm->getString("yes"), 30,
                 engine::Vec2(c.x + 130, y), nullptr)
        ->setEnabled(false);
    auto* complete = engine::Sprite::createWithSpriteFrameName("gacha_complete.png");
    complete->setName(tg::kGachaComplete);
    complete->setPosition(c.x, y + kPlateAboveButtons + 4.0f);
    layer->addChild(complete, 5);
    return;
  }
  const int owned = static_cast<int>(data->getOpenRelic().size());
  auto* price = pricePlate(layer, "cost_bg_l.png", "drop_img_c.png", "p_aura_e_c.png",
                           Utils::formatNumberShort(BigInt(data->getRelicPrice(owned))), 20,
                           engine::Vec2(c.x, y + kPlateAboveButtons), engine::Vec2(1.0f, 0.5f),
                           engine::Vec2(105, 18));
  price->setName(tg::kGachaPrice);
  windowButton(layer, tg::kGachaYes, kYesTint, tm->getString("yes"), 30, engine::Vec2(c.x + 130, y),
               [this, price] {
                 auto* d = DataManager::getInstance();
                 const int cost = d->getRelicPrice(static_cast<int>(d->getOpenRelic().size()));
                 if (d->getRelicGachaRestNum() < 1) return;
                 if (d->getCrystal() < cost) {
                   AudioManager::getInstance()->playSE("se/error.mp3");
                   flashRed(price);
                   return;
                 }
                 AudioManager::getInstance()->playSE("se/btn.mp3");
                 d->setCrystal(d->getCrystal() - cost);
                 gachaResult();
               });
}

void RelicUpgrade::gachaResult() {
  auto* data = DataManager::getInstance();
  if (data->getRelicGachaRestNum() <= 0) return;
  AudioManager::getInstance()->playSE("se/gacha.mp3");
  // A negative number means that no relic was drawn, and nothing is redrawn.
  const int r = data->getRelicGacha();
  if (r < 0) return;
  auto* tm = TranslateManager::getInstance();
  const engine::Vec2 c = visibleCentre();

  Modal* window = openWindow();
  // The open window is refilled instead of being replaced, so it keeps its place and tag on the
  // battle layer. When none is open, the list and the readouts below are still refreshed.
  if (window) {
    window->initLayer();
    window->createWindow(engine::Size(visibleSize.width, kWindowHeight), true);
    auto* layer = window->getChildLayer();
    text(layer, tm->getString("get_new_relic"), 30, engine::Vec2(c.x, c.y + 112));
    // Comes after getRelicGacha, so the price, or the stamp when that was the last relic, follows
    // from the state after the draw.
    showGachaBtn(layer, kWindowHeight);

    auto* rays = engine::Sprite::createWithSpriteFrameName("heroes_get_bg.png");
    rays->setPosition(c.x, c.y + 200);
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 60.0f)));
    // Shared so that the value lasts from one call of the timer to the next, even if the scheduler
    // copies the lambda.
    auto phase = std::make_shared<float>(0.0f);
    // Scheduled on the rays themselves, so the timer ends with the node and the captured pointer
    // is not used after it.
    rays->schedule(
        [rays, phase](float) {
          *phase += 0.05f;
          // A third of a full circle in radians, which spreads the three channels evenly. The sine
          // is mapped to 1..255 and so fits a byte: at phase 0 the colour is (128, 237, 18). Steps
          // of 0.05 every 0.05 s bring it round in about 6.3 s.
          constexpr float kThird = 2.0943951f;
          auto channel = [](float v) {
            return static_cast<uint8_t>(std::sin(v) * 127.0f + 128.0f);
          };
          rays->setColor(engine::Color3B(channel(*phase), channel(*phase + kThird),
                                         channel(*phase + 2 * kThird)));
        },
        "rainbow", 0.05f);
    layer->addChild(rays, 1);
    auto* icon = engine::Sprite::createWithSpriteFrameName(frameName("relic_icon_%02d.png", r));
    icon->setName(tg::kGachaResultIcon);
    // The tag carries the relic's number, so the result can be read from the icon.
    icon->setTag(r);
    icon->setPosition(c.x, c.y + 200);
    layer->addChild(icon, 3);
    // The burst is optional: without its particle system the window is still complete. It removes
    // itself when it has finished.
    if (auto* particle = engine::ParticleSystem::create("particles/particle_texture.plist")) {
      particle->resetSystem();
      particle->setName("particle");
      particle->setScale(0.8f);
      particle->setAutoRemoveOnFinish(true);
      particle->setPosition(c.x, c.y + 200);
      layer->addChild(particle, 2);
    }
    text(layer, tm->getString("open_box2"), 26, engine::Vec2(c.x, c.y - 80));
    text(layer, tm->getRelicName(r), 20, engine::Vec2(c.x, c.y + 70));
    // The inner 40 x 40 area is stretched while the borders keep their size. The text at (243, 45)
    // is in the middle of the 486 x 90 box.
    auto* box = engine::Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png",
                                                                engine::Rect(30, 30, 40, 40));
    box->setContentSize(engine::Size(486, 90));
    box->setColor(engine::Color3B(51, 51, 51));
    box->setPosition(c.x, c.y - 5);
    layer->addChild(box, 2);
    auto* detail = tm->getLabel(tm->getRelicDetail(r, 1), 20);
    detail->setWidth(400);
    detail->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    detail->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    detail->setPosition(243, 45);
    box->addChild(detail);
  }
  // The list needs a row for the new relic, the readouts its effect, and the level-up buttons the
  // new amount of crystals.
  redrawScrollView();
  reloadContents(r);
  showCrystalNum(true);
}

// ---- selling ------------------------------------------------------------------------------------

void RelicUpgrade::showSellWindow(int r) {
  Game* game = getGame();
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  auto* data = DataManager::getInstance();
  if (data->getRelicLv(r) <= 0) return;
  auto* tm = TranslateManager::getInstance();
  const engine::Vec2 c = visibleCentre();
  const int level = data->getRelicLv(r);
  auto* window = Modal::create();
  window->createWindow(engine::Size(visibleSize.width, kWindowHeight), true);
  auto* layer = window->getChildLayer();

  text(layer, tm->getString("sell_relic"), 30, engine::Vec2(c.x, c.y + 100));
  auto* icon = engine::Sprite::createWithSpriteFrameName(frameName("relic_icon_%02d.png", r));
  icon->setPosition(c.x, c.y + 200);
  layer->addChild(icon, 3);
  // Two lines between the detail box and the price plates.
  text(layer, tm->getString("sell_detail"), 20, engine::Vec2(c.x, c.y - 77),
       visibleSize.width - 60.0f);
  auto* box = engine::Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png",
                                                              engine::Rect(30, 30, 40, 40));
  box->setContentSize(engine::Size(486, 90));
  box->setColor(engine::Color3B(51, 51, 51));
  box->setPosition(c.x, c.y + 5);
  layer->addChild(box, 2);
  auto* detail = tm->getLabel(tm->getRelicDetail(r, level), 20);
  detail->setWidth(400);
  detail->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  detail->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  detail->setPosition(243, 45);
  box->addChild(detail);
  text(layer, tm->getRelicName(r) + "  Lv." + std::to_string(level), 20,
       engine::Vec2(c.x, c.y + 70));

  const float y = c.y - kWindowHeight * 0.5f;
  // One sale per window: both buttons go dead on the first that pays.
  auto buttons = std::make_shared<std::pair<engine::MenuItem*, engine::MenuItem*>>();
  auto sell = [this, r, window, buttons](bool forDiamonds) {
    auto* d = DataManager::getInstance();
    if (!window->getCloseOkFlg() || d->getRelicLv(r) <= 0) return;
    buttons->first->setEnabled(false);
    buttons->second->setEnabled(false);
    const int gain = forDiamonds ? d->getRelicDiamondSellPrice(r) : d->getRelicFreeSellPrice(r);
    if (forDiamonds) d->setDiamond(d->getDiamond() - kSellDiamonds);
    d->setCrystal(d->getCrystal() + gain);
    d->setRelicLv(r, 0);
    reloadContents(r);
    redrawScrollView();
    showCrystalNum(false);
    window->close();
  };
  buttons->first = windowButton(layer, tg::kSellFree, kYesTint, tm->getString("sell"), 26,
                                engine::Vec2(c.x - 130, y), [sell] { sell(false); });
  pricePlate(layer, "cost_bg_relic_c.png", "drop_img_c.png", "p_aura_e_c.png",
             "+" + Utils::formatNumberShort(BigInt(data->getRelicFreeSellPrice(r))), 18,
             engine::Vec2(c.x - 130, y + kPlateAboveButtons), engine::Vec2(1.0f, 0.5f),
             engine::Vec2(120, 18));

  pricePlate(layer, "cost_bg_relic_c.png", "drop_img_c.png", "p_aura_e_c.png",
             "+" + Utils::formatNumberShort(BigInt(data->getRelicDiamondSellPrice(r))), 18,
             engine::Vec2(c.x + 65, y + kPlateAboveButtons), engine::Vec2(1.0f, 0.5f),
             engine::Vec2(120, 18));
  auto* diamondPrice =
      pricePlate(layer, "cost_bg_relic_d.png", "drop_img_d.png", "p_aura_e.png",
                 std::to_string(kSellDiamonds), 18, engine::Vec2(c.x + 200, y + kPlateAboveButtons),
                 engine::Vec2(1.0f, 0.5f), engine::Vec2(120, 18));
  diamondPrice->setName(tg::kSellDiamondPrice);

  buttons->second = windowButton(layer, tg::kSellDiamond, kYesTint, tm->getString("sell"), 26,
                                 engine::Vec2(c.x + 130, y), [this, sell, diamondPrice] {
                                   if (DataManager::getInstance()->getDiamond() < kSellDiamonds) {
                                     AudioManager::getInstance()->playSE("se/error.mp3");
                                     flashRed(diamondPrice);
                                     return;
                                   }
                                   sell(true);
                                 });
  game->addChild(window, tags::kModalWindow, tags::kModalWindow);
}
