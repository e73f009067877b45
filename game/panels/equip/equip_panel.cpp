// The equipment window's frame, its grid and the development flow shared by both sides.
#include "game/panels/equip/equip_panel.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/window_parts.h"
#include "game/services/device_time_checker.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr float kWindowHeight = 800.0f;
constexpr float kGridWidth = 580.0f;
constexpr float kGridHeight = 356.0f;
// Three columns take 3 × 191 = 573 of the grid's 580. getAvatarPos uses the same step downwards,
// one less than the row height that sizes the container.
constexpr float kCellStep = 191.0f;
constexpr float kRowHeight = 192.0f;
constexpr const engine::Color3B kDark{51, 51, 51};
constexpr const engine::Color3B kPink{255, 126, 150};
constexpr const engine::Color3B kOrange{255, 166, 0};
constexpr const engine::Color3B kCyan{0, 193, 221};
constexpr const engine::Color3B kGold{254, 215, 0};
constexpr const engine::Color3B kCancelTint{255, 167, 167};
constexpr const engine::Color3B kStrengthTint{113, 185, 200};
constexpr const engine::Color3B kWhite{255, 255, 255};
// One name for one frame: showAvatar finds the old equipped frame in the grid by it and removes it
// before it adds the new one.
constexpr const char* kEquipFrameName = "equip";
constexpr const char* kGradeName = "grade";

// Each level is worth 100 percent, so level 3 reads "+ 300%" and level 0 "+ 0%".
std::string bonusText(int level) {
  return "+ " + Utils::formatNumber(level * 100) + "%";
}

std::string text(const char* key) {
  return TranslateManager::getInstance()->getString(key);
}

// A glowing currency icon on a cost plate, with the amount named `EquipPanel::kCostLabelName`.
engine::Label* costPlate(engine::Node* parent, const engine::Vec2& at, const char* plateFrame,
                         const char* icon, const engine::Color3B& glow, const std::string& amount) {
  auto* plate = engine::Sprite::createWithSpriteFrameName(plateFrame);
  plate->setPosition(at);
  parent->addChild(plate);
  const engine::Size size = plate->getContentSize();
  auto* aura = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
  aura->setColor(glow);
  aura->setScale(0.5f);
  aura->setPosition(24.0f, size.height / 2);
  aura->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
  plate->addChild(aura);
  auto* coin = engine::Sprite::createWithSpriteFrameName(icon);
  coin->setScale(0.8f);
  coin->setPosition(24.0f, size.height / 2);
  plate->addChild(coin);
  auto* label = TranslateManager::getInstance()->getLabel(amount, 22);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Moved 16 right of the middle to make room for the icon, which stands at x 24.
  label->setPosition(size.width / 2 + 16.0f, size.height / 2);
  label->setName(EquipPanel::kCostLabelName);
  plate->addChild(label);
  return label;
}

// Looks one level deep, through the menus directly under `parent`, and returns the first item with
// the name. The result is null when there is none, or when the node found is not a menu item.
engine::MenuItem* itemIn(engine::Node* parent, const std::string& name) {
  for (auto* child : parent->getChildren()) {
    if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
      for (auto* item : menu->getChildren())
        if (item->getName() == name) return dynamic_cast<engine::MenuItem*>(item);
    }
  }
  return nullptr;
}

}  // namespace

// Only the geometry is set up here. The contents are built by createLayer, which reads `visible`
// and `centre`, so it has to run after this.
bool EquipPanel::init() {
  if (!Modal::init()) return false;
  auto* director = engine::Director::getInstance();
  visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  centre = engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2);
  return true;
}

Game* EquipPanel::getGame() const {
  return dynamic_cast<Game*>(getParent());
}

engine::Label* EquipPanel::addText(engine::Node* parent, const std::string& s, float size,
                                   const engine::Color3B& color, const engine::Vec2& at) const {
  return window_parts::plainText(parent, s, size, color, at);
}

// Builds the window from the frame inwards. The layer must exist before any text goes in, and the
// grid is built before the button because showUpgradeBtn ends by looking up a cell in it for the
// countdown.
void EquipPanel::createLayer() {
  initLayer();
  createWindow(engine::Size(visible.width, kWindowHeight), true);
  auto* layer = getChildLayer();
  const engine::Vec2& c = centre;
  addText(layer, text(look.title), 30, kDark, c + engine::Vec2(0, 370));
  auto* tips = engine::Sprite::createWithSpriteFrameName("details_tips.png");
  tips->setPosition(c + engine::Vec2(0, 328));
  layer->addChild(tips);
  auto* tipsText = addText(tips, text(look.tips), 15, kDark, engine::Vec2(280, 25));
  tipsText->setDimensions(540, 0);
  // Side 0 is the summary header on the left, side 1 the bonus header on the right, mirrored at
  // 148 from the centre.
  for (int side = 0; side < 2; ++side) {
    auto* header = engine::Sprite::createWithSpriteFrameName("main_status.png");
    header->setScale(0.95f);
    header->setPosition(c + engine::Vec2(side == 0 ? -148.0f : 148.0f, 282.0f));
    layer->addChild(header);
    addText(header, text(side == 0 ? look.summaryHeader : look.bonusHeader), 18, kWhite,
            engine::Vec2(140, 20));
  }
  showSummary();
  showSwitcher();
  showEquipSc();
  showUpgradeBtn();
}

