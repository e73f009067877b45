// Stage and area flow, the boss timer, escape mode and retrying.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/progress_timer.h"
#include "game/state/event_names.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

using engine::testing::labelText;

// Walks the battle through its waves, stages and areas by setting the progress in the shared data,
// starting a scene and then ending waves, losing or challenging the boss. Monsters' deaths are
// simulated by posting the removal event, and their effect is read back straight after from the
// data, the area panel and the scheduled spawn. Stage 9 is the boss: beating it leads to stage 0
// of the next area, while losing drops to stage 8 with the escape flag set. That flag keeps
// cleared waves from advancing until the player challenges again.
class GameStage : public GameTest {
 protected:
  // The wave's last monster dies.
  // Every monster of the wave dies (the count is at least one, as if the wave were one monster).
  void lastMobDies() {
    // The count is read once before posting, because handling each removal may change it while the
    // loop runs. With no live monsters one event is still posted, so the wave always ends.
    const int live = game_->getLiveMobCount();
    for (int i = 0; i < (live > 1 ? live : 1); ++i) DataManager::postEvent(events::kRemoveMob);
  }

  // The result is null when the panel or its radial is absent, or when the node with that tag is
  // not a progress timer.
  engine::ProgressTimer* radial() const {
    return dynamic_cast<engine::ProgressTimer*>(panelChild(tags::kAreaRadial));
  }
};

TEST_F(GameStage, ClearingAWaveAdvancesTheStageAndSpacesTheNextWave) {
  struct Case {
    const char* what;
    int area, stage;
    int nextArea, nextStage;
    bool bossCutin;
    float waveDelay;
  };
  const Case cases[] = {
      {"ordinary stage", 3, 2, 3, 3, false, 0.5f},
      {"stage 8 leads to the boss", 3, 8, 3, 9, true, 0.5f},
      {"boss beaten: a new area waits longer", 3, 9, 4, 0, false, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data_->setArea(c.area);
    data_->setStage(c.stage);
    data_->setEscape(0);
    start();
    // Drops any spawn still waiting from the start of the scene, so the one found later can only
    // have been scheduled by the cleared wave.
    game_->unschedule("spawnMob");
    lastMobDies();
    // The units head for the middle until the next wave's monsters publish their places.
    EXPECT_EQ(data_->getMobPos(), centre() + engine::Vec2(0, 350));
    EXPECT_EQ(data_->getArea(), c.nextArea);
    EXPECT_EQ(data_->getStage(), c.nextStage);
    EXPECT_EQ(game_->getChildByTag(tags::kBossCutin) != nullptr, c.bossCutin);
    if (c.nextStage == 9) {
      EXPECT_FLOAT_EQ(game_->getBossTimeLeft(), data_->getBossTime());
    }
    // The next wave comes after its delay, not before.
    EXPECT_TRUE(game_->isScheduled("spawnMob"));
    // The check straddles the delay by 0.05 s on each side. For an ordinary stage the spawn is
    // still waiting at 0.45 s and gone at 0.55 s; after a boss the same holds at 1.95 s and 2.05
    // s.
    harness_.stepSeconds(c.waveDelay - 0.05);
    EXPECT_TRUE(game_->isScheduled("spawnMob"));
    harness_.stepSeconds(0.1);
    EXPECT_FALSE(game_->isScheduled("spawnMob"));
  }
}

TEST_F(GameStage, WavesSpreadFromTheLeftAndABossDropsInTheMiddle) {
  start(0.0);
  // An ordinary stage of three monsters, and a boss stage.
  int area3 = -1, stage3 = -1;
  // The monster numbers come from the game's tables, so the first stage with three is searched for
  // instead of being written down. Only stages 0 to 8 are looked at, since 9 is the boss stage.
  for (int a = 0; a < 60 && area3 < 0; ++a) {
    for (int s = 0; s < 9 && area3 < 0; ++s) {
      if (data_->getEnemyNum(a, s) == 3) {
        area3 = a;
        stage3 = s;
      }
    }
  }
  ASSERT_GE(area3, 0) << "no stage of three monsters in the tables";
  struct Case {
    const char* what;
    int area, stage;
    std::vector<float> offsets;
  };
  // Three monsters stand 200 units apart, starting 250 left of the centre: -250, -50 and 150. A
  // boss comes alone, with no offset.
  const Case cases[] = {{"three monsters", area3, stage3, {-250, -50, 150}}, {"boss", 4, 9, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* main = game_->getMainLayer();
    // Monsters from the previous case use the same tags. Left in place, they could be found
    // instead of the newly spawned ones.
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) main->removeChildByTag(tag);
    data_->setArea(c.area);
    data_->setStage(c.stage);
    game_->spawnMob();
    EXPECT_EQ(game_->getLiveMobCount(), static_cast<int>(c.offsets.size()));
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      auto* mob = main->getChildByTag(tags::kMobFirst + static_cast<int>(i));
      ASSERT_NE(mob, nullptr);
      EXPECT_EQ(mob->getName(), "pause_obj");
      EXPECT_FLOAT_EQ(mob->getPositionX(), centre().x + c.offsets[i]);
      // The height may vary between spawns, so a range is tested: from 400 up to, but not
      // including, 450 above the centre.
      EXPECT_GE(mob->getPositionY(), centre().y + 400);
      EXPECT_LT(mob->getPositionY(), centre().y + 450);
    }
    EXPECT_EQ(main->getChildByTag(tags::kMobFirst + static_cast<int>(c.offsets.size())), nullptr);
  }
}

