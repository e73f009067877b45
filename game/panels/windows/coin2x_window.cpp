/*
 * Builds the doubled-coins offer with its two buttons. Each button follows the same order: disable
 * both buttons, tell the battle what was chosen, close the window. The close callback resumes the
 * battle, so leaving without a choice does not keep it paused.
 */
#include "game/panels/windows/coin2x_window.h"

#include "engine/platform/director.h"
#include "engine/scene/sprite.h"
#include "game/battle/game.h"
#include "game/panels/windows/window_parts.h"

Coin2xWindow* Coin2xWindow::create(Game* game) {
  auto* window = new Coin2xWindow(game);
  // init() returns true on its one path, so the result is not tested.
  window->init();
  window->autorelease();
  return window;
}

// Called first in both handlers, so that a second tap while the window closes cannot make another
// choice.
void Coin2xWindow::disableButtons() {
  laterButton->setEnabled(false);
  watchButton->setEnabled(false);
}

bool Coin2xWindow::init() {
  Modal::init();
  using namespace window_parts;
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 c(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
  // Reaching 50 further down than it is tall at the centre, so the buttons stand on its lower edge
  // rather than hang below it.
  createWindow(engine::Size(visible.width, 400), c + engine::Vec2(0, -25), true);
  // A local copy lets the close callback capture the battle without holding the window.
  Game* owner = game;
  setCloseCallback([owner] { owner->tapResumeBtn(); });
  auto* layer = getChildLayer();

  auto* balloon = engine::Sprite::createWithSpriteFrameName("ad_window_4h2x.png");
  balloon->setPosition(c + engine::Vec2(-30, 210));
  layer->addChild(balloon);
  text(balloon, "goddess_balloon2", 16, kText, engine::Vec2(95, 160));
  text(layer, "2x_title", 36, kText, c + engine::Vec2(0, 45));
  auto* detail = text(layer, "2x_str", 22, kText, c + engine::Vec2(0, -20));
  detail->setDimensions(visible.width - 80, 0);
  plainText(layer, "2x", 48, kMultiplier, c + engine::Vec2(0, -95));

  laterButton = offerButton(layer, "btn1", "next_time", kButtonPlain, c + engine::Vec2(-130, -200),
                            [this, owner] {
                              disableButtons();
                              owner->tapResumeBtn();
                              close();
                            });
  watchButton =
      offerButton(layer, "btn2", "watch", kButton, c + engine::Vec2(130, -200), [this, owner] {
        disableButtons();
        owner->watch2xVideo();
        close();
      });
  // Has to follow the creation of watchButton, which it takes as its anchor.
  pulseAbove(layer, watchButton);
  return true;
}
