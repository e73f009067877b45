// The tutorial: one step per call of tutorial(), each arranging for the next call (a timer, a
// story closing, a window closing, a kill, or a button of the hero or mercenary tab).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/app/change_bg.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/modal.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/mercenary/mercenary_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"

namespace {

constexpr int kTutorialLayer = 8;
constexpr int kGiftCoins = 50;
// The ground's child that step 15 clears away.
constexpr int kGroundClearedTag = 16;
// The grey copy of the ground picture that fades in as the colours drain.
constexpr int kGroundGrayCopy = 17;
constexpr float kGrayStep = 0.1f;
constexpr float kGrayInterval = 0.3f;
// The pointer shown over a panel's first button, named so the panel's steps can take it down.
constexpr const char* kPanelPointer = "tutorialArrow";
// The light under a spotlit button, so the hole reads as the one bright place even where the
// screen behind it is black.
constexpr const char* kSpotlightLight = "tutorialLight";
constexpr uint8_t kSpotlightLightOpacity = 170;
constexpr float kSpotlightLightScale = 2.0f;
// Where the fingertip lies in the pointing hand's picture (which points down), as shares of its
// size from its bottom-left corner.
const engine::Vec2 kPointerTip(0.5f, 0.03f);
// How far into its target the fingertip reaches, as a share of the target's size.
constexpr float kTipReach = 0.2f;
const engine::Color3B kGiftTextColor(51, 51, 51);

// A node's box in world coordinates.
engine::Rect worldBox(const engine::Node* node) {
  const engine::Size& s = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y));
}

enum class PointFrom { Above, Left };

// Turns and places the hand (in a parent at the world's origin) so that its fingertip rests
// inside `target`, reaching in from above or from the left.
void aimPointer(engine::Sprite* hand, const engine::Rect& target, PointFrom from) {
  const float degrees = from == PointFrom::Above ? 0.0f : -90.0f;  // clockwise
  hand->setRotation(degrees);
  const engine::Vec2 tip =
      from == PointFrom::Above
          ? engine::Vec2(target.getMidX(), target.getMaxY() - kTipReach * target.size.height)
          : engine::Vec2(target.getMinX() + kTipReach * target.size.width, target.getMidY());
  const engine::Size& s = hand->getContentSize();
  const engine::Vec2 offset((kPointerTip.x - 0.5f) * s.width, (kPointerTip.y - 0.5f) * s.height);
  const float a = -degrees * static_cast<float>(M_PI) / 180.0f;  // counter-clockwise
  const engine::Vec2 turned(offset.x * std::cos(a) - offset.y * std::sin(a),
                            offset.x * std::sin(a) + offset.y * std::cos(a));
  hand->setPosition(tip.x - turned.x, tip.y - turned.y);
}

// Half a second shown, half a second hidden, without end. Each call builds a new action for the
// pointer it is run on.
engine::Action* blinkPointer() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(0.5f),
                               engine::Hide::create(), engine::DelayTime::create(0.5f)));
}

}  // namespace

