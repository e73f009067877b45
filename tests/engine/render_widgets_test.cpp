// Menus, buttons, scroll views and the web view, driven by touches through the Director.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/http_client.h"
#include "engine/render/window_loop.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/web_view.h"
#include "tests/engine/render_fixtures.h"

namespace engine {
namespace {

using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using ui::Button;
using ui::ScrollView;
using ui::Widget;
using Type = Widget::TouchEventType;

// Gives the tests three solid 40 x 20 pictures, one per widget state, so the colour of a single
// pixel tells which picture is drawn: red for normal, green for pressed, blue for disabled.
class RenderWidgets : public fixtures::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fixtures::writePng(file("red.png"), 40, 20, [](int, int) { return kRed; });
    fixtures::writePng(file("green.png"), 40, 20, [](int, int) { return kGreen; });
    fixtures::writePng(file("blue.png"), 40, 20, [](int, int) { return kBlue; });
  }
};

// The item's picture is 40 x 20 around (100, 80), so it covers x 80 to 120 and y 70 to 90. That
// puts (150, 80) outside and (105, 82) inside.
TEST_F(RenderWidgets, MenuItemFiresOnReleaseInside) {
  int fired = 0;
  auto* item = MenuItemImage::create("red.png", "green.png", "blue.png", [&](Ref*) { ++fired; });
  item->setPosition(0, 0);  // the menu's centre: (100, 80)
  Menu* menu = Menu::create(item);
  scene_->addChild(menu);
  EXPECT_EQ(menu->getPosition(), Vec2(kW / 2.0f, kH / 2.0f));
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // down, moves..., up
    int fires;
  };
  const Case cases[] = {
      {"tap inside", {{100, 80}, {100, 80}}, 1},
      {"release outside", {{100, 80}, {150, 80}}, 0},
      {"out and back in", {{100, 80}, {150, 80}, {105, 82}, {105, 82}}, 1},
      {"press outside, release inside", {{150, 80}, {100, 80}}, 0},
  };
  for (const Case& c : cases) {
    // The item and its counter are shared by the cases, so the count starts again at zero for each
    // path.
    fired = 0;
    harness_->touchDown(c.path.front());
    // The first and last points are left to touchDown and touchUp. A path of two points sends no
    // move here, so its result depends on the release point alone; the path of four sends two
    // moves.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) harness_->touchMove(c.path[i]);
    harness_->touchUp(c.path.back());
    EXPECT_EQ(fired, c.fires) << c.what;
  }
  // Selected while held: the selected picture shows.
  harness_->touchDown({100, 80});
  EXPECT_TRUE(item->isSelected());
  EXPECT_TRUE(frame().at(100, 80).near(0, 255, 0));
  harness_->touchUp({100, 80});
  EXPECT_TRUE(frame().at(100, 80).near(255, 0, 0));
  // Disabled: its picture, and no firing.
  fired = 0;
  item->setEnabled(false);
  EXPECT_TRUE(frame().at(100, 80).near(0, 0, 255));
  harness_->tap({100, 80});
  EXPECT_EQ(fired, 0);
}

TEST_F(RenderWidgets, AnItemRemovingItsMenuFromItsCallbackIsSafe) {
  // The callback captures this variable by reference, so it may be null while the item is built.
  // It is set before the tap, which is the first time the callback runs.
  Menu* menu = nullptr;
  auto* item = MenuItemImage::create("red.png", "", [&](Ref*) { menu->removeFromParent(); });
  menu = Menu::create(item);
  scene_->addChild(menu);
  // The menu leaves the scene while the touch that fired the item is still being handled, so the
  // code that called the callback has to cope with the item's menu being gone.
  harness_->tap({100, 80});
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  // Two more frames run after the removal, so that a leftover use of the removed menu or item
  // would show up inside this test.
  harness_->stepFrames(2);
}

