// The desktop keys through real SDL key events, mapped and delivered as the window loop does:
// Space taps the field at the pointer or its middle at a finger's pace, 1 to 5 open and close
// the tabs, Q W E R T fire stocked skills, and an open window takes them all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/application.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window_loop.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/windows/quit_window.h"
#include "game/state/event_names.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

class NoApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

class GameKeys : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    renderer_ = engine::SdlRenderer::createHeadless(static_cast<int>(size.width),
                                                    static_cast<int>(size.height), error);
    ASSERT_NE(renderer_, nullptr) << error;
  }
  // One SDL event through SDL's queue, the window loop's mapping and delivery; then a frame for
  // the key and one for the tap it makes.
  void send(SDL_Event e) {
    SDL_PushEvent(&e);
    SDL_Event out{};
    while (SDL_PollEvent(&out)) {
      if (out.type != e.type) continue;
      engine::trackPointer(out, *renderer_);
      engine::deliverAction(engine::translateEvent(out, *renderer_, mouseDown_), app_, options_);
    }
    harness_.stepFrames(2);
  }
  void press(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    send(e);
  }
  // The pointer at a design point (SDL's y grows downwards).
  void pointAt(const engine::Vec2& p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(renderer_->getHeight() - p.y);
    send(e);
  }
  void pointerLeaves() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    send(e);
  }
  BigInt taps() const { return data_->getTapNum(); }

  std::unique_ptr<engine::SdlRenderer> renderer_;
  NoApp app_;
  engine::RunOptions options_;
  bool mouseDown_ = false;
};

TEST_F(GameKeys, SpaceTapsAtThePointerInsideTheFieldElseAtItsMiddle) {
  start();
  watch({events::kLeft, events::kRight});
  const engine::Rect field = game_->keyFieldRect();
  const float mid = field.getMidX();
  struct Case {
    const char* what;
    bool inside;
    engine::Vec2 pointer;
    const char* side;  // the way the hero jumps
  };
  const Case cases[] = {
      {"far left in the field", true, {field.getMinX() + 20, field.getMidY()}, "left"},
      {"far right in the field", true, {field.getMaxX() - 20, field.getMidY()}, "right"},
      // Over the footer's first tab button: the tap goes to the field, not the button.
      {"over the footer", true, {mid - 220, 150}, "left"},
      {"outside the window", false, {}, "left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    posted_.clear();
    if (c.inside)
      pointAt(c.pointer);
    else
      pointerLeaves();
    harness_.stepSeconds(0.2);  // past the finger's pace
    const BigInt before = taps();
    press(SDLK_SPACE);
    EXPECT_EQ(taps(), before + 1);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], c.side);
    EXPECT_FALSE(game_->isAnyTabOpen());
  }
}

TEST_F(GameKeys, HeldOrHammeredSpaceNeverTapsFasterThanAFinger) {
  start();
  pointerLeaves();
  const BigInt before = taps();
  // Thirty presses and repeats within one second (two frames each): at most eight taps a second.
  for (int i = 0; i < 30; ++i) press(SDLK_SPACE, i % 3 != 0);
  const BigInt tapped = taps() - before;
  EXPECT_GE(tapped, BigInt(7));
  EXPECT_LE(tapped, BigInt(8));
}

TEST_F(GameKeys, DigitsOpenAndCloseTheTabsAndLettersFireStockedSkills) {
  start();
  const SDL_Keycode digits[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5};
  for (int tab = 0; tab < kFooterTabCount; ++tab) {
    SCOPED_TRACE(tab);
    if (tab == kTabRelic) data_->setShowHelp(rules::kHelpRelic);
    press(digits[tab]);
    harness_.stepSeconds(0.5);
    EXPECT_TRUE(game_->isTabOpen(tab));
    press(digits[tab], true);
    harness_.stepSeconds(0.5);
    EXPECT_TRUE(game_->isTabOpen(tab)) << "a repeat does nothing";
    press(digits[tab]);
    harness_.stepSeconds(0.5);
    EXPECT_FALSE(game_->isTabOpen(tab));
  }
  // Slots 0 and 3 stocked: W (slot 1) finds nothing, R fires slot 3 and Q slot 0.
  for (int skill : {2, 4, 5, 5}) ASSERT_TRUE(data_->addStockSkill(skill));
  data_->useStockSkill(1);
  data_->useStockSkill(2);
  game_->showSkill();
  ASSERT_NE(game_->getChildByTag(tags::kSkillSlotButtonFirst + 0), nullptr);
  ASSERT_EQ(game_->getChildByTag(tags::kSkillSlotButtonFirst + 1), nullptr);
  ASSERT_NE(game_->getChildByTag(tags::kSkillSlotButtonFirst + 3), nullptr);
  const BigInt before = taps();
  press(SDLK_w);
  EXPECT_EQ(taps(), before) << "an empty slot's key taps nothing";
  press(SDLK_r);
  EXPECT_EQ(data_->getStockSkill(3), -1);
  EXPECT_NE(data_->getStockSkill(0), -1);
  press(SDLK_q);
  EXPECT_EQ(data_->getStockSkill(0), -1);
}

TEST_F(GameKeys, AnOpenWindowTakesTheKeysAndEscapeStillClosesIt) {
  start();
  game_->openQuitWindow();
  harness_.stepSeconds(0.5);
  ASSERT_TRUE(game_->isWindowOpen());
  pointerLeaves();
  const BigInt before = taps();
  press(SDLK_SPACE);
  press(SDLK_1);
  harness_.stepSeconds(0.5);
  EXPECT_EQ(taps(), before);
  EXPECT_FALSE(game_->isTabOpen(kTabHero));
  EXPECT_TRUE(game_->isWindowOpen()) << "a key is not a tap beside the window";
  press(SDLK_ESCAPE);
  harness_.stepSeconds(0.5);
  EXPECT_FALSE(game_->isWindowOpen());
  press(SDLK_SPACE);
  EXPECT_EQ(taps(), before + 1);
}

}  // namespace
}  // namespace battle_test
