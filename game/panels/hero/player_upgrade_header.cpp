// The hero tab's header: close and unit buttons, and the two timed boosts (auto-finger and the
// fever bonus) with their reward videos.
#include <memory>

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scale9_sprite.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/story/story_list.h"
#include "game/services/device_time_checker.h"
#include "game/services/native_code_launcher.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::hero_panel;

// Builds the hero tab's header and runs its two timed boosts. A timer compares DataManager's
// remaining times with the state of the two boost buttons, rebuilds a button when the two disagree
// and otherwise rewrites its time. Auto-finger is paid for in a window, by video or diamonds,
// while the fever bonus button goes straight to the video. Both videos pass through
// playRewardVideo, which checks the device time first and hands out the reward in a callback.
// Callbacks that may outlive the panel hold a copy of the shared alive flag and test it before
// touching the panel.
constexpr float kAutoFingerSeconds = 180.0f;
constexpr int kAutoFingerDiamonds = 5;
constexpr int kTimeLabelTag = 1;
constexpr const char* kDiamondLabelName = "diamondlabel";
constexpr engine::Color3B kWindowButtonColor{113, 185, 200};
constexpr engine::Color4B kWindowText{51, 51, 51, 255};

// The tag belongs to the menu, and the item is that menu's child with tag 0. The result is null if
// either is missing, so callers have to test it.
engine::MenuItem* headerItem(engine::Node* panel, int tag) {
  auto* menu = panel->getChildByTag(tag);
  return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0)) : nullptr;
}

// Takes a null item, and leaves an item without a time label alone, since the boost buttons carry
// that label only while their time runs. The text is set only when it differs, which avoids
// rebuilding the label on each tick.
void setTimeLabel(engine::MenuItem* item, int seconds) {
  if (!item) return;
  auto* label = dynamic_cast<engine::Label*>(item->getChildByTag(kTimeLabelTag));
  const std::string text = Utils::intToHMS2(seconds);
  if (label && label->getString() != text) label->setString(text);
}

// A window button: "window_button_0.png" tinted, a caption, the pressed picture 1.05 larger.
engine::MenuItemSprite* windowButton(const std::string& caption, std::function<void()> onPress) {
  auto* normal = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("window_button_0.png");
  pressed->setScale(1.05f);
  auto* item = engine::MenuItemSprite::create(normal, pressed, [onPress](engine::Ref*) {
    if (onPress) onPress();
  });
  item->setColor(kWindowButtonColor);
  normal->setColor(kWindowButtonColor);
  pressed->setColor(kWindowButtonColor);
  auto* label = TranslateManager::getInstance()->getTLabel(caption, 26);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
  item->addChild(label, 2);
  return item;
}

}  // namespace

void PlayerUpgrade::showHeader() {
  showCloseBtn([this] {
    if (Game* game = getGame()) game->togglePlayerUpgrade();
  });
  showUnitBtn();
  showStoryBtn();
  showFeverBonusBtn();
  showAutoFingerBtn();
  // Scheduled once for the whole header under a fixed name; it looks the buttons up by tag on each
  // tick because the show methods may have replaced them in the meantime.
  schedule(
      [this](float) {
        auto* data = DataManager::getInstance();
        auto* finger = headerItem(this, tg::kAutoFingerButton);
        const bool fingerRuns = data->getAutoFingerTime() > 0.0f;
        // True in two cases: the boost runs but the button is still enabled, or the boost is over
        // and the button is still disabled. Both need the other look, so the button is rebuilt.
        // When the boost runs and the button is already disabled, only the time text is updated.
        if (finger && fingerRuns != !finger->isEnabled()) {
          showAutoFingerBtn();
        } else if (fingerRuns) {
          setTimeLabel(finger, static_cast<int>(data->getAutoFingerTime()));
        }
        auto* fever = headerItem(this, tg::kFeverBonusButton);
        const bool feverWaits = data->getFeverBonusWaitTime() > 0;
        // The same comparison as for auto-finger, with the waiting time in place of the running
        // time: a wait above 0 calls for a disabled button.
        if (fever && feverWaits != !fever->isEnabled()) {
          showFeverBonusBtn();
        } else if (feverWaits) {
          setTimeLabel(fever, data->getFeverBonusWaitTime());
        }
      },
      "headerTimers");
}

void PlayerUpgrade::showStoryBtn() {
  addHeaderButton("tab_header_story.png", -135.0f, tg::kStoryButton, [this] {
    if (Game* game = getGame()) StoryList::open(game);
  });
  toggleStoryNewBadge();
}

