// The relic tab's list: one row per owned relic with its level, effect and level-up button, the
// purchase size, and the header's planet-book and draw buttons.
#include "game/panels/relic/relic_upgrade.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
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
#include "game/panels/windows/planet_book.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::relic_panel;

constexpr PriceButtonTags kButtonTags{tg::kPlate, tg::kPrice, tg::kTitle, tg::kDetail};
constexpr float kRowStep = 114.0f;
constexpr float kListPadding = 50.0f;
constexpr float kMinInnerHeight = 450.0f;
constexpr float kButtonX = 485.0f;
constexpr float kIconDx = -220.0f;
constexpr engine::Color3B kLineColor{147, 143, 130};
constexpr engine::Color3B kAffordable{114, 165, 180};
constexpr engine::Color4B kRowText{242, 233, 181, 255};
constexpr float kBookDx = -135.0f;
constexpr float kTapOfferDx = 135.0f;
constexpr float kHeaderBelowButtons = 10.0f;  // the three middle buttons sit 80 above the centre
constexpr int kTapOfferTag = 420;

// Finds the row's label by tag or creates it. Size, anchor and position count only on creation;
// later calls return the existing label as it stands, so redrawing a row does not stack labels on
// top of each other.
engine::Label* rowLabel(engine::Node* row, int tag, float size, const engine::Vec2& anchor,
                        const engine::Vec2& at) {
  auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(tag));
  if (!label) {
    label = TranslateManager::getInstance()->getLabel("", size);
    label->setTextColor(kRowText);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    row->addChild(label, 2, tag);
  }
  return label;
}

// Leaves an unchanged text alone, which spares the label a new layout on the frequent redraws. A
// null label is ignored.
void setText(engine::Label* label, const std::string& text) {
  if (label && label->getString() != text) label->setString(text);
}

}  // namespace

