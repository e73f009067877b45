#include "game/panels/shop/shop.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/tab_backing.h"
#include "game/panels/common/tab_close_button.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

// Indexed by item number, so the order must match Shop's item constants. If kItemCount grows
// without a price being added here, the new entry is 0 and the item costs nothing.
constexpr int kPrices[Shop::kItemCount] = {100, 50, 400};
constexpr float kRowHeight = 114.0f;
constexpr float kBuyButtonX = 485.0f;
const engine::Color3B kNameColor(242, 233, 181);
const engine::Color3B kBuyable(255, 126, 150);
const engine::Color3B kNotBuyable(146, 146, 146);
const engine::Color3B kGlow(0, 193, 221);

// Fills one number into a name: "shop_item_%d" with 2 gives "shop_item_2". Results longer than 47
// characters are cut off.
std::string itemKey(const char* format, int index) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, index);
  return buf;
}

}  // namespace

// Returns null when init() fails, so callers must check before adding the panel.
Shop* Shop::create(Game* game) {
  auto* shop = new Shop();
  if (!shop->init(game)) {
    delete shop;
    return nullptr;
  }
  shop->autorelease();
  return shop;
}

Shop::~Shop() {
  *alive = false;
}

bool Shop::init(Game* owner) {
  if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
  game = owner;
  auto* director = engine::Director::getInstance();
  // Stored before the show calls, because centre() works from these two members.
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
  showScrollView();
  showCloseBtn();
  showHeaderBtn();
  scheduleUpdate();
  return true;
}

engine::Vec2 Shop::centre() const {
  return engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                      visibleOrigin.y + visibleSize.height / 2);
}

void Shop::update(float) {}

// ---- the items ----------------------------------------------------------------------------------

BigInt Shop::coinBagAmount() {
  // Used for both the description and the payout, so the two follow the same formula. It is worked
  // out afresh on each call and moves with the player's progress.
  return DataManager::getInstance()->getTotalEnemyCoin() * BigInt(kCoinBagAreaTotals);
}

BigInt Shop::freeCoinAmount() {
  return DataManager::getInstance()->getTotalEnemyCoin() * BigInt(kFreeCoinAreaTotals);
}

int Shop::refineryCrystals() {
  auto* data = DataManager::getInstance();
  return data->getCrystalSeed() + data->getPrestigeLevelBonus() +
         data->getPrestigeAreaBonus(data->getArea());
}

shopItem Shop::getShopItem(int index) const {
  auto* text = TranslateManager::getInstance();
  shopItem item;
  if (index < 0 || index >= kItemCount) return item;
  item.name = text->getString(itemKey("shop_item_%d", index));
  item.description = text->getString(itemKey("shop_item_description_%d", index));
  item.price = kPrices[index];
  if (index == kCoinBag) {
    item.description = Utils::format(item.description, Utils::formatNumberShort(coinBagAmount()));
  } else if (index == kPrestigeArmor) {
    item.description =
        Utils::format(item.description, Utils::formatNumberShort(BigInt(refineryCrystals())));
  }
  return item;
}

bool Shop::isEnabled(int index) const {
  if (index < 0 || index >= kItemCount) return false;
  auto* data = DataManager::getInstance();
  if (data->getDiamond() < kPrices[index]) return false;
  if (index == kAutoTap) return data->getAutoTapTime() <= 0.0f;
  // The refinery sells nothing once it would give no crystal and every armour is out.
  if (index == kPrestigeArmor)
    return refineryCrystals() > 0 || !data->getNextOpenMercenaryArmorName().empty();
  return true;
}

