// The mercenary tab's rows: hire, level steps, evolutions, passive slots and the hide switch.
#include "game/panels/mercenary/mercenary_upgrade.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/frame_names.h"
#include "game/panels/common/price_button_look.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/panels/mercenary/passive_skill.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::mercenary_panel;

// Builds one row per mercenary in a scroll view from the shared state in DataManager; the rows
// keep no copy of it except the damage last drawn. getStep decides what a row sells next, and
// price, label, colour and tap handling all follow from it. A tap raises the level or skill, takes
// the coins and redraws the parts of the row it changed. Price buttons are refreshed on request,
// through a callback that skips rows out of sight. Parts are found again by tag plus row index,
// and the row background must exist before the other parts are added.
constexpr int kMercenaryNum = DataManager::kMercenaryNum;
constexpr float kInnerHeight = 580.0f;
constexpr float kFirstRowFromTop = 55.0f;
constexpr PriceButtonTags kButtonTags{tg::kPlate, tg::kPrice, tg::kTitle, tg::kDetail};
constexpr engine::Color3B kUnhiredLine{131, 144, 146};
constexpr engine::Color4B kRowText{242, 233, 181, 255};
constexpr const char* kFont = "fonts/Makinas-Scrap-5.fnt";

// Icons need two indexes, so they are found by name instead of by tag: mercenary 2, slot 0 is
// "sp_2_0".
std::string iconName(int i, int s) {
  return frameName("sp_%d_%d", i, s);
}

}  // namespace

// The panel is returned autoreleased, so the caller has to add it to a parent or retain it to keep
// it alive.
MercenaryUpgrade* MercenaryUpgrade::create() {
  auto* panel = new MercenaryUpgrade();
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

// The scroll view has to exist before the listener and the rows, which both use it. During the
// tutorial the tab starts without its header, and showHeader has to be called later.
bool MercenaryUpgrade::init() {
  if (!initPanel({tg::kScroll, kInnerHeight, tg::kUnitButton, tg::kCloseButton})) return false;
  showBacking();
  showScrollView();
  // Refreshes skip buttons that are out of sight, so a row scrolled into view may show an old
  // price. Asking for a reload on every move brings it up to date.
  getScrollView()->addEventListener([](engine::Ref*, engine::ui::ScrollView::EventType type) {
    if (type == engine::ui::ScrollView::EventType::CONTAINER_MOVED)
      DataManager::getInstance()->reloadMercenaryLvupBtn();
  });
  showRows();
  if (DataManager::getInstance()->getTutorialEndFlg()) showHeader();
  // The price buttons refresh whether or not the tab is open.
  setRefreshWhileHidden(true);
  buttonScheduleUpdate(true);
  scheduleUpdate();
  listenEquipEvents();
  return true;
}

void MercenaryUpgrade::showRows() {
  auto* scroll = getScrollView();
  for (int i = 0; i < kMercenaryNum; ++i) {
    scroll->removeChildByTag(tg::kRowBgFirst + i);
    scroll->removeChildByTag(tg::kRowLineFirst + i);
    showLvUpBg(i);
    showLvUpBtn(i);
    showLv(i);
    showPassiveSkillIcon(i);
    showEquipBtnChara(i);
    showEquipBtn(i);
    showFilter(i);
  }
  // The book follows the first hire (a header is there only after the tutorial).
  if (getChildByTag(tg::kBookButton)) showMercenaryBookBtn();
}

int MercenaryUpgrade::getUnit() const {
  return DataManager::getInstance()->getUnitMercenary();
}

void MercenaryUpgrade::setUnit(int unit) {
  DataManager::getInstance()->setUnitMercenary(unit);
}

// The step size changes the price, title and gain of the rows, so a refresh is requested instead
// of drawing each button here.
void MercenaryUpgrade::onUnitChanged() {
  DataManager::getInstance()->reloadMercenaryLvupBtn();
}

void MercenaryUpgrade::showHeader() {
  showCloseBtn([this] {
    if (Game* game = getGame()) game->toggleMercenaryUpgrade();
  });
  showUnitBtn();
  showMercenaryBookBtn();
  showAchivementBtn();
  showHideMercenaryBtn();
}

// The image is chosen from the saved flag when the button is made, so a press flips the flag first
// and then calls this method again to show the other image.
void MercenaryUpgrade::showHideMercenaryBtn() {
  const bool hidden = DataManager::getInstance()->getHideMercenary() == 1;
  auto* item = addHeaderButton(
      hidden ? "tab_header_automata_1.png" : "tab_header_automata_0.png", 135.0f, tg::kHideButton,
      [this] {
        AudioManager::getInstance()->playSE("se/btn.mp3");
        auto* data = DataManager::getInstance();
        Game* game = getGame();
        if (data->getHideMercenary() == 1) {
          data->setHideMercenary(0);
          if (game) game->addAllMercenary();
        } else {
          data->setHideMercenary(1);
          if (game) game->reloadAllMercenary();
        }
        showHideMercenaryBtn();
        // A second press waits a second, so the field is not rebuilt twice at once.
        if (auto* menu = getChildByTag(tg::kHideButton)) {
          // Looked up after the redraw, so the one-second lock lands on the button now in the
          // header and not on the one that was pressed.
          if (auto* button = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0))) {
            button->setEnabled(false);
            button->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f),
                engine::CallFunc::create([button] { button->setEnabled(true); })));
          }
        }
      });
  (void)item;
}