void Game::tutorial() {
  auto* data = DataManager::getInstance();
  const int state = data->getTutorialState();
  if (state > DataManager::kTutorialLastState) return;
  data->incTutorialState();
  const float cx = visibleOrigin.x + visibleSize.width / 2;
  const float cy = visibleOrigin.y + visibleSize.height / 2;
  auto next = [this] { tutorial(); };
  switch (state) {
    case 0:
      scheduleOnce([this](float) { tutorial(); }, 1.0f, "tutorial0");
      break;
    case 1:
      openStory("_tutorial_00_%s.plist", next);
      break;
    case 2:
      tutorialScene2();
      break;
    case 3:
      openStory("_tutorial_01_%s.plist", next);
      break;
    case 4: {
      auto* curtain = engine::Sprite::create();
      curtain->setTextureRect(engine::Rect(0, 0, visibleSize.width, visibleSize.height));
      curtain->setColor(engine::Color3B(255, 255, 255));
      curtain->setPosition(cx, cy);
      addChild(curtain, tags::kTutorialCurtain, tags::kTutorialCurtain);
      curtain->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                  engine::FadeOut::create(1.0f),
                                                  engine::CallFunc::create([this, curtain] {
                                                    curtain->removeFromParent();
                                                    tutorial();
                                                  })));
      break;
    }
    case 5:
      tutorialScene5();
      break;
    case 6:
      openStory("_tutorial_02_%s.plist", next);
      break;
    case 7:
      scheduleOnce(
          [this](float) {
            createPlayer();
            tutorial();
          },
          0.5f, "tutorial6");
      break;
    case 8:
      showTapLesson();
      break;
    case 9:
      removeChildByTag(tags::kTutorialTapHint);
      removeChildByTag(tags::kTutorialTapHand);
      openStory("_tutorial_03_%s.plist", next);
      break;
    case 10:
      showPlayerBtn();
      showTutorialPointer(tags::kHeroTabButton);
      break;
    case 11:
      removeChildByTag(tags::kTutorialPointer);
      removeTutorialMask();
      setButtonEnabled(getChildByTag(tags::kHeroTabButton), false);
      showPanelPointer(tags::kHeroPanel);
      break;
    case 12:
      removeTutorialMask();
      removePanelPointer(tags::kHeroPanel);
      openStory("_tutorial_04_%s.plist", next);
      break;
    case 13:
      spawnMob();
      if (isTabOpen(kTabHero)) togglePlayerUpgrade();
      scheduleOnce([this](float) { tutorial(); }, 0.5f, "tutorial12");
      break;
    case 14:
      grayChange();
      scheduleOnce([this](float) { tutorial(); }, 5.0f, "tutorial14");
      break;
    case 15:
      if (auto* ground = getMainLayer()->getChildByTag(tags::kGround))
        ground->removeChildByTag(kGroundClearedTag);
      openStory("_tutorial_05_%s.plist", next);
      break;
    case 16: {
      data->addCoin(BigInt(kGiftCoins));
      animationCoin();
      auto* curtain = engine::Sprite::create();
      curtain->setTextureRect(engine::Rect(0, 0, visibleSize.width, visibleSize.height));
      curtain->setColor(engine::Color3B(0, 0, 0));
      curtain->setOpacity(0);
      curtain->setPosition(cx, cy);
      addChild(curtain, tags::kTutorialCurtain, tags::kTutorialCurtain);
      curtain->runAction(engine::Sequence::create(
          engine::FadeIn::create(1.0f), engine::CallFunc::create([] {
            engine::Director::getInstance()->replaceScene(ChangeBg::scene(0));
          })));
      break;
    }
    case 17:
      // The first call of a fresh battle layer, made while it is being built.
      createPlayer();
      showBg(kTutorialLayer);
      runAction(engine::Sequence::create(
          engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { grayChange(); }),
          engine::DelayTime::create(5.0f), engine::CallFunc::create([this] { tutorial(); })));
      break;
    case 18:
      openStory("_tutorial_06_%s.plist", next);
      break;
    case 19:
      showMercenaryBtn();
      showTutorialPointer(tags::kMercenaryTabButton);
      break;
    case 20:
      removeChildByTag(tags::kTutorialPointer);
      removeTutorialMask();
      setButtonEnabled(getChildByTag(tags::kMercenaryTabButton), false);
      showPanelPointer(tags::kMercenaryPanel);
      break;
    case 21:
      removeTutorialMask();
      removePanelPointer(tags::kMercenaryPanel);
      openStory("_tutorial_07_%s.plist", next);
      break;
    case 22:
      finishTutorial();
      break;
    default:
      break;
  }
}

void Game::showTutorialPointer(int buttonTag) {
  removeChildByTag(tags::kTutorialPointer);
  auto* menu = getChildByTag(buttonTag);
  auto* button = menu ? menu->getChildByTag(0) : nullptr;
  if (!button) return;
  const engine::Rect target = worldBox(button);
  auto* pointer = engine::Sprite::createWithSpriteFrameName("tutorial_img_02.png");
  aimPointer(pointer, target, PointFrom::Above);
  addChild(pointer, tags::kTutorialPointer, tags::kTutorialPointer);
  pointer->runAction(blinkPointer());
  tutorialMask(engine::Vec2(target.getMidX(), target.getMidY()));
}

void Game::showPanelPointer(int panelTag) {
  auto* panel = getChildByTag(panelTag);
  if (!panel) return;
  engine::Node* button = nullptr;
  if (auto* hero = dynamic_cast<PlayerUpgrade*>(panel)) button = hero->lvUpButton();
  if (auto* mercenary = dynamic_cast<MercenaryUpgrade*>(panel)) button = mercenary->lvUpButton(0);
  if (!button || !button->getParent()) return;
  // Where the button stands once the panel has slid up (the panel's own origin is at 0, 0 then).
  // The hand comes from the left: above the button sit the panel's header buttons.
  engine::Rect target = worldBox(button);
  target.origin = target.origin - panel->getPosition();
  auto* pointer = engine::Sprite::createWithSpriteFrameName("tutorial_img_02.png");
  pointer->setName(kPanelPointer);
  aimPointer(pointer, target, PointFrom::Left);
  panel->addChild(pointer, 100);
  pointer->runAction(blinkPointer());
}

