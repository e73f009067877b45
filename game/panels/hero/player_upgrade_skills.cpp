// The hero tab's ten active-skill rows: each opens once the one before it is learned.
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/price_button_look.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::hero_panel;

// Both distances run down from the top of the scroll view's inner container, while y grows
// upwards, so they are subtracted from its height. With an inner height of 2000, the title sits at
// 1753 and row 0 at 1675.
constexpr float kFirstSkillFromTop = 325.0f;
constexpr float kSkillTitleFromTop = 247.0f;
// The same set goes to decorate, setTexts and setTitleColor, so the later calls address the parts
// under the tags the button was decorated with.
constexpr PriceButtonTags kSkillButtonTags{tg::kSkillPlate, tg::kSkillPrice, tg::kSkillTitleLabel,
                                           tg::kSkillDetail};
constexpr engine::Color4B kRowText{242, 233, 181, 255};

// Finds the label by its tag and creates it only when the row has none. Size, anchor and position
// count at creation alone; a later call with other values gets the existing label unchanged.
engine::Label* rowLabel(engine::Node* row, int tag, float size, const engine::Vec2& anchor,
                        const engine::Vec2& at) {
  auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(tag));
  if (label) return label;
  label = TranslateManager::getInstance()->getLabel("", size);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  row->addChild(label, 2, tag);
  return label;
}

// Compares first, so a repeated refresh leaves an unchanged label alone.
void setText(engine::Label* label, const std::string& text) {
  if (label && label->getString() != text) label->setString(text);
}

}  // namespace

// Row 3 opens once skill 2 has level 1 or more. Row 0 has no predecessor, and testing it first
// keeps getSkillLv from being asked for index -1.
bool PlayerUpgrade::isSkillRowOpen(int i) {
  auto* data = DataManager::getInstance();
  return i == 0 || data->getSkillLv(i - 1) >= 1;
}

// Looks the button up by tag on every call instead of keeping a pointer, because showSkillBtn
// replaces buttons. The result is null for a closed row, so callers have to check it.
CButton* PlayerUpgrade::skillButton(int i) const {
  auto* scroll = getScrollView();
  return scroll ? dynamic_cast<CButton*>(scroll->getChildByTag(tg::kSkillButtonFirst + i))
                : nullptr;
}

// Can be run again: whatever carries a title, background or line tag is removed before its
// replacement is added. The scroll view must exist with its inner size already set, as each
// position is derived from that height.
void PlayerUpgrade::initSkillBtn() {
  auto* scroll = getScrollView();
  const float inner = scroll->getInnerContainerSize().height;
  scroll->removeChildByTag(tg::kSkillTitle);
  auto* title = engine::Sprite::createWithSpriteFrameName("tab_skill_title_0.png");
  title->setPosition(upgrade_rows::rowX(scroll), inner - kSkillTitleFromTop);
  auto* caption = engine::Label::createWithBMFont("fonts/Makinas-Scrap-5.fnt", "Active Skill");
  caption->setScale(0.8f);
  caption->setOpacity(200);
  caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  caption->setPosition(title->getContentSize().width * 0.5f, title->getContentSize().height * 0.5f);
  title->addChild(caption);
  scroll->addChild(title, 2, tg::kSkillTitle);
  for (int i = 0; i < rules::kSkillNum; ++i) {
    const float y = inner - kFirstSkillFromTop - upgrade_rows::kRowHeight * static_cast<float>(i);
    // The icon and labels are children of the background and go with it. The lock filter and the
    // button hang on the scroll view itself, so showSkillFilter and showSkillBtn look after their
    // own.
    scroll->removeChildByTag(tg::kSkillRowBgFirst + i);
    scroll->removeChildByTag(tg::kSkillRowLineFirst + i);
    auto* data = DataManager::getInstance();
    upgrade_rows::addRow(scroll, "tab_chara_bg_1.png", y, tg::kSkillRowBgFirst + i,
                         tg::kSkillRowLineFirst + i, data->getTabLineBgColor(0));
    // These calls find the row background by its tag and do nothing without it, so they have to
    // follow addRow.
    showSkillIcon(i);
    showSkillName(i);
    showActiveSkillDetail(i);
    showSkillFilter(i);
    showSkillBtn(i);
  }
}

