// Waves, stages, areas and the boss fight: escape, retry and losing.
#include <cstdio>
#include <string>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"

namespace {

// Monster kinds of an ordinary wave.
constexpr int kZakoKinds = 8;
// Bosses repeat every four areas: area index 6 gives kind 6 % 4 = 2.
constexpr int kBossKinds = 4;
// Pink of the boss timer; blue of the stage progress.
const engine::Color3B kBossColor(255, 71, 136);
const engine::Color3B kStageColor(83, 183, 204);

// The area panel's contents, from its bottom edge (its picture is drawn for them). The panel ends
// above the warning and sleeping-pig buttons, so nothing of it lies under them: the area number
// on top, the ring under it holding the stage number or the boss time (the retry button covers
// the ring), the escape button under the ring.
constexpr float kPanelAreaY = 112.0f;
// The ring, its two bars, the boss time and the retry button share this height, so moving it moves
// them together, along with the stage number derived from it below.
constexpr float kPanelRingY = 62.0f;
constexpr float kPanelEscapeY = 17.0f;
// The stage number's bottom, and that of its "/10" a little higher, so both sit in the ring.
constexpr float kPanelStageY = kPanelRingY - 17.0f;
// With the ring at 62 the stage number stands at 45 and the "/10" at 47.
constexpr float kPanelStageOfY = kPanelStageY + 2.0f;

}  // namespace

// Puts the current stage's wave on the main layer and sets liveMobCount, which removeMob() counts
// down to find the end of the wave. Area, stage and the cat boss flag must be set before the call,
// since they decide the number and kind of mobs.
void Game::spawnMob() {
  auto* data = DataManager::getInstance();
  auto* main = getMainLayer();
  auto* random = engine::Director::getInstance()->getRandom();
  liveMobCount = 0;
  const int count = data->getEnemyNum(data->getArea(), data->getStage());
  const bool boss = data->getStage() == rules::kBossStage;
  // A boss stands in the centre; an ordinary wave starts 250 to the left of it.
  int offset = boss ? 0 : -250;
  for (int i = 0; i < count; ++i) {
    int no = 0;
    MobType type = MobType::Zako;
    if (boss) {
      if (data->catBossFlg()) {
        no = 1;
        type = MobType::CatBoss;
      } else {
        no = data->getArea() % kBossKinds;
        type = MobType::Boss;
      }
    } else {
      no = static_cast<int>(random->next() % kZakoKinds);
    }
    const float x = visibleSize.width / 2 + visibleOrigin.x + static_cast<float>(offset);
    const float y =
        visibleSize.height / 2 + visibleOrigin.y + 400 + static_cast<float>(random->next() % 50);
    // Whole-number spacing over a width of 600: four mobs get steps of 150 and stand at -250,
    // -100, 50 and 200. The step is taken before the mob is created, so a failed one leaves a gap
    // and the others keep their places.
    offset += 600 / count;
    engine::Node* mob = createMobNode(no, type);
    if (!mob) continue;
    mob->setName("pause_obj");
    mob->setPosition(x, y);
    main->addChild(mob, tags::kMobFirst + i, tags::kMobFirst + i);
    if (paused) mob->pauseTree();
    // Mobs that could not be created are not counted; otherwise the wave would wait for a removal
    // that never comes.
    ++liveMobCount;
  }
}

