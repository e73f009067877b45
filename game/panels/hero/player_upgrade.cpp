// The hero tab's creation, its list and the hero row: level, level-up button, picture.
#include "game/panels/hero/player_upgrade.h"

#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/price_button_look.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::hero_panel;

// Builds the hero tab as a scroll list and keeps its hero row in step with DataManager, which
// holds the level, coins, unit and avatar. Creation adds the rows, the header once the tutorial
// has ended, and event listeners that onExit removes again. The level-up button is registered for
// refreshing, and its callback recolours it and rewrites its texts; a tap raises the level and
// charges the price. Parts are found again by tag or name, so the row background has to exist
// before the pieces that are positioned from it.
constexpr float kInnerHeight = 1430.0f;
constexpr float kHeroRowFromTop = 55.0f;
constexpr PriceButtonTags kHeroButtonTags{tg::kHeroPlate, tg::kHeroPrice, tg::kHeroTitle,
                                          tg::kHeroDetail};
constexpr const char* kLevelName = "lname";
constexpr const char* kBonusCaptionName = "bonusCaption";
constexpr const char* kBonusLineName = "bonusLine";

engine::Label* labelByTag(engine::Node* parent, int tag) {
  return parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr;
}

}  // namespace

// The panel is autoreleased only once init has succeeded; if init fails it is deleted here and the
// caller gets null.
PlayerUpgrade* PlayerUpgrade::create() {
  auto* panel = new PlayerUpgrade();
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool PlayerUpgrade::init() {
  if (!initPanel({tg::kScroll, kInnerHeight, tg::kUnitButton, tg::kCloseButton})) return false;
  showBacking();
  showScrollView();
  showScrollContent();
  if (DataManager::getInstance()->getTutorialEndFlg()) showHeader();
  scheduleUpdate();

  // The handlers capture this, so their handles are kept in listeners for onExit to remove; a
  // handler left registered would call into a panel that is gone.
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  listeners.push_back(dispatcher->addCustomEventListener(
      events::kShowEquipBtnChara, [this](engine::EventCustom*) { showEquipBtnChara(); }));
  listeners.push_back(dispatcher->addCustomEventListener(
      events::kShowActiveSkillDetail, [this](engine::EventCustom*) {
        for (int i = 0; i < rules::kSkillNum; ++i) showActiveSkillDetail(i);
      }));
  listeners.push_back(dispatcher->addCustomEventListener(
      events::kToggleStoryNewBadge, [this](engine::EventCustom*) { toggleStoryNewBadge(); }));
  return true;
}

// Clears the list after removing the listeners, so a second exit finds nothing to remove twice.
void PlayerUpgrade::onExit() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (auto* listener : listeners) dispatcher->removeEventListener(listener);
  listeners.clear();
  UpgradePanel::onExit();
}

int PlayerUpgrade::getUnit() const {
  return DataManager::getInstance()->getUnitPlayer();
}

void PlayerUpgrade::setUnit(int unit) {
  DataManager::getInstance()->setUnitPlayer(unit);
}

// The price, level count and gain on the level-up button depend on the unit, so a change is
// reported to DataManager; setLvUpBtnColor asks it for getReloadPlayerLvupBtn before an unforced
// redraw.
void PlayerUpgrade::onUnitChanged() {
  DataManager::getInstance()->reloadPlayerLvupBtn();
}

void PlayerUpgrade::showScrollContent() {
  showHeroRow();
  showPrestigeBtn();
  initSkillBtn();
}

void PlayerUpgrade::showHeroRow() {
  auto* scroll = getScrollView();
  auto* data = DataManager::getInstance();
  // The background comes first because the level-up button, the equipment button, the picture and
  // the bonus lines all look it up by tag. Its height counts from the top of the list: 1430 - 55 =
  // 1375.
  upgrade_rows::addRow(scroll, "tab_chara_bg_0.png", kInnerHeight - kHeroRowFromTop, tg::kHeroRowBg,
                       tg::kHeroRowLine, data->getTabLineBgColor(data->getPlayerLv()));
  showLv();
  showLvUpBtn();
  showEquipBtn();
  showEquipBtnChara();
  showCustomizeBonus();
}

// Looks the button up on each call instead of keeping a pointer, because showLvUpBtn replaces it.
// The result is null before the list or the button exists.
CButton* PlayerUpgrade::lvUpButton() const {
  auto* scroll = getScrollView();
  return scroll ? dynamic_cast<CButton*>(scroll->getChildByTag(tg::kLevelUpButton)) : nullptr;
}

void PlayerUpgrade::showLvUpBtn() {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kHeroRowBg);
  if (auto* old = lvUpButton()) {
    // The old button has to leave the refresh list before it leaves the scene, or the list would
    // still refer to a removed button.
    forgetRefreshedButton(old);
    old->removeFromParent();
  }
  auto* button = CButton::create();
  price_button::decorate(button, kHeroButtonTags);
  button->setPosition(row->getPositionX() + 200.0f, row->getPositionY() - 4.0f);
  button->setCallback([this] { setLvUpBtnColor(false); });
  button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) tapLvUpBtn();
  });
  scroll->addChild(button, 5, tg::kLevelUpButton);
  addRefreshedButton(button);
  // A new button has no texts or colour yet, so this first draw is forced. It must follow
  // addChild, because setLvUpBtnColor finds the button by its tag.
  setLvUpBtnColor(true);
}

