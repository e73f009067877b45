// The footer: its backgrounds and covers, the five tab buttons, the panels they slide up over the
// raised field, and the two new badges.
#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/battle/ui.h"
#include "game/panels/common/lock.h"
#include "game/panels/footer_panels.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"

namespace {

// Where a closed panel waits, and how long a slide takes.
const engine::Vec2 kPanelClosed(0.0f, -500.0f);
// A panel's two slides share this time. It is shorter than the field's slide, so the panel arrives
// 0.1 s before the field settles.
constexpr float kPanelSlideSeconds = 0.2f;
// The field is raised by this much while any tab is open.
constexpr float kRaisedFieldY = 150.0f;
constexpr float kFieldSlideSeconds = 0.3f;
// An action tag is looked up on the node that runs the action, so these two numbers only have to
// be unique on the camera layer and on the start marker.
constexpr int kCameraActionTag = 0;
constexpr int kMarkerActionTag = 1;
constexpr float kButtonY = 150.0f;
constexpr float kStripHeight = 490.0f;

constexpr int kRelicHelpPointerTag = 423;
constexpr int kDevelopmentReady = 2;

const engine::Color3B kBalloonTextColor(51, 51, 51);

// Finds a tab's button item through two tags: the menu carries the tab's buttonTag and makeButton
// gives the item inside it tag 0. The result is null until showTabButton has run for that tab, so
// callers check it.
engine::MenuItemSprite* tabItem(const engine::Node* game, int tab) {
  auto* menu = game->getChildByTag(kFooterTabs[tab].buttonTag);
  return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(0)) : nullptr;
}

// The button's picture on its plate; the pressed one greyed.
engine::Node* tabPicture(const char* picture, bool pressed) {
  auto* plate = engine::Sprite::createWithSpriteFrameName("footer_bg_b.png");
  auto* icon = engine::Sprite::createWithSpriteFrameName(picture);
  // Child positions count from the plate's lower left corner, so half its content size centres the
  // icon.
  icon->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
  plate->addChild(icon);
  if (pressed) {
    // Cascading lets the plate's grey reach the icon, which is a separate child sprite.
    plate->setCascadeColorEnabled(true);
    plate->setColor(engine::Color3B(128, 128, 128));
  }
  return plate;
}

// Hands the action back so that it can be tagged inside a runAction call. The tag lets a later
// toggle find and stop a slide that is still running.
engine::Action* tagged(engine::Action* action, int tag) {
  action->setTag(tag);
  return action;
}

// One round lasts 2 s: half a second out, half a second in, then a full second at rest.
engine::Action* blinkForever() {
  return engine::RepeatForever::create(engine::Sequence::create(engine::FadeOut::create(0.5f),
                                                                engine::FadeIn::create(0.5f),
                                                                engine::DelayTime::create(1.0f)));
}

}  // namespace

void Game::showFooterBg() {
  const float xc = visibleOrigin.x + visibleSize.width / 2;
  // Header and footer use the same cover picture. This one is flipped and anchored at its bottom
  // edge so that it grows upwards from the bottom of the visible area.
  auto* footerCover = engine::Sprite::createWithSpriteFrameName("main_bg_cover.png");
  footerCover->setFlippedY(true);
  footerCover->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  footerCover->setPosition(xc, visibleOrigin.y);
  addChild(footerCover, tags::kFooterCover, tags::kFooterCover);

  auto* headerCover = engine::Sprite::createWithSpriteFrameName("main_bg_cover.png");
  headerCover->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  headerCover->setPosition(xc, visibleOrigin.y + visibleSize.height);
  addChild(headerCover, tags::kHeaderCover, tags::kHeaderCover);

  // The left guide is the right one mirrored, 150 either side of the centre. Both stand 160 below
  // the middle, level with the fever gauge while the field is down. They hang on the battle layer,
  // not the camera layer, so they stay put when the field rises.
  for (int side : {-1, 1}) {
    auto* guide = engine::Sprite::createWithSpriteFrameName("main_guide.png");
    guide->setFlippedX(side < 0);
    guide->setScale(0.8f);
    guide->setPosition(xc + 150.0f * side, visibleSize.height / 2 + visibleOrigin.y - 160);
    addChild(guide, 1, tags::kFooterGuide);
  }

  auto* strip =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visibleSize.width, kStripHeight);
  strip->setPosition(xc - visibleSize.width / 2, 0);
  addChild(strip, 0, tags::kFooterStrip);
}