// ---------------------------------------------------------------- grid

engine::ui::ScrollView* EquipPanel::getGrid() const {
  // Looked up by tag on each call, because showEquipSc replaces the view. The result is null
  // before the layer is built.
  auto* layer = getChildLayer();
  return layer ? dynamic_cast<engine::ui::ScrollView*>(layer->getChildByTag(kScrollTag)) : nullptr;
}

// Piece and kind together make the name, so piece 4 of kind 1 is "btn_4_1". showAvatar,
// showDevelopStatus and the cell lookup depend on this one format.
std::string EquipPanel::cellName(int no, int k) {
  return "btn_" + std::to_string(no) + "_" + std::to_string(k);
}

// Fills three columns from the top left, with y counted upwards from the container's bottom. For
// 10 pieces there are (10 + 2) / 3 = 4 rows and a height of 768; piece 4 is in column 1, row 1, at
// x 191 + 95 = 286 and y 768 - 100 - 191 = 477.
engine::Vec2 EquipPanel::getAvatarPos(int no) const {
  const int count = pieceCount(kind);
  const float inner = static_cast<float>((count + 2) / 3) * kRowHeight;
  return engine::Vec2(static_cast<float>(no % 3) * kCellStep + 95.0f,
                      inner - 100.0f - static_cast<float>(no / 3) * kCellStep);
}

// Rebuilds the whole grid for the current `kind`: caption, view and collection line are removed by
// tag first, so it can be called again after the kind has changed.
void EquipPanel::showEquipSc() {
  auto* layer = getChildLayer();
  layer->removeChildByTag(kScrollTag);
  layer->removeChildByTag(kCaptionTag);
  layer->removeChildByTag(kCollectionTag);
  const engine::Vec2& c = centre;
  // The captions are indexed by kind only when `look.hasGacha` is set; otherwise entry 0 is used
  // whatever the kind is. The upgrade button and the details window pick their texts by the same
  // rule.
  auto* caption = addText(layer, text(look.gridCaption[look.hasGacha ? kind : 0]), 18, kDark,
                          c + engine::Vec2(0, 84));
  caption->setTag(kCaptionTag);

  const int count = pieceCount(kind);
  auto* view = engine::ui::ScrollView::create();
  view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  view->setContentSize(engine::Size(kGridWidth, kGridHeight));
  const float inner = static_cast<float>((count + 2) / 3) * kRowHeight;
  view->setInnerContainerSize(engine::Size(kGridWidth, std::max(inner, kGridHeight)));
  view->setBounceEnabled(true);
  view->setScrollBarEnabled(true);
  view->setScrollBarWidth(5);
  view->setScrollBarColor(kWhite);
  view->setScrollBarOpacity(200);
  // The view reaches from 286 below the centre to 70 above it, between the caption at 84 and the
  // collection line at -300.
  view->setPosition(c + engine::Vec2(-kGridWidth / 2, 70.0f - kGridHeight));
  layer->addChild(view, 1, kScrollTag);
  int ownedCount = 0;
  for (int i = 0; i < count; ++i) {
    showAvatar(view, i, kind);
    if (owns(kind, i)) ++ownedCount;
  }
  char line[64];
  // The whole-number division rounds down: 29 of 30 gives 96%, so 100% appears only when the last
  // piece is owned.
  std::snprintf(line, sizeof line, " %d/%d (%d%%)", ownedCount, count, ownedCount * 100 / count);
  auto* collection = addText(layer, text("complete") + line, 15, kDark, c + engine::Vec2(0, -300));
  collection->setTag(kCollectionTag);
  // The countdown label is a child of a cell, so it went with the old grid and has to be put on
  // the new one.
  showDevelopStatus();
}

// From level 5 the base picture is combined with the "_m" overlay, and from kMaxLevel with "_c"
// instead. If no combined frame comes back, the plain picture stays.
engine::Sprite* EquipPanel::portrait(int k, int no, bool idle) const {
  const std::string base = portraitBase(k, no, idle);
  auto* sprite = engine::Sprite::createWithSpriteFrameName(base + ".png");
  const int level = levelOf(k, no);
  if (hasLevelOverlays(k) && level >= 5) {
    if (auto* frame = Utils::getCombineSpriteFrame(
            base + ".png", base + (level >= kMaxLevel ? "_c" : "_m") + ".png"))
      sprite->setSpriteFrame(frame);
  }
  return sprite;
}

