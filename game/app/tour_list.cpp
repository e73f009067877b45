// The one list of the tour's screen families: each family registers its entries next to its own
// code; add a declaration and a call here for a new family.
#include "game/app/tour.h"

void registerHudTourEntries();
void registerHeroTourEntries();
void registerMercenaryTourEntries();
void registerSaveNoticeTourEntries();
void registerQuitWindowTourEntries();
void registerShopTourEntries();
void registerStoryTourEntries();
void registerPlanetBookTourEntries();
void registerRelicTourEntries();
void registerAchievementTourEntries();
void registerLoginBonusTourEntries();
void registerSettingTourEntries();
void registerTutorialTourEntries();
void registerBonusTourEntries();
void registerLayoutTourEntries();
void registerEquipTourEntries();

void registerAllTourEntries() {
  static bool done = false;
  if (done) return;
  done = true;
  registerHudTourEntries();
  registerHeroTourEntries();
  registerMercenaryTourEntries();
  registerSaveNoticeTourEntries();
  registerQuitWindowTourEntries();
  registerShopTourEntries();
  registerStoryTourEntries();
  registerPlanetBookTourEntries();
  registerRelicTourEntries();
  registerAchievementTourEntries();
  registerLoginBonusTourEntries();
  registerSettingTourEntries();
  registerTutorialTourEntries();
  registerBonusTourEntries();
  registerLayoutTourEntries();
  registerEquipTourEntries();
}
