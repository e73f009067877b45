// The shop's header: the free coin and diamond buttons, the server-time check in front of them,
// the offer window (a video for a reward) and the reward window that pays when it is closed.
#include <string>

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/shop/shop.h"
#include "game/services/device_time_checker.h"
#include "game/services/native_code_launcher.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

// Height of the header row over the screen's centre, shared by the arrow, the caption and both
// free buttons so that they stay in line.
constexpr float kHeaderAboveCentre = 80.0f;
const engine::Color3B kDarkText(51, 51, 51);
const engine::Color3B kLaterTint(255, 167, 167);
const engine::Color3B kWatchTint(113, 185, 200);

// The two wait readers are plain functions because showFreeBtn takes a bare function pointer and
// calls it again on every countdown tick.
int coinWaitLeft() {
  return DataManager::getInstance()->getMovieCoinWaitTime();
}

int diamondWaitLeft() {
  return DataManager::getInstance()->getMovieDiamondWaitTime();
}

// An offer or reward made before its wait started (another window paid first) gives nothing.
bool waiting(bool coins) {
  return (coins ? coinWaitLeft() : diamondWaitLeft()) >= 1;
}

// The anchor is set to the middle, so callers give the position of the text's centre whatever its
// length or language.
engine::Label* label(const std::string& text, float size, const engine::Color3B& color) {
  auto* l = TranslateManager::getInstance()->getLabel(text, size);
  l->setTextColor(engine::Color4B(color, 255));
  l->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return l;
}

// A "window_button_0.png" plate with a caption, named for the bot and the tests.
engine::ui::Button* windowButton(const std::string& name, const std::string& caption,
                                 const engine::Color3B& tint) {
  auto* button = engine::ui::Button::create();
  auto* plate = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  plate->setColor(tint);
  // The button has no picture of its own: it takes the plate's size, and the plate and caption are
  // then centred inside that area.
  button->setContentSize(plate->getContentSize());
  plate->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
  button->addChild(plate);
  auto* text = label(caption, 26, engine::Color3B(255, 255, 255));
  text->setPosition(plate->getPosition());
  button->addChild(text);
  button->setName(name);
  return button;
}

}  // namespace

void Shop::showHeaderBtn() {
  const engine::Vec2 c = centre();
  auto* arrow = engine::Sprite::createWithSpriteFrameName("tab_header_ya.png");
  arrow->setPosition(c.x - 125, c.y + kHeaderAboveCentre);
  addChild(arrow, 1);
  // Wrapped to the room left of the arrow, whatever the language (the tables break the lines of
  // texts without spaces themselves).
  auto* caption = engine::Label::createWithSystemFont(
      TranslateManager::getInstance()->getString("free_coin_and_diamond"),
      TranslateManager::getInstance()->getFontName(), 15, engine::Size(100, 0),
      engine::TextHAlignment::CENTER);
  caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  caption->setPosition(c.x - 210, c.y + kHeaderAboveCentre);
  addChild(caption, 1);
  showFreeCoinBtn();
  showFreeDiamondBtn();
}

void Shop::showFreeCoinBtn() {
  showFreeBtn(tags::shop::kFreeCoinButton, "tab_header_free_s.png", 140, "free_coin_button",
              coinWaitLeft, &Shop::tapFreeCoin);
}

void Shop::showFreeDiamondBtn() {
  showFreeBtn(tags::shop::kFreeDiamondButton, "tab_header_free_d.png", 0, "free_diamond_button",
              diamondWaitLeft, &Shop::tapFreeDiamond);
}