void Shop::tapBuyBtn(int index) {
  // Checked again here because the grey tint does not stop touches. It also rejects a bad index
  // before kPrices is read below.
  if (!isEnabled(index)) return;
  AudioManager::getInstance()->playSE("se/diamond.mp3");
  switch (index) {
    case kCoinBag:
      DataManager::getInstance()->addCoin(coinBagAmount());
      DataManager::getInstance()->reloadLvUpBtn();
      break;
    case kAutoTap:
      // Sets the time instead of adding to it; isEnabled() let the purchase through because none
      // was left, so nothing is lost.
      DataManager::getInstance()->setAutoTapTime(kAutoTapSeconds);
      if (game) game->showNotice(rules::kNoticeAutoTap, "");
      break;
    case kPrestigeArmor: {
      // Must be read before newMercenaryArmor(), which can change which armour comes next;
      // afterwards it would no longer tell whether this purchase had one to give.
      const bool armourLeft = !DataManager::getInstance()->getNextOpenMercenaryArmorName().empty();
      DataManager::getInstance()->seedToCrystal();
      DataManager::getInstance()->newMercenaryArmor();
      if (game) {
        // The crystals change every time, so the relic prices must be redrawn every time, not
        // only when an armour came with them.
        game->redrawRelicLvUpBtn();
        // The armour is presented if one was still to be had before the purchase and the player
        // now holds at least one.
        if (armourLeft && DataManager::getInstance()->getPrestigeArmor() > 0)
          game->showPrestigeArmor();
      }
      break;
    }
    default:
      break;
  }
  // The balance was checked against the price at the top, so 450 diamonds less 400 leaves 50.
  DataManager::getInstance()->setDiamond(DataManager::getInstance()->getDiamond() - kPrices[index]);
  refreshDetail();
  if (game) game->animationDiamond();
}

// These two descriptions quote amounts that a purchase can change. The text for automatic tapping
// has no figure filled in, so it is left alone.
void Shop::refreshDetail() {
  showItemDetail(kCoinBag);
  showItemDetail(kPrestigeArmor);
}

// ---- the rows -----------------------------------------------------------------------------------

void Shop::showScrollView() {
  const engine::Vec2 c = centre();
  addTabBacking(this, c);

  auto* view = engine::ui::ScrollView::create();
  view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  view->setContentSize(engine::Size(580, 350));
  // Ten taller than the view, so the list can scroll a little.
  view->setInnerContainerSize(engine::Size(580, 360));
  view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  view->setPosition(engine::Vec2(c.x, c.y - 135));
  view->setBounceEnabled(true);
  view->setScrollBarWidth(5);
  view->setScrollBarColor(engine::Color3B(255, 255, 255));
  view->setScrollBarOpacity(200);
  // Has to come before the loop, since showLine() looks the view up by this tag and uses it
  // unchecked.
  addChild(view, 1, tags::shop::kScrollView);
  for (int i = 0; i < kItemCount; ++i) showLine(i);
}

void Shop::showLine(int index) {
  auto* view = getChildByTag(tags::shop::kScrollView);
  auto* row = engine::Sprite::createWithSpriteFrameName("tab_chara_bg_1.png");
  // Rows go downwards from the top: index 0 sits at y 305, 1 at 191 and 2 at 77.
  row->setPosition(290, 305 - kRowHeight * index);
  view->addChild(row, 1, tags::shop::kRowFirst + index);
  const engine::Size rowSize = row->getContentSize();

  auto* band = engine::LayerColor::create(
      engine::Color4B(DataManager::getInstance()->getTabLineBgColor(0), 255), 577, 80);
  band->setPosition(0, (rowSize.height - 80) / 2);
  // A negative z-order draws the band behind the row's own picture.
  row->addChild(band, -1);

  auto* icon = engine::Sprite::createWithSpriteFrameName(itemKey("item_icon_%d.png", index));
  icon->setPosition(60, rowSize.height / 2);
  row->addChild(icon);

  // getShopItem() has already translated the name, so it goes to getLabel() and not to
  // getTLabel().
  auto* name = TranslateManager::getInstance()->getLabel(getShopItem(index).name, 16);
  name->setTextColor(engine::Color4B(kNameColor, 255));
  name->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  name->setPosition(118, rowSize.height - 14);
  row->addChild(name);
  showLvUpBtn(index);
}