TEST_F(RenderWidgets, ButtonReportsEachPhaseAndClicksOnlyInside) {
  Button* b = Button::create("red.png", "green.png", "blue.png");
  b->setPosition(100, 80);
  b->setTitleText("OK");
  scene_->addChild(b);
  EXPECT_EQ(b->getContentSize(), Size(40, 20));
  EXPECT_EQ(b->getTitleText(), "OK");
  std::vector<Type> events;
  int clicks = 0;
  // Both listeners stay on the button for the whole test: this one records the phase of each
  // touch, the other counts finished clicks. The events are cleared between steps, while the click
  // count runs on.
  b->addTouchEventListener([&](Ref* sender, Type t) {
    EXPECT_EQ(sender, b);
    events.push_back(t);
  });
  b->addClickEventListener([&](Ref*) { ++clicks; });

  harness_->touchDown({100, 80});
  // State 1 is the pressed look, which the green pixel below confirms; the state goes back to 0
  // after the release.
  EXPECT_EQ(b->getShownState(), 1);
  EXPECT_TRUE(frame().at(100, 80).near(0, 255, 0));
  harness_->touchMove({102, 81});
  harness_->touchUp({102, 81});
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::ENDED}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->getShownState(), 0);

  events.clear();
  harness_->touchDown({100, 80});
  // (180, 150) is well outside the button's box of x 80 to 120 and y 70 to 90. The move is still
  // reported because the button keeps the touch it took, but the highlight goes and the release
  // becomes CANCELED instead of ENDED, with no click.
  harness_->touchMove({180, 150});
  EXPECT_FALSE(b->isHighlighted());
  harness_->touchUp({180, 150});
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
  EXPECT_EQ(clicks, 1);

  // Disabled: its picture, no events.
  events.clear();
  b->setEnabled(false);
  EXPECT_TRUE(frame().at(100, 80).near(0, 0, 255));
  harness_->tap({100, 80});
  EXPECT_TRUE(events.empty());
  // Hidden (through a parent): no events either.
  b->setEnabled(true);
  Node* holder = Node::create();
  scene_->addChild(holder);
  // Leaving the parent may drop the last reference to the button. The extra one keeps it alive
  // until the holder has taken it, and is then given back.
  b->retain();
  b->removeFromParent();
  holder->addChild(b);
  b->release();
  // The button's own visible flag stays on; only its parent is hidden. The touch code therefore
  // has to look up the tree and not just at the button.
  holder->setVisible(false);
  harness_->tap({100, 80});
  EXPECT_TRUE(events.empty());
}

TEST_F(RenderWidgets, ButtonWithoutPressedPictureZoomsWhilePressed) {
  Button* b = Button::create("red.png");
  b->setPosition(100, 80);
  scene_->addChild(b);
  harness_->touchDown({100, 80});
  // The default zoom adds 0.1 while pressed. The picture grows from 40 to 44 wide, so its right
  // edge moves from 120 to 122 and the pixel at 121, black before, turns red.
  EXPECT_FLOAT_EQ(b->getRendererScale(), 1.1f);
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f) << "the node's own scale is the caller's";
  // The zoomed picture reaches past the 40 x 20 box.
  EXPECT_TRUE(frame().at(100 + 21, 80).near(255, 0, 0));
  harness_->touchUp({100, 80});
  EXPECT_FLOAT_EQ(b->getRendererScale(), 1.0f);
  // With a pressed picture the zoom is opt-in.
  Button* c = Button::create("red.png", "green.png");
  c->setPosition(100, 30);
  // Setting the amount does not switch the zoom on: the first press below stays at 1.0. After
  // setPressedActionEnabled the same amount gives 1 + 0.2 = 1.2.
  c->setZoomScale(0.2f);
  scene_->addChild(c);
  harness_->touchDown({100, 30});
  EXPECT_FLOAT_EQ(c->getRendererScale(), 1.0f);
  harness_->touchUp({100, 30});
  c->setPressedActionEnabled(true);
  harness_->touchDown({100, 30});
  EXPECT_FLOAT_EQ(c->getRendererScale(), 1.2f);
  harness_->touchUp({100, 30});
}

