// The bonus events: the goddess and the hidden characters, the bonus pig, the sleeping pig that
// pays the offline earnings, and the 2x-coin offer.
#include <cstdio>
#include <string>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/bonus_pig.h"
#include "game/battle/coin.h"
#include "game/battle/diamond.h"
#include "game/battle/game.h"
#include "game/battle/goddess.h"
#include "game/battle/ui.h"
#include "game/services/native_code_launcher.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"

namespace {

constexpr int kHiddenCharaKinds = 5;
constexpr float kHiddenCharaSeconds = 10.0f;
constexpr int kPigDelayRange = 480;
constexpr int kPigDelayPerRelicLv = 24;
constexpr int kSleepCoinMin = 10;
constexpr int kSleepCoinPieces = 10;
// The hidden characters and the pig show in colour from these background layer numbers on.
constexpr int kHiddenCharaColourLayer = 2;
constexpr int kPigColourLayer = 6;
const engine::Color3B kGold(254, 215, 0);
// Space kept between the header's plates and the 2x button below them.
constexpr float kHeaderClearance = 3.0f;

// The result is unsigned, so callers can reduce it with % and never get a negative number.
uint32_t rnd() {
  return engine::Director::getInstance()->getRandom()->next();
}

// A glow blinking for ever behind a button.
engine::Sprite* blinkingGlow(const char* frame, const engine::Color3B& color) {
  auto* glow = engine::Sprite::createWithSpriteFrameName(frame);
  glow->setColor(color);
  glow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  return glow;
}

}  // namespace

// ---- the goddess ----

void Game::spawnGoddess() {
  auto* data = DataManager::getInstance();
  // While the goddess help is still due, this always goes on to the goddess, so the player meets
  // her first. After that about one call in three brings one of the hidden characters 0 to 4
  // instead.
  if (!data->isShowHelp(rules::kHelpGoddessReward) && rnd() % 3 == 0) {
    showHiddenChara(static_cast<int>(rnd() % kHiddenCharaKinds));
    return;
  }
  auto* main = getMainLayer();
  // One goddess at a time: a call while she is on the field changes nothing.
  if (main->getChildByTag(tags::kGoddess)) return;
  Goddess* goddess = Goddess::create();
  goddess->setPosition(visibleOrigin.x + visibleSize.width,
                       visibleOrigin.y + visibleSize.height - 200.0f);
  main->addChild(goddess, tags::kGoddess, tags::kGoddess);
  goddess->move();
}

// Pauses the battle and opens the reward window. Nothing is paid here; the payment comes through
// receiveGoddessReward or increaseGoddessReward, which get the same reward and kind back.
void Game::tapGoddess() {
  auto* data = DataManager::getInstance();
  tapPauseBtn(false);
  AudioManager::getInstance()->playSE("se/present.mp3");
  if (getChildByTag(tags::kModalWindow)) return;
  // This stays 1 for a diamond, the outcome of four draws in ten once the help has been shown.
  // Coins replace it with three times the total enemy coin.
  BigInt reward = 1;
  bool isDiamond = true;
  // The first goddess always brings coins; later ones coins six times in ten.
  if (data->isShowHelp(rules::kHelpGoddessReward) || rnd() % 10 <= 5) {
    reward = data->getTotalEnemyCoin() * 3;
    isDiamond = false;
  }
  showGoddessWindow(reward, isDiamond);
}

// The goddess herself drops the reward, so she must still be on the field; without her nothing is
// paid.
void Game::payGoddessReward(const BigInt& reward, bool isDiamond) {
  auto* goddess = dynamic_cast<Goddess*>(getMainLayer()->getChildByTag(tags::kGoddess));
  if (!goddess) return;
  if (isDiamond) {
    goddess->dropDiamond(reward);
  } else {
    goddess->dropCoin(reward);
  }
}

// Opens the story once. The flag is tested and then marked before the story opens, so both reward
// paths may call this freely.
void Game::openGoddessHelp() {
  auto* data = DataManager::getInstance();
  if (!data->isShowHelp(rules::kHelpGoddessReward)) return;
  data->setShowHelp(rules::kHelpGoddessReward);
  openStory(helpPattern(rules::kHelpGoddessReward), nullptr);
}

