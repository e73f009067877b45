/*
 * Builds the story book, a modal window with a scrolling list, and hands a tapped entry over to
 * the story player. open() puts the list on the battle layer first and builds it afterwards;
 * showList() then lays out one row per pattern in DataManager's catalogue. A tap on an unlocked
 * row reaches playEntry(), which closes the book and adds the player to the same battle layer, and
 * the player's callback calls open() again. The catalogue position ties it together: one number
 * gives the row its pattern, its height and its tag.
 */
#include "game/panels/story/story_list.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/story/story.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr const char* kBookName = "book";
constexpr const char* kLockedDate = "--/--/--";
const engine::Color3B kInk(51, 51, 51);
// Entry 3 gets tag 103. getRow() finds rows by the same sum, so both places have to use this
// constant.
constexpr int kRowTagFirst = 100;  // + catalogue position, in the scroll view

engine::Label* inkLabel(const std::string& text, float width, engine::TextHAlignment align) {
  auto* label = engine::Label::createWithSystemFont(
      text, TranslateManager::getInstance()->getFontName(), 20, engine::Size(width, 0), align);
  label->setTextColor(engine::Color4B(kInk, 255));
  return label;
}

}  // namespace

// Until autorelease() is called the list belongs to this method, so a failed init() is answered
// with a plain delete and null.
StoryList* StoryList::create() {
  auto* list = new StoryList();
  if (!list->init()) {
    delete list;
    return nullptr;
  }
  list->autorelease();
  return list;
}

StoryList* StoryList::open(Game* game) {
  // The window tag doubles as the lock that keeps one window open at a time. The test comes before
  // the sound, so a refused call stays silent.
  if (!game || game->getChildByTag(tags::kModalWindow)) return nullptr;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  auto* list = create();
  if (!list) return nullptr;
  // On the battle layer before it is built: the back key then closes it like any window.
  game->addChild(list, tags::kModalWindow, tags::kModalWindow);
  list->createLayer();
  return list;
}

void StoryList::createLayer() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  createWindow(engine::Size(size.width, 800), true);
  showList();
}

// Null when the index has no row or the list has not been filled yet. The window itself must
// exist, because its child layer is used without a test.
engine::Node* StoryList::getRow(int index) const {
  auto* book = getChildLayer()->getChildByName(kBookName);
  return book ? book->getChildByTag(kRowTagFirst + index) : nullptr;
}

void StoryList::showList() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 c(origin.x + size.width / 2, origin.y + size.height / 2);
  auto* layer = getChildLayer();

  auto* title = engine::Label::createWithSystemFont(
      "STORY", TranslateManager::getInstance()->getFontName(), 40);
  title->setTextColor(engine::Color4B(kInk, 255));
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  title->setPosition(c.x - 250, c.y + 350);
  layer->addChild(title);

  auto* book = engine::ui::ScrollView::create();
  book->setName(kBookName);
  book->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  book->setContentSize(engine::Size(size.width, 660));
  book->setInnerContainerSize(engine::Size(size.width, kInnerHeight));
  book->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // 660 tall and centred 30 below the middle, the list runs from 360 below to 300 above it, which
  // keeps it clear of the title at 350 above.
  book->setPosition(engine::Vec2(c.x, c.y - 30));
  book->setBounceEnabled(true);
  book->setScrollBarWidth(5);
  book->setScrollBarColor(engine::Color3B(255, 255, 255));
  book->setScrollBarOpacity(200);
  layer->addChild(book);

  auto* data = DataManager::getInstance();
  const std::string locale = TranslateManager::getInstance()->getLocale();
  const auto& names = DataManager::getStoryFileNames();
  const float mid = size.width / 2;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const std::string& pattern = names[static_cast<size_t>(i)];
    // Positions count upwards from the bottom of the inner container, so the first entry gets the
    // largest value: 3900 - 20 - 40 = 3840, the next 3760. Entry 47 lands at 80; entry 48 would
    // have its centre on the bottom edge at 0, so a catalogue of more than 48 needs a larger
    // kInnerHeight.
    const float y = kInnerHeight - 20 - kRowSpacing / 2 - kRowSpacing * i;
    const bool unlocked = data->isShowStoryFile(pattern);

    auto* row =
        engine::ui::Button::create("tab_bg.png", "", "", engine::ui::Button::TextureResType::PLIST);
    row->setCascadeOpacityEnabled(true);
    // The button is there as a touch area; its picture is faded out completely.
    row->setOpacity(0);
    row->setPosition(engine::Vec2(mid, y));
    row->setEnabled(unlocked);
    book->addChild(row, 0, kRowTagFirst + i);
    // The texts hang on the book, not on the invisible row, so they keep their own opacity.
    auto* name = inkLabel(unlocked ? Story::titleOf(pattern) : Story::kUnknownTitle, 300,
                          engine::TextHAlignment::LEFT);
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setPosition(mid - 220, y);
    book->addChild(name, 1);
    auto* date = inkLabel(
        unlocked ? Utils::intToDate(data->getShowStoryFileDate(pattern), locale) : kLockedDate, 0,
        engine::TextHAlignment::RIGHT);
    date->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    date->setPosition(mid + 210, y);
    book->addChild(date, 1);
    // A locked row ends here, with neither a badge nor a touch listener.
    if (!unlocked) continue;
    if (data->isNewStoryFile(pattern)) {
      auto* badge = engine::Sprite::createWithSpriteFrameName("new_1.png");
      badge->setPosition(mid - 240, y);
      badge->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
      book->addChild(badge, 2);
    }
    row->addTouchEventListener([this, i](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type == engine::ui::Widget::TouchEventType::ENDED) playEntry(i);
    });
  }
}

// Swaps the book for the story of one entry. The parent is fetched before close(), since the story
// has to be added to the battle layer and not to the book.
void StoryList::playEntry(int index) {
  if (!getCloseOkFlg()) return;  // closing already: one story per book
  auto* game = dynamic_cast<Game*>(getParent());
  if (!game) return;
  const std::string pattern = DataManager::getStoryFileNames()[static_cast<size_t>(index)];
  auto* data = DataManager::getInstance();
  auto* story = Story::create();
  story->loadFile(pattern);
  data->setShowStoryFile(pattern);
  // Posted after the entry has been marked as shown, so a listener that looks the state up finds
  // the new one.
  DataManager::postEvent(events::kToggleStoryNewBadge);
  DataManager::postEvent(events::kTogglePlayerNewBadge);
  story->start();
  // The book opens again, fresh, where the player left it: on the battle layer.
  story->setCallBack([game] { StoryList::open(game); });
  // open() refuses while the window tag is taken, so the book has to give way before the story's
  // end can bring up the next one. The callback holds the battle and not this list, which is
  // closing by then.
  close();
  game->addChild(story, tags::kStoryWindow, tags::kStoryWindow);
}