int PlayerUpgrade::getLvUpNum() {
  auto* data = DataManager::getInstance();
  const int u = data->getUnitNum(data->getUnitPlayer());
  if (u == 1) return 1;
  // Buying the most stops at the hero's last level.
  if (data->getUnitPlayer() == rules::kUnitMax)
    return data->getPlayerAffordableLv(rules::kMaxPlayerLv - data->getPlayerLv());
  return data->getPlayerMaxUpLv(u);
}

BigInt PlayerUpgrade::getCost() {
  auto* data = DataManager::getInstance();
  const int n = getLvUpNum();
  return data->getPlayerLvUpCost(n == 0 ? 1 : n);
}

bool PlayerUpgrade::hasLvUpCost() {
  return getCost() <= DataManager::getInstance()->getCoin();
}

void PlayerUpgrade::tapLvUpBtn() {
  auto* data = DataManager::getInstance();
  const int level = data->getPlayerLv();
  if (level >= rules::kMaxPlayerLv) return;
  Game* game = getGame();
  if (level == 1 && !data->getTutorialEndFlg() && game) game->tutorial();
  if (!hasLvUpCost()) return;
  if (data->getTutorialState() == rules::kTutorialHeroLevelState) data->incTutorialState();
  const BigInt price = getCost();
  const int gained = getLvUpNum();
  if (gained <= 0) return;
  AudioManager::getInstance()->playSE("se/lvup.mp3");
  data->setPlayerLv(level + gained);
  data->subCoin(price);
  showLv();
  showLvUpLabel();
  DataManager::postEvent(events::kReloadAchivement);
  if (game) game->showTapDamage();
}

void PlayerUpgrade::showLvUpLabel() {
  auto* button = lvUpButton();
  if (!button) return;
  auto* data = DataManager::getInstance();
  const int level = data->getPlayerLv();
  if (level >= rules::kMaxPlayerLv) {
    price_button::setTexts(button, kHeroButtonTags, "---", "", "");
    return;
  }
  const int u = data->getUnitNum(data->getUnitPlayer());
  std::string title = "Level Up";
  int k = 1;
  if (u > 1) {
    const int n = getLvUpNum();
    if (n >= 1 && n <= u) title += Utils::format(" x %d", n);
    k = n > 0 ? n : 1;
  }
  const BigInt gain = data->getPlayerTdmg(level + k) - data->getPlayerTdmg(level);
  price_button::setTexts(button, kHeroButtonTags, Utils::formatNumberShort(getCost()), title,
                         "+" + Utils::formatNumberShort(gain) + " DMG");
}

void PlayerUpgrade::setLvUpBtnColor(bool force) {
  auto* button = lvUpButton();
  if (!button) return;
  auto* data = DataManager::getInstance();
  if (data->getTutorialEndFlg() && !force && !data->getReloadPlayerLvupBtn()) return;
  if (data->getPlayerLv() < rules::kMaxPlayerLv) {
    price_button::setAffordable(button, hasLvUpCost());
  } else {
    price_button::setAffordable(button, true);
  }
  showLvUpLabel();
}

void PlayerUpgrade::showLv() {
  auto* scroll = getScrollView();
  if (!scroll) return;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const int level = data->getPlayerLv();
  const std::string text =
      level >= rules::kMaxPlayerLv ? std::string("Lv.Max") : Utils::format("Lv.%d", level);
  const float y = kInnerHeight - 27.0f;
  const float x = scroll->getInnerContainerSize().width * 0.5f;
  auto* label = labelByTag(scroll, tg::kLevelLabel);
  if (!label) {
    label = tm->getLabel(text, 16);
    // Anchored at its right edge, the number ends at x + 100, while the title below starts at x -
    // 145 from its left edge. The two share the 245 units between those points, so a long title
    // can run into the number.
    label->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    label->setPosition(x + 100.0f, y);
    scroll->addChild(label, 6, tg::kLevelLabel);
  } else if (label->getString() != text) {
    label->setString(text);
  }
  scroll->removeChildByName(kLevelName);
  auto* title = tm->getLabel(tm->getLvTitle(level), 16);
  title->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  title->setTextColor(engine::Color4B(upgrade_rows::kRowTextColor.r, upgrade_rows::kRowTextColor.g,
                                      upgrade_rows::kRowTextColor.b, 255));
  title->setPosition(x - 145.0f, y);
  title->setName(kLevelName);
  scroll->addChild(title, 6);
  // The line colour depends on the level too, so it has to follow each level change along with the
  // texts.
  upgrade_rows::setLineColor(scroll, tg::kHeroRowLine, data->getTabLineBgColor(level));
}