// Rows open as a chain: the first is always open, and each later one needs the mercenary before it
// at level 1 or more. With only mercenary 0 hired, rows 0 and 1 are open and the rest stay locked.
bool MercenaryUpgrade::isRowOpen(int i) {
  return i == 0 || DataManager::getInstance()->getMercenaryLv(i - 1) >= 1;
}

void MercenaryUpgrade::showLvUpBg(int i) {
  auto* scroll = getScrollView();
  auto* data = DataManager::getInstance();
  const int level = data->getMercenaryLv(i);
  // Rows are laid out downwards from the top of the inner area: row 0 is at 580 - 55 = 525 and
  // each next one is kRowHeight lower.
  const float y =
      kInnerHeight - kFirstRowFromTop - upgrade_rows::kRowHeight * static_cast<float>(i);
  auto* row = upgrade_rows::addRow(scroll, "tab_chara_bg_0.png", y, tg::kRowBgFirst + i,
                                   tg::kRowLineFirst + i,
                                   level > 0 ? data->getTabLineBgColor(level) : kUnhiredLine);
  auto* name = TranslateManager::getInstance()->getLabel(
      TranslateManager::getInstance()->getMercenaryName(i), 16);
  name->setTextColor(kRowText);
  name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  name->setPosition(142.0f, 84.0f);
  row->addChild(name, 2);
  showDamage(i);
}

void MercenaryUpgrade::showDamage(int i) {
  auto* row = getScrollView()->getChildByTag(tg::kRowBgFirst + i);
  if (!row) return;
  auto* data = DataManager::getInstance();
  BigInt damage = data->getMercenaryDmg(i, std::max(data->getMercenaryLv(i), 1));
  auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(tg::kDamageFirst));
  if (label && damage == shownDamage[i]) return;
  shownDamage[i] = damage;
  const std::string text = "DMG:" + Utils::formatNumberShort(damage);
  if (!label) {
    label = engine::Label::createWithBMFont(kFont, text);
    label->setScale(0.8f);
    label->setOpacity(200);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(142.0f, 54.0f);
    row->addChild(label, 2, tg::kDamageFirst);
  } else {
    label->setString(text);
  }
}

// At level 0 the text is empty but the label is still created, so hiring only has to change its
// string. The line colour is touched from level 1 on, which leaves the unhired colour in place
// until then.
void MercenaryUpgrade::showLv(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kRowBgFirst + i);
  if (!row) return;
  auto* data = DataManager::getInstance();
  const int level = data->getMercenaryLv(i);
  std::string text;
  if (level >= rules::kMaxMercenaryLv)
    text = "Lv.Max";
  else if (level > 0)
    text = Utils::format("Lv.%d", level);
  auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(tg::kLevelLabel));
  if (!label) {
    label = TranslateManager::getInstance()->getLabel(text, 16);
    label->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    label->setPosition(row->getContentSize().width * 0.5f + 100.0f,
                       row->getContentSize().height - 28.0f);
    row->addChild(label, 2, tg::kLevelLabel);
  } else if (label->getString() != text) {
    label->setString(text);
  }
  if (level > 0)
    upgrade_rows::setLineColor(scroll, tg::kRowLineFirst + i, data->getTabLineBgColor(level));
}