// Positions in these tests are the container's y inside the view. With the top showing it is 100 -
// 300 = -200, with the bottom showing it is 0, and scrolling down the list raises it.
class RenderScrollView : public RenderWidgets {
 protected:
  // A 100 x 100 view at (50, 30) over a 100 x 300 container of three 100-high bands:
  // red at the top, green in the middle, blue at the bottom.
  ScrollView* makeView(bool bounce) {
    ScrollView* sv = ScrollView::create();
    sv->setContentSize(Size(100, 100));
    sv->setInnerContainerSize(Size(100, 300));
    sv->setPosition(50, 30);
    sv->setBounceEnabled(bounce);
    sv->setScrollBarEnabled(false);
    // The colours are listed from the bottom up, because y grows upwards: index 0 is blue at y 0
    // and index 2 is red at y 200.
    const Color4B colours[3] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
      LayerColor* band = LayerColor::create(colours[i], 100, 100);
      band->setPosition(0, 100.0f * i);
      // The tags run from 10 for the blue band to 12 for the red one, so that a test can look a
      // band up.
      sv->addChild(band, 0, 10 + i);
    }
    scene_->addChild(sv);
    return sv;
  }
  // Moves in equal steps and ends the last move exactly on the target, then lifts with no pause.
  // The view may therefore be thrown on; tests that need a settled position step some seconds
  // afterwards.
  void drag(Vec2 from, Vec2 to, int steps) {
    harness_->touchDown(from);
    for (int i = 1; i <= steps; ++i) harness_->touchMove(from + (to - from) * (float(i) / steps));
    harness_->touchUp(to);
  }
};

TEST_F(RenderScrollView, ClipsItsContentAndStartsAtTheTop) {
  ScrollView* sv = makeView(false);
  // Children given to the view are kept in its inner container, and a lookup through either of
  // them has to find the same band.
  EXPECT_EQ(sv->getChildByTag(12), sv->getInnerContainer()->getChildByTag(12));
  EXPECT_NE(sv->getChildByTag(10), nullptr);
  auto img = frame();
  // The whole frame and the view's own rectangle hold the same 10,000 red pixels, so none lie
  // outside the view. The last check finds no other pixel that isn't black, so the green and blue
  // bands are fully clipped.
  EXPECT_EQ(img.count(0, 0, kW, kH, 255, 0, 0), 100 * 100) << "only the top band shows";
  EXPECT_EQ(img.count(50, 30, 150, 130, 255, 0, 0), 100 * 100);
  EXPECT_EQ(img.countOther(0, 0, kW, kH, 0, 0, 0), 100 * 100) << "nothing outside the view";
}

TEST_F(RenderScrollView, DraggingScrollsAndStopsAtTheEndsWithoutBounce) {
  ScrollView* sv = makeView(false);
  // Drag up by 60 and hold still before lifting: the container follows the finger exactly and
  // is not thrown; the green band comes in.
  harness_->touchDown({100, 60});
  for (int i = 1; i <= 6; ++i) harness_->touchMove({100, 60.0f + 10 * i});
  // The pause makes the finger's earlier movement too old to count as a throw. Without it the
  // container could run on after the release and the exact position below would not hold.
  harness_->stepSeconds(0.2);
  harness_->touchUp({100, 120});
  harness_->stepSeconds(1);
  // Six moves of 10 points each make 60, so the container goes from -200 to -140.
  EXPECT_EQ(sv->getInnerContainerPosition().y, -200 + 60);
  EXPECT_EQ(sv->getInnerContainerPosition().x, 0) << "vertical only";
  auto img = frame();
  // At -140 the view shows container rows 140 to 240: 60 rows of the green band below 40 rows of
  // the red one.
  EXPECT_GT(img.count(50, 30, 150, 130, 0, 255, 0), 0);
  // Far past the bottom end: it stops there.
  drag({100, 40}, {100, 125}, 4);
  drag({100, 40}, {100, 125}, 4);
  // Each drag covers 85 points, so three ask for 255 where only 140 are left before the bottom
  // end.
  drag({100, 40}, {100, 125}, 4);
  harness_->stepSeconds(2);
  EXPECT_EQ(sv->getInnerContainerPosition().y, 0);
  EXPECT_EQ(frame().count(50, 30, 150, 130, 0, 0, 255), 100 * 100);
  // Back past the top end.
  for (int i = 0; i < 4; ++i) drag({100, 125}, {100, 40}, 4);
  // Four drags back ask for 340 points where 200 are available. The wait lets a throw from the
  // last one run out before the position is read.
  harness_->stepSeconds(2);
  EXPECT_EQ(sv->getInnerContainerPosition().y, -200);
}