// Builds one free button in the state that holds right now, free or waiting, and leaves a timer on
// it that rebuilds it when that state changes. With a wait of 0 it shows the caption and takes
// taps; with a wait of 90 it shows the formatted time and is disabled.
void Shop::showFreeBtn(int tag, const char* picture, float offsetX, const char* freeKey,
                       int (*waitLeft)(), void (Shop::*take)()) {
  // Any earlier button with this tag goes first, so the method serves both for the first showing
  // and for each refresh.
  removeChildByTag(tag);
  const engine::Vec2 c = centre();
  auto* button =
      engine::ui::Button::create(picture, "", "", engine::ui::Button::TextureResType::PLIST);
  button->setPosition(engine::Vec2(c.x + offsetX, c.y + kHeaderAboveCentre));
  addChild(button, 2, tag);
  const engine::Size size = button->getContentSize();
  // The wait is read once here, so the caption and the enabled state below cannot disagree if a
  // second passes in between.
  const int wait = waitLeft();
  auto* text =
      label(wait < 1 ? TranslateManager::getInstance()->getString(freeKey) : Utils::intToHMS2(wait),
            12, kDarkText);
  text->setPosition(size.width / 2, 12);
  button->addChild(text);
  const bool free = wait < 1;
  if (free) {
    button->addTouchEventListener(
        [this, take](engine::Ref*, engine::ui::Widget::TouchEventType type) {
          if (type == engine::ui::Widget::TouchEventType::ENDED) (this->*take)();
        });
  } else {
    button->setEnabled(false);
  }
  // Counts down on the button; when the wait ends (or starts) the button is built again.
  button->schedule(
      [this, text, waitLeft, tag, free](float) {
        // `free` is the state the button was built in, `left` the state now. Built waiting with 89
        // left: only the text changes. Built waiting with 0 left, or built free with a wait since
        // started: the two differ and the button is rebuilt. Built free and still free: nothing to
        // do.
        const int left = waitLeft();
        if (!free && left > 0) {
          text->setString(Utils::intToHMS2(left));
          return;
        }
        if (free == (left < 1)) return;
        // Rebuilding removes the button this timer runs on, so it has to stay the last step:
        // neither `text` nor the button may be used after it.
        if (tag == tags::shop::kFreeCoinButton) {
          showFreeCoinBtn();
        } else {
          showFreeDiamondBtn();
        }
      },
      "countdown");
}

// A wait still running ends the tap before any spinner or server request. showFreeCoinWindow tests
// the wait again, since the answer comes later.
void Shop::tapFreeCoin() {
  if (DataManager::getInstance()->getMovieCoinWaitTime() > 0) return;
  checkTimeThen(&Shop::showFreeCoinWindow);
}

// The wait is tested in showFreeDiamondWindow, once the time has been accepted.
void Shop::tapFreeDiamond() {
  checkTimeThen(&Shop::showFreeDiamondWindow);
}

// The spinner doubles as the lock: while the game layer has a child with its tag, further taps on
// either free button are dropped. The answer arrives in a callback, and only an accepted clock
// leads on to `then`.
void Shop::checkTimeThen(void (Shop::*then)()) {
  if (!game) return;
  if (game->getChildByTag(tags::kLoadingSpinner)) return;  // a check is on its way already
  auto* spinner = engine::Sprite::createWithSpriteFrameName("loading.png");
  spinner->setPosition(centre());
  spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
  game->addChild(spinner, tags::kLoadingSpinner, tags::kLoadingSpinner);
  AudioManager::getInstance()->playSE("se/btn.mp3");
  // A weak pointer does not keep the flag alive. After the shop is destroyed, lock() gives null,
  // and a flag already set to false stops the callback as well.
  std::weak_ptr<bool> live = alive;
  DeviceTimeChecker::getInstance()->check([this, live, then](DeviceTimeCheckerResult result) {
    // This test must come before any use of `this` or `game`, as the answer can arrive after the
    // shop has gone.
    auto flag = live.lock();
    if (!flag || !*flag) return;
    // Taken down for every result, warnings included; if it stayed, the lock at the top would
    // refuse all later taps.
    game->removeChildByTag(tags::kLoadingSpinner);
    if (result == kDeviceTimeNoAnswer) {
      game->showNetWorkWarning();
    } else if (result == kDeviceTimeRejected) {
      game->showDeviceTimeWarning();
    } else {
      (this->*then)();
    }
  });
}

