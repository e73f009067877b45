// Modal windows, CButton and Lock on a battle layer, through the real touch path.
#include <gtest/gtest.h>

#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/achievement/achievement.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/lock.h"
#include "game/panels/common/modal.h"
#include "game/panels/common/upgrade_panel.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

// The tests tap real screen points and judge the result by three things: how often the close
// callback ran, whether the window still accepts a close, and whether the field counted a tap.
class ModalTest : public GameTest {
 protected:
  // A window of 400 x 300 at the visible centre, at the pop-up tag, its pop animation done.
  Modal* open(bool withClose, int* closes) {
    auto* modal = Modal::create();
    modal->createWindow(engine::Size(400, 300), withClose);
    // The callback keeps the caller's pointer, so the counter must live as long as the window can
    // still close.
    modal->setCloseCallback([closes] { ++*closes; });
    game_->addChild(modal, tags::kModalWindow, tags::kModalWindow);
    harness_.stepSeconds(0.5);
    return modal;
  }
  // The window reaches 150 above the centre, so this point lies 150 beyond its top edge.
  engine::Vec2 outside() const { return centre() + engine::Vec2(0, 300); }
  // The tagged child holds the item as its first child. Converting the item's own middle to world
  // space gives a point to tap wherever the window stands.
  engine::Vec2 closeButton(Modal* modal) const {
    auto* item = modal->getChildLayer()->getChildByTag(Modal::kCloseButtonTag)->getChildren()[0];
    return item->convertToWorldSpace(
        engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
  }
  // The field's tap count shows whether a touch got past the window or lock above it.
  BigInt taps() const { return data_->getTapNum(); }
};

TEST_F(ModalTest, SwallowsTouchesBeneathAndATapOutsideClosesItOnce) {
  start(1.0);
  data_->setTapNum(BigInt(0));
  int closes = 0;
  Modal* modal = open(false, &closes);
  harness_.tap(centre());
  EXPECT_EQ(closes, 0) << "a tap inside the window never closes it";
  EXPECT_TRUE(modal->getCloseOkFlg());
  // The pause button lies beneath the window's dimmed backdrop.
  auto* pause = game_->getChildByTag(tags::kPauseButton);
  ASSERT_NE(pause, nullptr);
  harness_.tap(pause->getChildByTag(0)->convertToWorldSpace(engine::Vec2(10, 10)));
  EXPECT_FALSE(game_->isPaused()) << "nothing beneath the window is touched";
  EXPECT_EQ(closes, 1) << "the pause button is outside the window: the tap closed it";

  harness_.tap(outside());
  // This tap arrives while the closing animation still runs: it must neither close the window
  // again nor fall through to the field.
  harness_.tap(outside());
  EXPECT_EQ(closes, 1) << "a closing window closes once";
  EXPECT_FALSE(modal->getCloseOkFlg());
  EXPECT_EQ(taps(), BigInt(0)) << "the field never got a touch";
  // The closing window stays in the tree until its animation ends, so its tag is checked only
  // after this wait.
  harness_.stepSeconds(0.3);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  harness_.tap(outside());
  EXPECT_EQ(taps(), BigInt(1)) << "with the window gone the field is touched again";
}

// A window under a hidden node (a tab closed while its window stood open) is out of sight: it
// must not keep every touch from the field, and it holds them again once shown.
TEST_F(ModalTest, AWindowOutOfSightLetsTouchesThrough) {
  start(1.0);
  data_->setTapNum(BigInt(0));
  auto* holder = engine::Node::create();
  game_->addChild(holder, tags::kModalWindow);
  auto* modal = Modal::create();
  modal->createWindow(engine::Size(400, 300), false);
  holder->addChild(modal, tags::kModalWindow, tags::kModalWindow);
  harness_.stepSeconds(0.5);
  harness_.tap(centre());
  EXPECT_EQ(taps(), BigInt(0)) << "shown, the window holds the field";
  // Only the parent is hidden and the window's own visible flag is untouched, so the window has to
  // take its ancestors into account.
  holder->setVisible(false);
  harness_.tap(outside());
  EXPECT_EQ(taps(), BigInt(1)) << "out of sight, the field is touched";
  EXPECT_TRUE(modal->getCloseOkFlg()) << "and the tap did not close the hidden window";
  holder->setVisible(true);
  // A tap inside the window, so it is held without closing it, and the count stays at 1.
  harness_.tap(centre());
  EXPECT_EQ(taps(), BigInt(1));
}

TEST_F(ModalTest, TheCloseButtonClosesOnceHoweverManyTapsArrive) {
  start(1.0);
  int closes = 0;
  Modal* modal = open(true, &closes);
  // With tap-to-close off, the close button is the only thing tapped here that may close the
  // window.
  modal->setTapClose(false);
  harness_.tap(outside());
  EXPECT_EQ(closes, 0) << "no tap-to-close";
  // Worked out once while the window stands still, so that all three taps land on the same point.
  const engine::Vec2 button = closeButton(modal);
  // Two quick taps on a reward window's close button must not pay twice.
  harness_.tap(button);
  harness_.tap(button);
  harness_.tap(button);
  EXPECT_EQ(closes, 1);
  harness_.stepSeconds(0.35);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
}

// Each way of closing must clear the flag first and run the callback second, so that code in the
// callback already sees a closing window and cannot start another close.
TEST_F(ModalTest, TheFlagIsClearedBeforeTheCallbackOnEveryClosePath) {
  start(1.0);
  struct Path {
    const char* name;
    bool withClose;
    // Path 0 needs withClose, since closeButton looks up a child that must exist.
    int how;  // 0 close button, 1 tap outside, 2 back key
  };
  for (const Path& path :
       {Path{"close button", true, 0}, Path{"tap outside", false, 1}, Path{"back key", true, 2}}) {
    SCOPED_TRACE(path.name);
    int closes = 0;
    Modal* modal = open(path.withClose, &closes);
    // Starts as true, so the check below also fails if the callback never runs.
    bool flagInCallback = true;
    // Replaces the counter that open() installed; if both ran, closes would be 2. It refers to
    // locals of this round, so the window has to be gone before the round ends.
    modal->setCloseCallback([&] {
      ++closes;
      flagInCallback = modal->getCloseOkFlg();
      // A callback that closes (or asks to close) again changes nothing.
      modal->close();
      modal->requestClose();
    });
    if (path.how == 0) harness_.tap(closeButton(modal));
    if (path.how == 1) harness_.tap(outside());
    if (path.how == 2) harness_.pressBack();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(flagInCallback);
    // Lets the window leave the tree before the next round opens another under the same tag.
    harness_.stepSeconds(0.35);
    EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  }
}

TEST_F(ModalTest, TheWindowsOwnButtonsGetTheirTouchesFirst) {
  start(1.0);
  int closes = 0;
  Modal* modal = open(false, &closes);
  int presses = 0;
  auto* item =
      engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("window_x.png"),
                                     nullptr, [&presses](engine::Ref*) { ++presses; });
  // Outside the window rectangle: a tap that reaches the blocker first would close the window.
  item->setPosition(outside());
  auto* menu = engine::Menu::create(item);
  // The item was placed with a world point, so its menu must add no offset of its own.
  menu->setPosition(engine::Vec2::ZERO);
  modal->getChildLayer()->addChild(menu, 5);
  harness_.tap(outside());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(closes, 0);
}