void Game::receiveGoddessReward(const BigInt& reward, bool isDiamond) {
  payGoddessReward(reward, isDiamond);
  // A diamond is never offered while the help is still due, so skipping the call for diamonds
  // loses no help.
  if (!isDiamond) openGoddessHelp();
  tapResumeBtn();
}

// With a network the multiplied reward window opens first and the video starts after it, which is
// why the video's callback is empty. Without one, the battle resumes and the plain reward is paid
// straight away.
void Game::increaseGoddessReward(const BigInt& reward, bool isDiamond) {
  openGoddessHelp();
  tapPauseBtn(true);
  if (NativeCodeLauncher::isNetworkConnected()) {
    // The multiplied reward is offered at once; it does not wait for the video.
    finishedPlaying3x(reward, isDiamond);
    Voxmanager::getInstance()->VoxCallJava("IndexAD1");
    NativeCodeLauncher::playMovie([] {});
  } else {
    tapResumeBtn();
    payGoddessReward(reward, isDiamond);
  }
}

void Game::removeGoddess() {
  if (auto* goddess = dynamic_cast<Goddess*>(getMainLayer()->getChildByTag(tags::kGoddess))) {
    goddess->remove();
  }
}

// ---- hidden characters ----

void Game::showHiddenChara(int index) {
  // An index of 0 or more picks a new character, while a negative one redraws the current one.
  // hiddenCharaIndex holds the choice between calls and is -1 when no character is out.
  auto* data = DataManager::getInstance();
  auto* main = getMainLayer();
  auto* ground = main ? main->getChildByTag(tags::kGround) : nullptr;
  if (!ground) return;
  // A pig on the field blocks a new character, but one that is already out may still be redrawn.
  if (main->getChildByTag(tags::kBonusPig) && hiddenCharaIndex < 0) return;
  if (index >= 0) hiddenCharaIndex = index;
  if (hiddenCharaIndex < 0) return;
  const int bg = data->getCurrentBgNo();
  // The tap handler captures this copy and the background number, so it opens the character that
  // was drawn even if the current values have changed by then.
  const int shown = hiddenCharaIndex;
  const bool colour =
      data->isFeverTime() || data->getBgLayerNo(data->getArea()) > kHiddenCharaColourLayer;
  char frame[48];
  std::snprintf(frame, sizeof frame, colour ? "bg_%d_obj_%d.png" : "bg_%d_obj_%d_g.png", bg, shown);
  // Takes away the old picture and button but leaves hiddenCharaIndex as it is, so a redraw
  // replaces them instead of stacking a second set.
  removeHiddenChara();
  const engine::Size size = ground->getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  auto* picture = engine::Sprite::createWithSpriteFrameName(frame);
  picture->setPosition(centre);
  ground->addChild(picture, tags::kHiddenChara, tags::kHiddenChara);

  // An invisible spot over the character.
  auto* spot = engine::Sprite::create();
  spot->setTextureRect(engine::Rect(0, 0, 60, 60));
  spot->setOpacity(0);
  auto* button = engine::MenuItemSprite::create(spot, nullptr, [this, bg, shown](engine::Ref*) {
    auto* d = DataManager::getInstance();
    AudioManager::getInstance()->playSE("se/present.mp3");
    d->openHiddenChara(bg, shown);
    // Cleared so that the next showBg, which calls showHiddenChara(-1), does not bring the
    // character back.
    hiddenCharaIndex = -1;
    auto* field = getMainLayer();
    auto* floor = field->getChildByTag(tags::kGround);
    auto* menu = floor ? floor->getChildByTag(tags::kHiddenCharaButton) : nullptr;
    auto* item = menu ? menu->getChildByTag(0) : nullptr;
    if (item) {
      if (Diamond* diamond = Diamond::create(1, true)) {
        // The button hangs below the ground and the diamond goes into the main layer, so the
        // position passes through world coordinates.
        diamond->setPosition(
            field->convertToNodeSpace(menu->convertToWorldSpace(item->getPosition())));
        field->addChild(diamond, tags::kDrop, tags::kDrop);
        diamond->move();
      }
    }
    // Removal comes last because the diamond's position is read from the button, and this handler
    // belongs to that same button.
    removeHiddenChara();
  });
  button->setPosition(centre + data->getHiddenCharaBtnPosition(bg, shown));
  // The tap handler finds the button again by this tag.
  button->setTag(0);
  auto* menu = engine::Menu::create(button);
  menu->setPosition(engine::Vec2::ZERO);
  ground->addChild(menu, tags::kHiddenCharaButton, tags::kHiddenCharaButton);
  // An untapped character leaves after ten seconds, and the index is cleared along with it so that
  // no redraw revives it.
  scheduleOnce(
      [this](float) {
        hiddenCharaIndex = -1;
        removeHiddenChara();
      },
      kHiddenCharaSeconds, "removeHiddenChara");
}