// Does nothing when the panel is already gone.
void Game::removePanelPointer(int panelTag) {
  if (auto* panel = getChildByTag(panelTag)) panel->removeChildByName(kPanelPointer);
}

// Both sprites are added before placeTapHints() is called, because it finds them by tag.
void Game::showTapLesson() {
  auto* hint = engine::Sprite::createWithSpriteFrameName("tutorial_img_00.png");
  // Anchored at the foot, so the squash to 0.9 of the height lowers the top and leaves the bottom
  // still.
  hint->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  addChild(hint, tags::kTutorialTapHint, tags::kTutorialTapHint);
  hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.1f, 1.0f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f, 1.0f))));
  auto* hand = engine::Sprite::createWithSpriteFrameName("tutorial_img_01.png");
  addChild(hand, tags::kTutorialTapHand, tags::kTutorialTapHand);
  placeTapHints();
  // Each 0.2 s round places the hints again before showing the hand, so they follow the fighters
  // when these change sides. The loop runs on the hand itself and ends when step 9 removes it.
  hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::CallFunc::create([this] { placeTapHints(); }), engine::Show::create(),
      engine::DelayTime::create(0.1f), engine::Hide::create(), engine::DelayTime::create(0.1f))));
}

// Puts the hints on the monster's side of the hero, using the stored positions. With the hero at x
// = 300 and the monster at 200 they go to cx - 170 and the finger is mirrored; with equal
// positions they go right.
void Game::placeTapHints() {
  auto* data = DataManager::getInstance();
  const float cx = visibleOrigin.x + visibleSize.width / 2;
  const float cy = visibleOrigin.y + visibleSize.height / 2;
  const bool left = data->getPlayerPos().x > data->getMobPos().x;
  const float x = left ? cx - 170 : cx + 170;
  if (auto* hint = dynamic_cast<engine::Sprite*>(getChildByTag(tags::kTutorialTapHint))) {
    hint->setPosition(x, cy - 270);
    hint->setFlippedX(left);
  }
  // The word stays readable (never mirrored), above the finger rather than behind it.
  if (auto* word = getChildByTag(tags::kTutorialTapHand)) word->setPosition(x, cy - 90);
}

void Game::finishTutorial() {
  if (isTabOpen(kTabMercenary)) toggleMercenaryUpgrade();
  showFooterButtons();
  showPauseBtn();
  showArmorSkill();
  togglePlayerNewBadge();
  toggleMercenaryNewBadge();
  DataManager::postEvent(events::kToggleStoryNewBadge);
  if (auto* hero = dynamic_cast<PlayerUpgrade*>(getChildByTag(tags::kHeroPanel)))
    hero->showHeader();
  if (auto* mercenary = dynamic_cast<MercenaryUpgrade*>(getChildByTag(tags::kMercenaryPanel)))
    mercenary->showHeader();
  // The wave met on entering this layer is still about with the same tags as the next one:
  // it runs off first, so neither the count of the living nor the boss kill is confused.
  if (auto* main = getMainLayer()) {
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
      if (auto* mob = main->getChildByTag(tag)) mobEscape(mob);
    }
  }
  unschedule("spawnMob");
  showArea();
  showStage();
  spawnMob();
  AudioManager::getInstance()->playBGM("bgm/main_bgm.mp3", true);
  // The launch looked before the tutorial was over: the first reward waits from now on.
  checkLoginBonusBtn();
}

void Game::tutorialMask(const engine::Vec2& spot) {
  removeTutorialMask();
  auto* stencil = engine::Sprite::createWithSpriteFrameName("main_mo_time_bar_0.png");
  stencil->setPosition(spot);
  stencil->setScale(2.5f);
  auto* clip = engine::ClippingNode::create(stencil);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.1f);
  auto* shade = engine::Sprite::create();
  shade->setTextureRect(engine::Rect(0, 0, visibleSize.width, visibleSize.height));
  // A dark grey: a light one would lighten the black footer around the hole.
  shade->setColor(engine::Color3B(30, 30, 30));
  shade->setOpacity(150);
  shade->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  shade->setPosition(visibleOrigin);
  clip->addChild(shade);
  addChild(clip, tags::kTutorialSpotlight, tags::kTutorialSpotlight);
  // The light goes under the footer's buttons (just over the footer's cover), so the hole is lit
  // around the button without washing the button out.
  auto* light = engine::Sprite::createWithSpriteFrameName("p_aura_e4.png");
  light->setName(kSpotlightLight);
  light->setPosition(spot);
  light->setScale(kSpotlightLightScale);
  light->setOpacity(kSpotlightLightOpacity);
  addChild(light, tags::kFooterCover);
}

