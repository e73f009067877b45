// The settings tab and its switches.
#include "game/panels/setting/setting.h"

#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/tab_backing.h"
#include "game/panels/common/tab_close_button.h"
#include "game/panels/setting/statistics_window.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"

namespace {

namespace tg = tags::setting_panel;

// The row of switches, 130 apart, and their captions beneath.
constexpr float kSwitchY = -15.0f;
// The login-bonus entry, below the captions of the switches.
constexpr float kLoginBelowCentre = 160.0f;
constexpr float kSwitchSpacing = 130.0f;
// Measured from the button's position to its caption's: switches at centre - 15 get captions at
// centre - 77, and the login entry at centre - 160 gets its own at centre - 222.
constexpr float kCaptionBelow = 62.0f;

engine::UserDefault* userSettings() {
  return engine::Director::getInstance()->getUserDefault();
}

}  // namespace

Setting* Setting::create(Game* game) {
  auto* layer = new Setting(game);
  layer->init();
  layer->autorelease();
  return layer;
}

// The blocker goes in at z-order 0 and the buttons at 2, so the buttons lie above it and still get
// their taps.
bool Setting::init() {
  auto* director = engine::Director::getInstance();
  initWithColor(engine::Color4B(0, 0, 0, 0), director->getVisibleSize().width,
                director->getVisibleSize().height);
  setName("SettingLayer");
  // Taps on the panel stop here instead of reaching the battle.
  auto* blocker = engine::ui::Button::create();
  blocker->setContentSize(engine::Size(590, 360));
  blocker->setPosition(engine::Vec2(centre().x, centre().y - 30));
  addChild(blocker, 0, tg::kBlocker);
  showScrollView();
  showCloseBtn();
  showBtn();
  kiyaku();
  return true;
}

// The visible area need not start at (0, 0), so its origin is added: origin (0, 80) and size 640
// by 960 give (320, 560).
engine::Vec2 Setting::centre() const {
  auto* director = engine::Director::getInstance();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Size size = director->getVisibleSize();
  return engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2);
}

void Setting::showScrollView() {
  addTabBacking(this, centre());
}

void Setting::showCloseBtn() {
  const engine::Vec2 c = centre();
  auto* close = createTabCloseButton(engine::Vec2(c.x + 240, c.y + 80), [this] {
    if (game) game->toggleSetting();
  });
  addChild(close, 2, tg::kCloseButton);
}

// With `translated` set, `caption` is a key for TranslateManager; otherwise it is shown as it
// stands. The caption is added to the panel, not to the button, so moving or removing the button
// later leaves it behind.
engine::Node* Setting::addButton(const std::string& frame, const engine::Vec2& pos, int tag,
                                 const std::string& caption, bool translated,
                                 void (Setting::*onTap)()) {
  auto* button =
      engine::ui::Button::create(frame, "", "", engine::ui::Button::TextureResType::PLIST);
  button->setPosition(pos);
  button->addTouchEventListener([this, onTap](engine::Ref*, engine::ui::Widget::TouchEventType t) {
    // Acts on ENDED alone, so a press that is cancelled changes nothing.
    if (t == engine::ui::Widget::TouchEventType::ENDED) (this->*onTap)();
  });
  addChild(button, 2, tag);
  auto* tm = TranslateManager::getInstance();
  auto* label = translated ? tm->getTLabel(caption, 20) : tm->getLabel(caption, 20);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(pos.x, pos.y - kCaptionBelow);
  addChild(label, 2);
  return button;
}

void Setting::showBtn() {
  const engine::Vec2 c = centre();
  const float y = c.y + kSwitchY;
  addButton("setting_1.png", engine::Vec2(c.x - 1.5f * kSwitchSpacing, y), tg::kMusicButton, "BGM",
            false, &Setting::tapMusic);
  addButton("setting_0.png", engine::Vec2(c.x - 0.5f * kSwitchSpacing, y), tg::kEffectsButton, "SE",
            false, &Setting::tapEffects);
  addButton("setting_2.png", engine::Vec2(c.x + 0.5f * kSwitchSpacing, y), tg::kPushButton, "push",
            true, &Setting::tapPush);
  addButton("setting_3.png", engine::Vec2(c.x + 1.5f * kSwitchSpacing, y), tg::kStatusButton,
            "status", true, &Setting::showStatisticsWindow);
  showSwitch(tg::kMusicButton, "key_sound");
  showSwitch(tg::kEffectsButton, "key_se");
  showSwitch(tg::kPushButton, "key_push");
  showLoginBtn();
  showDesktopBtns();
}

void Setting::showLoginBtn() {
  const engine::Vec2 c = centre();
  addButton("setting_6.png", engine::Vec2(c.x, c.y - kLoginBelowCentre), tg::kLoginButton,
            "login_bonus", true, &Setting::tapLogin);
}

void Setting::tapLogin() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  // The login-bonus window is not opened while a node tagged kModalWindow is already up; the tap
  // still clicks.
  if (game && !game->getChildByTag(tags::kModalWindow)) game->openLoginBonusWindow();
}

// The cross is made on the first call and kept as a child of the button; later calls just show or
// hide it. A stored false makes isOn() false and the cross visible.
void Setting::showSwitch(int tag, const std::string& key) {
  auto* button = getChildByTag(tag);
  if (!button) return;
  auto* cross = button->getChildByTag(tg::kCross);
  if (!cross) {
    cross = engine::Sprite::createWithSpriteFrameName("setting_x.png");
    cross->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(cross, 1, tg::kCross);
  }
  cross->setVisible(!isOn(key));
}

bool Setting::isOn(const std::string& key) {
  // A key that was never stored reads as true, so a new player starts with everything on.
  return userSettings()->getBoolForKey(key, true);
}

void Setting::store(const std::string& key, bool on) {
  userSettings()->setBoolForKey(key, on);
  // Written out at once, so the choice does not depend on a later save.
  userSettings()->flush();
}

void Setting::tapMusic() {
  auto* audio = AudioManager::getInstance();
  audio->playSE("se/btn.mp3");
  if (isOn("key_sound")) {
    audio->stopBGM();
    store("key_sound", false);
  } else {
    // Stored before the restart, so whatever reads the setting while the music starts already
    // finds it on.
    store("key_sound", true);
    audio->restartBGM();
  }
  showSwitch(tg::kMusicButton, "key_sound");
}

// The click is played just when the effects come on, after the new value is stored, so it doubles
// as a sample. Switching off is silent.
void Setting::tapEffects() {
  if (isOn("key_se")) {
    store("key_se", false);
  } else {
    store("key_se", true);
    AudioManager::getInstance()->playSE("se/btn.mp3");
  }
  showSwitch(tg::kEffectsButton, "key_se");
}

void Setting::tapPush() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  DataManager::getInstance()->resetNotification();
  store("key_push", !isOn("key_push"));
  showSwitch(tg::kPushButton, "key_push");
}

void Setting::showStatisticsWindow() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  // Shares the kModalWindow tag with the check in tapLogin(), so an open statistics window also
  // holds back the login bonus. The window is created after the check, so a refused tap builds
  // nothing.
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  game->addChild(StatisticsWindow::create(), tags::kModalWindow, tags::kModalWindow);
}