// Draws one cell from the current state and replaces the cell of the same name, so it also serves
// to refresh a single piece. It does nothing when there is no grid or when another kind is on
// show, which lets callers pass the slot's kind without checking it.
void EquipPanel::showAvatar(engine::ui::ScrollView* view, int no, int k) {
  if (!view || k != kind) return;
  const std::string name = cellName(no, k);
  view->removeChildByName(name);
  const bool owned = owns(k, no);
  const bool isEquipped = owned && equipped(k) == no;
  // The slot is one for the whole panel, so both kind and piece must match before this cell may
  // show its progress.
  const bool inSlot = slotStatus() != 0 && slotKind() == k && slotPiece() == no;
  const bool ready = inSlot && slotStatus() == 2;
  const int level = levelOf(k, no);

  auto* cell = engine::ui::Button::create("details_item_bg.png", "", "",
                                          engine::ui::Button::TextureResType::PLIST);
  cell->setName(name);
  cell->setPosition(getAvatarPos(no));
  // The equipped piece gets no press effect, in keeping with tapCell, which ignores a tap on it.
  cell->setPressedActionEnabled(!isEquipped);
  cell->addTouchEventListener([this, no, k](engine::Ref*, engine::ui::Widget::TouchEventType t) {
    if (t == engine::ui::Widget::TouchEventType::ENDED) tapCell(no, k);
  });
  view->addChild(cell, 1);
  const engine::Size size = cell->getContentSize();

  auto* picture = portrait(k, no);
  picture->setPosition(size.width / 2, size.height / 2 + 12.0f);
  // Tall pictures are shrunk to 130 high and small ones are never enlarged: 200 high gives 0.65,
  // 100 high stays at 1. The inner max avoids dividing by zero for an empty picture.
  picture->setScale(std::min(1.0f, 130.0f / std::max(1.0f, picture->getContentSize().height)));
  if (!owned) {
    cell->setColor(kDark);
    // Black turns the picture into a silhouette, so a piece not owned shows its shape only.
    picture->setColor(engine::Color3B(0, 0, 0));
  } else if (!hasLevelOverlays(k)) {
    auto* aura = engine::Sprite::createWithSpriteFrameName("p_aura_e4.png");
    aura->setPosition(picture->getPosition());
    cell->addChild(aura);
  }
  cell->addChild(picture, 1);
  auto* footer = engine::Sprite::createWithSpriteFrameName("details_item_footer.png");
  footer->setPosition(size.width / 2, 20.0f);
  cell->addChild(footer, 2);
  if (owned) {
    addText(footer, bonusText(level), 18, kWhite, engine::Vec2(90, 20));
    addCellExtras(cell, no);
    if (isEquipped) {
      auto* x2 = addText(cell, "x2", 20, kOrange, engine::Vec2(size.width - 26, 52));
      x2->setLocalZOrder(3);
    }
  }
  // A finished development shows the badge even at level 0, with a star in place of the number.
  // Otherwise level 0 has no badge.
  if (level >= 1 || ready) {
    auto* grade = engine::Sprite::createWithSpriteFrameName(gradeFrame(k));
    grade->setName(kGradeName);
    grade->setScale(0.8f);
    grade->setPosition(32.0f, size.height - 22.0f);
    cell->addChild(grade, 6);
    const engine::Size g = grade->getContentSize();
    if (ready) {
      auto* star = engine::Sprite::createWithSpriteFrameName("chara_grade_i.png");
      star->setPosition(g.width / 2, g.height / 2);
      grade->addChild(star);
      auto* header = engine::Sprite::createWithSpriteFrameName("details_item_header.png");
      header->setPosition(size.width / 2, size.height - 18.0f);
      cell->addChild(header, 5, kCellHeaderTag);
      auto* done = addText(header, text("success_upgrade"), 12, kWhite, engine::Vec2(112, 18));
      done->setDimensions(110, 0);
    } else {
      addText(grade, "+" + std::to_string(level), 20, kWhite,
              engine::Vec2(g.width / 2, g.height / 2));
    }
  }
  if (isEquipped) {
    // The frame belongs to the grid and not to the cell, so removing the old one by name also
    // takes it off the piece that was equipped before.
    view->removeChildByName(kEquipFrameName);
    auto* frame = engine::Sprite::createWithSpriteFrameName("details_item_e.png");
    frame->setName(kEquipFrameName);
    frame->setPosition(getAvatarPos(no));
    view->addChild(frame, 2);
  }
}

// Switches the equipped piece. Taps on pieces not owned, on the one already equipped and on cells
// of a kind no longer shown are dropped before the sound.
void EquipPanel::tapCell(int no, int k) {
  if (k != kind || !owns(k, no) || equipped(k) == no) return;
  AudioManager::getInstance()->playSE("se/tap2.mp3");
  // Read before equip() changes it; without it the cell that loses its \"x2\" could not be
  // redrawn.
  const int before = equipped(k);
  equip(k, no);
  auto* view = getGrid();
  showAvatar(view, before, k);
  showAvatar(view, no, k);
  // showAvatar has built new cells, and if one of them is the piece in the slot, its countdown
  // label must be added again.
  showDevelopStatus();
  afterEquip();
}