// Can be repeated freely: an open row loses its lock, and a locked row gets one only if it has
// none yet.
void MercenaryUpgrade::showFilter(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kRowBgFirst + i);
  if (!row) return;
  if (isRowOpen(i)) {
    scroll->removeChildByTag(tg::kFilterFirst + i);
    return;
  }
  if (!scroll->getChildByTag(tg::kFilterFirst + i))
    upgrade_rows::addLockFilter(scroll, row, "lock_automata", tg::kFilterFirst + i);
}

// Null for a locked row, which has no button, so callers check the result before using it.
CButton* MercenaryUpgrade::lvUpButton(int i) const {
  auto* scroll = getScrollView();
  return scroll ? dynamic_cast<CButton*>(scroll->getChildByTag(tg::kButtonFirst + i)) : nullptr;
}

void MercenaryUpgrade::showLvUpBtn(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kRowBgFirst + i);
  if (!row) return;
  if (auto* old = lvUpButton(i)) {
    // The button leaves the refresh list before it leaves the scene, so the list does not go on
    // calling a removed button.
    forgetRefreshedButton(old);
    old->removeFromParent();
  }
  if (!isRowOpen(i)) return;
  auto* button = CButton::create();
  price_button::decorate(button, kButtonTags);
  button->setPosition(row->getPositionX() + 200.0f, row->getPositionY() - 4.0f);
  // The regular refresh passes false and redraws only when a reload is pending and the row is in
  // sight. The call at the end of this method passes true, because a new button has no price or
  // colour yet.
  button->setCallback([this, i] { setLvUpBtnColor(i, false); });
  button->addTouchEventListener([this, i](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) tapBtn(i);
  });
  scroll->addChild(button, 5, tg::kButtonFirst + i);
  addRefreshedButton(button);
  setLvUpBtnColor(i, true);
}

// The order of the tests matters. The level cap comes first, so nothing is sold beyond it. Level 0
// is caught before the remainder test, which it would pass as an evolution. A due passive slot
// comes before an evolution, so when both fall on the same level the slot has to be bought first.
MercenaryUpgrade::Step MercenaryUpgrade::getStep(int i) {
  auto* data = DataManager::getInstance();
  const int level = data->getMercenaryLv(i);
  if (level >= rules::kMaxMercenaryLv) return Step::None;
  if (level == 0) return Step::Hire;
  if (level >= data->getNextFriendUpgradeLv(i)) return Step::PassiveSkill;
  if (level % rules::kEvolutionStep == 0) return Step::Evolution;
  return Step::LevelUp;
}

// Only a plain level step can be a multiple; every other step counts as 1. Suppose the level is
// 95, the step is x10, the coins cover all ten and the next slot opens at 100: min(10, 100 - 95)
// gives 5. If the coins pay for none, the result is still 1, so the button shows the price of a
// single level.
int MercenaryUpgrade::getEvoLv(int i) {
  auto* data = DataManager::getInstance();
  if (getStep(i) != Step::LevelUp) return 1;
  const int u = data->getUnitNum(data->getUnitMercenary());
  if (u == 1) return 1;
  const int level = data->getMercenaryLv(i);
  int k = data->getMercenaryMaxUpLv(i, u);
  // A multiple stops at the level that opens the next passive slot.
  k = std::min(k, data->getNextFriendUpgradeLv(i) - level);
  return std::max(k, 1);
}

// The price of a level step covers exactly the levels getEvoLv returns, the same number tapLvUpBtn
// adds, so the two must keep using one count. At the level cap the result is 0, which means
// nothing is for sale, not that it is free.
BigInt MercenaryUpgrade::getCost(int i) {
  auto* data = DataManager::getInstance();
  switch (getStep(i)) {
    case Step::PassiveSkill:
      return data->getMercenaryPassiveSkillCost(i);
    case Step::LevelUp:
      return data->getMercenaryLvUpCost(i, getEvoLv(i));
    case Step::Hire:
    case Step::Evolution:
      return data->getMercenaryLvUpCost(i, 1);
    case Step::None:
      break;
  }
  return BigInt(0);
}