void Game::removeHiddenChara() {
  auto* main = getMainLayer();
  auto* ground = main ? main->getChildByTag(tags::kGround) : nullptr;
  if (!ground) return;
  ground->removeChildByTag(tags::kHiddenChara);
  ground->removeChildByTag(tags::kHiddenCharaButton);
}

// ---- the bonus pig ----

void Game::spawnBonusPig() {
  // A spawn that is already waiting keeps its delay; further calls neither restart it nor add
  // another.
  if (isScheduled("spawnBonusPig")) return;
  const int level = DataManager::getInstance()->getRelicLv(rules::kRelicBonusPig);
  int range = level > 0 ? kPigDelayRange - kPigDelayPerRelicLv * level : kPigDelayRange;
  // A relic level past the cap would leave no range at all.
  if (range < 1) range = 1;
  // The + 1 turns 0..range - 1 into 1..range, so the delay is never zero.
  const float delay = static_cast<float>(rnd() % static_cast<uint32_t>(range) + 1);
  scheduleOnce(
      [this](float) {
        auto* data = DataManager::getInstance();
        auto* main = getMainLayer();
        // One pig at a time.
        if (main->getChildByTag(tags::kBonusPig)) return;
        BonusPig* pig = BonusPig::create();
        main->addChild(pig, tags::kBonusPig, tags::kBonusPig);
        pig->spawn();
        // Fever and layer are read when the timer fires, not when it was set, so the pig matches
        // the field it appears on.
        if (data->isFeverTime() || data->getBgLayerNo(data->getArea()) >= kPigColourLayer) {
          pig->setGrayScale(false);
          pig->changeSpriteFrame();
        }
        // The timer may fire during a pause, and a new node does not take the pause over by
        // itself.
        if (paused) pig->pauseTree();
      },
      delay, "spawnBonusPig");
}

void Game::setBonusPigGray(bool gray) {
  auto* main = getMainLayer();
  auto* pig = main ? dynamic_cast<BonusPig*>(main->getChildByTag(tags::kBonusPig)) : nullptr;
  if (!pig) return;
  pig->setGrayScale(gray);
  pig->changeSpriteFrame();
}

// ---- the sleeping pig ----

void Game::showSleepCoin() {
  auto* data = DataManager::getInstance();
  // Removing the old button first makes the call repeatable: it refreshes the button, or takes it
  // away when fewer than 10 coins are stored.
  removeChildByTag(tags::kSleepPigButton);
  if (data->getSleepCoin() < BigInt(kSleepCoinMin)) return;
  showHelp(rules::kHelpSleepingPig);
  const engine::Vec2 at(visibleOrigin.x + visibleSize.width - 50.0f,
                        visibleOrigin.y + visibleSize.height - 220.0f);
  auto* menu = makeButton(this, "main_pig_0.png", at, tags::kSleepPigButton, [this] { tapPig(); });
  auto* glow = blinkingGlow("p_aura_e3.png", kGold);
  glow->setPosition(at);
  glow->setName(kSleepPigGlowName);
  // The glow is a child of the menu, so it lies behind the pig and goes away together with the
  // button.
  menu->addChild(glow, -1);
}