// ---------------------------------------------------------------- the development button

void EquipPanel::showUpgradeBtn() {
  // Rebuilds the button for the slot's present state, so it is called after each change of the
  // slot. The old button is removed before the level check, which is why none remains when the
  // equipped piece is at its highest level and the slot is empty.
  auto* layer = getChildLayer();
  if (!layer) return;
  layer->removeChildByTag(kUpgradeButtonTag);
  // Status 0 is an empty slot, 1 a running development and 2 one ready to be collected. The button
  // follows the slot even when the piece in it is of the other kind.
  const int status = slotStatus();
  const int piece = equipped(kind);
  if (status == 0 && levelOf(kind, piece) >= kMaxLevel) return;

  auto* normal = engine::Sprite::createWithSpriteFrameName(
      status == 0 ? look.upgradeButton : "details_button_upg_k_bg.png");
  const engine::Size size = normal->getContentSize();
  const int tab = look.hasGacha ? kind : 0;
  if (status == 0) {
    normal->setColor(look.upgradeTint[tab]);
    addText(normal, text(look.upgradeText[tab]), 22, kWhite,
            engine::Vec2(size.width / 2, size.height / 2));
  } else if (status == 1) {
    normal->setColor(kDark);
    auto* gear = engine::Sprite::createWithSpriteFrameName("details_button_upg_k_n_0.png");
    auto* spark = engine::Sprite::createWithSpriteFrameName("details_button_upg_k_n_1.png");
    gear->setPosition(44.0f, size.height / 2);
    spark->setPosition(44.0f, size.height / 2);
    spark->setOpacity(0);
    normal->addChild(gear);
    normal->addChild(spark);
    // Both loops last 1.3 seconds: 0.1 + 0.1 + 1.1 for the gear and 0.1 + 0.1 + 0.1 + 1.0 for the
    // spark. Equal lengths keep the spark at the same point of each swing.
    gear->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.1f, -20.0f), engine::RotateTo::create(0.1f, 0.0f),
        engine::DelayTime::create(1.1f))));
    spark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeIn::create(0.0f),
                                 engine::DelayTime::create(0.1f), engine::FadeOut::create(0.1f),
                                 engine::DelayTime::create(1.0f))));
    auto* countdown = TranslateManager::getInstance()->getLabel(Utils::intToHMS2(slotTime()), 26);
    countdown->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    countdown->setTextColor(engine::Color4B(255, 255, 255, 255));
    countdown->setPosition(size.width / 2 + 30.0f, size.height / 2);
    normal->addChild(countdown, 1, kCountdownTag);
    // While a second or more is left, only the text changes. At zero the button is built anew in
    // its next state and the slot's cell is redrawn, so both show the end together.
    countdown->schedule(
        [this, countdown](float) {
          if (slotTime() >= 1) {
            countdown->setString(Utils::intToHMS2(slotTime()));
            return;
          }
          countdown->unschedule("countdown");
          const int k = slotKind();
          const int p = slotPiece();
          showUpgradeBtn();
          showAvatar(getGrid(), p, k);
        },
        "countdown");
  } else {
    auto* box = engine::Sprite::createWithSpriteFrameName("details_button_upg_k_o_0.png");
    auto* arrow = engine::Sprite::createWithSpriteFrameName("details_button_upg_k_o_1.png");
    box->setPosition(size.width / 2 - 40.0f, size.height / 2);
    arrow->setPosition(size.width / 2 + 40.0f, size.height / 2);
    normal->addChild(box);
    normal->addChild(arrow);
    // The hop and the four scale steps both take 0.4 seconds, so they end together before the
    // pause of one second.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::JumpBy::create(0.4f, engine::Vec2::ZERO, 30.0f, 1),
                              engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.5f),
                                                       engine::ScaleTo::create(0.1f, 1.0f),
                                                       engine::ScaleTo::create(0.1f, 0.5f),
                                                       engine::ScaleTo::create(0.1f, 1.0f))),
        engine::DelayTime::create(1.0f))));
  }
  // The status is captured when the button is built, and decides between starting a development
  // and looking at the one in the slot. That is why a change of status needs a new button and not
  // just a new picture.
  auto* item = engine::MenuItemSprite::create(normal, nullptr, [this, status](engine::Ref*) {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    if (status != 0) {
      showUpgradeSuccessWindow();
      return;
    }
    showUpgradeWindow();
    if (Game* game = getGame()) game->showHelp(rules::kHelpUpgradeWindow);
  });
  item->setTag(kUpgradeButtonTag);
  if (status == 0) {
    // The pulse returns to 0.85, the resting scale set below, so the button does not jump during
    // the three-second pause.
    item->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.95f), engine::ScaleTo::create(0.2f, 0.85f),
        engine::DelayTime::create(3.0f))));
  }
  auto* menu = engine::Menu::create(item);
  menu->setPosition(engine::Vec2::ZERO);
  item->setScale(0.85f);
  item->setPosition(centre + engine::Vec2(look.hasGacha ? 140.0f : 0.0f, -354.0f));
  layer->addChild(menu, 5, kUpgradeButtonTag);
  showDevelopStatus();
  showExtras();
}