void PlayerUpgrade::toggleStoryNewBadge() {
  // The badge event can arrive while there is no header, as during the tutorial; without the story
  // button there is nothing to mark.
  if (!getChildByTag(tg::kStoryButton)) return;
  auto* badge = getChildByTag(tg::kStoryBadge);
  const bool show = DataManager::getInstance()->haveNewStoryFiles();
  if (!show) {
    if (badge) badge->removeFromParent();
    return;
  }
  // A badge that is already there stays, so its blinking is not restarted by each event.
  if (badge) return;
  auto* fresh = engine::Sprite::createWithSpriteFrameName("new_1.png");
  fresh->setPosition(headerPoint(-100.0f) + engine::Vec2(0.0f, 22.0f));
  // One blink takes 2 seconds: half a second out, half a second in, then a full second at rest.
  fresh->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f),
                               engine::DelayTime::create(1.0f))));
  addChild(fresh, 11, tg::kStoryBadge);
}

void PlayerUpgrade::showAutoFingerBtn() {
  auto* data = DataManager::getInstance();
  auto* item = addHeaderButton("tab_header_finger_0.png", 135.0f, tg::kAutoFingerButton, [this] {
    // Tested again at the tap, because the button can stay enabled until the next timer tick after
    // the boost has started.
    if (DataManager::getInstance()->getAutoFingerTime() > 0.0f) return;
    AudioManager::getInstance()->playSE("se/btn.mp3");
    showAutoFingerWindow();
  });
  const engine::Size size = item->getContentSize();
  if (data->getAutoFingerTime() > 0.0f) {
    item->setEnabled(false);
    // The cast drops the fraction, so 179.6 seconds are shown as 179. The label's tag below is
    // what setTimeLabel uses to find it.
    auto* label = TranslateManager::getInstance()->getLabel(
        Utils::intToHMS2(static_cast<int>(data->getAutoFingerTime())), 12);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(size.width * 0.5f, 12.0f);
    item->addChild(label, 2, kTimeLabelTag);
  } else {
    auto* marker = engine::Sprite::createWithSpriteFrameName("tab_header_finger_1.png");
    marker->setPosition(size.width - 12.0f, size.height - 12.0f);
    item->addChild(marker, 2);
  }
}

// Shared by the video and the diamond purchase. The time is set to 180 seconds, not added to what
// is left, and the button is rebuilt at once so that it shows the countdown without waiting for
// the timer.
void PlayerUpgrade::grantAutoFinger() {
  DataManager::getInstance()->setAutoFingerTime(kAutoFingerSeconds);
  if (Game* game = getGame()) game->showNotice(rules::kNoticeAutoFinger, "");
  showAutoFingerBtn();
}

