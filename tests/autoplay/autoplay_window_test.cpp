// The bot's window skill leaves no window standing: a window with a close button goes after a
// moment to read it, one without through the back key, and one that another skill owns but keeps
// open (or forgot) after a minute.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/director.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_window_skill.h"
#include "game/panels/common/modal.h"
#include "game/panels/equip/mercenary_equip.h"
#include "game/panels/equip/player_equip.h"
#include "tests/common/same_place.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

class AutoplayWindow : public PanelTest {
 protected:
  void play(Autoplay& bot, double seconds) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      bot.update(dt);
      harness_.stepFrames(1);
    }
  }
  bool open() const { return game_->getChildByTag(tags::kModalWindow) != nullptr; }
};

TEST_F(AutoplayWindow, EveryKindOfWindowIsClosedInItsTime) {
  start();
  using W = AutoplayWindowSkill;
  const struct {
    const char* what;
    double stays;  // at least this long: it is read, or it is another skill's
    double goneBy;
  } cases[] = {
      {"mercenary armour", W::kReadSeconds - 0.2, W::kReadSeconds + 1.0},
      {"no close button", W::kNoCloseSeconds - 0.5, W::kNoCloseSeconds + 1.0},
      {"hero equipment", W::kStaleSeconds - 1.0, W::kStaleSeconds + 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    if (what == "mercenary armour") {
      ASSERT_NE(MercenaryEquip::open(game_, 0), nullptr);
    } else if (what == "no close button") {
      auto* window = Modal::create();
      window->createWindow(engine::Size(300, 200), false);
      game_->addChild(window, tags::kModalWindow, tags::kModalWindow);
    } else {
      ASSERT_NE(PlayerEquip::open(game_, false), nullptr);
    }
    // The window skill alone: nobody else would close it.
    Autoplay bot(1, Autoplay::Empty{});
    bot.addSkill(std::make_unique<AutoplayWindowSkill>());
    play(bot, c.stays);
    EXPECT_TRUE(open());
    play(bot, c.goneBy - c.stays);
    EXPECT_FALSE(open());
  }
}

// A window at the address the last one had.
struct ReusedModal : SamePlace<Modal> {
  static ReusedModal* create() {
    auto* modal = new ReusedModal();
    modal->init();
    modal->createWindow(engine::Size(300, 200), true);
    modal->autorelease();
    return modal;
  }
};

TEST_F(AutoplayWindow, AWindowOpenedWhereAClosedOneWasIsReadForItsWholeTime) {
  start();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayWindowSkill>());
  const auto* skill = dynamic_cast<AutoplayWindowSkill*>(bot.findSkill(AutoplayWindowSkill::kName));
  const double part = AutoplayWindowSkill::kReadSeconds * 0.6;
  game_->addChild(ReusedModal::create(), tags::kModalWindow, tags::kModalWindow);
  play(bot, part);
  ASSERT_TRUE(open());
  // Between two frames it goes, is freed, and the next one opens.
  game_->removeChildByTag(tags::kModalWindow);
  engine::ReleasePool::drain();
  game_->addChild(ReusedModal::create(), tags::kModalWindow, tags::kModalWindow);
  play(bot, part);
  EXPECT_EQ(skill->getClosed(), 0) << "closed before it was read";
  play(bot, AutoplayWindowSkill::kReadSeconds);
  EXPECT_EQ(skill->getClosed(), 1);
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace panel_test
