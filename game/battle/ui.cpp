#include "game/battle/ui.h"

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr const char* kValueFont = "fonts/Makinas-Scrap-5.fnt";
constexpr float kValueScale = 0.8f;
const engine::Color3B kGold(254, 215, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr float kFlashSeconds = 0.1f;
constexpr float kPulseSeconds = 0.1f;
// A figure ends this far inside its plate's right end (or the screen's edge for crystals); a
// figure wider than that is drawn smaller, down from kValueScale, so it never runs past.
constexpr float kValueEndPad = 10.0f;

struct IconSpec {
  int iconTag;
  const char* icon;
  float dx;      // from the visible centre
  int plateTag;  // -1: none
  const char* plate;
};

// ensureIcon looks rows up by icon tag, so a tag without a row here builds nothing and never
// pulses.
constexpr IconSpec kIcons[] = {
    {UI::kCoinIcon, "drop_img_s.png", -265.0f, UI::kCoinPlate, "main_header_s.png"},
    {UI::kDiamondIcon, "drop_img_d.png", -94.0f, UI::kDiamondPlate, "main_header_d.png"},
    {UI::kSeedIcon, "drop_img_k.png", 45.0f, UI::kSeedPlate, "main_header_c.png"},
    {UI::kCrystalIcon, "drop_img_c.png", 170.0f, -1, nullptr},
};

// Plates under icons under values.
constexpr int kPlateZ = 0;
constexpr int kIconZ = 2;
// The crystal glow lies between the plates and the icons, so it shines from behind its icon.
constexpr int kGlowZ = 1;
constexpr int kValueZ = 3;

}  // namespace

UI* UI::create() {
  auto* ui = new UI();
  ui->init();
  ui->autorelease();
  return ui;
}

// Alpha 0 keeps the red fill invisible; the layer only carries its children.
bool UI::init() {
  initWithColor(engine::Color4B(255, 0, 0, 0));
  return true;
}

// The header's x offsets count from here. With a visible width of 640 and origin 0 this is 320,
// which puts the coin icon at 55, its plate's left end at 35 and its figure at 65.
float UI::xc() const {
  auto* d = engine::Director::getInstance();
  return d->getVisibleSize().width / 2 + d->getVisibleOrigin().x;
}

float UI::itemY() const {
  auto* d = engine::Director::getInstance();
  return d->getVisibleOrigin().y + d->getVisibleSize().height - 25;
}

// The animation calls come before update because on a new header they build the icons and plates,
// and setValue needs a plate in place to measure the room for its figure.
void UI::showHeader() {
  animationCoin();
  animationDiamond();
  animationCrystalSeed();
  animationCrystal();
  update(0.0f);
  scheduleUpdate();
}

void UI::update(float) {
  showCoin();
  showDiamond();
  showCrystal();
  showCrystalSeed();
  show2xTime();
}

bool UI::ensureIcon(int iconTag) {
  if (getChildByTag(iconTag)) return true;
  for (const IconSpec& spec : kIcons) {
    if (spec.iconTag != iconTag) continue;
    auto* icon = engine::Sprite::createWithSpriteFrameName(spec.icon);
    icon->setPosition(xc() + spec.dx, itemY());
    addChild(icon, kIconZ, spec.iconTag);
    if (spec.plate) {
      auto* plate = engine::Sprite::createWithSpriteFrameName(spec.plate);
      plate->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
      plate->setPosition(icon->getPositionX() - 20, itemY());
      addChild(plate, kPlateZ, spec.plateTag);
    }
  }
  return false;
}

// Returns true only when a pulse really started. Building the icon and finding it still busy both
// return false, with no sound or flash, and animationCoin relies on that to skip its follow-up
// work.
bool UI::pulse(const Pulse& p) {
  if (!ensureIcon(p.iconTag)) return false;
  auto* icon = getChildByTag(p.iconTag);
  if (icon->getNumberOfRunningActions() > 0) return false;
  // The second step takes no time, so the icon grows for 0.1 seconds and then snaps back to full
  // size.
  icon->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, p.scale),
                                           engine::ScaleTo::create(0.0f, 1.0f)));
  auto* audio = AudioManager::getInstance();
  for (int i = 0; i < p.plays; ++i) audio->playSE(p.sound);
  if (p.flash) {
    auto* light = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
    light->setName("light");
    light->setColor(p.flashColor);
    // The light is a child of the icon, so its place is in the icon's own coordinates and it grows
    // along with the pulse.
    light->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    icon->addChild(light);
    light->runAction(engine::Sequence::create(engine::DelayTime::create(kFlashSeconds),
                                              engine::RemoveSelf::create()));
  }
  return true;
}

void UI::animationCoin() {
  // The refreshes below run only with a started pulse, which limits them to about one round per
  // 0.1 seconds however many coins come in.
  if (!pulse({kCoinIcon, 1.5f, "se/coin.mp3", 2, true, kGold})) return;
  auto* data = DataManager::getInstance();
  data->reloadMercenaryLvupBtn();
  data->reloadPlayerLvupBtn();
  // Under a parent that is not a Game the badges are left alone, but the trophy check still runs.
  if (auto* game = dynamic_cast<Game*>(getParent())) {
    game->togglePlayerNewBadge();
    game->toggleMercenaryNewBadge();
  }
  data->checkTrophy(rules::kTrophyTotalCoin);
}

void UI::animationDiamond() {
  pulse({kDiamondIcon, 1.2f, "se/diamond.mp3", 1, true, engine::Color3B(0, 193, 221)});
}