void Game::showFooterButtons() {
  showPlayerBtn();
  showMercenaryBtn();
  showRelicBtn();
  showShopBtn();
  showSettingBtn();
}

void Game::showPlayerBtn() {
  showTabButton(kTabHero);
}
void Game::showMercenaryBtn() {
  showTabButton(kTabMercenary);
}
void Game::showRelicBtn() {
  showTabButton(kTabRelic);
}
void Game::showShopBtn() {
  showTabButton(kTabShop);
}
void Game::showSettingBtn() {
  showTabButton(kTabSetting);
}

// Replaces the tab's button if there is one, so it can be called again at any time. The menu gets
// the tab's buttonTag, which is how the colour methods find it later.
void Game::showTabButton(int tab) {
  const FooterTabInfo& info = kFooterTabs[tab];
  removeChildByTag(info.buttonTag);
  makeButton(this, tabPicture(info.picture, false), tabPicture(info.picture, true),
             engine::Vec2(visibleOrigin.x + visibleSize.width / 2 + info.offsetX,
                          visibleOrigin.y + kButtonY),
             info.buttonTag, [this, tab] {
               AudioManager::getInstance()->playSE("se/maintab.mp3");
               toggleTab(tab);
             });
  // The rebuilt picture starts untinted, so an open tab has to get its colour again.
  if (tabOpen[tab]) setTabButtonColor(tab, info.openColor);
}

void Game::setTabButtonColor(int tab, const engine::Color3B& color) {
  if (auto* item = tabItem(this, tab)) {
    if (auto* image = item->getNormalImage()) image->setColor(color);
  }
}

// Gives a default-constructed colour when the button or its image does not exist.
engine::Color3B Game::getTabButtonColor(int tab) const {
  auto* item = tabItem(this, tab);
  auto* image = item ? item->getNormalImage() : nullptr;
  return image ? image->getColor() : engine::Color3B();
}

void Game::initFooterLayer() {
  for (int tab = 0; tab < kFooterTabCount; ++tab) buildFooterPanel(tab);
}

void Game::buildFooterPanel(int tab) {
  const int tag = kFooterTabs[tab].panelTag;
  removeChildByTag(tag);
  engine::Node* panel = createFooterPanel(tab, this);
  if (!panel) return;
  panel->setPosition(kPanelClosed);
  addChild(panel, tag, tag);
  panel->setVisible(false);
}

void Game::redrawFigures() {
  if (auto* header = getHeader()) header->redrawFigures();
  showTapDamage();
  showDps();
  // Closed tabs are built again with the new figures; the open one (the settings tab, where the
  // switch is) shows none.
  for (int tab = 0; tab < kFooterTabCount; ++tab)
    if (!tabOpen[tab] && getChildByTag(kFooterTabs[tab].panelTag)) buildFooterPanel(tab);
}

void Game::togglePlayerUpgrade() {
  toggleTab(kTabHero);
}
void Game::toggleMercenaryUpgrade() {
  toggleTab(kTabMercenary);
}
void Game::toggleRelicUpgrade() {
  toggleTab(kTabRelic);
}
void Game::toggleShop() {
  toggleTab(kTabShop);
}
void Game::toggleSetting() {
  toggleTab(kTabSetting);
}

