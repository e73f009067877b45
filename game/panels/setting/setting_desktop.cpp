// The desktop's settings: how numbers are shown, and the page of keyboard keys.
#include "engine/scene/label.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/setting/keys_window.h"
#include "game/panels/setting/setting.h"
#include "game/state/number_notation.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::setting_panel;

// Either side of the login-bonus entry, under the outer switches.
constexpr float kRowBelowCentre = 160.0f;
constexpr float kBesideLogin = 195.0f;
// The figure the numbers switch shows in the chosen form.
constexpr int kSample = 12345;

}  // namespace

void Setting::showDesktopBtns() {
  const engine::Vec2 c = centre();
  addButton("setting_7.png", engine::Vec2(c.x - kBesideLogin, c.y - kRowBelowCentre),
            tg::kNumbersButton, "numbers", true, &Setting::tapNumbers);
  addButton("setting_8.png", engine::Vec2(c.x + kBesideLogin, c.y - kRowBelowCentre),
            tg::kKeysButton, "keys", true, &Setting::showKeysWindow);
  showNumbersSample();
}

void Setting::showNumbersSample() {
  auto* button = getChildByTag(tg::kNumbersButton);
  if (!button) return;
  button->removeChildByTag(tg::kNumbersSample);
  button->removeChildByTag(tg::kNumbersName);
  const NumberNotation notation = number_notation::current();
  const engine::Size size = button->getContentSize();
  auto* tm = TranslateManager::getInstance();
  auto* sample = tm->getLabel(number_notation::format(BigInt(kSample), notation), 24);
  sample->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  sample->setPosition(size.width / 2, size.height * 0.6f);
  button->addChild(sample, 2, tg::kNumbersSample);
  auto* name = tm->getTLabel(Utils::format("numbers_%d", static_cast<int>(notation)), 13);
  name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  name->setPosition(size.width / 2, size.height * 0.27f);
  button->addChild(name, 2, tg::kNumbersName);
}

void Setting::tapNumbers() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  number_notation::store(number_notation::next(number_notation::current()));
  showNumbersSample();
  if (game) game->redrawFigures();
}

void Setting::showKeysWindow() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  game->addChild(KeysWindow::create(), tags::kModalWindow, tags::kModalWindow);
}