TEST_F(ModalTest, TheMouseWheelScrollsTheTopmostListUnderThePointer) {
  start(1.0);
  game_->toggleTab(kTabHero);
  harness_.stepSeconds(0.5);
  auto* panel = dynamic_cast<UpgradePanel*>(game_->getChildByTag(kFooterTabs[kTabHero].panelTag));
  ASSERT_NE(panel, nullptr);
  engine::ui::ScrollView* list = panel->getScrollView();
  ASSERT_NE(list, nullptr);
  const engine::Rect view = list->getViewRectInWorld();
  const engine::Vec2 over(view.getMidX(), view.getMidY());
  // Sends the wheel to a fixed point over the hero list and returns the list's offset one frame
  // later, so calls can be compared with each other.
  auto wheel = [&](float notches) {
    engine::Director::getInstance()->dispatchScroll(over, engine::Vec2(0, notches));
    harness_.stepFrames(1);
    return list->getInnerContainerPosition().y;
  };
  const float top = list->getInnerContainerPosition().y;
  // Negative notches move down the list, which raises the inner container's y.
  const float down = wheel(-2);
  EXPECT_GT(down, top) << "the rows further down come into view";
  int closes = 0;
  open(false, &closes);
  // Two notches back would undo the first move, so an unchanged offset shows that the wheel did
  // not reach the covered list.
  EXPECT_EQ(wheel(2), down) << "the window covers the list";
  // Removed directly, without the closing animation, so that the tag is free for the next window.
  game_->removeChildByTag(tags::kModalWindow);

  // A window's own list takes the wheel, above the window's cover.
  ASSERT_NE(Achievement::open(game_), nullptr);
  harness_.stepSeconds(0.5);
  auto* trophies = dynamic_cast<engine::ui::ScrollView*>(engine::testing::findByName(
      game_->getChildByTag(tags::kModalWindow), tags::achievement::kScroll));
  ASSERT_NE(trophies, nullptr);
  const engine::Rect rows = trophies->getViewRectInWorld();
  const float before = trophies->getInnerContainerPosition().y;
  engine::Director::getInstance()->dispatchScroll(engine::Vec2(rows.getMidX(), rows.getMidY()),
                                                  engine::Vec2(0, -1));
  harness_.stepFrames(1);
  EXPECT_GT(trophies->getInnerContainerPosition().y, before);
}

// createWindow is left out on purpose here: with no rectangle there is no outside, so neither tap
// may close the window.
TEST_F(ModalTest, WithoutAWindowRectangleATapOutsideNeverCloses) {
  start(1.0);
  int closes = 0;
  auto* modal = Modal::create();
  modal->setCloseCallback([&closes] { ++closes; });
  game_->addChild(modal, tags::kModalWindow, tags::kModalWindow);
  harness_.stepSeconds(0.3);
  harness_.tap(outside());
  harness_.tap(centre());
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(modal->getCloseOkFlg());
}

