#pragma once
// A mercenary's armour window: its fifteen armours (mercenary damage and the armour skill's
// chance), their development, and tabs to the other mercenaries.
#include "game/panels/equip/equip_panel.h"

class MercenaryEquip : public EquipPanel {
 public:
  // Name of the switcher button of mercenary %d.
  static constexpr const char* kMercenaryTabFormat = "merc_%d";
  // Name of the passive-skill icon of slot %d.
  static constexpr const char* kPassiveIconFormat = "passive_%d";

  static MercenaryEquip* create(int merc);
  // Adds a fresh window for mercenary `merc` to the battle layer, then builds it; null while
  // another window holds the modal tag.
  static MercenaryEquip* open(Game* game, int merc);

  void showMercenary();
  void showChangeMercenaryBtn();
  void showPassiveSkill();
  // The mercenary's passive-skill icons; a tap opens the passive-skill window above this one.
  void showPassiveSkillIcons();
  void selectMercenary(int merc);
  // Whether the tab of mercenary `merc` can be used.
  static bool isSelectable(int merc);

 protected:
  explicit MercenaryEquip(int merc);

  int pieceCount(int) const override;
  bool owns(int k, int no) const override;
  int levelOf(int k, int no) const override;
  int equipped(int k) const override;
  void equip(int k, int no) override;
  std::string portraitBase(int k, int no, bool idle) const override;
  void completeSlot() override;
  void afterEquip() override;
  void afterStart() override;
  void showSummary() override { showMercenary(); }
  void showSwitcher() override { showChangeMercenaryBtn(); }
  void showExtraDetails(engine::Node* layer, const engine::Vec2& at, int k, int no) override;
  void addCellExtras(engine::Node* cell, int no) override;

 private:
  void postMercenaryEvent() const;
};