RelicUpgrade* RelicUpgrade::create() {
  auto* panel = new RelicUpgrade();
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool RelicUpgrade::init() {
  // The height for the owned relics is needed before initPanel, which takes it as part of the
  // layout. When initPanel fails, create deletes the panel and returns null.
  const float inner =
      getInnerContainerHeight(static_cast<int>(DataManager::getInstance()->getOpenRelic().size()));
  if (!initPanel({tg::kScroll, inner, tg::kUnitButton, tg::kCloseButton})) return false;
  showBacking();
  redrawScrollView();
  showCloseBtn([this] {
    if (Game* game = getGame()) game->toggleRelicUpgrade();
  });
  showHeaderBtn();
  scheduleUpdate();
  showUnitBtn();
  return true;
}

void RelicUpgrade::update(float) {}

void RelicUpgrade::setVisible(bool visible) {
  UpgradePanel::setVisible(visible);
  if (!visible) return;
  showUnitBtn();
  // Rows are tied to relics by position, so a changed list of owned relics needs new rows. With
  // the same list, refreshing the buttons and labels in place is enough.
  if (shownRelics != DataManager::getInstance()->getOpenRelic())
    redrawScrollView();
  else
    redrawLvUpBtn();
}

int RelicUpgrade::getUnit() const {
  // The purchase size lives in DataManager rather than in the panel, because the static getMaxUpLv
  // reads it there too.
  return DataManager::getInstance()->getUnitRelic();
}

void RelicUpgrade::setUnit(int unit) {
  DataManager::getInstance()->setUnitRelic(unit);
}

void RelicUpgrade::onUnitChanged() {
  redrawLvUpBtn();
}

// ---- the list -----------------------------------------------------------------------------------

float RelicUpgrade::getInnerContainerHeight(int rows) {
  // Three rows would need 3 * 114 + 50 = 392 and get the minimum of 450; four rows get 506.
  return std::max(kRowStep * static_cast<float>(rows) + kListPadding, kMinInnerHeight);
}

void RelicUpgrade::redrawScrollView() {
  const std::vector<int> owned = DataManager::getInstance()->getOpenRelic();
  shownRelics = owned;
  // Set before the scroll view is shown and handed to showLine as well, so that view and rows are
  // measured from the same top.
  layout.innerHeight = getInnerContainerHeight(static_cast<int>(owned.size()));
  showScrollView();
  for (size_t i = 0; i < owned.size(); ++i)
    showLine(static_cast<int>(i), owned[i], layout.innerHeight);
  if (owned.empty()) {
    // An empty black list says nothing: point at the draw button.
    auto* scroll = getScrollView();
    auto* hint = TranslateManager::getInstance()->getTLabel("relic_empty_hint", 18);
    hint->setWidth(upgrade_rows::kRowWidth - 40.0f);
    hint->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    hint->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    hint->setTextColor(engine::Color4B(upgrade_rows::kRowTextColor, 255));
    hint->setPosition(upgrade_rows::kViewWidth * 0.5f, layout.innerHeight - 40.0f);
    hint->setName(kEmptyHintName);
    scroll->addChild(hint, 5);
  }
}

void RelicUpgrade::showLine(int i, int r, float h) {
  auto* scroll = getScrollView();
  // 57 is half a row step, which makes y the row's centre, counted down from the top. With h =
  // 506, row 0 is at 451, row 1 at 337 and row 3 at 109.
  const float y = h + 2.0f - 57.0f - kRowStep * static_cast<float>(i);
  // showLvUpBtn finds the row through this tag, so the row has to be added before the button is
  // drawn at the end of this method.
  auto* row = upgrade_rows::addRow(scroll, "tab_chara_bg_1.png", y, tg::kRowBgFirst + i,
                                   tg::kRowLineFirst + i, kLineColor);
  auto* icon = engine::ui::Button::create(frameName("relic_icon_%02d.png", r), "", "",
                                          engine::ui::Button::TextureResType::PLIST);
  icon->setPosition(engine::Vec2(row->getPositionX() + kIconDx, y - 2.0f));
  auto* minus = engine::Sprite::createWithSpriteFrameName("tab_chara_minus.png");
  // In the corner, so the relic's own picture stays readable.
  minus->setPosition(icon->getContentSize().width * 0.82f, icon->getContentSize().height * 0.18f);
  icon->addChild(minus, 1);
  icon->addTouchEventListener([this, r](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) showSellWindow(r);
  });
  // The icon's tag follows the relic's number, whereas the tags of the row, its line and its
  // level-up button follow the position in the list.
  scroll->addChild(icon, 4, tg::kIconButtonFirst + r);

  auto* name = rowLabel(row, tg::kNameLabel, 16, engine::Vec2(0.0f, 0.5f), engine::Vec2(123, 93));
  setText(name, TranslateManager::getInstance()->getRelicName(r));
  showLvUpBtn(i, r);
}

// ---- levelling ----------------------------------------------------------------------------------

int RelicUpgrade::getMaxUpLv(int r) {
  // Adds up the prices of successive levels, each being the level left behind times the step,
  // until the crystals run out. At level 3 with step 2, 20 crystals and size 10 the sums are 6, 14
  // and 24, so two levels are bought. A result of 0 becomes 1, so that getCost can still name the
  // next level's price. The same 1 comes back at the highest level, so callers have to check that
  // limit themselves.
  auto* data = DataManager::getInstance();
  const int u = data->getUnitNum(data->getUnitRelic());
  const int level = data->getRelicLv(r);
  const int left = data->getRelicMaxLv(r) - level;
  const int64_t step = data->getRelicCost(r);
  const int64_t crystals = data->getCrystal();
  int64_t sum = 0;
  int k = 0;
  while (k < std::min(u, left)) {
    // Computed in 64 bits so that a high level times a large step does not overflow. A step of 0
    // or less counts as one crystal a level, as in getCost.
    sum += step > 0 ? (static_cast<int64_t>(level) + k) * step : 1;
    if (sum > crystals) break;
    ++k;
  }
  return k == 0 ? 1 : k;
}