// Tests the wait afresh and needs a video ready to play; if either fails, no window opens and
// nothing is reported to the player.
void Shop::showFreeCoinWindow() {
  if (DataManager::getInstance()->getMovieCoinWaitTime() >= 1 ||
      !NativeCodeLauncher::isPreparedMovie())
    return;
  showOfferWindow(true);
}

void Shop::showFreeDiamondWindow() {
  if (DataManager::getInstance()->getMovieDiamondWaitTime() >= 1 ||
      !NativeCodeLauncher::isPreparedMovie())
    return;
  showOfferWindow(false);
}

// The offer window is a child of the shop, while the reward windows use the same tag on the game
// layer. Hiding the shop therefore removes an unanswered offer but leaves a reward that is waiting
// to be closed and paid.
void Shop::setVisible(bool visible) {
  engine::LayerColor::setVisible(visible);
  // The offer goes with its tab: left hidden, it would go on taking every touch above the footer.
  if (!visible) removeChildByTag(tags::kModalWindow);
}

void Shop::showOfferWindow(bool coins) {
  // The player may have left the shop while the server was asked.
  if (!game || !game->isTabOpen(kTabShop) || getChildByTag(tags::kModalWindow)) return;
  auto* window = Modal::create();
  window->setTapClose(false);
  window->createWindow(engine::Size(visibleSize.width, 400), false);
  addChild(window, tags::kModalWindow, tags::kModalWindow);
  auto* layer = window->getChildLayer();
  const engine::Vec2 c = centre();
  // The amount offered travels with the video's callback: a later area change does not alter it.
  const BigInt amount = coins ? freeCoinAmount() : BigInt(kFreeDiamonds);

  auto* text = TranslateManager::getInstance();
  auto* title =
      label(text->getString(coins ? "free_coin_title" : "free_diamond_title"), 36, kDarkText);
  title->setPosition(c.x, c.y + 160);
  layer->addChild(title);
  auto* picture = engine::Sprite::createWithSpriteFrameName(coins ? "ad_window_sns.png"
                                                                  : "ad_window_freed.png");
  picture->setPosition(c.x - visibleSize.width / 2 + 110, c.y + 20);
  layer->addChild(picture);
  auto* balloon =
      label(text->getString(coins ? "free_coin_balloon" : "free_diamond_balloon3"), 18, kDarkText);
  balloon->setDimensions(300, 0);
  balloon->setPosition(c.x + 70, c.y + 95);
  layer->addChild(balloon);
  auto* detail =
      label(text->getString(coins ? "free_coin_detail" : "free_diamond_detail"), 14, kDarkText);
  detail->setDimensions(300, 0);
  detail->setPosition(c.x + 70, c.y + 35);
  layer->addChild(detail);

  auto* plate = engine::Sprite::createWithSpriteFrameName("avatar_bonus_bg.png");
  plate->setPosition(c.x + 70, c.y - 45);
  layer->addChild(plate);
  const engine::Size plateSize = plate->getContentSize();
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e2.png");
  glow->setPosition(plateSize.width / 2, plateSize.height / 2);
  plate->addChild(glow);
  auto* icon = engine::Sprite::createWithSpriteFrameName(coins ? "ad_window_star.png"
                                                               : "ad_window_diamond.png");
  icon->setPosition(-icon->getContentSize().width / 2, plateSize.height / 2);
  plate->addChild(icon);
  auto* figure = engine::Label::createWithBMFont("fonts/Makinas-Scrap-5.fnt",
                                                 coins ? Utils::formatNumberShort(amount) : "3",
                                                 engine::TextHAlignment::CENTER);
  figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  figure->setScale(1.1f);
  figure->setPosition(plateSize.width / 2, plateSize.height / 2);
  plate->addChild(figure);

  auto* later = windowButton("btn1", text->getString("next_time"), kLaterTint);
  later->setPosition(engine::Vec2(c.x - 130, c.y - 140));
  layer->addChild(later);
  auto* watch = windowButton("btn2", text->getString("watch"), kWatchTint);
  watch->setPosition(engine::Vec2(c.x + 130, c.y - 140));
  auto* move = engine::Sprite::createWithSpriteFrameName("window_move.png");
  move->setPosition(watch->getContentSize().width - 20, watch->getContentSize().height / 2);
  move->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f))));
  watch->addChild(move);
  layer->addChild(watch);

  later->addTouchEventListener(
      [later, watch, window](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        later->setEnabled(false);
        watch->setEnabled(false);
        window->close();
      });
  std::weak_ptr<bool> live = alive;
  watch->addTouchEventListener([this, live, later, watch, window, coins, amount](
                                   engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    later->setEnabled(false);
    watch->setEnabled(false);
    if (coins) AudioManager::getInstance()->playSE("se/btn.mp3");
    if (!waiting(coins) && NativeCodeLauncher::isPreparedMovie()) {
      game->tapPauseBtn(true);
      Voxmanager::getInstance()->VoxCallJava("IndexAD1");
      NativeCodeLauncher::playMovie([this, live, coins, amount] {
        auto flag = live.lock();
        if (!flag || !*flag) return;
        if (coins) {
          finishedPlayingCoin(amount);
        } else {
          finishedPlaying5diamond();
        }
      });
    }
    window->close();
  });
}

