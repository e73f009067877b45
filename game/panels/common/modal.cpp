#include "game/panels/common/modal.h"

#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/scene/sprite.h"
#include "engine/ui/widget.h"
#include "game/app/audio_manager.h"
#include "game/panels/common/window_frame.h"

namespace {

constexpr engine::Color3B kDimColor(70, 70, 70);
constexpr uint8_t kDimOpacity = 200;
// Seconds between the start of closing and the modal's removal; touches stay blocked meanwhile.
constexpr float kRemoveDelay = 0.3f;
// The close button sits this far inside the window's right edge.
constexpr float kCloseButtonInset = 70.0f;

}  // namespace

Modal* Modal::create() {
  auto* modal = new Modal();
  modal->init();
  modal->autorelease();
  return modal;
}

Modal::~Modal() {
  *open_ = false;
  // The blocker is null when init never ran, and then there is nothing to unregister. The
  // listener's functions capture this modal, so it must not stay registered after the modal is
  // gone.
  if (blocker_)
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(blocker_.get());
}

bool Modal::init() {
  initWithColor(engine::Color4B(kDimColor.r, kDimColor.g, kDimColor.b, kDimOpacity));
  addBlocker();
  addBackdrop();
  // Added after the backdrop, so that the window is drawn over the tiles and not under them.
  contentLayer = engine::Layer::create();
  addChild(contentLayer);
  popContentLayer();
  return true;
}

void Modal::addBlocker() {
  blocker_.reset(engine::EventListenerTouchOneByOne::create());
  blocker_->setSwallowTouches(true);
  // A window out of sight (under a hidden tab) must not hold the screen it no longer covers.
  blocker_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    return engine::ui::Widget::isVisibleInTree(this);
  };
  // The window covers the screen: a list beneath must not scroll under the mouse wheel either.
  blocker_->onScroll = [this](const engine::Vec2&, const engine::Vec2&) {
    return engine::ui::Widget::isVisibleInTree(this);
  };
  // The tap is judged where the finger lifts, not where it went down: a press that starts inside
  // the window and is released outside closes it too.
  blocker_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
    if (closeOkFlg && tapClose && isOutsideWindow(touch->getLocation())) requestClose();
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      blocker_.get(), this);
}

void Modal::addBackdrop() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  auto* tile = engine::Sprite::create("bg/window_bg2.png");
  if (auto* texture = tile->getTexture()) {
    texture->setFilter(engine::Texture::Filter::Linear);
    texture->setWrap(engine::Texture::Wrap::Repeat);
  }
  // A rectangle larger than the texture repeats it. With a visible size of 640x960 and an origin
  // of (0, 88) the tile is 640x1136, centred at (320, 568), so it also covers the strips of 88
  // above and below the visible area.
  tile->setTextureRect(engine::Rect(0, 0, size.width + 2 * origin.x, size.height + 2 * origin.y));
  tile->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
  addChild(tile);
}

void Modal::popContentLayer() {
  contentLayer->setScale(0.5f);
  contentLayer->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.1f),
                                                   engine::ScaleTo::create(0.1f, 1.0f)));
}

void Modal::onEnter() {
  // A modal that enters the scene again after closing began stays marked as not open, because the
  // shared flag is taken from closeOkFlg.
  engine::LayerColor::onEnter();
  *open_ = closeOkFlg;
}

void Modal::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                  uint8_t parentOpacity, const engine::Color3B& parentColor) {
  fitWindow();
  engine::LayerColor::visit(renderer, parentTransform, parentOpacity, parentColor);
}

void Modal::fitWindow() const {
  auto* win = contentLayer
                  ? dynamic_cast<engine::Scale9Sprite*>(contentLayer->getChildByName(kWindowName))
                  : nullptr;
  if (win) {
    const float room = window_frame::roomBelowForButtons(contentLayer, win);
    if (room > 0.5f) {
      engine::Size size = win->getContentSize();
      size.height += room;
      win->setPositionY(win->getPositionY() - room / 2);
      window_frame::resize(win, size);
    }
    window_frame::showBandForTitle(contentLayer, win);
  }
}

void Modal::onExit() {
  *open_ = false;
  engine::LayerColor::onExit();
}

void Modal::createWindow(const engine::Size& size, bool withClose) {
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  createWindow(size,
               engine::Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y),
               withClose);
}

void Modal::createWindow(const engine::Size& size, const engine::Vec2& position, bool withClose) {
  auto* win = window_frame::create(size, windowColor, static_cast<uint8_t>(windowOpacity));
  win->setName(kWindowName);
  win->setPosition(position);
  contentLayer->addChild(win);
  if (!withClose) return;

  auto* item =
      engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("window_x.png"),
                                     engine::Sprite::createWithSpriteFrameName("window_x.png"),
                                     [this](engine::Ref*) { requestClose(); });
  item->setPosition(size.width * 0.5f + position.x - kCloseButtonInset,
                    size.height * 0.5f + position.y);
  item->setScale(0.1f);
  item->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::ScaleTo::create(0.1f, 1.1f),
                                           engine::ScaleTo::create(0.1f, 1.0f)));
  auto* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2::ZERO);
  contentLayer->addChild(menu, kCloseButtonTag, kCloseButtonTag);
}

void Modal::initLayer() {
  // Takes the rectangle and the close button away with the old layer, so pointers to its children
  // must not be used afterwards. Until createWindow is called again, an outside tap does not close
  // the modal.
  if (contentLayer) contentLayer->removeFromParent();
  contentLayer = engine::Layer::create();
  addChild(contentLayer);
}

void Modal::requestClose() {
  if (!closeOkFlg) return;
  closeOkFlg = false;
  *open_ = false;
  // Both flags are already down here, so a callback that itself calls close or requestClose
  // returns from it at once.
  execCloseCallback();
  startClosing();
}

void Modal::close() {
  if (!closeOkFlg) return;
  closeOkFlg = false;
  *open_ = false;
  startClosing();
}

void Modal::startClosing() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  if (contentLayer) {
    // An opening pop still running would go on changing the same scale as the closing animation.
    contentLayer->stopAllActions();
    contentLayer->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.0f, 0.5f),
                                                     engine::ScaleTo::create(0.05f, 0.5f, 0.5f),
                                                     engine::Hide::create()));
  }
  // Runs on the modal, not on the content layer: the content is hidden after 0.1 s, while the
  // modal and its blocker stay for the remaining 0.2 s.
  runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay),
                                     engine::RemoveSelf::create()));
}

void Modal::execCloseCallback() {
  if (!closeCallback) return;
  // A copy: the callback may replace itself or remove this window.
  auto callback = closeCallback;
  callback();
}

void Modal::setVisibleCloseBtn(bool visible) {
  if (!contentLayer) return;
  if (auto* button = contentLayer->getChildByTag(kCloseButtonTag)) button->setVisible(visible);
}

bool Modal::isOutsideWindow(const engine::Vec2& worldPoint) const {
  fitWindow();  // judged on the window as it is drawn
  auto* win = contentLayer->getChildByName(kWindowName);
  // A window without a rectangle never closes by an outside tap.
  if (!win) return false;
  const engine::Vec2 local = contentLayer->convertToNodeSpace(worldPoint);
  return !win->getBoundingBox().containsPoint(local);
}