void PlayerUpgrade::showSkillIcon(int i) {
  auto* row = getScrollView()->getChildByTag(tg::kSkillRowBgFirst + i);
  if (!row) return;
  row->removeChildByTag(tg::kSkillRowIcon);
  auto* icon =
      engine::Sprite::createWithSpriteFrameName(Utils::format("tab_player_skill_%d.png", i));
  icon->setPosition(65.0f, row->getContentSize().height * 0.5f - 2.0f);
  row->addChild(icon, 1, tg::kSkillRowIcon);
}

void PlayerUpgrade::showSkillName(int i) {
  auto* row = getScrollView()->getChildByTag(tg::kSkillRowBgFirst + i);
  if (!row) return;
  auto* name =
      rowLabel(row, tg::kSkillRowName, 16, engine::Vec2(0.0f, 0.5f), engine::Vec2(123.0f, 93.0f));
  name->setTextColor(kRowText);
  setText(name, TranslateManager::getInstance()->getActiveSkillName(i));
}

void PlayerUpgrade::showActiveSkillDetail(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kSkillRowBgFirst + i) : nullptr;
  if (!row) return;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  // Anchored at its top left corner, so text wrapped at the width of 265 grows downwards from y
  // 76.
  auto* detail =
      rowLabel(row, tg::kSkillRowDetail, 14, engine::Vec2(0.0f, 1.0f), engine::Vec2(123.0f, 76.0f));
  detail->setWidth(265.0f);
  setText(detail, tm->getActiveSkillDatail(i, data->getSkillLv(i)));
  auto* time =
      rowLabel(row, tg::kSkillRowTime, 13, engine::Vec2(0.0f, 0.5f), engine::Vec2(123.0f, 17.0f));
  time->setTextColor(engine::Color4B(190, 190, 200, 255));
  std::string text;
  // %sa and %sb are markers inside the translated text, not printf formats, so a translation can
  // put them in either order. The casts drop any fraction: 12.9 is shown as 12.
  if (data->isShowSkillTimeLabel(i)) {
    text = tm->getString("skill_timelimit");
    Utils::strReplace(text, "%sa",
                      Utils::format("%d", static_cast<int>(data->getSkillUsingTime(i))));
    Utils::strReplace(text, "%sb", Utils::format("%d", static_cast<int>(data->getSkillMaxTime(i))));
  } else {
    text = tm->getString("skill_timelimit2");
  }
  setText(time, text);
}

// Brings the filter in line with the saved levels and may be repeated: an open row loses its
// filter, a closed one gets one only if it has none.
void PlayerUpgrade::showSkillFilter(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kSkillRowBgFirst + i);
  if (!row) return;
  if (isSkillRowOpen(i)) {
    scroll->removeChildByTag(tg::kSkillFilterFirst + i);
    return;
  }
  if (!scroll->getChildByTag(tg::kSkillFilterFirst + i))
    upgrade_rows::addLockFilter(scroll, row, "lock_skill", tg::kSkillFilterFirst + i);
}