TEST_F(RenderScrollView, BounceOverscrollsAndSpringsBack) {
  ScrollView* sv = makeView(true);
  // Pull down at the top.
  harness_->touchDown({100, 60});
  // The finger ends at y 10, below the view's lower edge at 30. The view goes on following a touch
  // that began inside it.
  for (int i = 1; i <= 5; ++i) harness_->touchMove({100, 60.0f - 10 * i});
  // Only the direction is checked, not the distance, so the test does not fix how strongly the
  // pull past the end is damped.
  EXPECT_LT(sv->getInnerContainerPosition().y, -200) << "past the top while held";
  harness_->touchUp({100, 10});
  harness_->stepSeconds(1.5);
  EXPECT_EQ(sv->getInnerContainerPosition().y, -200);
}

TEST_F(RenderScrollView, AThrowKeepsGoingAfterRelease) {
  ScrollView* sv = makeView(false);
  harness_->touchDown({100, 40});
  harness_->touchMove({100, 50});
  harness_->touchMove({100, 60});
  harness_->touchMove({100, 70});
  harness_->touchUp({100, 70});
  // Read before a frame is stepped, so the growth measured below comes from the throw alone and
  // not from the 30 points of dragging.
  float atRelease = sv->getInnerContainerPosition().y;
  harness_->stepSeconds(0.3);
  EXPECT_GT(sv->getInnerContainerPosition().y, atRelease + 10);
}

TEST_F(RenderScrollView, ButtonsInsideClickOnATapAndGiveWayToADrag) {
  ScrollView* sv = makeView(false);
  Button* b = Button::create("red.png");
  // World position is view plus container plus button: x is 50 + 0 + 50 = 100, y is 30 - 200 + 250
  // = 80. For the hidden button y is 30 - 200 + 50 = -120.
  b->setPosition(50, 250);  // in the top band: world (100, 80)
  sv->addChild(b, 1);
  Button* hidden = Button::create("red.png");
  hidden->setPosition(50, 50);  // scrolled out of the view: world (100, -120)
  sv->addChild(hidden, 1);
  int clicks = 0, hiddenClicks = 0;
  std::vector<Type> events;
  b->addClickEventListener([&](Ref*) { ++clicks; });
  b->addTouchEventListener([&](Ref*, Type t) { events.push_back(t); });
  hidden->addClickEventListener([&](Ref*) { ++hiddenClicks; });
  harness_->tap({100, 80});
  EXPECT_EQ(clicks, 1);
  // A drag that starts on the button scrolls the view and cancels the press.
  events.clear();
  // The press starts on the button and moves 40 points up in steps of 10. The view takes the touch
  // over, so the button gets CANCELED and the click count stays at 1 from the tap.
  drag({100, 80}, {100, 120}, 4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events.back(), Type::CANCELED);
  // A loose bound: the finger moved 40 points, and the release may throw the container further
  // still.
  EXPECT_GT(sv->getInnerContainerPosition().y, -200 + 20);
  // A part of the container outside the view cannot be pressed, even where the button lies.
  harness_->stepSeconds(2);
  // The drag and its throw have moved the container. Back at the top, the hidden button lies below
  // the view again.
  sv->jumpToTop();
  Vec2 world = hidden->convertToWorldSpaceAR(Vec2::ZERO);
  // 30 is the view's lower edge. The check makes sure that the tap below really lands outside the
  // view, otherwise the zero clicks would prove nothing.
  EXPECT_LT(world.y, 30);
  harness_->tap(world);
  EXPECT_EQ(hiddenClicks, 0);
}