int RelicUpgrade::getCost(int r) {
  // Repeats the sum of getMaxUpLv for the levels it returned; the two formulas must stay the same,
  // or a tap would charge something other than what was found affordable. At level 3 with step 2
  // and two levels the cost is 6 + 8 = 14.
  auto* data = DataManager::getInstance();
  const int64_t step = data->getRelicCost(r);
  const int64_t level = data->getRelicLv(r);
  const int k = getMaxUpLv(r);
  // A free step still costs one crystal a level, and only for the levels this tap buys.
  if (step <= 0) return k;
  int64_t cost = 0;
  for (int j = 0; j < k; ++j) cost += level * step + j * step;
  // Clamped before the narrowing to int, so a huge sum becomes a very high price instead of
  // wrapping round to a negative one.
  return static_cast<int>(std::min<int64_t>(cost, INT32_MAX));
}

bool RelicUpgrade::hasLvUpCost(int r) {
  return DataManager::getInstance()->getCrystal() >= getCost(r);
}

// Null when there is no scroll view or the row has no button yet.
CButton* RelicUpgrade::lvUpButton(int i) const {
  auto* scroll = getScrollView();
  return scroll ? dynamic_cast<CButton*>(scroll->getChildByTag(tg::kLvUpButtonFirst + i)) : nullptr;
}

void RelicUpgrade::showLvUpBtn(int i, int r) {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kRowBgFirst + i) : nullptr;
  if (!row) return;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const int level = data->getRelicLv(r);
  const bool atMax = level >= data->getRelicMaxLv(r);

  // Redrawn in place: this runs inside the button's own tap.
  CButton* button = lvUpButton(i);
  if (!button || button->getName() != std::to_string(r)) {
    scroll->removeChildByTag(tg::kLvUpButtonFirst + i);
    button = CButton::create();
    price_button::decorate(button, kButtonTags);
    button->setName(std::to_string(r));
    if (auto* icon =
            dynamic_cast<engine::Sprite*>(button->getChildByTag(price_button::kCoinIconTag))) {
      icon->setSpriteFrame("drop_img_c.png");
      icon->setTag(tg::kCrystalIcon);
      if (auto* light =
              dynamic_cast<engine::Sprite*>(icon->getChildByName(price_button::kLightName))) {
        light->setSpriteFrame("p_aura_e_c.png");
        light->setColor(engine::Color3B(255, 255, 255));
      }
    }
    button->setPosition(engine::Vec2(kButtonX, row->getPositionY()));
    button->addTouchEventListener(
        [this, i, r](engine::Ref*, engine::ui::Widget::TouchEventType type) {
          if (type == engine::ui::Widget::TouchEventType::ENDED) tapLvUpBtn(i, r);
        });
    scroll->addChild(button, 5, tg::kLvUpButtonFirst + i);
  }

  const bool affordable = !atMax && hasLvUpCost(r);
  price_button::setTitleColor(button, kButtonTags, kAffordable);
  price_button::setAffordable(button, affordable);
  if (auto* icon = button->getChildByTag(tg::kCrystalIcon))
    if (auto* light = icon->getChildByName(price_button::kLightName)) light->setVisible(affordable);
  button->setPressedActionEnabled(!atMax);

  setText(rowLabel(row, tg::kLevelLabel, 16, engine::Vec2(1.0f, 0.5f),
                   engine::Vec2(row->getContentSize().width * 0.5f + 100.0f, 93)),
          atMax ? std::string("Lv.Max") : Utils::format("Lv.%d", level));
  auto* detail =
      rowLabel(row, tg::kDetailLabel, 16, engine::Vec2(0.0f, 0.5f), engine::Vec2(123, 42));
  detail->setWidth(280.0f);
  setText(detail, tm->getRelicDetail(r, level));

  const int u = data->getUnitNum(data->getUnitRelic());
  const int k = getMaxUpLv(r);
  std::string title;
  std::string effect;
  std::string price = "---";
  if (!atMax) {
    title = tm->getString("lvup");
    if (u > 1) title += Utils::format(" x %d", k);
    effect = Utils::format(tm->getRelicUnit(r), data->getRelicUpnum(r) * (u > 1 ? k : 1));
    price = Utils::formatNumberShort(BigInt(getCost(r)));
  }
  price_button::setTexts(button, kButtonTags, price, title, effect);
}

void RelicUpgrade::redrawLvUpBtn() {
  const std::vector<int> owned = DataManager::getInstance()->getOpenRelic();
  for (size_t i = 0; i < owned.size(); ++i) showLvUpBtn(static_cast<int>(i), owned[i]);
}

