#include "game/panels/login_bonus/login_bonus.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/diamond.h"
#include "game/battle/game.h"
#include "game/panels/common/warning_mark.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::login_bonus;

constexpr float kWindowHeight = 600.0f;
constexpr float kBandHeight = 380.0f;
constexpr float kBandAboveCentre = 50.0f;
constexpr float kRowBandHeight = 120.0f;
constexpr float kRowBelowCentre = 230.0f;
constexpr float kNextTimeBelowCentre = 310.0f;
constexpr float kCellStepX = 90.0f;
constexpr float kCellStepY = 105.0f;
constexpr float kFirstRowAboveCentre = 115.0f;
constexpr engine::Color3B kGlowCyan{0, 193, 221};
constexpr engine::Color3B kYesTint{113, 185, 200};
constexpr engine::Color3B kDisabled{146, 146, 146};
constexpr engine::Color4B kDayColor{114, 165, 180, 255};
const engine::Vec2 kDiamondFlightStart{-80.0f, 100.0f};
const engine::Color3B kMarkPigTint{128, 128, 128};
constexpr float kMarkHeightShare = 0.6f;  // of the button's height
constexpr float kMarkInset = 12.0f;
constexpr float kCaptionPad = 8.0f;
// The receive row: the gaps between "DAY n", the diamond, "x amount" and the button, and the
// margin it keeps from the screen's left edge.
constexpr float kRowGap = 12.0f;
constexpr float kRowMargin = 16.0f;

// The origin is added because the visible area need not start at 0, 0.
engine::Vec2 visibleCentre() {
  auto* d = engine::Director::getInstance();
  return engine::Vec2(d->getVisibleOrigin().x + d->getVisibleSize().width * 0.5f,
                      d->getVisibleOrigin().y + d->getVisibleSize().height * 0.5f);
}

engine::Size visibleSize() {
  return engine::Director::getInstance()->getVisibleSize();
}

// One cycle takes a second, half fading out and half fading in, and repeats for as long as the
// node runs its actions.
void blink(engine::Node* node) {
  node->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
}

engine::Node* band(engine::Node* parent, float height, float y, int z) {
  auto* layer =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), visibleSize().width, height);
  // Makes the anchor count, so y is the middle of the band and not its lower edge.
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layer->setPosition(visibleCentre().x, y);
  parent->addChild(layer, z);
  return layer;
}

// The picture of the receive button: tinted, with the mark of a failed check at its right end
// and the caption centred in the room beside it.
engine::Sprite* okPicture(const engine::Color3B& tint, const char* mark, float scale) {
  auto* sprite = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  sprite->setColor(tint);
  sprite->setScale(scale);
  const engine::Size s = sprite->getContentSize();
  float captionRoom = s.width;
  if (mark) {
    auto* pig = warning_mark::create(mark, kMarkPigTint);
    pig->setName(tg::kCheckMark);
    const float side = s.height * kMarkHeightShare;
    pig->setScale(side / std::max(1.0f, pig->getContentSize().height));
    pig->setPosition(s.width - kMarkInset - side / 2, s.height * 0.5f);
    sprite->addChild(pig, 2);
    captionRoom = s.width - kMarkInset - side;
  }
  auto* caption = TranslateManager::getInstance()->getLabel(
      TranslateManager::getInstance()->getString("receive"), 30);
  caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const float fit = caption->getContentSize().width + 2 * kCaptionPad;
  if (fit > captionRoom) caption->setScale(captionRoom / fit);
  caption->setPosition(captionRoom * 0.5f, s.height * 0.5f);
  sprite->addChild(caption, 1);
  return sprite;
}

}  // namespace