// Called for a mob that is gone. While others are left it just counts down; the last one moves the
// battle on by a stage or an area and schedules the next wave. During the tap lesson it hands over
// to tutorial() instead, and before the end of the tutorial no wave is scheduled here.
void Game::removeMob() {
  auto* data = DataManager::getInstance();
  if (--liveMobCount > 0) return;
  if (data->getTutorialState() == rules::kTutorialTapLessonState) {
    tutorial();
    return;
  }
  if (!data->getTutorialEndFlg()) return;
  // After a lost boss fight the escape flag is 1 and the stage stays where it is, so the same wave
  // keeps coming until challenge() clears the flag.
  if (data->getEscape() == 0) {
    int next = data->getStage() + 1;
    // Going past the boss stage means the area is cleared. The new area has to be stored before
    // the calls below, because showArea() reads it back.
    if (next > rules::kBossStage) {
      data->setCatBoss(-1);
      next = data->getFirstStageNo();
      const int oldArea = data->getArea();
      const int area = oldArea + 1;
      data->setArea(area);
      // Areas count from zero here, so the cut-in comes at indexes 50, 60, 70 and so on, shown to
      // the player as 51, 61, 71.
      if (area > 49 && area % 10 == 0) areaClearCutin();
      if (data->getBgLayerNo(oldArea) != data->getBgLayerNo(area)) {
        gainColorCutin();
        // During fever time the background is left alone, though the colour cut-in has already
        // been started.
        if (!data->isFeverTime()) showBg(data->getBgLayerNo(area));
      }
      checkNewStoryFile(data->getCurrentBgNo(), area);
      togglePlayerNewBadge();
      DataManager::postEvent(events::kToggleStoryNewBadge);
      showArea();
      data->setTotalClearArea(data->getTotalClearArea() + 1);
      data->checkTrophy(rules::kTrophyClearArea);
      refreshPrestigeButton();
    } else if (data->getStage() == rules::kLastFarmStage) {
      // The boss is next, so its cut-in starts before the stage number moves on.
      bossCutin();
    }
    data->setStage(next);
    showStage();
  }
  data->setMobPos(engine::Vec2(visibleSize.width / 2 + visibleOrigin.x,
                               visibleSize.height / 2 + visibleOrigin.y + 350));
  // The stage is already the new one here: a wave at stage 0 gets two seconds, any other half a
  // second. The key lets challenge() cancel a wave that is still waiting.
  scheduleOnce([this](float) { spawnMob(); }, data->getStage() == 0 ? 2.0f : 0.5f, "spawnMob");
}

// Redraws what depends on the stage and the escape flag, so both must be stored before the call.
// Nothing is drawn until the tutorial is over.
void Game::showStage() {
  auto* data = DataManager::getInstance();
  if (!data->getTutorialEndFlg()) return;
  auto* panel = getChildByTag(tags::kAreaPanel);
  if (data->getStage() == rules::kBossStage || data->getEscape() == 1) {
    // The time is refilled before showRadialProgress() below reads it. The stage number leaves the
    // ring, which is needed for the boss time or the retry button.
    bossTimeLeft = data->getBossTime();
    if (panel) {
      panel->removeChildByTag(tags::kStageLabel);
      panel->removeChildByTag(tags::kStageOfLabel);
    }
  } else if (panel) {
    const float w = panel->getContentSize().width;
    const std::string text = std::to_string(data->getStage() + 1);
    if (auto* label = dynamic_cast<engine::Label*>(panel->getChildByTag(tags::kStageLabel))) {
      label->setString(text);
    } else {
      auto* stage = TranslateManager::getInstance()->getLabel(text, 28);
      // The number ends 2 left of the middle and the "/10" starts at the middle, so longer numbers
      // grow to the left and don't run into it.
      stage->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
      stage->setPosition(w / 2 - 2, kPanelStageY);
      panel->addChild(stage, tags::kStageLabel, tags::kStageLabel);
      auto* of = TranslateManager::getInstance()->getLabel("/10", 16);
      of->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      of->setPosition(w / 2, kPanelStageOfY);
      panel->addChild(of, tags::kStageOfLabel, tags::kStageOfLabel);
    }
  }
  showRadialProgress();
  showEscape();
  showChallenge();
  showDps();
}

// The panel and its labels are built on the first call; later calls change the number. Areas count
// from zero, so index 0 is shown as 1.
void Game::showArea() {
  auto* data = DataManager::getInstance();
  refreshShopDetail();
  auto* panel = getChildByTag(tags::kAreaPanel);
  if (!panel) {
    panel = engine::Sprite::createWithSpriteFrameName("main_area_bg.png");
    panel->setPosition(visibleOrigin.x + visibleSize.width - 50,
                       visibleOrigin.y + visibleSize.height - 115);
    addChild(panel, tags::kAreaPanel, tags::kAreaPanel);
    const engine::Size size = panel->getContentSize();
    for (int tag : {tags::kAreaTimeBarBack, tags::kAreaTimeBarFront}) {
      auto* bar = engine::Sprite::createWithSpriteFrameName(
          tag == tags::kAreaTimeBarBack ? "main_mo_time_bar_0.png" : "main_mo_time_bar_2.png");
      bar->setPosition(size.width / 2, kPanelRingY);
      panel->addChild(bar, tag, tag);
    }
  }
  const std::string text = std::to_string(data->getArea() + 1);
  if (auto* label = dynamic_cast<engine::Label*>(panel->getChildByTag(tags::kAreaLabel))) {
    label->setString(text);
  } else {
    auto* area = TranslateManager::getInstance()->getLabel(text, 30);
    area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    area->setTextColor(engine::Color4B(0, 0, 0, 255));
    area->setPosition(panel->getContentSize().width / 2, kPanelAreaY);
    panel->addChild(area, tags::kAreaLabel, tags::kAreaLabel);
  }
}

