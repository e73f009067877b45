// The login-bonus button and the warnings shown when the server-time check fails.
#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/common/warning_mark.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"

namespace {

const engine::Color3B kWarningTextColor(51, 51, 51);
const engine::Color3B kGrey(128, 128, 128);
constexpr float kWarningWindowHeight = 300.0f;
constexpr float kWarningTextWidth = 400.0f;

}  // namespace

// Also serves as a refresh: the old button goes first, and a new one appears only while a bonus
// can be received.
void Game::showLoginBonusBtn() {
  removeChildByTag(tags::kLoginBonusButton);
  if (!DataManager::getInstance()->canReceiveLoginBonus()) return;
  // In the same column as the warning button but 75 lower (295 against 220 from the top), so both
  // can show together.
  const engine::Vec2 at(visibleOrigin.x + visibleSize.width - 50,
                        visibleOrigin.y + visibleSize.height - 295);
  auto* pressed = engine::Sprite::createWithSpriteFrameName("main_login_0.png");
  pressed->setColor(kGrey);
  auto* menu = makeButton(this, engine::Sprite::createWithSpriteFrameName("main_login_0.png"),
                          pressed, at, tags::kLoginBonusButton, [this] {
                            AudioManager::getInstance()->playSE("se/btn.mp3");
                            openLoginBonusWindow();
                          });
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e3.png");
  glow->setColor(engine::Color3B(0, 193, 221));
  glow->setPosition(at);
  // Order -1 puts the glow behind the button's picture. As a child of the menu it also leaves with
  // it.
  menu->addChild(glow, -1);
  glow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
}

void Game::showNetWorkWarning() {
  showWarningButton("main_pig_x_0.png", "network_warning");
}

void Game::showDeviceTimeWarning() {
  showWarningButton("main_pig_x_1.png", "device_time_warning");
}

void Game::showWarningButton(const char* mark, const std::string& textKey) {
  if (!DataManager::getInstance()->getTutorialEndFlg()) return;
  removeChildByTag(tags::kWarningButton);
  makeButton(this, warning_mark::create(mark, kGrey),
             warning_mark::create(mark, engine::Color3B(90, 90, 90)),
             engine::Vec2(visibleOrigin.x + visibleSize.width - 50,
                          visibleOrigin.y + visibleSize.height - 220),
             tags::kWarningButton, [this, textKey] {
               removeChildByTag(tags::kWarningButton);
               showWarningWindow(TranslateManager::getInstance()->getString(textKey));
             });
}

// Takes finished text, not a translation key. A warning window already open is replaced, so
// repeated warnings do not pile up.
void Game::showWarningWindow(const std::string& text) {
  removeChildByTag(tags::kWarningWindow);
  auto* window = Modal::create();
  window->createWindow(engine::Size(visibleSize.width, kWarningWindowHeight), true);
  auto* translate = TranslateManager::getInstance();
  const float xc = visibleOrigin.x + visibleSize.width / 2;
  const float yc = visibleSize.height / 2 + visibleOrigin.y;
  // A width of 400 with height 0 wraps the lines and leaves the height to the text.
  auto* body = engine::Label::createWithSystemFont(
      text, translate->getFontName(), 22, engine::Size(kWarningTextWidth, 0),
      engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  body->setColor(kWarningTextColor);
  // Anchored at its top edge, so a longer message grows downwards and never up into the title.
  body->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  body->setPosition(xc, yc + 30);
  window->getChildLayer()->addChild(body);
  auto* title = translate->getLabel("ERROR", 40);
  title->setColor(kWarningTextColor);
  title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  // The title's top lies 75 above the body's top (105 against 30 from the centre), which leaves
  // room for its 40 point line.
  title->setPosition(xc, yc + 105);
  window->getChildLayer()->addChild(title);
  addChild(window, tags::kWarningWindow, tags::kWarningWindow);
}