void RelicUpgrade::showCrystalNum(bool redraw) {
  // Animates the header's count when a game exists; the buttons depend on the crystals too, so
  // callers that have not just rebuilt the list pass true.
  if (Game* game = getGame()) game->animationCrystal();
  if (redraw) redrawLvUpBtn();
}

void RelicUpgrade::tapLvUpBtn(int i, int r) {
  auto* data = DataManager::getInstance();
  // Checked again at the tap, since crystals or level may have changed after the button was drawn.
  if (!hasLvUpCost(r)) return;
  const int level = data->getRelicLv(r);
  if (level >= data->getRelicMaxLv(r)) return;
  // Price and number of levels both depend on the current crystals and level, so they are taken
  // before either is written. Continuing the example, 20 crystals at level 3 with step 2 become 6
  // crystals at level 5.
  const int price = getCost(r);
  const int k = std::min(getMaxUpLv(r), data->getRelicMaxLv(r) - level);
  AudioManager::getInstance()->playSE("se/lvup.mp3");
  data->setCrystal(data->getCrystal() - price);
  data->setRelicLv(r, level + k);
  showLvUpBtn(i, r);
  // Every row is redrawn, not just the tapped one, because the crystals spent may put other relics
  // out of reach.
  showCrystalNum(true);
  reloadContents(r);
}

void RelicUpgrade::reloadContents(int r) {
  auto* data = DataManager::getInstance();
  Game* game = getGame();
  // The readouts fold in damage, critical and boss relics; redrawing both is cheap.
  if (game) {
    game->showTapDamage();
    game->showDps();
  }
  // Relics whose effect is shown outside this panel refresh those places: skill time the
  // active-skill text, mercenary cost the level-up buttons, and the two coin relics the shop
  // details as well as those buttons.
  switch (r) {
    case rules::kRelicSkillTime:
      DataManager::postEvent(events::kShowActiveSkillDetail);
      break;
    case rules::kRelicMercenaryCost:
      data->reloadLvUpBtn();
      break;
    case rules::kRelicCoin:
    case rules::kRelicCoinMore:
      if (game) game->refreshShopDetail();
      data->reloadLvUpBtn();
      break;
    default:
      break;
  }
}

// ---- header -------------------------------------------------------------------------------------

void RelicUpgrade::showHeaderBtn() {
  auto* book = addHeaderButton("tab_header_book2.png", kBookDx, tg::kBookButton, [this] {
    if (Game* game = getGame()) PlanetBook::open(game);
  });
  // Shifted afterwards because addHeaderButton has already placed the button at its usual height.
  book->setPositionY(book->getPositionY() - kHeaderBelowButtons);
  auto* draw = addHeaderButton("tab_header_relic.png", 0.0f, tg::kGachaButton, [this] {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    gacha();
  });
  draw->setPositionY(draw->getPositionY() - kHeaderBelowButtons);
  showQuibAd();
}

void RelicUpgrade::showQuibAd() {
  // Taking the old offer away first lets this be called again at any time without leaving two on
  // screen.
  removeChildByTag(kTapOfferTag);
  auto* vox = Voxmanager::getInstance();
  // The offer needs both the service's switch and a finished tutorial. Without its picture, below,
  // it is left out too.
  if (!vox->tapOfferEnabled || !DataManager::getInstance()->getTutorialEndFlg()) return;
  auto* picture = engine::Sprite::create("VoxRes/VoxTap.png");
  if (!picture || !picture->getTexture()) return;
  auto* item = engine::MenuItemSprite::create(picture, nullptr, [this](engine::Ref*) {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    Voxmanager::getInstance()->VoxCallTap();
    // Cleared before the redraw, which removes this menu and may return without building another;
    // the service would otherwise keep a pointer to the removed one.
    Voxmanager::getInstance()->tapOfferMenu = nullptr;
    showQuibAd();
  });
  item->setPosition(headerPoint(kTapOfferDx) - engine::Vec2(0, kHeaderBelowButtons));
  auto* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2::ZERO);
  addChild(menu, 10, kTapOfferTag);
  vox->tapOfferMenu = menu;
}
