#include "game/panels/achievement/achievement.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/frame_names.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::achievement;
using engine::ui::Button;

constexpr int kCount = DataManager::kAchievementNum;
constexpr int kGoals = 5;
// A trophy's level counts the goals already collected, from 0 to 5. Level 4 is the last one with a
// goal still open, and anything above it means the trophy is finished.
constexpr int kLastLevel = 4;
constexpr float kViewHeight = 650.0f;
// Rows are placed downwards from here by kRowStep: row 0 is centred at 2050, row 1 at 1940, row 2
// at 1830.
constexpr float kFirstRowY = 2050.0f;
constexpr float kRowStep = 110.0f;
constexpr float kRowHeight = 70.0f;
constexpr float kBarWidth = 150.0f;
constexpr engine::Color4B kText{51, 51, 51, 255};
constexpr engine::Color3B kGlowCyan{0, 193, 221};

engine::Vec2 visibleCentre() {
  auto* d = engine::Director::getInstance();
  return engine::Vec2(d->getVisibleOrigin().x + d->getVisibleSize().width * 0.5f,
                      d->getVisibleOrigin().y + d->getVisibleSize().height * 0.5f);
}

// Levels 0 to 5 pick one of six entries, with 1 and 2 sharing a medal. The clamp keeps a level
// outside that range on the first or last picture.
const char* medalFrame(int level) {
  static const char* const kMedals[] = {"trophy_medal_0.png", "trophy_medal_1.png",
                                        "trophy_medal_1.png", "trophy_medal_2.png",
                                        "trophy_medal_3.png", "trophy_medal_4.png"};
  return kMedals[std::clamp(level, 0, kLastLevel + 1)];
}

// A null node or one that is not a label is ignored, so callers can pass the result of a child
// lookup directly. Equal text is not set again.
void setText(engine::Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() != text)
    label->setString(text);
}

}  // namespace

