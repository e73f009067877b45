#include "game/panels/windows/goddess_window.h"

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/scene/sprite.h"
#include "game/battle/game.h"
#include "game/panels/windows/window_parts.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

const engine::Color3B kCyan(0, 193, 221);
const engine::Color3B kGold(254, 215, 0);

// The origin is added because the visible area need not start at zero: 640 by 960 at origin (0,
// 88) has its centre at (320, 568).
engine::Vec2 visibleCentre() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  return engine::Vec2(size.width * 0.5f + origin.x, size.height * 0.5f + origin.y);
}

float visibleWidth() {
  return engine::Director::getInstance()->getVisibleSize().width;
}

}  // namespace

GoddessWindow* GoddessWindow::create(Game* game, const BigInt& reward, bool isDiamond) {
  auto* window = new GoddessWindow(game, reward, isDiamond);
  window->init();
  window->autorelease();
  return window;
}

// Locks both choices as soon as one is made, so the reward cannot be requested twice while the
// window closes.
void GoddessWindow::disableButtons() {
  receiveButton->setEnabled(false);
  increaseButton->setEnabled(false);
}

bool GoddessWindow::init() {
  Modal::init();
  using namespace window_parts;
  const engine::Vec2 c = visibleCentre();
  setTapClose(false);
  // One height for every offer: a shorter window would leave the two buttons hanging below it.
  createWindow(engine::Size(visibleWidth(), 400), true);
  Game* owner = game;
  setCloseCallback([owner] { owner->removeGoddess(); });
  auto* layer = getChildLayer();

  // Over the balloon's tail.
  text(layer, "goddess_title", 36, kText, c + engine::Vec2(-150, 170))->setLocalZOrder(1);
  auto* balloon = engine::Sprite::createWithSpriteFrameName("ad_window_goddess.png");
  balloon->setPosition(c + engine::Vec2(-30, 270));
  layer->addChild(balloon);
  text(balloon, "goddess_balloon", 16, kText, engine::Vec2(95, 190));
  text(layer, "goddess_detail", 26, kText, c + engine::Vec2(0, 80));

  auto* panel = engine::Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png",
                                                                engine::Rect(30, 30, 30, 30));
  panel->setContentSize(engine::Size(486, 90));
  panel->setColor(kText);
  panel->setPosition(c + engine::Vec2(0, -5));
  layer->addChild(panel);
  auto* amount =
      engine::Label::createWithBMFont("fonts/Makinas-Scrap-5.fnt", Utils::formatNumberShort(reward),
                                      engine::TextHAlignment::CENTER);
  amount->setScale(1.2f);
  amount->setPosition(c + engine::Vec2(0, -5));
  layer->addChild(amount);
  auto* icon = engine::Sprite::createWithSpriteFrameName(diamond ? "ad_window_diamond.png"
                                                                 : "ad_window_star.png");
  icon->setPosition(c + engine::Vec2(-243 + 45, -5));
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e2.png");
  glow->setColor(diamond ? kCyan : kGold);
  glow->setPosition(icon->getPosition());
  glow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  layer->addChild(glow);
  layer->addChild(icon);

  text(layer, "goddess_detail2", 20, kText, c + engine::Vec2(0, -80));
  plainText(layer, diamond ? "5x" : "3x", 30, kMultiplier, c + engine::Vec2(0, -120));

  const BigInt r = reward;
  const bool d = diamond;
  receiveButton = offerButton(layer, "btn1", "receive", kButtonPlain, c + engine::Vec2(-130, -200),
                              [this, owner, r, d] {
                                disableButtons();
                                owner->receiveGoddessReward(r, d);
                                close();
                              });
  increaseButton = offerButton(layer, "btn2", "increase", kButton, c + engine::Vec2(130, -200),
                               [this, owner, r, d] {
                                 disableButtons();
                                 owner->increaseGoddessReward(r, d);
                                 close();
                               });
  pulseAbove(layer, increaseButton);
  return true;
}

GoddessRewardWindow* GoddessRewardWindow::create(Game* game, const BigInt& reward, bool isDiamond) {
  auto* window = new GoddessRewardWindow(game, reward, isDiamond);
  window->init();
  window->autorelease();
  return window;
}

bool GoddessRewardWindow::init() {
  Modal::init();
  using namespace window_parts;
  const engine::Vec2 c = visibleCentre();
  createWindow(engine::Size(visibleWidth(), 250), true);
  Game* owner = game;
  const BigInt r = reward;
  const bool d = diamond;
  // Paid on closing, whichever way the window closes; the video does not have to finish.
  setCloseCallback([owner, r, d] {
    owner->tapResumeBtn();
    owner->payGoddessReward(r, d);
  });
  auto* texts = TranslateManager::getInstance();
  const std::string line =
      Utils::format(texts->getString(diamond ? "receive_diamond_format" : "receive_coin_format"),
                    Utils::formatNumberShort(reward));
  plainText(getChildLayer(), line, 30, kText, c + engine::Vec2(0, -20));
  text(getChildLayer(), "receive_present", 30, kText, c + engine::Vec2(0, 80));
  return true;
}
