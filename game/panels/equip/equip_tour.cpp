// The tour's screens of the equipment windows and the gacha.
#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/equip/mercenary_equip.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/gacha/player_gacha.h"
#include "game/panels/mercenary/passive_skill.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

enum class Stage { Idle, Developing, Finished };

// A collection part owned and developed, so the grid shows every kind of cell.
void dressHero() {
  // The levels differ on purpose: piece 4 stands at 10, which is kMaxLevel, while 0 and 2 can
  // still be developed further.
  auto* data = DataManager::getInstance();
  for (int no : {1, 2, 4, 7, 9, 12}) data->setAvatar(no, 0, true);
  data->setAvatar(2, 1, true);
  data->setPlayerAvatarUpgradeLv(0, 3);
  data->setPlayerAvatarUpgradeLv(2, 5);
  data->setPlayerAvatarUpgradeLv(4, 10);
  data->setFairyAvatarUpgradeLv(2, 1);
  // Piece 2 is worn on both sides, as hero (kind 0) and as fairy (kind 1), and it was given a
  // level on each above.
  data->setEquipAvatar(2, 0);
  data->setEquipAvatar(2, 1);
  data->setPlayerLv(120);
  data->addCoin(BigInt("5000000"));
  data->setDiamond(300);
  for (int help : {rules::kHelpPlayerEquip, rules::kHelpMercenaryEquip, rules::kHelpUpgradeWindow})
    data->setShowHelp(help);
}

void dressMercenary() {
  auto* data = DataManager::getInstance();
  // The coins, diamonds and hero level come from here; the lines below only add the mercenary's
  // part.
  dressHero();
  data->setMercenaryLv(1, 50);
  data->setMercenaryLv(0, 200);
  // A piece's level equals its number, except that armour 3 gets 6: 0, 1, 3 and 6 end up at levels
  // 0, 1, 6 and 6. Armour 3 is the one worn.
  for (int a : {0, 1, 3, 6}) data->setMercenaryArmorLv(1, a, a == 3 ? 6 : a);
  data->setMercenaryEquipArmorNo(1, 3);
}

// Starts the development of the equipped piece; a finished one has its time already passed.
void develop(bool mercenary, Stage stage) {
  if (stage == Stage::Idle) return;
  auto* data = DataManager::getInstance();
  int seconds = 0;
  if (mercenary) {
    data->startDevelopmentMercenary(1);
    seconds = data->getDevelopmentTimeMercenary();
  } else {
    data->startDevelopmentPlayer(0);
    seconds = data->getDevelopmentTimePlayer();
  }
  // The clock goes one second past the slot's time, so a development of 60 seconds is seen at 61
  // and not right on its end.
  if (stage == Stage::Finished)
    engine::Director::getInstance()->getClock()->advance(static_cast<double>(seconds) + 1.0);
}

}  // namespace

void registerEquipTourEntries() {
  const struct {
    const char* suffix;
    Stage stage;
  } stages[] = {
      {"", Stage::Idle}, {"-developing", Stage::Developing}, {"-finished", Stage::Finished}};
  for (const auto& s : stages) {
    const Stage stage = s.stage;
    addTourEntry(std::string("window-equip-hero") + s.suffix, [stage](Game* game) {
      dressHero();
      develop(false, stage);
      PlayerEquip::open(game, false);
    });
    addTourEntry(std::string("window-equip-mercenary") + s.suffix, [stage](Game* game) {
      dressMercenary();
      develop(true, stage);
      MercenaryEquip::open(game, 1);
    });
  }
  // The passive-skill window opened from the armour screen stands above it.
  addTourEntry("window-equip-mercenary-passive", [](Game* game) {
    dressMercenary();
    if (MercenaryEquip::open(game, 1)) PassiveSkill::open(game, 1, tags::kPanelWindow);
  });
  addTourEntry("window-equip-upgrade", [](Game* game) {
    dressHero();
    if (auto* panel = PlayerEquip::open(game, false)) panel->showUpgradeWindow();
  });
  addTourEntry("window-equip-progress", [](Game* game) {
    dressHero();
    develop(false, Stage::Developing);
    if (auto* panel = PlayerEquip::open(game, false)) panel->showUpgradeSuccessWindow();
  });
  addTourEntry("window-equip-quick", [](Game* game) {
    dressHero();
    develop(false, Stage::Developing);
    if (auto* panel = PlayerEquip::open(game, false)) panel->confirmQuickDevelopmentWindow();
  });
  addTourEntry("window-equip-fairy", [](Game* game) {
    dressHero();
    if (auto* panel = PlayerEquip::open(game, false)) panel->selectTab(1);
  });
  addTourEntry("window-gacha", [](Game* game) {
    dressHero();
    PlayerGacha::open(game);
  });
  addTourEntry(
      "window-gacha-draw",
      [](Game* game) {
        dressHero();
        if (auto* gacha = PlayerGacha::open(game)) gacha->tapYes();
      },
      1.5);
}