TEST_F(RenderScrollView, MenusInsideFireOnATapAndGiveWayToADrag) {
  ScrollView* sv = makeView(false);
  int fired = 0;
  auto* item = MenuItemImage::create("green.png", "", [&](Ref*) { ++fired; });
  item->setPosition(50, 250);  // world (100, 80)
  Menu* menu = Menu::create(item);
  // A menu places itself at the centre of the design area by default, as the first test shows.
  // Zero is needed here so that the item's position counts from the container's corner.
  menu->setPosition(0, 0);
  sv->addChild(menu, 1);
  harness_->tap({100, 80});
  EXPECT_EQ(fired, 1);
  drag({100, 80}, {100, 120}, 4);
  EXPECT_EQ(fired, 1) << "a drag scrolls instead of pressing";
  // The item was selected when the drag began on it, so the view's takeover also has to undo the
  // selection.
  EXPECT_FALSE(item->isSelected());
  EXPECT_GT(sv->getInnerContainerPosition().y, -200 + 20);
}

// The mouse wheel as the window loop gets it: an SDL event at a window point, mapped and
// delivered to the view under the pointer.
TEST_F(RenderScrollView, TheMouseWheelScrollsTheViewUnderThePointer) {
  // deliverAction needs an application to pass on what concerns one; this is the smallest that
  // will do.
  struct NoGame : Application {
    bool applicationDidFinishLaunching() override { return true; }
  } app;
  ScrollView* sv = makeView(false);
  Button* b = Button::create("red.png");
  b->setPosition(50, 250);  // world (100, 80): a wheel over a button in the list still scrolls
  sv->addChild(b, 1);
  // Sends one wheel event through translateEvent and deliverAction, steps a frame and returns the
  // container's y. Points are given in design coordinates with y up.
  auto wheel = [&](Vec2 at, float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = static_cast<Sint32>(at.x);
    // For example, y 40 in the 160-high design area is window row 120.
    e.wheel.mouseY = static_cast<Sint32>(kH - at.y);  // window rows run down
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    bool down = false;
    deliverAction(translateEvent(e, *harness_->renderer(), down), app, RunOptions());
    harness_->stepFrames(1);
    return sv->getInnerContainerPosition().y;
  };
  // The expected values put limits on kWheelStep: 20 notches have to cover the full 200 points, so
  // it is at least 10, and 3 notches must not reach the top, so it is at most 66.
  const float top = -200, step = ScrollView::kWheelStep;
  EXPECT_EQ(wheel({100, 80}, -1), top + step) << "towards the user: further down the list";
  EXPECT_EQ(wheel({100, 80}, 1), top) << "away from the user: back up";
  EXPECT_EQ(wheel({100, 80}, 1), top) << "stops at the top";
  EXPECT_EQ(wheel({100, 80}, -20), 0) << "stops at the bottom";
  EXPECT_EQ(wheel({100, 40}, 2), -2 * step);
  // The view's area holds no black pixel, so the bands still cover it completely after the wheel
  // moved them.
  EXPECT_EQ(frame().count(50, 30, 150, 130, 0, 0, 0), 0) << "drawn where it was moved";

  // Outside the view, or with the view hidden, nothing moves.
  EXPECT_EQ(wheel({20, 80}, 1), -2 * step);
  sv->setVisible(false);
  EXPECT_EQ(wheel({100, 80}, 1), -2 * step);
  sv->setVisible(true);

  // A cover above that takes the wheel (a window over the list) keeps it from the view.
  LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, 0), kW, kH);
  // Order 10 puts the cover above the list, so its listener is asked first. It is fully
  // transparent, because only its place in the tree matters.
  scene_->addChild(cover, 10);
  RefPtr<EventListenerTouchOneByOne> blocker(EventListenerTouchOneByOne::create());
  blocker->onTouchBegan = [](Touch*, Event*) { return true; };
  // Returning true claims the wheel, which stops it from reaching the view below.
  blocker->onScroll = [](const Vec2&, const Vec2&) { return true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      blocker.get(), cover);
  EXPECT_EQ(wheel({100, 80}, 1), -2 * step);
  // The listener is tied to the cover's place in the scene, so removing the cover ends the
  // blocking and the next notch moves the list again.
  cover->removeFromParent();
  EXPECT_EQ(wheel({100, 80}, 1), -3 * step);
}