// Replaces the row's button with a new one, or just removes it when the row is closed.
void PlayerUpgrade::showSkillBtn(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kSkillRowBgFirst + i);
  if (!row) return;
  if (auto* old = skillButton(i)) {
    // Taken off the refresh list while the pointer is still good, since removal from the parent
    // can destroy the button.
    forgetRefreshedButton(old);
    old->removeFromParent();
  }
  // A closed row shows its filter only.
  if (!isSkillRowOpen(i)) return;
  auto* button = CButton::create();
  price_button::decorate(button, kSkillButtonTags);
  // The button is a sibling of the row, not its child, so its place is worked out from the row's
  // own position.
  button->setPosition(row->getPositionX() + 200.0f, row->getPositionY() - 4.0f);
  // Captures the index and looks the button up again when it runs. A row scrolled out of view is
  // skipped.
  button->setCallback([this, i] {
    if (!isVisibledSkillBtn(i)) return;
    auto* b = skillButton(i);
    if (!b) return;
    auto* data = DataManager::getInstance();
    showSkillLv(i);
    price_button::setAffordable(b, data->haveSkillUpCost(i));
    price_button::setTitleColor(
        b, kSkillButtonTags,
        data->getSkillLv(i) >= 1 ? price_button::kTitleColor : price_button::kLearnColor);
  });
  // Only a touch that ends on the button buys; a cancelled one does nothing.
  button->addTouchEventListener([this, i](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) tapSkillBtn(i);
  });
  // Must come before showSkillLv, which finds the button by this tag and would otherwise leave its
  // texts unset.
  scroll->addChild(button, 5, tg::kSkillButtonFirst + i);
  addRefreshedButton(button);
  auto* data = DataManager::getInstance();
  showSkillLv(i);
  price_button::setAffordable(button, data->haveSkillUpCost(i));
  price_button::setTitleColor(
      button, kSkillButtonTags,
      data->getSkillLv(i) >= 1 ? price_button::kTitleColor : price_button::kLearnColor);
}

void PlayerUpgrade::showSkillLv(int i) {
  auto* scroll = getScrollView();
  auto* row = scroll->getChildByTag(tg::kSkillRowBgFirst + i);
  auto* button = skillButton(i);
  if (!row) return;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const int level = data->getSkillLv(i);
  auto* levelLabel = rowLabel(row, tg::kSkillRowLevel, 16, engine::Vec2(1.0f, 0.0f),
                              engine::Vec2(row->getContentSize().width * 0.5f + 100.0f,
                                           row->getContentSize().height - 28.0f));
  if (level >= rules::kMaxSkillLv) {
    setText(levelLabel, "Lv.Max");
    if (button) price_button::setTexts(button, kSkillButtonTags, "---", "", "");
    return;
  }
  const std::string price = Utils::formatNumberShort(data->getSkillLvUpCost(i));
  if (level == 0) {
    setText(levelLabel, "");
    if (button)
      price_button::setTexts(button, kSkillButtonTags, price, tm->getString("active_skill"),
                             tm->getString("learn"));
    return;
  }
  setText(levelLabel, Utils::format("Lv.%d", level));
  if (button)
    price_button::setTexts(button, kSkillButtonTags, price, tm->getString("lvup"),
                           tm->getActiveSkillUnit(i));
}

bool PlayerUpgrade::isVisibledSkillBtn(int i) {
  auto* scroll = getScrollView();
  return scroll &&
         upgrade_rows::isRowVisible(scroll, skillButton(i), upgrade_rows::kRowHeight * 0.5f);
}

void PlayerUpgrade::tapSkillBtn(int i) {
  auto* data = DataManager::getInstance();
  if (!data->haveSkillUpCost(i)) return;
  AudioManager::getInstance()->playSE("se/lvup.mp3");
  // The cost is looked up by index alone, so it is read before setSkillLv; afterwards it could be
  // the price of the following level.
  const BigInt price = data->getSkillLvUpCost(i);
  const int level = data->getSkillLv(i) + 1;
  data->setSkillLv(i, level);
  data->subCoin(price);
  showSkillLv(i);
  showActiveSkillDetail(i);
  DataManager::postEvent(events::kReloadAchivement);
  // Only the step from 0 to 1 opens the next row, and the last row has none to open. The new level
  // is already stored here, which isSkillRowOpen relies on.
  if (level == 1 && i + 1 < rules::kSkillNum) {
    showSkillFilter(i + 1);
    showSkillBtn(i + 1);
    buttonScheduleUpdate(isVisible());
  }
  if (Game* game = getGame()) {
    game->showHelp(rules::kHelpSkillUp, [game] {
      // Resume first: an item dropped into a paused battle would be paused with it.
      game->tapResumeBtn();
      game->spawnSkill();
    });
  }
}