TEST_F(GameStage, OnlyTheFiftiethAreaAndItsTensShowTheClearText) {
  struct Case {
    int fromArea;
    bool clearText;
  };
  // Areas are stored from zero. Clearing stored area 49 finishes the fiftieth area, so the text
  // says 50 and the panel's label then shows 51. Stored areas 48 and 54 finish the 49th and 55th,
  // which show no text.
  for (const Case& c : {Case{48, false}, Case{49, true}, Case{59, true}, Case{54, false}}) {
    SCOPED_TRACE(c.fromArea);
    data_->setArea(c.fromArea);
    data_->setStage(9);
    data_->setEscape(0);
    start();
    lastMobDies();
    EXPECT_EQ(data_->getArea(), c.fromArea + 1);
    auto* text = game_->getChildByTag(tags::kAreaCutinName);
    EXPECT_EQ(text != nullptr, c.clearText);
    if (c.clearText) {
      char expected[32];
      std::snprintf(expected, sizeof expected, "AREA %d CLEAR !!", c.fromArea + 1);
      EXPECT_EQ(labelText(text), expected);
    }
    EXPECT_EQ(labelText(panelChild(tags::kAreaLabel)), std::to_string(c.fromArea + 2));
  }
}

TEST_F(GameStage, BossTimerLosesOnTheFrameThatCrossesZero) {
  data_->setArea(2);
  data_->setStage(9);
  data_->setEscape(0);
  data_->setBossKillFlg(false);
  start(0.0);
  const float full = data_->getBossTime();
  EXPECT_FLOAT_EQ(game_->getBossTimeLeft(), full);
  // The test calls update itself to choose the exact frame length. This frame leaves 0.05 s on the
  // timer, and the following one of 0.1 s crosses zero.
  game_->update(full - 0.05f);
  EXPECT_EQ(data_->getStage(), 9);
  EXPECT_GE(radial()->getPercentage(), 0.0f);
  EXPECT_NE(labelText(panelChild(tags::kBossTimeLabel)).find("0."), std::string::npos);
  const int escapes = data_->getTotalEscapeNum();
  game_->update(0.1f);
  EXPECT_EQ(data_->getStage(), 8);
  EXPECT_EQ(data_->getEscape(), 1);
  EXPECT_EQ(data_->getTotalEscapeNum(), escapes + 1);
  // Losing left stage 9 at once: later frames do not lose again.
  game_->update(0.1f);
  EXPECT_EQ(data_->getTotalEscapeNum(), escapes + 1);
  EXPECT_EQ(panelChild(tags::kBossTimeLabel), nullptr);
}

TEST_F(GameStage, TheRadialStaysWithinZeroAndFullAroundTheEndOfTheTimer) {
  data_->setStage(9);
  data_->setEscape(0);
  data_->setBossKillFlg(false);
  start(0.0);
  const float full = data_->getBossTime();
  // The frames run from just short of the full time to 5 s beyond it. Without a lower limit, the
  // last would leave the timer at -5 and the radial below zero.
  for (float frame : {full - 0.01f, full, full + 0.01f, full + 5.0f}) {
    SCOPED_TRACE(frame);
    // A lost round leaves stage 8 with the escape flag set, so both are put back and the panel is
    // redrawn before the next frame length is tried.
    data_->setStage(9);
    data_->setEscape(0);
    game_->showStage();
    game_->update(frame);
    EXPECT_GE(radial()->getPercentage(), 0.0f);
    EXPECT_LE(radial()->getPercentage(), 100.0f);
    EXPECT_GE(game_->getBossTimeLeft(), 0.0f);
    // Losing can leave the battle paused for a help page, and the next round needs it running.
    game_->tapResumeBtn();
  }
}