TEST_F(RenderScrollView, ScrollBarShowsWithItsColourAtTheRightEdge) {
  ScrollView* sv = makeView(false);
  sv->setScrollBarEnabled(true);
  sv->setScrollBarWidth(5);
  sv->setScrollBarColor(Color3B(255, 255, 255));
  // At full opacity the bar stays pure white. If it were blended with the band behind it, the
  // exact white counts below would fail.
  sv->setScrollBarOpacity(255);
  sv->setScrollBarPositionFromCorner(Vec2(5, 5));
  auto img = frame();
  // At the top: a bar 5 wide, a third of the 90-point track long, from 5 below the top.
  EXPECT_EQ(img.count(140, 30, 145, 130, 255, 255, 255), 5 * 30);
  // The track is 100 - 2 * 5 = 90 long and the bar 90 * 100 / 300 = 30. The view's top is at 130,
  // so the bar covers y 95 to 125, and at the bottom end 35 to 65.
  EXPECT_EQ(img.count(140, 95, 145, 125, 255, 255, 255), 5 * 30);
  sv->jumpToBottom();
  img = frame();
  EXPECT_EQ(img.count(140, 35, 145, 65, 255, 255, 255), 5 * 30);
}

// The web view against a loopback server (the HTTP client works on its own thread).
class WebViewThreaded : public RenderWidgets {
 protected:
  void SetUp() override {
    RenderWidgets::SetUp();
    // The page has something for each rule of the text conversion: a style and a script to drop,
    // runs of spaces to collapse, and named and numeric entities to decode.
    server_.Get("/legal", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(
          "<html><head><style>p{color:red}</style><script>alert(1)</script></head>"
          "<body><h1>Terms &amp; Notice</h1><p>First   line.</p><p>Caf&#233; &lt;ok&gt;</p>"
          "</body></html>",
          "text/html");
    });
    server_.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The system picks a free port. Binding happens before the thread starts, so port_ is known by
    // the time a test calls url().
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the loop runs would be lost and the join would hang.
    for (int i = 0; i < 1000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // The client goes first, so no kept-alive connection holds the server up.
    Director::getInstance()->resetServices();
    server_.stop();
    thread_.join();
    RenderWidgets::TearDown();
  }
  std::string url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Steps frames so the reply can reach the view, and sleeps so the server gets real time to
  // answer. It gives up after about 500 * 10 ms = 5 s without failing, so the caller has to check
  // the outcome.
  void waitFor(ui::WebView* w) {
    for (int i = 0; i < 500 && w->isLoading(); ++i) {
      harness_->stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  httplib::Server server_;
  int port_ = 0;
  // Has to be joined in TearDown: destroying a std::thread that is still joinable ends the whole
  // program.
  std::thread thread_;
};

TEST_F(WebViewThreaded, ShowsThePagesTextWithoutMarkupOrScripts) {
  ui::WebView* w = ui::WebView::create();
  w->setContentSize(Size(180, 140));
  w->setPosition(100, 80);
  scene_->addChild(w);
  std::string finished;
  w->setOnDidFinishLoading([&](ui::WebView*, const std::string& u) { finished = u; });
  w->loadURL(url("/legal"));
  EXPECT_TRUE(w->isLoading());
  waitFor(w);
  // Stops the test if the wait ran out, since the checks below need a finished page.
  ASSERT_FALSE(w->isLoading());
  // The two bytes C3 A9 are the UTF-8 form of character 233. Blocks are parted by a blank line.
  EXPECT_EQ(w->getText(), "Terms & Notice\n\nFirst line.\n\nCaf\xC3\xA9 <ok>");
  EXPECT_EQ(finished, url("/legal"));
  EXPECT_GT(frame().countOther(0, 0, kW, kH, 0, 0, 0), 50);

  bool failed = false;
  w->setOnDidFailLoading([&](ui::WebView*, const std::string&) { failed = true; });
  w->loadURL(url("/gone"));
  waitFor(w);
  EXPECT_TRUE(failed);
  // A failed load also clears the text of the page shown before.
  EXPECT_EQ(w->getText(), "");
}

TEST_F(WebViewThreaded, AViewRemovedBeforeTheReplyIsLeftAlone) {
  ui::WebView* w = ui::WebView::create();
  scene_->addChild(w);
  w->loadURL(url("/legal"));
  // The test holds no reference of its own, so w must not be used from here on. The loop below
  // therefore asks the HTTP client, not the view, when the request is done.
  w->removeFromParent();
  auto* http = Director::getInstance()->getHttpClient();
  for (int i = 0; i < 500 && http->pendingCount() > 0; ++i) {
    harness_->stepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(WebViewThreaded, RefusesAddressesThatAreNotWebPages) {
  ui::WebView* w = ui::WebView::create();
  scene_->addChild(w);
  // Outlives the loop: the refusals after it call the same callback.
  bool failed = false;
  w->setOnDidFailLoading([&](ui::WebView*, const std::string&) { failed = true; });
  for (const char* u : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", ""}) {
    failed = false;
    w->loadURL(u);
    EXPECT_FALSE(w->isLoading()) << u;
    EXPECT_TRUE(failed) << u;
  }
  EXPECT_EQ(Director::getInstance()->getHttpClient()->pendingCount(), 0u);
  // A refused address replaces a page still loading: that page's reply shows nothing later.
  w->loadURL(url("/legal"));
  w->loadURL("file:///etc/passwd");
  auto* http = Director::getInstance()->getHttpClient();
  for (int i = 0; i < 500 && http->pendingCount() > 0; ++i) {
    harness_->stepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  harness_->stepFrames(1);
  EXPECT_EQ(w->getText(), "");
  EXPECT_EQ(w->getURL(), "file:///etc/passwd");
}

TEST(WebViewText, MarkupBecomesReadableText) {
  struct Case {
    const char* html;
    const char* text;
  };
  // In the entity case hex 48 is H and decimal 105 is i, and the no-break space merges with the
  // plain space beside it. Unknown or malformed entities stay as written, while a tag that never
  // closes is dropped.
  const Case cases[] = {
      {"plain", "plain"},
      {"a<br>b<br/>c", "a\nb\nc"},
      {"<p> spaced   out </p>", "spaced out"},
      {"&#x48;&#105; &amp;&amp; &nbsp;x", "Hi && x"},
      {"<script>var s = '<p>';</script>shown", "shown"},
      {"&bogus; &#xZZ; & alone", "&bogus; &#xZZ; & alone"},
      {"unclosed <b", "unclosed"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::WebView::htmlToText(c.html), c.text) << c.html;
}

}  // namespace
}  // namespace engine