// Opens the tab if it is closed and closes it if it is open. Opening also closes the other tabs
// through closeOtherTab, which calls back into this method, so the order in which the flags and
// slides are set matters.
void Game::toggleTab(int tab) {
  const FooterTabInfo& info = kFooterTabs[tab];
  // The old lock is taken off first so that locks don't pile up: one press can pass here twice,
  // once for the tab pressed and once for the tab it closes.
  removeChildByTag(tags::kTabLock);
  addChild(Lock::create(), tags::kTabLock, tags::kTabLock);
  auto* panel = getChildByTag(info.panelTag);
  if (!panel) return;
  // Stops a slide still under way, with the Hide that ends a closing one. If the tab is pressed
  // again 0.1 s into closing, the panel is visible but its flag is false, so it opens; a surviving
  // Hide would make it vanish 0.1 s later.
  panel->stopActionByTag(info.actionTag);
  if (panel->isVisible() && tabOpen[tab]) {
    tabOpen[tab] = false;
    // Hide comes after the move in the sequence, so the panel stays visible while it slides out.
    panel->runAction(
        tagged(engine::Sequence::create(engine::MoveTo::create(kPanelSlideSeconds, kPanelClosed),
                                        engine::Hide::create()),
               info.actionTag));
    downBaseLayer();
    setTabButtonColor(tab, engine::Color3B(255, 255, 255));
    return;
  }
  // The flag must be set before closeOtherTab. Closing the other tab ends in downBaseLayer, which
  // sees this tab as open and leaves the field raised instead of starting it downwards.
  tabOpen[tab] = true;
  closeOtherTab(tab);
  upBaseLayer();
  panel->setVisible(true);
  panel->runAction(
      tagged(engine::MoveTo::create(kPanelSlideSeconds, engine::Vec2::ZERO), info.actionTag));
  setTabButtonColor(tab, info.openColor);
  onTabOpened(tab, panel);
}

// Runs at every opening, not just the first, so the tutorial and help steps each test their own
// state before they act.
void Game::onTabOpened(int tab, engine::Node* panel) {
  auto* data = DataManager::getInstance();
  switch (tab) {
    case kTabHero:
      if (data->getTutorialState() == rules::kTutorialHeroTabState) tutorial();
      showTabBalloon(panel, rules::kHelpHeroBalloon, "help13", "movie_fever");
      break;
    case kTabMercenary:
      if (data->getTutorialState() == rules::kTutorialMercenaryTabState) tutorial();
      showTabBalloon(panel, rules::kHelpMercenaryBalloon, "help14", "automata_battle_onoff");
      break;
    case kTabRelic:
      // The first visit plays the relic help page, then points at the panel.
      showHelp(rules::kHelpRelic, [this] {
        // The panel is looked up again when the callback runs, and the pointer is dropped if the
        // panel is gone.
        auto* relicPanel = getChildByTag(tags::kRelicPanel);
        if (!relicPanel) return;
        auto* pointer = engine::Sprite::createWithSpriteFrameName("tutorial_img_02.png");
        pointer->setFlippedY(true);
        pointer->setPosition(visibleOrigin.x + visibleSize.width / 2,
                             visibleSize.height / 2 + visibleOrigin.y - 30);
        relicPanel->addChild(pointer, kRelicHelpPointerTag, kRelicHelpPointerTag);
        // Five fades in and out of 1 s each, so the pointer removes itself after 5 s.
        pointer->runAction(engine::Sequence::create(
            engine::Repeat::create(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                                            engine::FadeOut::create(0.5f)),
                                   5),
            engine::RemoveSelf::create()));
      });
      break;
    case kTabShop:
      // Its amounts follow relics, the fairy and passive slots too, not only the area.
      refreshShopDetail();
      break;
    default:
      break;
  }
}

void Game::showTabBalloon(engine::Node* panel, int help, const std::string& name,
                          const std::string& textKey) {
  auto* data = DataManager::getInstance();
  // Returning before setShowHelp matters: a tab opened during the tutorial leaves its help entry
  // untouched, so the balloon can still appear at a later opening.
  if (!data->getTutorialEndFlg() || !data->isShowHelp(help)) return;
  data->setShowHelp(help);
  auto* balloon = engine::ui::Button::create("ad_tab_balloon.png", "", "",
                                             engine::ui::Button::TextureResType::PLIST);
  balloon->setName(name);
  balloon->setPosition(engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                                    visibleSize.height / 2 + visibleOrigin.y + 160));
  auto* text = TranslateManager::getInstance()->getTLabel(textKey, 16);
  text->setColor(kBalloonTextColor);
  text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  text->setPosition(balloon->getContentSize().width / 2, balloon->getContentSize().height / 2);
  balloon->addChild(text);
  // The balloon goes away when a tap on it ends. As a child of the panel it also slides and hides
  // with it.
  balloon->addTouchEventListener([](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED)
      static_cast<engine::Node*>(sender)->removeFromParent();
  });
  panel->addChild(balloon);
}