// Puts a countdown on the cell of the piece in the slot, if its kind is on show. It is called from
// several places, and the tag check keeps a cell from getting a second label.
void EquipPanel::showDevelopStatus() {
  if (slotStatus() == 0 || slotKind() != kind) return;
  auto* view = getGrid();
  auto* cell = view ? view->getChildByName(cellName(slotPiece(), kind)) : nullptr;
  if (!cell || cell->getChildByTag(kCellCountdownTag)) return;
  auto* label = TranslateManager::getInstance()->getLabel(Utils::intToHMS2(slotTime()), 16);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setTextColor(engine::Color4B(255, 255, 255, 255));
  label->setPosition(106.0f, cell->getContentSize().height - 18.0f);
  cell->addChild(label, 5, kCellCountdownTag);
  label->schedule(
      [this, cell, label](float) {
        const int left = slotTime();
        // The label removes itself when the slot is empty or the time is up, and nothing may use
        // it after that.
        if (slotStatus() == 0 || left <= 0) {
          label->removeFromParent();
          return;
        }
        // The strip behind the time is added on the first tick and found by its tag afterwards, so
        // it is created once for each cell. showAvatar uses the same tag for the strip of a
        // finished piece.
        if (!cell->getChildByTag(kCellHeaderTag)) {
          auto* header = engine::Sprite::createWithSpriteFrameName("details_item_header.png");
          header->setPosition(90.0f, cell->getContentSize().height - 18.0f);
          cell->addChild(header, 3, kCellHeaderTag);
        }
        label->setString(Utils::intToHMS2(left));
      },
      "countdown");
}

// ---------------------------------------------------------------- windows

int EquipPanel::describedKind() const {
  // The windows describe the piece in the slot while it is taken, and the equipped piece
  // otherwise. Kind and piece follow the same test, so the two answers belong together.
  return slotStatus() == 0 ? kind : slotKind();
}

int EquipPanel::describedPiece() const {
  return slotStatus() == 0 ? equipped(kind) : slotPiece();
}

// The window goes onto the battle layer, not into this panel, so it does not disappear with the
// panel's own children. The result is null without a battle layer; the callers here test getGame
// first and then use the window directly.
Modal* EquipPanel::addPanelWindow(float height) {
  Game* game = getGame();
  if (!game) return nullptr;
  auto* window = Modal::create();
  window->createWindow(engine::Size(visible.width, height), true);
  game->addChild(window, tags::kPanelWindow, tags::kPanelWindow);
  return window;
}

// Signals a lack of currency: the label turns red, stretches upwards twice in 0.4 seconds and
// turns white again. Stopping earlier actions keeps quick presses from mixing, and since the
// scales are absolute, an interrupted run still ends at 1. A null label gives the sound alone.
void EquipPanel::refuse(engine::Node* costLabel) const {
  AudioManager::getInstance()->playSE("se/error.mp3");
  if (!costLabel) return;
  costLabel->stopAllActions();
  costLabel->runAction(engine::Sequence::create(
      engine::TintTo::create(0.0f, 255, 0, 0), engine::ScaleTo::create(0.1f, 1.0f, 1.2f),
      engine::ScaleTo::create(0.1f, 1.0f, 1.0f), engine::ScaleTo::create(0.1f, 1.0f, 1.2f),
      engine::ScaleTo::create(0.1f, 1.0f, 1.0f), engine::TintTo::create(0.0f, 255, 255, 255)));
}

// Turns the window into a spinner, asks for a check of the device time and passes the result to
// `then` as an int. The window is removed before `then` runs, so that callback must not touch it
// and opens its own windows.
void EquipPanel::checkWithSpinner(Modal* window, std::function<void(int)> then) {
  // The spinner comes first: offline, the answer arrives inside check() itself.
  window->initLayer();
  window->setTapClose(false);
  auto* spinner = engine::Sprite::createWithSpriteFrameName("loading.png");
  spinner->setPosition(centre);
  spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
  window->getChildLayer()->addChild(spinner);
  auto endSpinner = window->whileOpen([window] { window->removeFromParent(); });
  // Bound to the panel and not to the window, because the window has already been removed when
  // this is called.
  auto act = whileOpen(std::move(then));
  DeviceTimeChecker::getInstance()->check(
      [endSpinner, act](DeviceTimeCheckerResult result) mutable {
        endSpinner();
        act(static_cast<int>(result));
      });
}