Achievement* Achievement::create() {
  auto* window = new Achievement();
  if (!window->init()) {
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

// Returns null without a game or while a child with the modal tag exists. The window is added
// under that same tag, which is what keeps it to one modal at a time.
Achievement* Achievement::open(Game* game) {
  if (!game || game->getChildByTag(tags::kModalWindow)) return nullptr;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  auto* window = create();
  if (!window) return nullptr;
  window->game = game;
  // The content is complete before the window joins the game.
  window->createLayer();
  game->addChild(window, tags::kModalWindow, tags::kModalWindow);
  // The battle pauses for the help page only; the window itself does not stop it.
  game->showHelp(rules::kHelpAchievement, [game] { game->tapResumeBtn(); });
  return window;
}

void Achievement::createLayer() {
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 c = visibleCentre();
  auto* tm = TranslateManager::getInstance();
  createWindow(engine::Size(visible.width, kWindowHeight), true);
  auto* layer = getChildLayer();

  auto* title = tm->getLabel("TROPHIES", 40);
  title->setTextColor(kText);
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  title->setPosition(c.x - 250, c.y + 350);
  layer->addChild(title, 2);
  auto* detail = tm->getTLabel("trophies_detail", 18);
  detail->setTextColor(kText);
  detail->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  detail->setPosition(c.x - 250, c.y + 310);
  layer->addChild(detail, 2);

  auto* scroll = engine::ui::ScrollView::create();
  scroll->setName(tg::kScroll);
  scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  scroll->setContentSize(engine::Size(visible.width, kViewHeight));
  // As wide as the view, so the rows centred in it stand in the window's middle.
  scroll->setInnerContainerSize(engine::Size(visible.width, kInnerHeight));
  scroll->setBounceEnabled(true);
  scroll->setScrollBarEnabled(true);
  scroll->setScrollBarWidth(5);
  scroll->setScrollBarColor(engine::Color3B(255, 255, 255));
  scroll->setScrollBarOpacity(200);
  scroll->setScrollBarPositionFromCorner(engine::Vec2(5, 5));
  // The view is centred 40 below the middle of the screen: with a height of 650 it reaches from
  // 365 below the middle to 285 above it, which leaves the top for the title and the detail line
  // at 310.
  scroll->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  scroll->setPosition(engine::Vec2(c.x, c.y - 40));
  scroll->jumpToTop();
  layer->addChild(scroll, 2);
  // Every row exists before the listeners are registered, so an event only has to refresh one.
  for (int i = 0; i < kCount; ++i) showRow(i);
  showCompleteLabel();

  auto* dispatcher = director->getEventDispatcher();
  for (int i = 0; i < kCount; ++i) {
    // The callbacks capture this window, so the listeners are kept in a list for onExit to remove.
    listeners.push_back(dispatcher->addCustomEventListener(
        Utils::format(events::kReloadAchivementFormat, i), [this, i](engine::EventCustom*) {
          showRow(i);
          showCompleteLabel();
        }));
  }
}

// Removes the listeners before the base class leaves the scene; a trophy event arriving later
// would otherwise call into a window that is gone.
void Achievement::onExit() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (auto* listener : listeners) dispatcher->removeEventListener(listener);
  listeners.clear();
  Modal::onExit();
}

// Null means that the scroll view or the row does not exist yet. showRow takes a null row as the
// sign to build it.
engine::Node* Achievement::row(int i) const {
  auto* scroll =
      dynamic_cast<engine::ui::ScrollView*>(getChildLayer()->getChildByName(tg::kScroll));
  return scroll ? scroll->getChildByName(Utils::format(tg::kRowFormat, i)) : nullptr;
}

// Share of all goals collected, rounded down. With 12 trophies there are 60 goals, so 59 collected
// give 5900 / 60 = 98, and 100 appears only when every trophy is finished. The clamp stops a level
// above 5 from making up for an unfinished trophy.
std::string Achievement::getCompleteText() {
  auto* data = DataManager::getInstance();
  int levels = 0;
  for (int i = 0; i < kCount; ++i) levels += std::clamp(data->getAchievementLv(i), 0, kGoals);
  const int percent = levels * 100 / (kCount * kGoals);
  return TranslateManager::getInstance()->getString("complete") + ":" + std::to_string(percent) +
         "%";
}

void Achievement::showCompleteLabel() {
  auto* layer = getChildLayer();
  auto* label = dynamic_cast<engine::Label*>(layer->getChildByName(tg::kComplete));
  if (!label) {
    label = TranslateManager::getInstance()->getLabel("", 18);
    label->setName(tg::kComplete);
    label->setTextColor(kText);
    // Anchored at its right end, so the text grows to the left as the percentage gains digits.
    label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    const engine::Vec2 c = visibleCentre();
    label->setPosition(c.x + 250, c.y + 310);
    layer->addChild(label, 2);
  }
  setText(label, getCompleteText());
}

void Achievement::showRow(int i) {
  auto* scroll =
      dynamic_cast<engine::ui::ScrollView*>(getChildLayer()->getChildByName(tg::kScroll));
  if (!scroll) return;
  auto* data = DataManager::getInstance();
  auto* tm = TranslateManager::getInstance();
  const int level = data->getAchievementLv(i);
  const bool done = level > kLastLevel;
  const double percent = data->getAchivementPercent(i);
  const bool reached = !done && percent >= 100.0;

  engine::Node* bg = row(i);
  const float width = scroll->getInnerContainerSize().width;
  if (!bg) {
    auto* layer =
        engine::LayerColor::create(engine::Color4B(115, 115, 115, 120), width, kRowHeight);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(width * 0.5f, kFirstRowY - kRowStep * static_cast<float>(i));
    layer->setName(Utils::format(tg::kRowFormat, i));
    scroll->addChild(layer, 1);
    bg = layer;
    const std::vector<std::string> titles = tm->getTrophieTitles();
    auto* title = tm->getLabel(i < static_cast<int>(titles.size()) ? titles[i] : "", 16);
    title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    title->setPosition(width * 0.5f - 180, kRowHeight * 0.5f + 15);
    bg->addChild(title, 2, tg::kTitle);

    auto* medal = engine::Sprite::createWithSpriteFrameName(medalFrame(level));
    bg->addChild(medal, 2, tg::kMedal);
    for (int k = 0; k < kGoals; ++k) {
      auto* point = engine::Sprite::createWithSpriteFrameName("trophy_point_1.png");
      point->setScale(0.6f);
      bg->addChild(point, 2, tg::kPointFirst + k);
    }
    auto* back = engine::Sprite::createWithSpriteFrameName("trophy_bar_0.png");
    back->setScaleX(kBarWidth / back->getContentSize().width);
    bg->addChild(back, 2, tg::kBarBack);
    auto* bar = engine::ProgressTimer::create(
        engine::Sprite::createWithSpriteFrameName("trophy_bar_1.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setScaleX(kBarWidth / back->getContentSize().width);
    bg->addChild(bar, 3, tg::kBar);
    auto* progress = tm->getLabel("", 14);
    progress->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    bg->addChild(progress, 4, tg::kProgress);

    auto* button = Button::create("trophy_button_0.png", "trophy_button_1.png",
                                  "trophy_button_1.png", Button::TextureResType::PLIST);
    button->addTouchEventListener([this, i](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type == engine::ui::Widget::TouchEventType::ENDED) receive(i);
    });
    bg->addChild(button, 4, tg::kButton);
    const engine::Size bs = button->getContentSize();
    auto* reward = tm->getLabel("", 14);
    reward->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    reward->setPosition(bs.width - 12, bs.height * 0.68f);
    button->addChild(reward, 3, tg::kReward);
    auto* caption = tm->getLabel("", 16);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(bs.width * 0.5f, bs.height * 0.28f);
    button->addChild(caption, 3, tg::kButtonText);
    auto* diamond = engine::Sprite::createWithSpriteFrameName("drop_img_d.png");
    diamond->setScale(0.6f);
    diamond->setPosition(24, bs.height * 0.68f);
    button->addChild(diamond, 2, tg::kDiamondIcon);
    auto* light = engine::Sprite::createWithSpriteFrameName("p_aura_e.png");
    light->setName("light");
    light->setColor(kGlowCyan);
    light->setPosition(diamond->getContentSize().width * 0.5f,
                       diamond->getContentSize().height * 0.5f);
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    diamond->addChild(light, -1);
  }

  // Row-relative places: the row's centre is (width / 2, height / 2).
  const float rx = width * 0.5f;
  const float ry = kRowHeight * 0.5f;
  auto* medal = dynamic_cast<engine::Sprite*>(bg->getChildByTag(tg::kMedal));
  medal->setSpriteFrame(medalFrame(level));
  medal->setPosition(rx - 230, ry);
  for (int k = 0; k < kGoals; ++k) {
    auto* point = dynamic_cast<engine::Sprite*>(bg->getChildByTag(tg::kPointFirst + k));
    point->setSpriteFrame(k < level ? "trophy_point_0.png" : "trophy_point_1.png");
    point->setPosition(rx - 15 + 31 * k, ry - 15);
  }
  bg->getChildByTag(tg::kBarBack)->setPosition(rx - 110, ry - 15);
  auto* bar = dynamic_cast<engine::ProgressTimer*>(bg->getChildByTag(tg::kBar));
  bar->setPosition(rx - 110, ry - 15);
  bar->setPercentage(static_cast<float>(std::min(percent, 100.0)));
  auto* progress = bg->getChildByTag(tg::kProgress);
  progress->setPosition(rx - 110 + 60, ry - 15);
  setText(progress, done ? std::string("Max")
                         : Utils::formatNumberShort(data->getAchievementValue(i)) + "/" +
                               Utils::formatNumberShort(data->getAchievementGoal(i)));

  auto* button = dynamic_cast<Button*>(bg->getChildByTag(tg::kButton));
  button->setPosition(engine::Vec2(rx + 200, ry));
  setText(
      button->getChildByTag(tg::kReward),
      done ? std::string("---") : Utils::formatNumberShort(BigInt(data->getAchievementReward(i))));
  setText(button->getChildByTag(tg::kButtonText),
          tm->getString(done ? "achievievement" : "receive"));
  if (button->isEnabled() != reached) button->setEnabled(reached);
  if (auto* diamond = button->getChildByTag(tg::kDiamondIcon))
    if (auto* light = diamond->getChildByName("light")) light->setVisible(reached);
}

// Collects one level. The order matters: block the button, pay, raise the level, then redraw.
void Achievement::receive(int i) {
  auto* data = DataManager::getInstance();
  const int level = data->getAchievementLv(i);
  // Tests the data again instead of relying on the button's state, so a call for a finished or
  // unreached trophy pays nothing.
  if (!getCloseOkFlg() || level > kLastLevel || data->getAchivementPercent(i) < 100.0) return;
  // Disabled before paying, so a further touch cannot collect while this one is being handled.
  if (auto* bg = row(i))
    if (auto* button = dynamic_cast<Button*>(bg->getChildByTag(tg::kButton)))
      button->setEnabled(false);
  AudioManager::getInstance()->playSE("se/diamond.mp3");
  // Paid before the level goes up, so the amount is read for the level being collected, as the
  // button showed it.
  data->setDiamond(data->getDiamond() + data->getAchievementReward(i));
  // Collecting at level 4 gives 5, which showRow draws as "Max" with a reward of "---".
  data->setAchievementLv(i, level + 1);
  // Posts this row's event (which redraws it) and the badge's.
  data->checkTrophy(i);
  // Redraws directly as well, so the row and the total are right without depending on the event.
  showRow(i);
  showCompleteLabel();
  // Only the header's icon pulse is asked for here; game is set by open and may be null otherwise.
  if (game) game->animationDiamond();
}