bool MercenaryUpgrade::hasLvUpCost(int i) {
  // Without this test the cost of 0 at the level cap would count as affordable.
  if (getStep(i) == Step::None) return false;
  return getCost(i) <= DataManager::getInstance()->getCoin();
}

void MercenaryUpgrade::showLvUpLabel(int i) {
  auto* button = lvUpButton(i);
  if (!button) return;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const int level = data->getMercenaryLv(i);
  const std::string price = Utils::formatNumberShort(getCost(i));
  switch (getStep(i)) {
    case Step::Hire:
      price_button::setTexts(button, kButtonTags, price, tm->getString("hire"),
                             "+" + Utils::formatNumberShort(data->getMercenaryDmg(i, 1)) + " DMG");
      break;
    case Step::LevelUp: {
      const int k = getEvoLv(i);
      const int u = data->getUnitNum(data->getUnitMercenary());
      std::string title = "Level Up";
      if (u > 1 && k >= 1 && k <= u) title += Utils::format(" x %d", k);
      const BigInt gain = data->getMercenaryDmg(i, level + k) - data->getMercenaryDmg(i, level);
      price_button::setTexts(button, kButtonTags, price, title,
                             "+" + Utils::formatNumberShort(gain) + " DMG");
      break;
    }
    case Step::Evolution:
      price_button::setTexts(button, kButtonTags, price, tm->getString("evolution"), "");
      break;
    case Step::PassiveSkill:
      price_button::setTexts(button, kButtonTags, price, tm->getString("skill_unlock"),
                             tm->getPassiveSkillName(i, data->getMercenaryPassiveSkillLv(i)));
      break;
    case Step::None:
      price_button::setTexts(button, kButtonTags, "---", "", "");
      break;
  }
}

bool MercenaryUpgrade::isVisibledBtn(int i) {
  return upgrade_rows::isRowVisible(getScrollView(), lvUpButton(i), 57.0f);
}

// Without force, the work is skipped unless a reload is pending for this row and its button is in
// sight. At the level cap the button is greyed and its title colour left alone, since
// showLvUpLabel empties the title.
void MercenaryUpgrade::setLvUpBtnColor(int i, bool force) {
  auto* button = lvUpButton(i);
  if (!button) return;
  auto* data = DataManager::getInstance();
  if (!force && (!data->getReloadMercenaryLvupBtn(i) || !isVisibledBtn(i))) return;
  const Step step = getStep(i);
  if (step == Step::None) {
    price_button::setAffordable(button, false);
  } else {
    price_button::setAffordable(button, hasLvUpCost(i));
    engine::Color3B color = price_button::kTitleColor;
    if (step == Step::Hire) color = price_button::kLearnColor;
    if (step == Step::Evolution) color = price_button::kEvolutionColor;
    if (step == Step::PassiveSkill) color = price_button::kSkillUnlockColor;
    price_button::setTitleColor(button, kButtonTags, color);
  }
  showLvUpLabel(i);
}

void MercenaryUpgrade::tapBtn(int i) {
  if (getStep(i) == Step::PassiveSkill)
    tapSkillUpBtn(i);
  else
    tapLvUpBtn(i);
  // Requested for the whole tab and not just this row, because coins spent here can make the other
  // rows unaffordable.
  DataManager::getInstance()->reloadMercenaryLvupBtn();
}

void MercenaryUpgrade::tapLvUpBtn(int i) {
  auto* data = DataManager::getInstance();
  const Step step = getStep(i);
  if (step == Step::None || step == Step::PassiveSkill || !hasLvUpCost(i)) return;
  Game* game = getGame();
  if (!data->getTutorialEndFlg() && game) game->tutorial();
  const BigInt price = getCost(i);
  const int level = data->getMercenaryLv(i);
  const int next = step == Step::Hire ? 1 : level + getEvoLv(i);
  data->setMercenaryLv(i, next);
  if (next == 1 && i + 1 < kMercenaryNum) {
    showFilter(i + 1);
    showLvUpBtn(i + 1);
  }
  if (step == Step::Hire) {
    AudioManager::getInstance()->playSE("se/automata_new.mp3");
    if (game) game->addMercenary(i, true);
    if (i == 0 && data->getTutorialEndFlg()) showMercenaryBookBtn();
  } else {
    AudioManager::getInstance()->playSE("se/lvup.mp3");
  }
  data->subCoin(price);
  showLv(i);
  showPassiveSkillIcon(i);
  showEquipBtnChara(i);
  showEquipBtn(i);
  showDamage(i);
  DataManager::postEvent(events::kReloadAchivement);
  if (game) game->showDps();
}