void Shop::finishedPlayingCoin(const BigInt& amount) {
  if (!game) return;
  auto* window = Modal::create();
  window->createWindow(engine::Size(visibleSize.width, 250), true);
  game->addChild(window, tags::kModalWindow, tags::kModalWindow);
  const engine::Vec2 c = centre();
  auto* text = TranslateManager::getInstance();
  auto* line =
      label(Utils::format(text->getString("receive_coin_format"), Utils::formatNumberShort(amount)),
            30, kDarkText);
  line->setPosition(c.x, c.y + 30);
  window->getChildLayer()->addChild(line);
  auto* present = label(text->getString("receive_present"), 18, kDarkText);
  present->setPosition(c.x, c.y - 40);
  window->getChildLayer()->addChild(present);
  std::weak_ptr<bool> live = alive;
  window->setCloseCallback([this, live, amount] {
    auto flag = live.lock();
    if (!flag || !*flag) return;
    game->tapResumeBtn();
    if (!waiting(true)) {
      DataManager::getInstance()->addCoin(amount);
      DataManager::getInstance()->startMovieCoinWaitTime();
      game->animationCoin();
    }
    showFreeCoinBtn();
  });
}

void Shop::finishedPlaying5diamond() {
  if (!game) return;
  auto* window = Modal::create();
  window->createWindow(engine::Size(visibleSize.width, 250), true);
  game->addChild(window, tags::kModalWindow, tags::kModalWindow);
  const engine::Vec2 c = centre();
  auto* text = TranslateManager::getInstance();
  auto* line =
      label(Utils::format(text->getString("receive_diamond_format"), std::to_string(kFreeDiamonds)),
            30, kDarkText);
  line->setPosition(c.x, c.y + 30);
  window->getChildLayer()->addChild(line);
  auto* present = label(text->getString("receive_present"), 18, kDarkText);
  present->setPosition(c.x, c.y - 40);
  window->getChildLayer()->addChild(present);
  std::weak_ptr<bool> live = alive;
  window->setCloseCallback([this, live] {
    auto flag = live.lock();
    if (!flag || !*flag) return;
    game->tapResumeBtn();
    if (!waiting(false)) {
      DataManager::getInstance()->setDiamond(DataManager::getInstance()->getDiamond() +
                                             kFreeDiamonds);
      DataManager::getInstance()->startMovieDiamondWaitTime();
      game->animationDiamond();
    }
    showFreeDiamondBtn();
  });
}