// The tab to keep must already be flagged open, as toggleTab does before calling this.
void Game::closeOtherTab(int keep) {
  for (int tab = 0; tab < kFooterTabCount; ++tab) {
    if (tab != keep && tabOpen[tab]) toggleTab(tab);
  }
}

bool Game::isAnyTabOpen() const {
  for (bool open : tabOpen)
    if (open) return true;
  return false;
}

void Game::upBaseLayer() {
  moveBaseLayer(kRaisedFieldY, 350.0f);
}

// Callers clear their own tab's flag first. The field comes down only when no tab is left open, so
// switching from one tab to another keeps it raised.
void Game::downBaseLayer() {
  if (isAnyTabOpen()) return;
  moveBaseLayer(0.0f, 200.0f);
}

// Slides the field and the start marker together. The marker is a child of the battle layer, so
// the camera's move does not carry it; its heights of 200 and 350 differ by the same 150 as the
// field's.
void Game::moveBaseLayer(float fieldY, float markerAboveCentre) {
  if (auto* camera = getChildByTag(tags::kCameraLayer)) {
    // A new slide replaces the running one. The targets are absolute, so a reversal halfway still
    // ends at the exact height.
    camera->stopActionByTag(kCameraActionTag);
    camera->runAction(tagged(engine::MoveTo::create(kFieldSlideSeconds, engine::Vec2(0.0f, fieldY)),
                             kCameraActionTag));
  }
  // The marker exists only while the resume overlay is up, so often there is none to move.
  if (auto* marker = getChildByTag(tags::kPlayStart)) {
    marker->stopActionByTag(kMarkerActionTag);
    marker->runAction(
        tagged(engine::MoveTo::create(
                   kFieldSlideSeconds,
                   engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                                visibleSize.height / 2 + visibleOrigin.y + markerAboveCentre)),
               kMarkerActionTag));
  }
}

void Game::togglePlayerNewBadge() {
  auto* data = DataManager::getInstance();
  // Before the tutorial has ended the method returns at once, and a badge is neither created nor
  // changed.
  if (!data->getTutorialEndFlg()) return;
  bool visible =
      data->haveNewStoryFiles() || data->getDevelopmentStatusPlayer() == kDevelopmentReady;
  // Stops at the first skill whose cost can be paid, and is skipped when a story file or a
  // development has already lit the badge.
  for (int i = 0; i < rules::kSkillNum && !visible; ++i) visible = data->haveSkillUpCost(i);
  showNewBadge(tags::kHeroNewBadge, -190.0f, visible);
}

void Game::toggleMercenaryNewBadge() {
  auto* data = DataManager::getInstance();
  if (!data->getTutorialEndFlg()) return;
  showNewBadge(tags::kMercenaryNewBadge, -80.0f, data->haveNewBadgeMercenary());
}

// Creates the badge on the first call, even when it is to be hidden, and afterwards only switches
// its visibility. The blink is therefore started once and keeps its rhythm however often the state
// is refreshed.
void Game::showNewBadge(int tag, float offsetX, bool visible) {
  auto* badge = getChildByTag(tag);
  if (!badge) {
    badge = engine::Sprite::createWithSpriteFrameName("new.png");
    badge->setPosition(visibleOrigin.x + visibleSize.width / 2 + offsetX, visibleOrigin.y + 170);
    addChild(badge, tag, tag);
    badge->runAction(blinkForever());
  }
  badge->setVisible(visible);
}