LoginBonus* LoginBonus::create() {
  auto* window = new LoginBonus();
  if (!window->init()) {
    // The window is not yet in the autorelease pool here, so it has to be deleted by hand.
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

LoginBonus* LoginBonus::open(Game* game) {
  // Any child under the modal tag blocks opening, which keeps the battle to one such window at a
  // time.
  if (!game || game->getChildByTag(tags::kModalWindow)) return nullptr;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  auto* window = create();
  if (!window) return nullptr;
  // Set before createLayer, since the check it starts may answer at once and liveGame returns null
  // without a game.
  window->game = game;
  // In the scene first: an offline check answers at once, and only an open window hears it.
  game->addChild(window, tags::kModalWindow, tags::kModalWindow);
  window->createLayer();
  return window;
}

void LoginBonus::createLayer() {
  showWindow();
}

// The battle counts as live only while it sits directly in the running scene. Callers get null
// once another scene has taken over.
Game* LoginBonus::liveGame() const {
  auto* running = engine::Director::getInstance()->getRunningScene();
  if (!game || !running || game->getParent() != running) return nullptr;
  return game;
}

void LoginBonus::showWindow() {
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const engine::Vec2 c = visibleCentre();
  setWindowOpacity(0);
  createWindow(engine::Size(visibleSize().width, kWindowHeight), false);
  auto* layer = getChildLayer();
  band(layer, kBandHeight, c.y + kBandAboveCentre, 1);
  showCloseButton();

  auto* title = tm->getTLabel("loginbonus_title", 36);
  title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  title->setPosition(c.x, c.y + 212);
  layer->addChild(title, 2);
  auto* warning = tm->getTLabel("loginbonus_warning", 16);
  warning->setWidth(visibleSize().width - 80.0f);
  warning->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  warning->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  warning->setPosition(c.x, c.y + 178);
  layer->addChild(warning, 2);

  // Day and claim state are read once, so all cells are drawn from the same values.
  const bool receivable = data->canReceiveLoginBonus();
  const int day = data->getLoginBonusDay();
  for (int step = 0; step < kSteps; ++step) showCell(step, day, receivable);

  auto* spinner = engine::Sprite::createWithSpriteFrameName("loading.png");
  // The name is how showLoginBonusReceiveBtn finds the spinner to remove it.
  spinner->setName(tg::kLoading);
  spinner->setScale(0.5f);
  spinner->setPosition(c.x, c.y - kRowBelowCentre);
  spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
  layer->addChild(spinner, 3);

  // From here update runs every frame, but returns early until the receive row has added the
  // countdown label.
  scheduleUpdate();
  // Started last: an immediate answer removes the spinner, which therefore has to be in the layer
  // already or it would stay on top of the row.
  DeviceTimeChecker::getInstance()->check(whileOpen([this](DeviceTimeCheckerResult r) {
    // A battle replaced meanwhile (a prestige, the planet book) has no use for the answer.
    if (liveGame()) showLoginBonusReceiveBtn(r);
  }));
}

// The day argument is the number of steps already collected, so it is also the index of the next
// one to take.
void LoginBonus::showCell(int step, int day, bool receivable) {
  auto* data = DataManager::getInstance();
  const engine::Vec2 c = visibleCentre();
  const int column = step % kStepsPerRow;
  const int row = step / kStepsPerRow;
  // Column 2 lands on the centre, which centres a row of five. With five per row, step 7 is column
  // 2 of row 1, at c.x and c.y + 10.
  const engine::Vec2 at(c.x + kCellStepX * static_cast<float>(column - 2),
                        c.y + kFirstRowAboveCentre - kCellStepY * static_cast<float>(row));
  auto* cell = engine::Sprite::createWithSpriteFrameName("login_day_0.png");
  cell->setName(Utils::format(tg::kCellFormat, step));
  cell->setPosition(at);
  getChildLayer()->addChild(cell, 3);
  const engine::Size s = cell->getContentSize();

  auto* diamond = engine::Sprite::createWithSpriteFrameName("drop_img_d.png");
  diamond->setScale(0.7f);
  diamond->setPosition(s.width * 0.5f, s.height * 0.55f);
  cell->addChild(diamond, 1);
  auto* amount = TranslateManager::getInstance()->getLabel(
      std::to_string(data->getLoginBonusDiamondNum(step)), 16);
  amount->setTextColor(engine::Color4B(51, 51, 51, 255));
  amount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  amount->setPosition(s.width * 0.5f, 16);
  cell->addChild(amount, 1);
  auto* label = TranslateManager::getInstance()->getLabel(Utils::format("DAY %d", step + 1), 14);
  label->setTextColor(kDayColor);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(s.width * 0.5f, s.height - 12);
  cell->addChild(label, 1);

  auto overlay = [&](const char* frame, const char* name) {
    auto* mark = engine::Sprite::createWithSpriteFrameName(frame);
    mark->setName(name);
    mark->setPosition(s.width * 0.5f, s.height * 0.5f);
    cell->addChild(mark, 2);
  };
  // With day at 3 and a bonus waiting, cells 0 to 2 are marked collected and cell 3 gets the today
  // mark and the glow. Once today's is taken, the today mark goes on the last collected cell
  // instead, day - 1. At day 0 with nothing to receive, no cell is marked.
  if (step < day) overlay("login_day_1.png", tg::kCollected);
  if (!receivable && step == day - 1) overlay("login_day_2.png", tg::kToday);
  if (receivable && step == day) {
    overlay("login_day_2.png", tg::kToday);
    auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e2.png");
    glow->setColor(kGlowCyan);
    glow->setPosition(s.width * 0.5f, s.height * 0.5f);
    // Order 0 keeps the glow behind the diamond and the texts, while the overlays at 2 cover them.
    cell->addChild(glow, 0);
    blink(glow);
  }
}

void LoginBonus::showCloseButton() {
  const engine::Vec2 c = visibleCentre();
  // Two sprites of the same frame, because a node can have only one parent.
  auto* normal = engine::Sprite::createWithSpriteFrameName("window_x.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("window_x.png");
  pressed->setColor(engine::Color3B(128, 128, 128));
  auto* item =
      engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { requestClose(); });
  item->setPosition(c.x + 220, c.y + 290);
  // Starts at a tenth of its size, waits 0.2 seconds, then swells to 1.1 and settles at 1.0, 0.4
  // seconds in all.
  item->setScale(0.1f);
  item->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::ScaleTo::create(0.1f, 1.1f),
                                           engine::ScaleTo::create(0.1f, 1.0f)));
  auto* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2::ZERO);
  getChildLayer()->addChild(menu, kCloseButtonTag, kCloseButtonTag);
}