void MercenaryUpgrade::tapSkillUpBtn(int i) {
  auto* data = DataManager::getInstance();
  if (getStep(i) != Step::PassiveSkill || !hasLvUpCost(i)) return;
  AudioManager::getInstance()->playSE("se/lvup.mp3");
  // Read before the skill is raised, because the cost is looked up from the current state and may
  // then be that of the next slot.
  const BigInt price = data->getMercenaryPassiveSkillCost(i);
  data->lvUpPassiveSkill(i);
  data->subCoin(price);
  showPassiveSkillIcon(i);
  // Every row is checked, not just the buyer's, so a skill that affects other mercenaries shows at
  // once. Rows whose damage stayed the same are left untouched.
  for (int m = 0; m < kMercenaryNum; ++m) showDamage(m);
  DataManager::postEvent(events::kReloadAchivement);
  Game* game = getGame();
  if (game) {
    game->showHelp(rules::kHelpPassiveSkill);
    game->showDps();
  }
}

void MercenaryUpgrade::showPassiveSkillIcon(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kRowBgFirst + i);
  if (!row) return;
  for (int s = 0; s < rules::kPassiveSlotShownMax; ++s) scroll->removeChildByName(iconName(i, s));
  auto* data = DataManager::getInstance();
  const int level = data->getMercenaryLv(i);
  if (level < 1) return;
  const int shown = data->getShowMercenaryPassiveSkillNo(i);
  for (int s = 0; s < shown; ++s) {
    auto* icon = PassiveSkill::createIcon(i, s, 0.6f, [this, i] { openPassiveSkill(i); });
    icon->setName(iconName(i, s));
    icon->setPosition(upgrade_rows::inRow(row, 159.0f + 34.0f * static_cast<float>(s), 25.0f));
    scroll->addChild(icon, 48);
  }
}

void MercenaryUpgrade::openPassiveSkill(int i) {
  PassiveSkill::open(getGame(), i, tags::kModalWindow);
}

void MercenaryUpgrade::showEquipBtnChara(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kRowBgFirst + i);
  if (!row) return;
  auto* data = DataManager::getInstance();
  const int armour = data->getMercenaryEquipArmorNo(i);
  const int upgrade = data->getMercenaryArmorLv(i, armour);
  // The armour number is padded to two digits: mercenary 1 in armour 3 gives "friend_1_03_0".
  const std::string base = frameName("friend_%d_%02d_0", i, armour);
  auto* clip = upgrade_rows::addClippedPicture(
      scroll, row, base + ".png", engine::Vec2(66.0f, 52.0f), false, tg::kPictureFirst + i);
  if (!clip) return;
  // Relies on the picture being the first child of the clip.
  auto* picture = dynamic_cast<engine::Sprite*>(clip->getChildren().front());
  if (data->getMercenaryLv(i) < 1) {
    // Not hired yet: a dark outline of who can be hired.
    picture->setColor(engine::Color3B(40, 40, 50));
    return;
  }
  // Armour up to level 4 keeps the plain picture, levels 5 to 9 get the "_m" overlay and 10 or
  // more the "_c" one. If the two frames cannot be combined, the plain picture stays.
  if (upgrade > 4) {
    const std::string overlay = base + (upgrade >= 10 ? "_c" : "_m") + ".png";
    if (auto* frame = Utils::getCombineSpriteFrame(base + ".png", overlay))
      picture->setSpriteFrame(frame);
  }
}

// Checking each frame catches damage that changes without a tap in this tab.
void MercenaryUpgrade::update(float) {
  for (int i = 0; i < kMercenaryNum; ++i) showDamage(i);
}
