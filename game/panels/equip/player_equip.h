#pragma once
// The hero's equipment window: hero avatars (tap damage) and fairies (coin gain) on two tabs,
// their development, and the way to the gacha.
#include "game/panels/equip/equip_panel.h"

class PlayerEquip : public EquipPanel {
 public:
  // Names of the two tab buttons in the switcher menu.
  static constexpr const char* kHeroTabName = "tabHero";
  static constexpr const char* kFairyTabName = "tabFairy";

  static PlayerEquip* create();
  // Adds a fresh window to the battle layer, then builds it; null while another window holds
  // the modal tag. `firstHelp` shows the help page due on the first opening from the hero tab.
  static PlayerEquip* open(Game* game, bool firstHelp = true);

  void showPlayer();
  void showGachaBtn();
  void showFairyFinger();
  void selectTab(int type);

 protected:
  PlayerEquip();

  int pieceCount(int k) const override;
  bool owns(int k, int no) const override;
  int levelOf(int k, int no) const override;
  int equipped(int k) const override;
  void equip(int k, int no) override;
  std::string portraitBase(int k, int no, bool idle) const override;
  bool hasLevelOverlays(int k) const override { return k == 0; }
  const char* gradeFrame(int k) const override {
    return k == 0 ? "chara_grade.png" : "chara_grade_f.png";
  }
  void completeSlot() override;
  void afterEquip() override;
  void afterStart() override;
  void showSummary() override { showPlayer(); }
  void showSwitcher() override;
  void addCellExtras(engine::Node* cell, int no) override;
  void showExtras() override { showFairyFinger(); }
};