TEST_F(ModalTest, AnswersForAWindowThatClosedAreDropped) {
  start(1.0);
  int closes = 0;
  Modal* modal = open(true, &closes);
  int answers = 0;
  // The wrapper passes an answer on only while the window is open, so a late reply can be handed
  // to it without asking whether the window still exists.
  auto whileOpen = modal->whileOpen([&answers](int) { ++answers; });
  std::function<void(int)> callback = whileOpen;
  callback(1);
  EXPECT_EQ(answers, 1);
  // Answers stop as soon as the close is asked for, not when the window finally disappears.
  modal->requestClose();
  callback(1);
  EXPECT_EQ(answers, 1) << "closing";
  harness_.stepSeconds(0.4);
  // The window has left the tree by now, so the wrapper must decide without relying on it still
  // being there.
  callback(1);
  EXPECT_EQ(answers, 1) << "gone";
}

// Every window wears the shared frame: buttons laid along its lower edge end up inside it (and a
// tap on them is inside the window), and the title band shows only where a title stands.
TEST_F(ModalTest, TheFrameGrowsOverItsEdgeButtonsAndShowsItsBandOnlyForATitle) {
  start(1.0);
  for (bool titled : {true, false}) {
    SCOPED_TRACE(titled);
    int closes = 0;
    Modal* modal = open(false, &closes);
    engine::Node* layer = modal->getChildLayer();
    auto* win = layer->getChildByName(Modal::kWindowName);
    ASSERT_NE(win, nullptr);
    const engine::Rect before = win->getBoundingBox();
    // A button whose centre sits on the window's lower edge, as the reward windows lay theirs.
    auto* item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName("window_button_0.png"),
        engine::Sprite::createWithSpriteFrameName("window_button_0.png"), [](engine::Ref*) {});
    item->setPosition(before.origin.x + before.size.width / 2, before.origin.y);
    auto* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2::ZERO);
    layer->addChild(menu);
    if (titled) {
      auto* title = engine::Label::createWithSystemFont("Title", "", 30);
      title->setPosition(before.origin.x + before.size.width / 2,
                         before.origin.y + before.size.height - 42);
      layer->addChild(title);
    }
    engine::Director::getInstance()->drawScene();
    const engine::Rect after = win->getBoundingBox();
    const engine::Rect button = item->getBoundingBox();
    EXPECT_LT(after.origin.y, button.origin.y) << "the button stands inside the frame";
    EXPECT_FLOAT_EQ(after.origin.y + after.size.height, before.origin.y + before.size.height)
        << "the window grows downwards only";
    EXPECT_EQ(win->getChildByName("title_band")->isVisible(), titled);
    // The lower half of the button was outside the window: now a tap there keeps it open.
    harness_.tap(item->getParent()->convertToWorldSpace(
        engine::Vec2(button.origin.x + 10, button.origin.y + 6)));
    EXPECT_EQ(closes, 0);
    modal->close();
    harness_.stepSeconds(0.5);
  }
}

TEST_F(ModalTest, ALockSwallowsEveryTouchForAThirdOfASecond) {
  start(1.0);
  data_->setTapNum(BigInt(0));
  game_->addChild(Lock::create(), tags::kTabLock, tags::kTabLock);
  // Both points tapped below react when nothing covers them: one counts on the field, the other
  // pauses the game.
  auto* pause = game_->getChildByTag(tags::kPauseButton)->getChildByTag(0);
  const engine::Vec2 pausePoint = pause->convertToWorldSpace(engine::Vec2(10, 10));
  harness_.tap(outside());
  harness_.tap(pausePoint);
  EXPECT_EQ(taps(), BigInt(0));
  EXPECT_FALSE(game_->isPaused());
  harness_.stepSeconds(0.3);
  // Nothing in the test removes the lock, so an empty tag shows that it took itself away.
  EXPECT_EQ(game_->getChildByTag(tags::kTabLock), nullptr);
  harness_.tap(outside());
  EXPECT_EQ(taps(), BigInt(1));
}

// Being in the scene is not enough: the callback runs once a frame from scheduleUpdate until
// unscheduleUpdate, so five scheduled frames give five calls and the frames before and after give
// none.
TEST_F(ModalTest, ACButtonRunsItsCallbackOnlyWhileItsUpdateIsScheduled) {
  start(0.2);
  int calls = 0;
  auto* button = CButton::create();
  ASSERT_NE(button, nullptr);
  button->setCallback([&calls] { ++calls; });
  game_->addChild(button);
  harness_.stepFrames(5);
  EXPECT_EQ(calls, 0);
  button->scheduleUpdate();
  harness_.stepFrames(5);
  EXPECT_EQ(calls, 5);
  button->unscheduleUpdate();
  harness_.stepFrames(5);
  EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace battle_test
