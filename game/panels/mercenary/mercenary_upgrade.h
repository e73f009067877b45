#pragma once
// The mercenary tab: coins hire the five mercenaries and level them by one, ten or a hundred;
// hiring, every evolution at a thousand and each passive-skill slot interrupt a multiple step and
// are bought one at a time. The header hides or shows the mercenaries on the field.
#include <array>
#include <string>

#include "game/panels/common/upgrade_panel.h"
#include "game/state/big_int.h"

class CButton;

class MercenaryUpgrade : public UpgradePanel {
 public:
  // What the next purchase of a row is.
  enum class Step { Hire, LevelUp, Evolution, PassiveSkill, None };

  static MercenaryUpgrade* create();

  void update(float dt) override;

  // Rebuilds the five rows from the state.
  void showRows();

  void tapLvUpBtn(int i);
  void tapSkillUpBtn(int i);
  // The row's button was released: a level step or a passive slot.
  void tapBtn(int i);
  Step getStep(int i);
  BigInt getCost(int i);
  bool hasLvUpCost(int i);
  // The levels the next level step adds: 1 at x1, an evolution or a hire; else what the coins
  // pay for of 10 or 100 (at least 1), never past the next thousand or passive-slot level.
  int getEvoLv(int i);
  void showLvUpLabel(int i);
  void setLvUpBtnColor(int i, bool force);
  bool isVisibledBtn(int i);

  void showHideMercenaryBtn();
  // The header's book: mercenary 0's armour screen, grey and inert until the first hire or
  // prestige (mercenary_upgrade_equip.cpp).
  void showMercenaryBookBtn();
  static bool isBookOpen();
  // Opens mercenary i's armour screen (and its help, once), unless a window is open.
  void openArmour(int i);
  // The achievement button and its badge (mercenary_trophy_button.cpp).
  void showAchivementBtn();
  void toggleTrophyNewBadge();
  void showFilter(int i);
  void showPassiveSkillIcon(int i);
  void showEquipBtnChara(int i);
  // The armour button (hired only) and the development mark of row i.
  void showEquipBtn(int i);
  void showDevelopmentMark(int i);
  void showLv(int i);
  void showLvUpBtn(int i);
  bool isRowOpen(int i);
  // Opens the passive-skill window of mercenary i.
  void openPassiveSkill(int i);

  CButton* lvUpButton(int i) const;
  // The header's buttons (built at creation after the tutorial, or when it ends).
  void showHeader();

 protected:
  MercenaryUpgrade() = default;
  bool init();

  int getUnit() const override;
  void setUnit(int unit) override;
  void onUnitChanged() override;

 private:
  void showLvUpBg(int i);
  void showDamage(int i);
  // Redraws a row's picture and armour button when its armour changes.
  void listenEquipEvents();

  std::array<BigInt, 5> shownDamage;
};