void Game::showRadialProgress() {
  auto* data = DataManager::getInstance();
  auto* panel = getChildByTag(tags::kAreaPanel);
  if (!panel) return;
  auto* radial = dynamic_cast<engine::ProgressTimer*>(panel->getChildByTag(tags::kAreaRadial));
  if (!radial) {
    radial = engine::ProgressTimer::create(
        engine::Sprite::createWithSpriteFrameName("main_mo_time_bar_1.png"));
    radial->setType(engine::ProgressTimer::Type::RADIAL);
    const engine::Size size = panel->getContentSize();
    radial->setPosition(size.width / 2, kPanelRingY);
    panel->addChild(radial, tags::kAreaRadial, tags::kAreaRadial);
  }
  const int stage = data->getStage();
  // Stage 0 is an empty ring and stage 9 a full one; stage 3 gives 3 / 9 * 100, cut to 33.
  int percent = static_cast<int>(static_cast<float>(stage) / 9.0f * 100.0f);
  if (stage == rules::kBossStage) {
    // The time is clamped before it is used, so neither the ring nor the label drawn below goes
    // under zero. With 15 of 30 seconds left the ring is at 50.
    if (bossTimeLeft < 0) bossTimeLeft = 0;
    percent = static_cast<int>(bossTimeLeft / data->getBossTime() * 100.0f);
  }
  engine::Color3B color = stage == rules::kBossStage ? kBossColor : kStageColor;
  // While the player farms after a lost fight the ring is full and pink, as a frame for the retry
  // button.
  if (stage == rules::kLastFarmStage && data->getEscape() == 1) {
    color = kBossColor;
    percent = 100;
  }
  radial->setColor(color);
  if (radial->getSprite()) radial->getSprite()->setColor(color);
  radial->setPercentage(static_cast<float>(percent));
  showBossTimeLabel();
}

void Game::showBossTimeLabel() {
  auto* panel = getChildByTag(tags::kAreaPanel);
  if (!panel) return;
  if (DataManager::getInstance()->getStage() != rules::kBossStage) {
    panel->removeChildByTag(tags::kBossTimeLabel);
    return;
  }
  char text[32];
  // One decimal, rounded: 7.26 is shown as 7.3.
  std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(bossTimeLeft));
  if (auto* label = dynamic_cast<engine::Label*>(panel->getChildByTag(tags::kBossTimeLabel))) {
    label->setString(text);
    return;
  }
  auto* label = TranslateManager::getInstance()->getLabel(text, 12);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size size = panel->getContentSize();
  label->setPosition(size.width / 2, kPanelRingY);
  panel->addChild(label, tags::kBossTimeLabel, tags::kBossTimeLabel);
}

// Rebuilds the escape button for the boss stage and takes it away on other stages. The new button
// is locked for a second, and leaving the stage cancels the pending unlock together with the
// button.
void Game::showEscape() {
  auto* panel = getChildByTag(tags::kAreaPanel);
  if (!panel) return;
  if (DataManager::getInstance()->getStage() != rules::kBossStage) {
    unschedule("showEscape");
    panel->removeChildByTag(tags::kEscapeMenu);
    return;
  }
  panel->removeChildByTag(tags::kEscapeMenu);
  auto* menu = makeButton(panel, "main_area_escape.png",
                          engine::Vec2(panel->getContentSize().width / 2, kPanelEscapeY),
                          tags::kEscapeMenu, [this] {
                            // Once the boss counts as killed, a late tap must not turn the win
                            // into a loss.
                            if (DataManager::getInstance()->getBossKillFlg()) return;
                            AudioManager::getInstance()->playSE("se/btn.mp3");
                            lose();
                          });
  if (auto* item = menu->getChildByTag(0)) item->setName("escapeitem");
  setButtonEnabled(menu, false);
  scheduleOnce(
      [this](float) {
        if (auto* p = getChildByTag(tags::kAreaPanel)) {
          setButtonEnabled(p->getChildByTag(tags::kEscapeMenu), true);
        }
      },
      1.0f, "showEscape");
}