void UI::animationCrystalSeed() {
  pulse({kSeedIcon, 1.2f, "se/crystal.mp3", 1, true, engine::Color3B(225, 86, 101)});
}

void UI::animationCrystal() {
  pulse({kCrystalIcon, 1.2f, "se/crystal.mp3", 1, false, kWhite});
}

// A new label starts empty. The show methods test for that, so it gets its text even when the
// remembered figure already equals the current one.
engine::Label* UI::valueLabel(int tag, float x) {
  if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(tag))) return label;
  auto* label = engine::Label::createWithBMFont(kValueFont, "");
  label->setScale(kValueScale);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setPosition(x, itemY());
  addChild(label, kValueZ, tag);
  return label;
}

void UI::setValue(engine::Label* label, const std::string& text, int plateTag) {
  label->setString(text);
  float right;
  if (auto* plate = plateTag < 0 ? nullptr : getChildByTag(plateTag)) {
    right = plate->getPositionX() + plate->getContentSize().width;
  } else {
    auto* d = engine::Director::getInstance();
    right = d->getVisibleOrigin().x + d->getVisibleSize().width;
  }
  // If the plate ends 180 right of its left end and the label starts 30 into it, the room is 180 -
  // 10 - 30 = 140. A text 200 wide would take 160 at scale 0.8, so it is drawn at 140 / 200 = 0.7;
  // one 150 wide takes 120 and keeps 0.8. The scale is worked out anew each time, so a shorter
  // text grows back.
  const float room = right - kValueEndPad - label->getPositionX();
  const float width = label->getContentSize().width;
  label->setScale(width * kValueScale > room && width > 0 ? room / width : kValueScale);
}

void UI::showCoin() {
  auto* data = DataManager::getInstance();
  auto* label = valueLabel(kCoinValue, xc() - 255);
  const bool twice = data->isCoin2xTime();
  // The colour is handled before the early return below, because double time can start or end
  // while the coin count stands still. Comparing the label's real colour also covers a label that
  // was just created.
  if (twice != shownCoin2x_ || label->getColor() != (twice ? kGold : kWhite)) {
    shownCoin2x_ = twice;
    label->setColor(twice ? kGold : kWhite);
  }
  const BigInt coin = data->getCoin();
  if (coin == shownCoin_ && !label->getString().empty()) return;
  shownCoin_ = coin;
  setValue(label, data->getFormatCoin(), kCoinPlate);
}

void UI::showDiamond() {
  auto* label = valueLabel(kDiamondValue, xc() - 85);
  const int diamond = DataManager::getInstance()->getDiamond();
  if (diamond == shownDiamond_ && !label->getString().empty()) return;
  shownDiamond_ = diamond;
  setValue(label, Utils::formatNumberShort(BigInt(diamond)), kDiamondPlate);
}

void UI::showCrystalSeed() {
  auto* label = valueLabel(kSeedValue, xc() + 55);
  const int seed = DataManager::getInstance()->getCrystalSeed();
  if (seed == shownSeed_ && !label->getString().empty()) return;
  shownSeed_ = seed;
  setValue(label, Utils::formatNumberShort(BigInt(seed)), kSeedPlate);
}

void UI::showCrystal() {
  auto* label = valueLabel(kCrystalValue, xc() + 180);
  const int crystal = DataManager::getInstance()->getCrystal();
  if (crystal != lastCrystal) {
    lastCrystal = crystal;
    if (crystal < 1) {
      removeChildByTag(kCrystalGlow);
    } else if (!getChildByTag(kCrystalGlow)) {
      auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e_c.png");
      glow->setPosition(xc() + 170, itemY());
      glow->setOpacity(0);
      addChild(glow, kGlowZ, kCrystalGlow);
      glow->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    }
  }
  if (crystal == shownCrystal_ && !label->getString().empty()) return;
  shownCrystal_ = crystal;
  setValue(label, Utils::formatNumberShort(BigInt(crystal)), -1);
}

void UI::redrawFigures() {
  shownCoin_ = BigInt(-1);
  shownDiamond_ = shownSeed_ = shownCrystal_ = -1;
  showCoin();
  showDiamond();
  showCrystalSeed();
  showCrystal();
}

void UI::show2xTime() {
  auto* data = DataManager::getInstance();
  if (!data->isCoin2xTime()) {
    if (getChildByTag(k2xBar)) removeChildByTag(k2xBar);
    // -1 matches no running time, so the next double-coin period writes its text at once.
    shown2xSeconds_ = -1;
    return;
  }
  auto* bar = getChildByTag(k2xBar);
  if (!bar) {
    bar = engine::Sprite::createWithSpriteFrameName("main_ad_2x_bar.png");
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    auto* d = engine::Director::getInstance();
    bar->setPosition(xc() - 283, d->getVisibleOrigin().y + d->getVisibleSize().height - 80);
    addChild(bar, kPlateZ, k2xBar);
    // A new bar has no label yet; forgetting the shown seconds makes the code below create and
    // fill it.
    shown2xSeconds_ = -1;
  }
  const int seconds = data->getCoin2xTime();
  if (seconds == shown2xSeconds_) return;
  shown2xSeconds_ = seconds;
  auto* label = dynamic_cast<engine::Label*>(bar->getChildByTag(k2xLabel));
  if (!label) {
    label = TranslateManager::getInstance()->getLabel("", 12);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(bar->getContentSize().width / 2 + 8, bar->getContentSize().height / 2);
    bar->addChild(label, 0, k2xLabel);
  }
  label->setString(Utils::intToHMS(seconds));
}