void PlayerUpgrade::showAutoFingerWindow() {
  Game* game = getGame();
  // An open window blocks this one: modal windows share a single tag on the game node.
  if (!game || game->getChildByTag(tags::kModalWindow)) return;
  auto* tm = TranslateManager::getInstance();
  auto* modal = Modal::create();
  modal->createWindow(engine::Size(visibleSize.width, 400.0f), true);
  auto* layer = modal->getChildLayer();
  const float cx = centre.x;
  const float cy = centre.y;

  auto* title = tm->getTLabel("auto_finger_time", 30);
  title->setTextColor(kWindowText);
  title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  title->setPosition(cx, cy + 165.0f);
  layer->addChild(title);
  auto* picture1 = engine::Sprite::createWithSpriteFrameName("tutorial_img_01.png");
  picture1->setPosition(cx - 110.0f, cy + 95.0f);
  layer->addChild(picture1);
  auto* picture0 = engine::Sprite::createWithSpriteFrameName("tutorial_img_00.png");
  picture0->setScale(0.6f);
  picture0->setPosition(cx + 110.0f, cy + 95.0f);
  layer->addChild(picture0);
  auto* detail2 = tm->getTLabel("auto_finger_detail2", 18);
  detail2->setTextColor(kWindowText);
  detail2->setWidth(460.0f);
  detail2->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  detail2->setPosition(cx, cy + 30.0f);
  layer->addChild(detail2);
  auto* box = engine::Scale9Sprite::createWithSpriteFrameName("avatar_bonus_bg.png",
                                                              engine::Rect(30, 30, 40, 40));
  box->setContentSize(engine::Size(486.0f, 90.0f));
  box->setColor(engine::Color3B(150, 150, 150));
  box->setPosition(cx, cy - 45.0f);
  layer->addChild(box);
  auto* detail = tm->getTLabel("auto_finger_detail", 16);
  detail->setWidth(450.0f);
  detail->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  detail->setPosition(cx, cy - 45.0f);
  layer->addChild(detail, 1);

  // The button callbacks are created before the menu that will hold them. They share this holder,
  // which is null for now and is filled once the menu exists, so disableBoth can reach the menu
  // when a button is pressed.
  auto menuHolder = std::make_shared<engine::Menu*>(nullptr);
  auto disableBoth = [menuHolder] {
    if (*menuHolder) (*menuHolder)->setEnabled(false);
  };
  std::shared_ptr<bool> live = alive;
  auto* video = windowButton("using", [this, live, modal, disableBoth] {
    if (!*live) return;
    // Both choices are switched off before the window starts to close, so another tap cannot
    // request a second video or spend diamonds as well.
    disableBoth();
    modal->close();
    playRewardVideo([this, live] {
      // The flag is tested a second time because the reward arrives only after the time check and
      // the video, and the panel may be gone by then.
      if (*live) grantAutoFinger();
    });
  });
  video->setPosition(cx - 120.0f, cy - 150.0f);
  auto* play = engine::Sprite::createWithSpriteFrameName("window_move.png");
  play->setScale(0.6f);
  play->setPosition(30.0f, video->getContentSize().height * 0.5f);
  play->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 0.7f), engine::ScaleTo::create(0.5f, 0.6f))));
  video->addChild(play, 3);

  engine::MenuItemSprite* diamond = nullptr;
  diamond = windowButton("using", [this, live, modal, disableBoth, layer] {
    if (!*live) return;
    auto* data = DataManager::getInstance();
    // Exactly 5 diamonds are enough and leave 0. With fewer, nothing is charged, the window stays
    // open with both choices usable, and the price flashes red.
    if (data->getDiamond() >= kAutoFingerDiamonds) {
      disableBoth();
      data->setDiamond(data->getDiamond() - kAutoFingerDiamonds);
      grantAutoFinger();
      modal->close();
      return;
    }
    AudioManager::getInstance()->playSE("se/error.mp3");
    if (auto* price = layer->getChildByName(kDiamondLabelName)) {
      // Ends a flash that is still running and resets the scale, so quick repeated taps do not
      // pile up actions or leave the price stretched.
      price->stopAllActions();
      price->setScale(1.0f);
      price->runAction(engine::Sequence::create(
          engine::TintTo::create(0.0f, 255, 0, 0), engine::ScaleTo::create(0.1f, 1.0f, 1.2f),
          engine::ScaleTo::create(0.1f, 1.0f, 1.0f), engine::ScaleTo::create(0.1f, 1.0f, 1.2f),
          engine::ScaleTo::create(0.1f, 1.0f, 1.0f), engine::TintTo::create(0.0f, 255, 255, 255)));
    }
  });
  diamond->setPosition(cx + 120.0f, cy - 150.0f);
  auto* costBg = engine::Sprite::createWithSpriteFrameName("cost_bg_relic_d.png");
  costBg->setPosition(cx + 120.0f, cy - 100.0f);
  layer->addChild(costBg, 2);
  auto* gem = engine::Sprite::createWithSpriteFrameName("drop_img_d.png");
  gem->setScale(0.7f);
  gem->setPosition(cx + 80.0f, cy - 100.0f);
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
  glow->setColor(engine::Color3B(0, 193, 221));
  glow->setScale(0.5f);
  glow->setPosition(gem->getPosition());
  layer->addChild(glow, 2);
  layer->addChild(gem, 3);
  auto* price = tm->getLabel(Utils::format("%d", kAutoFingerDiamonds), 20);
  price->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  price->setPosition(cx + 130.0f, cy - 100.0f);
  price->setName(kDiamondLabelName);
  layer->addChild(price, 3);

  auto* menu = engine::Menu::createWithArray({video, diamond});
  menu->setPosition(engine::Vec2::ZERO);
  *menuHolder = menu;
  layer->addChild(menu, 5);
  // The constant serves as both draw order and tag; the tag is what the checks for an open window
  // look for.
  game->addChild(modal, tags::kModalWindow, tags::kModalWindow);
}