// Shows the retry button while the player farms after a lost fight. Like the escape button it is
// locked for its first second.
void Game::showChallenge() {
  auto* data = DataManager::getInstance();
  auto* panel = getChildByTag(tags::kAreaPanel);
  if (!panel) return;
  if (data->getStage() == rules::kBossStage || data->getEscape() != 1) {
    unschedule("showChallenge");
    panel->removeChildByTag(tags::kChallengeMenu);
    return;
  }
  // showStage() may run again during farming. An existing button is kept, so that its lock and its
  // blinking hint don't start over.
  if (panel->getChildByTag(tags::kChallengeMenu)) return;
  const engine::Size size = panel->getContentSize();
  auto* menu = makeButton(panel, "main_area_next.png", engine::Vec2(size.width / 2, kPanelRingY),
                          tags::kChallengeMenu, [this] {
                            AudioManager::getInstance()->playSE("se/btn.mp3");
                            challenge();
                          });
  if (auto* button = menu->getChildByTag(0)) {
    auto* hint = engine::Sprite::createWithSpriteFrameName("main_area_next_t.png");
    hint->setName("pause_obj");
    hint->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    hint->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    button->addChild(hint);
    if (paused) hint->pauseTree();
  }
  setButtonEnabled(menu, false);
  scheduleOnce(
      [this](float) {
        if (auto* p = getChildByTag(tags::kAreaPanel)) {
          setButtonEnabled(p->getChildByTag(tags::kChallengeMenu), true);
        }
      },
      1.0f, "showChallenge");
}

// Goes back to the boss from farming. Stage and flag come first because showStage() and spawnMob()
// read them.
void Game::challenge() {
  auto* data = DataManager::getInstance();
  data->setStage(rules::kBossStage);
  data->setEscape(0);
  showStage();
  if (auto* main = getMainLayer()) {
    // The old wave is sent off before the boss is spawned: the boss takes kMobFirst as well, and
    // this loop would otherwise find it.
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
      if (auto* mob = main->getChildByTag(tag)) mobEscape(mob);
    }
  }
  // A wave still waiting to spawn would call spawnMob() a second time during the boss fight.
  unschedule("spawnMob");
  bossCutin();
  spawnMob();
}

// Replaces the boss with an ordinary wave. It relies on lose() having set the flag and the stage;
// without the flag it does nothing.
void Game::prevChallenge() {
  if (DataManager::getInstance()->getEscape() != 1) return;
  if (auto* main = getMainLayer()) {
    if (auto* boss = main->getChildByTag(tags::kMobFirst)) mobEscape(boss);
  }
  spawnMob();
}

// Ends the boss fight without a win. The escape flag and the farm stage are stored first:
// showStage() then swaps the escape button for the retry button, and prevChallenge() spawns the
// farming wave.
void Game::lose() {
  auto* data = DataManager::getInstance();
  data->setEscape(1);
  data->setStage(rules::kLastFarmStage);
  showStage();
  prevChallenge();
  if (data->isShowHelp(rules::kHelpLostBoss)) {
    data->setShowHelp(rules::kHelpLostBoss);
    tapPauseBtn(false);
    openStory("_help_00_%s.plist", [this] {
      // Once the help is closed, a flipped picture blinks for five seconds 115 below the centre of
      // the area panel, where the retry button is.
      auto* pointer = engine::Sprite::createWithSpriteFrameName("tutorial_img_02.png");
      pointer->setFlippedY(true);
      pointer->setPosition(visibleOrigin.x + visibleSize.width - 50,
                           visibleOrigin.y + visibleSize.height - 230);
      addChild(pointer, tags::kLostBossPointer, tags::kLostBossPointer);
      pointer->runAction(engine::Sequence::create(
          engine::Repeat::create(
              engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f)),
              5),
          engine::RemoveSelf::create()));
    });
  }
  data->setTotalEscapeNum(data->getTotalEscapeNum() + 1);
}