// Fills the part shared by the start window and the window of a running development: the present
// bonus, the next one and the time. At level 3 it shows \"+ 300%\" and \"+ 400%\". `height` must
// be that of the window, since the two headings are placed down from its top edge.
void EquipPanel::showUpgradeDetails(engine::Node* layer, float height) {
  const engine::Vec2& c = centre;
  const float top = c.y + height / 2;
  const int k = describedKind();
  const int piece = describedPiece();
  const int level = levelOf(k, piece);
  addText(layer, text("upgrade"), 28, kDark, engine::Vec2(c.x, top - 32));
  addText(layer, text(look.detailsCaption[look.hasGacha ? k : 0]), 18, kDark,
          engine::Vec2(c.x, top - 66));
  auto* picture = portrait(k, piece);
  picture->setScale(0.75f);
  picture->setPosition(c.x - visible.width / 2 + 80.0f, c.y + 30.0f);
  layer->addChild(picture);
  addText(layer, bonusText(level), 34, kDark, engine::Vec2(c.x - 80.0f, c.y + 40.0f));
  auto* arrow = engine::Sprite::createWithSpriteFrameName("upg_arrow.png");
  arrow->setPosition(c.x + 40.0f, c.y + 40.0f);
  layer->addChild(arrow);
  addText(layer, bonusText(level + 1), 48, kPink, engine::Vec2(c.x + 170.0f, c.y + 40.0f));
  showExtraDetails(layer, engine::Vec2(c.x, c.y - 10.0f), k, piece);
  const bool running = slotStatus() != 0;
  addText(layer, text("development_time"), 18, kDark, engine::Vec2(c.x - 70.0f, c.y - 45.0f));
  auto* clock =
      engine::Sprite::createWithSpriteFrameName(running ? "upg_time_1.png" : "upg_time_0.png");
  clock->setScale(0.7f);
  clock->setPosition(c.x + 40.0f, c.y - 45.0f);
  layer->addChild(clock);
  // A development not yet started shows the full time for the level; one in the slot shows what is
  // left, never below zero.
  auto* time = addText(layer,
                       Utils::intToHMS2(running ? std::max(0, slotTime())
                                                : DataManager::getInstance()->getDevelopSec(level)),
                       22, kDark, engine::Vec2(c.x + 130.0f, c.y - 45.0f));
  // Only a running development needs a tick; the time for an empty slot is fixed.
  if (running) {
    time->schedule(whileOpen([this, time](float) {
                     const int left = slotTime();
                     time->setString(left > 0 ? Utils::intToHMS2(left) : "0");
                   }),
                   "countdown");
  }
}

void EquipPanel::showUpgradeWindow() {
  Game* game = getGame();
  if (!game || game->getChildByTag(tags::kPanelWindow)) return;
  auto* window = addPanelWindow(400.0f);
  auto* layer = window->getChildLayer();
  showUpgradeDetails(layer, 400.0f);
  const engine::Vec2& c = centre;
  const int level = levelOf(kind, equipped(kind));
  const BigInt cost = developCost(level);
  auto* costLabel = costPlate(layer, c + engine::Vec2(0, -95), "cost_bg_l.png", "drop_img_s.png",
                              kGold, Utils::formatNumberShort(cost));
  window_parts::button(layer, kCancelName, "cancel", kCancelTint, kWhite,
                       c + engine::Vec2(-130, -155), [window] { window->close(); });
  auto* strength = window_parts::button(layer, kStrengthName, "strength", kStrengthTint, kWhite,
                                        c + engine::Vec2(130, -155), nullptr);
  strength->setCallback(whileOpen([this, window, strength, costLabel, cost](engine::Ref*) {
    if (!window->getCloseOkFlg()) return;  // already closing: too late to start anything
    if (DataManager::getInstance()->getCoin() < cost) {
      refuse(costLabel);
      return;
    }
    strength->setEnabled(false);
    if (auto* cancel = itemIn(window->getChildLayer(), kCancelName)) cancel->setEnabled(false);
    const int k = kind;
    checkWithSpinner(window, [this, cost, k](int result) {
      AudioManager::getInstance()->playSE("se/btn.mp3");
      Game* game = getGame();
      auto* tm = TranslateManager::getInstance();
      if (result == kDeviceTimeAccepted) {
        // The answer comes later: pay only for what can still start, at the price agreed.
        auto* data = DataManager::getInstance();
        const int level = levelOf(k, equipped(k));
        if (kind != k || slotStatus() != 0 || level >= kMaxLevel || developCost(level) != cost ||
            data->getCoin() < cost) {
          showUpgradeBtn();
          return;
        }
        startDevelop(cost);
        showUpgradeSuccessWindow();
      } else if (result == kDeviceTimeNoAnswer) {
        if (game) game->showWarningWindow(tm->getString("network_warning"));
        showOfflineDevelopmentWindow();
      } else if (game) {
        game->showWarningWindow(tm->getString("device_time_warning"));
      }
    });
  }));
}

// Takes the coins and fills the slot without any test of its own, so the caller must have checked
// the balance, the level and the slot. The button is rebuilt after startSlot because it reads the
// new status.
void EquipPanel::startDevelop(const BigInt& cost) {
  auto* data = DataManager::getInstance();
  data->subCoin(cost);
  AudioManager::getInstance()->playSE("se/btn.mp3");
  startSlot();
  showUpgradeBtn();
  afterStart();
}