TEST_F(GameStage, EscapeModeHidesTheStageFillsThePinkRadialAndDoesNotAdvance) {
  data_->setArea(1);
  data_->setStage(9);
  data_->setEscape(0);
  start();
  ASSERT_NE(panelChild(tags::kEscapeMenu), nullptr);
  game_->lose();
  EXPECT_EQ(data_->getStage(), 8);
  EXPECT_EQ(panelChild(tags::kStageLabel), nullptr);
  EXPECT_EQ(panelChild(tags::kStageOfLabel), nullptr);
  EXPECT_EQ(panelChild(tags::kEscapeMenu), nullptr);
  ASSERT_NE(radial(), nullptr);
  EXPECT_FLOAT_EQ(radial()->getPercentage(), 100.0f);
  EXPECT_EQ(radial()->getColor(), engine::Color3B(255, 71, 136));
  ASSERT_NE(panelChild(tags::kChallengeMenu), nullptr);
  // The first boss lost shows its help page: the battle waits for the player.
  EXPECT_TRUE(game_->isPaused());
  game_->tapResumeBtn();

  for (int wave = 0; wave < 3; ++wave) {
    // Each event ends a wave in escape mode. The stage, the flag and the area must stay as they
    // are, because only a challenge leads back to the boss.
    DataManager::postEvent(events::kRemoveMob);
    EXPECT_EQ(data_->getStage(), 8);
    EXPECT_EQ(data_->getEscape(), 1);
  }
  EXPECT_EQ(data_->getArea(), 1);

  game_->challenge();
  EXPECT_EQ(data_->getStage(), 9);
  EXPECT_EQ(data_->getEscape(), 0);
  EXPECT_FLOAT_EQ(game_->getBossTimeLeft(), data_->getBossTime());
  EXPECT_EQ(panelChild(tags::kChallengeMenu), nullptr);
  EXPECT_NE(game_->getChildByTag(tags::kBossCutin), nullptr);
}

TEST_F(GameStage, EscapeAndRetryButtonsWaitASecondAndEscapeIsDeadOnceTheBossIs) {
  data_->setStage(9);
  data_->setEscape(0);
  data_->setBossKillFlg(false);
  start(0.0);
  // The item is looked up anew at each use, because losing and challenging replace the menus in
  // the panel and a kept pointer could outlive its node.
  auto item = [this](int tag) {
    auto* menu = panelChild(tag);
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0)) : nullptr;
  };
  ASSERT_NE(item(tags::kEscapeMenu), nullptr);
  EXPECT_EQ(item(tags::kEscapeMenu)->getName(), "escapeitem");
  EXPECT_FALSE(item(tags::kEscapeMenu)->isEnabled());
  harness_.stepSeconds(1.05);
  EXPECT_TRUE(item(tags::kEscapeMenu)->isEnabled());

  data_->setBossKillFlg(true);
  // The item is enabled by now, so it is the boss-kill flag that makes the press do nothing. Once
  // the flag is cleared, the same press drops the stage to 8.
  item(tags::kEscapeMenu)->activate();
  EXPECT_EQ(data_->getStage(), 9) << "a dead boss cannot be escaped";

  data_->setBossKillFlg(false);
  item(tags::kEscapeMenu)->activate();
  EXPECT_EQ(data_->getStage(), 8);
  ASSERT_NE(item(tags::kChallengeMenu), nullptr);
  EXPECT_FALSE(item(tags::kChallengeMenu)->isEnabled());
  // The lost boss pauses the battle for its help page, so it is resumed before the retry button's
  // second of waiting is stepped through.
  game_->tapResumeBtn();
  harness_.stepSeconds(1.05);
  item(tags::kChallengeMenu)->activate();
  EXPECT_EQ(data_->getStage(), 9);
}

}  // namespace
}  // namespace battle_test
