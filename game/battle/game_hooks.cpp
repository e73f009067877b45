// What the battle layer calls on screens that are not built yet: skills and fever, the bonus
// events, the header and footer and the panels. Each does nothing
// until its screen exists; none pretends to have done its work.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/mercenary/mercenary_upgrade.h"

// Skills and fever.
void Game::resetSkillTimes() {}                     // skill timers: not built yet
void Game::showAura() {}                            // the hero's aura: not built yet
void Game::spawnSkill() {}                          // skill drops: not built yet
void Game::showSkill() {}                           // skill stock slots: not built yet
void Game::showFeverProgress() {}                   // fever gauge: not built yet
void Game::spawnFeverMob(float) {}                  // fever monsters: not built yet
void Game::showArmorSkill() {}                      // armour-skill icons: not built yet
void Game::reloadFairy() {}                         // the aura's colour: not built yet
void Game::setFeverBarFrame(const std::string&) {}  // fever gauge fill: not built yet

// Bonus events.
void Game::spawnGoddess() {}         // goddess and hidden characters: not built yet
void Game::removeGoddess() {}        // goddess: not built yet
void Game::showHiddenChara(int) {}   // hidden characters: not built yet
void Game::setBonusPigGray(bool) {}  // bonus pig: not built yet
void Game::showSleepCoin() {}        // offline-earnings window: not built yet
void Game::show2xBtn() {}            // double-coin offer: not built yet

// Panels.
// The login-bonus button's press: the login-bonus window (at tags::kModalWindow) is not built yet.
void Game::openLoginBonusWindow() {}
void Game::redrawRelicLvUpBtn() {}  // relic panel's level-up buttons: not built yet