void LoginBonus::showLoginBonusReceiveBtn(DeviceTimeCheckerResult answer) {
  // Two answers (a second check) must not draw a second row.
  if (rowShown) return;
  rowShown = true;
  result = answer;
  auto* data = DataManager::getInstance();
  auto* layer = getChildLayer();
  const engine::Vec2 c = visibleCentre();
  band(layer, kRowBandHeight, c.y - kRowBelowCentre, 1);
  layer->removeChildByName(tg::kLoading);

  const char* mark = answer == kDeviceTimeNoAnswer   ? "main_pig_x_0.png"
                     : answer == kDeviceTimeRejected ? "main_pig_x_1.png"
                                                     : nullptr;
  auto* item = engine::MenuItemSprite::create(
      okPicture(kYesTint, mark, 1.0f), okPicture(kYesTint, mark, 1.05f),
      okPicture(kDisabled, mark, 1.0f), [this](engine::Ref*) { receive(); });
  item->setName(tg::kOkItem);
  item->setPosition(c.x + 150, c.y - kRowBelowCentre);
  item->setEnabled(data->canReceiveLoginBonus());
  auto* menu = engine::Menu::create(item);
  menu->setName(tg::kOkMenu);
  menu->setPosition(engine::Vec2::ZERO);
  layer->addChild(menu, 4);

  int step = data->getLoginBonusDay();
  if (step >= kSteps) step = 0;
  auto* day = TranslateManager::getInstance()->getLabel(Utils::format("DAY %d", step + 1), 36);
  day->setName(tg::kRowDay);
  auto* diamond = engine::Sprite::createWithSpriteFrameName("login_r_diamond.png");
  diamond->setName(tg::kRowDiamond);
  auto* amount = TranslateManager::getInstance()->getLabel(
      Utils::format("x %d", data->getLoginBonusDiamondNum(step)), 36);
  amount->setName(tg::kRowAmount);
  layOutRow({day, diamond, amount}, item);
  for (engine::Node* node : {static_cast<engine::Node*>(day), static_cast<engine::Node*>(diamond),
                             static_cast<engine::Node*>(amount)})
    layer->addChild(node, 4);
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e2.png");
  glow->setColor(kGlowCyan);
  glow->setPosition(diamond->getPosition());
  layer->addChild(glow, 3);
  blink(glow);

  auto* next = TranslateManager::getInstance()->getLabel("", 18);
  next->setName(tg::kNextTime);
  next->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  next->setPosition(c.x, c.y - kNextTimeBelowCentre);
  layer->addChild(next, 4);
  update(0.0f);
}