void PlayerUpgrade::showEquipBtnChara() {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kHeroRowBg) : nullptr;
  if (!row) return;
  auto* data = DataManager::getInstance();
  const int avatar = data->getEquipAvatar(0);
  const int upgrade = data->getPlayerAvatarUpgradeLv(avatar);
  const std::string base = frameName("hero_%02d_0.png", avatar);
  auto* clip = upgrade_rows::addClippedPicture(scroll, row, base, engine::Vec2(62.0f, 50.0f), true,
                                               tg::kHeroPicture);
  // Upgrade levels 5 to 9 use the "m" overlay and 10 upwards the "c" overlay: avatar 3 at level 7
  // combines hero_03_0.png with hero_03_m.png. If no combined frame comes back, the plain picture
  // stays.
  if (clip && upgrade >= 5) {
    const std::string overlay =
        frameName("hero_%02d_", avatar) + (upgrade >= 10 ? "c" : "m") + ".png";
    if (auto* frame = Utils::getCombineSpriteFrame(base, overlay)) {
      if (auto* picture = dynamic_cast<engine::Sprite*>(clip->getChildren().front()))
        picture->setSpriteFrame(frame);
    }
  }
  showDevelopmentMark();
}

void PlayerUpgrade::showDevelopmentMark() {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kHeroRowBg) : nullptr;
  if (!row) return;
  // The old mark and countdown go first, so a repeated call replaces them and a status of 0 leaves
  // the row without either. Status 1 then draws mark and countdown, status 2 just its own mark.
  scroll->removeChildByTag(tg::kDevelopmentMark);
  scroll->removeChildByTag(tg::kDevelopmentTime);
  auto* data = DataManager::getInstance();
  const int status = data->getDevelopmentStatusPlayer();
  // Without a development the mark would promise a screen this tab does not open.
  if (status == 0) return;
  auto* mark = engine::Sprite::createWithSpriteFrameName(status == 2 ? "tab_chara_up_1.png"
                                                                     : "tab_chara_up_0.png");
  mark->setPosition(upgrade_rows::inRow(row, 100.0f, 30.0f));
  scroll->addChild(mark, 7, tg::kDevelopmentMark);
  if (status != 1) return;
  auto* plate = engine::Sprite::createWithSpriteFrameName("tab_chara_bg_up.png");
  plate->setPosition(upgrade_rows::inRow(row, 40.0f, 74.0f));
  auto* time = TranslateManager::getInstance()->getLabel(
      Utils::intToHMS(data->getDevelopmentTimePlayer()), 12);
  time->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  time->setRotation(-45.0f);
  time->setPosition(plate->getContentSize().width * 0.5f, plate->getContentSize().height * 0.5f);
  time->setTag(0);
  plate->addChild(time);
  // Scheduled on the plate and not on the panel, so the countdown belongs to the node that the
  // next showDevelopmentMark removes and rebuilds.
  plate->schedule(
      [this, plate](float) {
        auto* dm = DataManager::getInstance();
        auto* label = labelByTag(plate, 0);
        const int left = dm->getDevelopmentTimePlayer();
        // Reaching zero seconds is not enough to finish: while the status is still 1 the label
        // keeps showing the time, and the success text waits until the status has changed as well.
        if (left > 0 || dm->getDevelopmentStatusPlayer() == 1) {
          if (label) label->setString(Utils::intToHMS(left));
          return;
        }
        if (label) label->setString(TranslateManager::getInstance()->getString("success_upgrade"));
        // Unscheduling itself keeps the badge toggle below from running again on later ticks.
        plate->unschedule("countdown");
        if (auto* scroll = getScrollView()) {
          if (auto* m = dynamic_cast<engine::Sprite*>(scroll->getChildByTag(tg::kDevelopmentMark)))
            m->setSpriteFrame("tab_chara_up_1.png");
        }
        if (Game* game = getGame()) game->togglePlayerNewBadge();
      },
      "countdown");
  scroll->addChild(plate, 7, tg::kDevelopmentTime);
}

void PlayerUpgrade::showCustomizeBonus() {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kHeroRowBg) : nullptr;
  if (!row) return;
  // Both labels are children of the row, so their positions are row coordinates; removing them by
  // name first lets a repeated call show a changed bonus without stacking labels.
  row->removeChildByName(kBonusCaptionName);
  row->removeChildByName(kBonusLineName);
  auto* caption = engine::Label::createWithBMFont("fonts/Makinas-Scrap-5.fnt", "Customize Bonus");
  // Narrower than the other captions: the level-up button stands right of it.
  caption->setScale(0.55f);
  caption->setOpacity(200);
  caption->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  caption->setPosition(142.0f, 54.0f);
  caption->setName(kBonusCaptionName);
  row->addChild(caption);
  auto* tm = TranslateManager::getInstance();
  auto* line =
      tm->getLabel(tm->getString("hero_damage_bonus") + " + " +
                       Utils::formatNumber(DataManager::getInstance()->getHeroUpTDmg()) + "%",
                   16);
  line->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  line->setPosition(142.0f, 26.0f);
  line->setName(kBonusLineName);
  row->addChild(line);
}