void PlayerUpgrade::showFeverBonusBtn() {
  auto* data = DataManager::getInstance();
  std::shared_ptr<bool> live = alive;
  auto* item =
      addHeaderButton("tab_header_skillad_0.png", 0.0f, tg::kFeverBonusButton, [this, live] {
        if (DataManager::getInstance()->getFeverBonusWaitTime() > 0) return;
        AudioManager::getInstance()->playSE("se/btn.mp3");
        // With no video ready the tap ends here, after its sound, and the button stays as it was.
        if (!NativeCodeLauncher::isPreparedMovie()) return;
        if (auto* fever = headerItem(this, tg::kFeverBonusButton)) fever->setEnabled(false);
        playRewardVideo([this, live] {
          if (!*live) return;
          auto* dm = DataManager::getInstance();
          dm->startFever();
          dm->useFeverBonus();
          removeChildByName("help13");
          // Comes after startFever and useFeverBonus because the rebuilt button picks its look
          // from the waiting time as it stands at that moment.
          showFeverBonusBtn();
        });
      });
  const engine::Size size = item->getContentSize();
  // While the wait lasts, the button is disabled and carries a clock and the time label; otherwise
  // it gets the pulsing play mark and the star. The timer in showHeader switches between the two
  // by calling this method again.
  if (data->getFeverBonusWaitTime() > 0) {
    item->setEnabled(false);
    auto* clock = engine::Sprite::createWithSpriteFrameName("tab_header_skillad_3.png");
    clock->setScale(0.6f);
    clock->setPosition(size.width * 0.5f, size.height * 0.6f);
    item->addChild(clock, 2);
    auto* label = TranslateManager::getInstance()->getLabel(
        Utils::intToHMS2(data->getFeverBonusWaitTime()), 12);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(size.width * 0.5f, 12.0f);
    item->addChild(label, 2, kTimeLabelTag);
  } else {
    // In the corners, clear of the button's own caption.
    auto* play = engine::Sprite::createWithSpriteFrameName("tab_header_skillad_1.png");
    play->setScale(0.5f);
    play->setPosition(size.width - 12.0f, size.height - 10.0f);
    play->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 0.5f), engine::ScaleTo::create(0.5f, 0.45f))));
    item->addChild(play, 2);
    auto* star = engine::Sprite::createWithSpriteFrameName("tab_header_skillad_2.png");
    star->setScale(0.5f);
    star->setPosition(12.0f, size.height - 10.0f);
    item->addChild(star, 2);
  }
}

void PlayerUpgrade::playRewardVideo(std::function<void()> onComplete) {
  Game* game = getGame();
  if (!game) return;
  // Clears a spinner left by an earlier request, so that one at most is shown.
  game->removeChildByTag(tags::kLoadingSpinner);
  auto* spinner = engine::Sprite::createWithSpriteFrameName("loading.png");
  spinner->setPosition(centre);
  spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
  game->addChild(spinner, tags::kLoadingSpinner, tags::kLoadingSpinner);
  std::shared_ptr<bool> live = alive;
  // The check answers through a callback, so the panel, the game and the flag are all looked at
  // afresh inside it. Only an accepted time leads to the video; a rejection and any other result
  // each show their own warning.
  DeviceTimeChecker::getInstance()->check([this, live, onComplete](DeviceTimeCheckerResult result) {
    if (!*live) return;
    Game* g = getGame();
    if (!g) return;
    // Removed before the result is examined, so that neither a warning nor the video appears with
    // the spinner still turning.
    g->removeChildByTag(tags::kLoadingSpinner);
    if (result == kDeviceTimeRejected) {
      g->showWarningWindow(TranslateManager::getInstance()->getString("device_time_warning"));
      // The fever button may have been disabled by the tap that led here, so a failed check
      // rebuilds it from the current waiting time.
      showFeverBonusBtn();
      return;
    }
    if (result != kDeviceTimeAccepted) {
      g->showWarningWindow(TranslateManager::getInstance()->getString("network_warning"));
      showFeverBonusBtn();
      return;
    }
    // Asked here even though the fever button has already asked: the time check takes a while, and
    // the auto-finger window does not ask at all.
    if (!NativeCodeLauncher::isPreparedMovie()) return;
    g->tapPauseBtn(false);
    Voxmanager::getInstance()->VoxCallJava("IndexAD0");
    NativeCodeLauncher::playMovie([live, onComplete] {
      // The completion runs only while the panel exists, since the callbacks handed in work on the
      // panel.
      if (*live && onComplete) onComplete();
    });
  });
}