void Shop::showItemDetail(int index) {
  auto* view = getChildByTag(tags::shop::kScrollView);
  auto* row = view ? view->getChildByTag(tags::shop::kRowFirst + index) : nullptr;
  if (!row) return;
  const std::string text = getShopItem(index).description;
  // The label is made once and then gets new text. On the first call the lookup finds nothing, the
  // cast gives null and the code below creates it.
  if (auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(tags::shop::kDescription))) {
    label->setString(text);
    return;
  }
  auto* label = engine::Label::createWithSystemFont(
      text, TranslateManager::getInstance()->getFontName(), 16, engine::Size(280, 0));
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  label->setPosition(118, row->getContentSize().height - 38);
  row->addChild(label, 1, tags::shop::kDescription);
}

void Shop::showLvUpBtn(int index) {
  auto* view = getChildByTag(tags::shop::kScrollView);
  auto* row = view ? view->getChildByTag(tags::shop::kRowFirst + index) : nullptr;
  if (!row) return;
  row->removeChildByTag(tags::shop::kBuyButtonFirst + index);

  // A bare button over its own plate: only the plate takes the buyable tint, the texts stay white.
  auto* button = CButton::create();
  auto* face = engine::Sprite::createWithSpriteFrameName("tab_main_button.png");
  face->setName("face");
  button->setContentSize(face->getContentSize());
  face->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
  button->addChild(face);
  button->setPosition(engine::Vec2(kBuyButtonX, row->getContentSize().height / 2));
  const engine::Size size = button->getContentSize();

  auto* plate = engine::Sprite::createWithSpriteFrameName("tab_main_button_number.png");
  plate->setPosition(size.width / 2, 84);
  button->addChild(plate);
  auto* glow = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
  glow->setName("light");
  glow->setColor(kGlow);
  glow->setPosition(30, 84);
  glow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  button->addChild(glow);
  auto* diamond = engine::Sprite::createWithSpriteFrameName("drop_img_d.png");
  diamond->setPosition(30, 84);
  button->addChild(diamond);
  auto* using_ = TranslateManager::getInstance()->getTLabel("using", 20);
  using_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  using_->setPosition(size.width / 2, 36);
  button->addChild(using_);
  auto* price = TranslateManager::getInstance()->getLabel(
      Utils::formatNumberShort(BigInt(kPrices[index])), 20);
  price->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
  price->setPosition(140, 73);
  button->addChild(price);

  button->addTouchEventListener(
      [this, index](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) tapBuyBtn(index);
      });
  button->setCallback([this, index] { refreshLvUpBtn(index); });
  row->addChild(button, 2, tags::shop::kBuyButtonFirst + index);
  button->scheduleUpdate();
  refreshLvUpBtn(index);
  showItemDetail(index);
}

// Changes the look alone; the decision to sell is made in tapBuyBtn(). A missing view, row or
// button ends the call quietly.
void Shop::refreshLvUpBtn(int index) {
  auto* view = getChildByTag(tags::shop::kScrollView);
  auto* row = view ? view->getChildByTag(tags::shop::kRowFirst + index) : nullptr;
  auto* button = row ? row->getChildByTag(tags::shop::kBuyButtonFirst + index) : nullptr;
  if (!button) return;
  const bool on = isEnabled(index);
  if (auto* face = button->getChildByName("face")) face->setColor(on ? kBuyable : kNotBuyable);
  if (auto* light = button->getChildByName("light")) light->setVisible(on);
}

void Shop::showCloseBtn() {
  const engine::Vec2 c = centre();
  // In the header band, right of the free buttons: above the panel it would hide the readouts.
  auto* close = createTabCloseButton(engine::Vec2(c.x + 240, c.y + 80), [this] {
    // Closing is left to the battle layer, and the panel does not remove itself.
    if (game) game->toggleShop();
  });
  addChild(close, 2, tags::shop::kCloseButton);
}