void Game::tapPig() {
  auto* data = DataManager::getInstance();
  BigInt s = data->getSleepCoin();
  if (data->isCoin2xTime()) s *= 2;
  if (s.sign() == 0) return;
  AudioManager::getInstance()->playSE("se/present.mp3");
  const BigInt piece = s / kSleepCoinPieces;
  auto* main = getMainLayer();
  auto* camera = getChildByTag(tags::kCameraLayer);
  // Each coin flies from the pig to the header; the remainder of the division is not paid.
  for (int i = 0; i < kSleepCoinPieces; ++i) {
    Coin* coin = Coin::create(piece, true);
    if (!coin) continue;
    const float dx = static_cast<float>(rnd() % 50) * ((rnd() & 1) ? 1.0f : -1.0f);
    const float dy = static_cast<float>(rnd() % 50) * ((rnd() & 1) ? 1.0f : -1.0f);
    coin->setPosition(visibleOrigin.x + visibleSize.width - 50.0f + dx - main->getPositionX(),
                      visibleOrigin.y + visibleSize.height - 220.0f + dy - camera->getPositionY());
    main->addChild(coin, tags::kDrop, tags::kDrop);
    coin->deposit();
  }
  data->setSleepCoin(BigInt(0));
  const BigInt paid = piece * kSleepCoinPieces;
  data->addSleepCoinPaid(paid);
  removeChildByTag(tags::kSleepPigButton);
  showNotice(rules::kNoticeCoinGet, Utils::formatNumberShort(paid));
}

// ---- 2x coins ----

void Game::show2xBtn() {
  auto* data = DataManager::getInstance();
  if (!data->getTutorialEndFlg() || data->isCoin2xTime()) return;
  if (!NativeCodeLauncher::isPreparedMovie()) {
    removeChildByTag(tags::kCoin2xButton);
    return;
  }
  if (getChildByTag(tags::kCoin2xButton)) return;
  auto* menu =
      makeButton(this, "main_ad_2x_cat.png", engine::Vec2::ZERO, tags::kCoin2xButton, [this] {
        AudioManager::getInstance()->playSE("se/btn.mp3");
        show2xWindow();
      });
  auto* item = menu->getChildByTag(0);
  item->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  item->setPosition(visibleOrigin.x + visibleSize.width / 2 - 283.0f,
                    visibleOrigin.y + visibleSize.height - 80.0f);
  // The button stands in the slot the 2x time bar takes later, between the header's plates and
  // the notices; a picture taller than that slot is drawn smaller rather than under the coins.
  if (auto* header = getChildByTag(tags::kHeader))
    if (auto* plate = header->getChildByTag(UI::kCoinPlate)) {
      const float headerBottom = header->convertToWorldSpace(plate->getBoundingBox().origin).y;
      const float room = headerBottom - kHeaderClearance - item->getPositionY();
      const float height = item->getContentSize().height;
      if (room > 0 && height > room) item->setScale(room / height);
    }
  auto* badge = engine::Sprite::createWithSpriteFrameName("main_ad_2x_0.png");
  const engine::Size size = item->getContentSize();
  badge->setPosition(size.width - 20.0f, size.height / 2);
  badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.9f))));
  item->addChild(badge);
}

void Game::watch2xVideo() {
  AudioManager::getInstance()->playSE("se/btn.mp3");
  tapPauseBtn(true);
  Voxmanager::getInstance()->VoxCallJava("IndexAD0");
  // The video's callback can outlive this battle. It holds only a weak reference to the flag and
  // tests it before using this, since touching a destroyed battle would be undefined behaviour.
  std::weak_ptr<bool> live = alive;
  NativeCodeLauncher::playMovie([this, live] {
    auto flag = live.lock();
    // The battle may have been replaced while the video played.
    if (!flag || !*flag) return;
    removeChildByTag(tags::kCoin2xButton);
    // The 2x time starts only in the callback, unlike the goddess reward, which is offered before
    // its video plays.
    finishedPlaying();
  });
}

void Game::finishedPlaying() {
  DataManager::getInstance()->startCoin2xTime();
}