void Game::removeTutorialMask() {
  removeChildByTag(tags::kTutorialSpotlight);
  removeChildByName(kSpotlightLight);
}

// Takes one step of the drain and books the next one until grayRate is used up. A call with the
// rate already at 0 books nothing and shows the grey copy at full strength at once.
void Game::grayChange() {
  auto* ground = dynamic_cast<engine::Sprite*>(getMainLayer()->getChildByTag(tags::kGround));
  if (!ground) return;
  // No shaders here: a grey copy of the picture over it shows through by 1 - grayRate.
  auto* copy = dynamic_cast<engine::Sprite*>(ground->getChildByTag(kGroundGrayCopy));
  if (!copy) {
    // Made once for each ground sprite and found again by its tag. The picture follows the current
    // background: number 3 loads bg_3_base_g.png.
    copy = engine::Sprite::createWithSpriteFrameName(
        "bg_" + std::to_string(DataManager::getInstance()->getCurrentBgNo()) + "_base_g.png");
    copy->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    copy->setOpacity(0);
    ground->addChild(copy, 0, kGroundGrayCopy);
  }
  if (grayRate > 0.0f) {
    grayRate -= kGrayStep;
    scheduleOnce([this](float) { grayChange(); }, kGrayInterval, "grayChange");
  } else {
    grayRate = 0.0f;
  }
  // Repeated subtraction can end slightly below 0, and the stored rate is put right only on the
  // next call. Unclamped, a rate of -0.05 would give 268, too much for uint8_t. A rate of 0.8
  // gives 51 and 0 gives 255.
  const float rate = grayRate < 0.0f ? 0.0f : grayRate;
  copy->setOpacity(static_cast<uint8_t>((1.0f - rate) * 255.0f + 0.5f));
}

// The avatar is fixed, while the badge follows the type of hero 0: type 1 picks
// details_item_type_1_g.png.
void Game::tutorialScene2() {
  auto* data = DataManager::getInstance();
  char picture[32];
  std::snprintf(picture, sizeof picture, "hero_avatar_%02d.png", 0);
  char badge[40];
  std::snprintf(badge, sizeof badge, "details_item_type_%d_g.png", data->getPlayerType(0));
  showGiftWindow(picture, badge, "new_hero_get");
}

void Game::tutorialScene5() {
  showGiftWindow("tutorial_img_03.png", "", "new_hero_get2");
}

// Shows a gift with its text and carries the tutorial on when the window closes. The badge is
// drawn only when a name is given.
void Game::showGiftWindow(const std::string& picture, const std::string& badge,
                          const std::string& textKey) {
  AudioManager::getInstance()->playSE("se/gacha.mp3");
  const float cx = visibleOrigin.x + visibleSize.width / 2;
  const float cy = visibleOrigin.y + visibleSize.height / 2;
  auto* window = Modal::create();
  window->createWindow(engine::Size(visibleSize.width, 200), true);
  window->setCloseCallback([this] { tutorial(); });
  auto* layer = window->getChildLayer();
  const engine::Vec2 at(cx - 90, cy);
  auto* rays = engine::Sprite::createWithSpriteFrameName("heroes_get_bg.png");
  rays->setPosition(at);
  // 60 degrees a second, one full turn every 6 s.
  rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 60.0f)));
  layer->addChild(rays);
  auto* portrait = engine::Sprite::createWithSpriteFrameName(picture);
  portrait->setPosition(at);
  layer->addChild(portrait);
  if (!badge.empty()) {
    auto* type = engine::Sprite::createWithSpriteFrameName(badge);
    type->setPosition(at.x - 160, at.y);
    layer->addChild(type);
  }
  // If the particle file cannot be loaded, the window still opens, only without the effect.
  if (auto* particles = engine::ParticleSystem::create("particles/particle_texture.plist")) {
    particles->setName("particle");
    particles->setScale(0.8f);
    particles->setPosition(at);
    layer->addChild(particles);
  }
  auto* text = TranslateManager::getInstance()->getTLabel(textKey, 26);
  // Long translations wrap inside the window instead of running off its right edge.
  text->setDimensions(visibleSize.width / 2 - 30, 0);
  text->setColor(kGiftTextColor);
  text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // This is cx, the middle of the screen. With a width of half the screen less 30, the text ends
  // 30 short of the right edge.
  text->setPosition(at.x + 90, at.y);
  layer->addChild(text);
  // Goddess::onTouchEnded looks for this tag and ignores taps while the window is up.
  addChild(window, tags::kModalWindow, tags::kModalWindow);
}