// Extends the warning window with a way to finish one level at once for diamonds, without a time
// check. It adds nothing when no warning is open or the slot is taken.
void EquipPanel::showOfflineDevelopmentWindow() {
  Game* game = getGame();
  auto* warning = game ? dynamic_cast<Modal*>(game->getChildByTag(tags::kWarningWindow)) : nullptr;
  if (!warning || slotStatus() != 0) return;
  auto* layer = warning->getChildLayer();
  const engine::Vec2 at = centre + engine::Vec2(0, -230);
  auto* band = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), visible.width, 140);
  band->setPosition(at.x - visible.width / 2, at.y - 70);
  layer->addChild(band);
  auto* offer = addText(layer, text("offline_quick_development"), 16, kWhite,
                        at + engine::Vec2(-visible.width / 2 + 170, 0));
  offer->setDimensions(300, 0);
  // Read once, so the price on the plate is also the one charged, however long the offer stays
  // open.
  const int cost = offlineCost();
  auto* costLabel = costPlate(layer, at + engine::Vec2(110, 30), "cost_bg_s.png", "drop_img_d.png",
                              kCyan, Utils::formatNumber(cost));
  auto* success = window_parts::button(layer, kSuccessName, "success", kStrengthTint, kWhite,
                                       at + engine::Vec2(150, -30), nullptr);
  success->setScale(0.8f);
  const int k = kind;
  success->setCallback(whileOpen([this, warning, success, costLabel, cost, k](engine::Ref*) {
    auto* data = DataManager::getInstance();
    // Another development may have started while the offer stood open.
    if (kind != k || slotStatus() != 0 || levelOf(k, equipped(k)) >= kMaxLevel) {
      warning->close();
      return;
    }
    if (data->getDiamond() < cost) {
      refuse(costLabel);
      return;
    }
    AudioManager::getInstance()->playSE("se/win.mp3");
    data->setDiamond(data->getDiamond() - cost);
    success->setEnabled(false);
    // The slot is filled and completed in the same press. successUpgrade returns early on an empty
    // slot, so startSlot cannot be left out or moved after it.
    startSlot();
    successUpgrade();
    warning->removeFromParent();
  }));
}

// Serves both states of a taken slot. A finished development is collected without a charge after a
// time check; a running one leads to the confirmation window if the diamonds suffice.
void EquipPanel::showUpgradeSuccessWindow() {
  Game* game = getGame();
  if (!game || slotStatus() == 0) return;
  auto* window = addPanelWindow(400.0f);
  auto* layer = window->getChildLayer();
  showUpgradeDetails(layer, 400.0f);
  const engine::Vec2& c = centre;
  auto* costLabel = costPlate(layer, c + engine::Vec2(0, -88), "cost_bg_l.png", "drop_img_d.png",
                              kCyan, Utils::formatNumber(quickCost()));
  // The price of finishing early is read again on each tick, and the ticking stops once it falls
  // below 1.
  costLabel->schedule(whileOpen([this, costLabel](float) {
                        const int cost = quickCost();
                        costLabel->setString(Utils::formatNumber(std::max(0, cost)));
                        if (cost < 1) costLabel->unschedule("refresh");
                      }),
                      "refresh");
  auto* success = window_parts::button(layer, kSuccessName, "success", kStrengthTint, kWhite,
                                       c + engine::Vec2(0, -158), nullptr);
  success->setCallback(whileOpen([this, window, success, costLabel](engine::Ref*) {
    if (!window->getCloseOkFlg()) return;
    if (slotStatus() == 2) {
      success->setEnabled(false);
      checkWithSpinner(window, [this](int result) {
        Game* game = getGame();
        auto* tm = TranslateManager::getInstance();
        if (result == kDeviceTimeAccepted) {
          // The slot may have changed while the answer was on its way, so a development is
          // collected only if it is still ready.
          if (slotStatus() != 2) {
            showUpgradeBtn();
            return;
          }
          AudioManager::getInstance()->playSE("se/win.mp3");
          successUpgrade();
        } else if (game) {
          game->showWarningWindow(tm->getString(
              result == kDeviceTimeNoAnswer ? "network_warning" : "device_time_warning"));
        }
      });
      return;
    }
    // Nothing is charged here. This only saves the player a confirmation that could not be paid;
    // the balance is tested again before payment.
    if (DataManager::getInstance()->getDiamond() < quickCost()) {
      refuse(costLabel);
      return;
    }
    AudioManager::getInstance()->playSE("se/btn.mp3");
    success->setEnabled(false);
    // The confirmation goes in first; this window, found first at the tag, goes after.
    confirmQuickDevelopmentWindow();
    window->removeFromParent();
  }));
}