void LoginBonus::layOutRow(const std::vector<engine::Node*>& parts, const engine::Node* button) {
  // Centred between the screen's left edge and the button, shrunk when the room is short.
  const float left = engine::Director::getInstance()->getVisibleOrigin().x + kRowMargin;
  const float right = button->getBoundingBox().getMinX() - kRowGap;
  float width = kRowGap * static_cast<float>(parts.size() - 1);
  for (const engine::Node* part : parts) width += part->getContentSize().width;
  const float scale = width > right - left ? (right - left) / width : 1.0f;
  float x = (left + right - width * scale) / 2;
  const float y = button->getPositionY();
  for (engine::Node* part : parts) {
    const float w = part->getContentSize().width * scale;
    part->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    part->setScale(part->getScale() * scale);
    part->setPosition(x + w / 2, y);
    x += w + kRowGap * scale;
  }
}

// Shows the time left until the next UTC day, or an empty text while a bonus can be received. The
// text is rebuilt each frame but set only when it differs.
void LoginBonus::update(float) {
  auto* next = dynamic_cast<engine::Label*>(getChildLayer()->getChildByName(tg::kNextTime));
  if (!next) return;
  std::string text;
  if (!DataManager::getInstance()->canReceiveLoginBonus()) {
    text = TranslateManager::getInstance()->getString("next_bonus_time_format");
    Utils::strReplace(text, "%s", Utils::intToHMS(Utils::timeTomorrowUtc()));
  }
  if (next->getString() != text) next->setString(text);
}

void LoginBonus::receive() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  // Asked before anything is paid: without a live battle the tap changes nothing.
  Game* battle = liveGame();
  if (!battle) return;
  switch (result) {
    case kDeviceTimeNoAnswer:
      battle->showWarningWindow(TranslateManager::getInstance()->getString("network_warning"));
      return;
    case kDeviceTimeRejected:
      battle->showWarningWindow(TranslateManager::getInstance()->getString("device_time_warning"));
      return;
    case kDeviceTimeAccepted:
      break;
  }
  auto* data = DataManager::getInstance();
  // Checked again here: a second tap, or a day already taken, pays nothing.
  if (!getCloseOkFlg() || !data->canReceiveLoginBonus()) return;
  if (auto* menu = getChildLayer()->getChildByName(tg::kOkMenu))
    if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByName(tg::kOkItem)))
      item->setEnabled(false);
  // Read before receiveLoginBonus. showCell finds a taken bonus at day - 1, so after the claim the
  // same lookup would land one step further on.
  const int amount = data->getLoginBonusDiamondNum(data->getLoginBonusDay());
  // Credited now, so a quit during the flight keeps both the claim and the diamonds.
  data->setDiamond(data->getDiamond() + amount);
  data->receiveLoginBonus();
  // The flight is only for show. The diamonds are already credited, so a missing flight or main
  // layer loses just the picture.
  if (auto* flight = Diamond::createForShow(amount)) {
    const engine::Vec2 at = visibleCentre() + kDiamondFlightStart;
    if (auto* main = battle->getMainLayer()) {
      // The start point is in screen coordinates, and the main layer may have its own offset or
      // scale.
      flight->setPosition(main->convertToNodeSpace(at));
      main->addChild(flight, tags::kDrop, tags::kDrop);
      flight->remove();
    }
  }
  battle->animationDiamond();
  battle->showLoginBonusBtn();
  close();
}