// Asks before diamonds are spent on ending a running development. It does not look for a window at
// the tag, because it is opened while the previous one is still there.
void EquipPanel::confirmQuickDevelopmentWindow() {
  Game* game = getGame();
  if (!game || slotStatus() == 0) return;
  auto* window = Modal::create();
  window->createWindow(engine::Size(visible.width, 300.0f), true);
  game->addChild(window, tags::kPanelWindow, tags::kPanelWindow);
  auto* layer = window->getChildLayer();
  const engine::Vec2& c = centre;
  auto* question = addText(layer, Utils::format(text("quick_development"), quickCost()), 22, kDark,
                           c + engine::Vec2(0, 80));
  question->setDimensions(visible.width - 80, 0);
  auto* costLabel = costPlate(layer, c + engine::Vec2(0, 5), "cost_bg_l.png", "drop_img_d.png",
                              kCyan, Utils::formatNumber(quickCost()));
  // One tick updates the question and the plate from the same value, so the two amounts cannot
  // differ.
  question->schedule(
      whileOpen([this, question, costLabel](float) {
        const int cost = quickCost();
        question->setString(Utils::format(text("quick_development"), std::max(0, cost)));
        costLabel->setString(Utils::formatNumber(std::max(0, cost)));
        if (cost < 1) question->unschedule("refresh");
      }),
      "refresh");
  window_parts::button(layer, kCancelName, "cancel", kCancelTint, kWhite,
                       c + engine::Vec2(-130, -80), [window] { window->close(); });
  auto* success = window_parts::button(layer, kSuccessName, "success", kStrengthTint, kWhite,
                                       c + engine::Vec2(130, -80), nullptr);
  success->setCallback(whileOpen([this, window, success, costLabel](engine::Ref*) {
    if (!window->getCloseOkFlg()) return;
    // The time may run out while the question is open. Then the balance no longer matters, and a
    // player without diamonds can go on.
    const bool ready = slotStatus() == 2;
    if (!ready && DataManager::getInstance()->getDiamond() < quickCost()) {
      refuse(costLabel);
      return;
    }
    success->setEnabled(false);
    if (auto* cancel = itemIn(window->getChildLayer(), kCancelName)) cancel->setEnabled(false);
    checkWithSpinner(window, [this](int result) {
      Game* game = getGame();
      auto* tm = TranslateManager::getInstance();
      if (result != kDeviceTimeAccepted) {
        if (game)
          game->showWarningWindow(tm->getString(
              result == kDeviceTimeNoAnswer ? "network_warning" : "device_time_warning"));
        return;
      }
      // Charged at the price of this moment; a slot emptied meanwhile costs nothing.
      auto* data = DataManager::getInstance();
      if (slotStatus() == 0) {
        showUpgradeBtn();
        return;
      }
      // The balance is compared with the price of this moment, since both may have changed during
      // the check. The max keeps a negative price from adding diamonds.
      const int cost = std::max(0, quickCost());
      if (data->getDiamond() < cost) {
        AudioManager::getInstance()->playSE("se/error.mp3");
        showUpgradeBtn();
        return;
      }
      AudioManager::getInstance()->playSE("se/win.mp3");
      data->setDiamond(data->getDiamond() - cost);
      successUpgrade();
    });
  }));
}

// Completes whatever is in the slot, then redraws what depends on it: the cell, the summary and
// the button. Payment is the caller's task and comes before. An empty slot or a negative piece or
// kind changes nothing.
void EquipPanel::successUpgrade() {
  if (slotStatus() == 0 || slotPiece() < 0 || slotKind() < 0) return;
  // Copied before completeSlot, after which the slot need no longer name the piece whose cell has
  // to be redrawn.
  const int k = slotKind();
  const int piece = slotPiece();
  completeSlot();
  showAvatar(getGrid(), piece, k);
  showSummary();
  showUpgradeBtn();
}

// Makes a portrait blink: the base picture for 3 seconds, the idle one for 0.1, without end. Both
// frames come from portrait(), so they carry the overlays of the piece's level at the time of the
// call; a later level needs a new call.
void EquipPanel::getStayAnimation(engine::Sprite* sprite, int k, int no) {
  auto* base = portrait(k, no)->getSpriteFrame();
  auto* idle = portrait(k, no, true)->getSpriteFrame();
  // The portraits made above serve only to supply their frames. These references keep the frames
  // alive for as long as the repeating action holds them.
  engine::RefPtr<engine::SpriteFrame> baseFrame(base);
  engine::RefPtr<engine::SpriteFrame> idleFrame(idle);
  sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(3.0f), engine::CallFunc::create([sprite, idleFrame] {
        // On average one blink in five also brings a hop and a turn. The sprite then keeps facing
        // the new way until the next such turn.
        if (engine::Director::getInstance()->getRandom()->next() % 5 == 0) {
          sprite->runAction(engine::JumpBy::create(0.2f, engine::Vec2::ZERO, 30.0f, 1));
          sprite->setFlippedX(!sprite->isFlippedX());
        }
        if (idleFrame) sprite->setSpriteFrame(idleFrame.get());
      }),
      engine::DelayTime::create(0.1f), engine::CallFunc::create([sprite, baseFrame] {
        if (baseFrame) sprite->setSpriteFrame(baseFrame.get());
      }))));
}
