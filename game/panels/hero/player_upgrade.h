#pragma once
// The hero tab: hero levels (by one, ten or a hundred), the ten active skills, the prestige row,
// and the two timed boosts of its header (auto-finger and the fever bonus). Every price comes
// from DataManager; the panel only shows and charges it.
//
// Split by job: player_upgrade.cpp (creation, the hero row), player_upgrade_skills.cpp,
// player_upgrade_header.cpp (header and boosts), player_upgrade_prestige.cpp.
#include <functional>
#include <string>
#include <vector>

#include "game/panels/common/upgrade_panel.h"
#include "game/state/big_int.h"

namespace engine {
class EventListenerCustom;
}
class CButton;

class PlayerUpgrade : public UpgradePanel {
 public:
  static PlayerUpgrade* create();

  void onExit() override;

  // ---- hero level ----
  void tapLvUpBtn();
  BigInt getCost();
  bool hasLvUpCost();
  void showLvUpLabel();
  void setLvUpBtnColor(bool force);
  void showLv();
  // The levels one tap buys now (1 at x1; the affordable part of 10 or 100, at least 1 shown).
  int getLvUpNum();

  // ---- active skills ----
  void initSkillBtn();
  void showSkillBtn(int i);
  void showSkillLv(int i);
  void showSkillName(int i);
  void showSkillIcon(int i);
  void showSkillFilter(int i);
  bool isVisibledSkillBtn(int i);
  void showActiveSkillDetail(int i);
  void tapSkillBtn(int i);
  bool isSkillRowOpen(int i);

  // ---- header and extras ----
  void showHeader();
  // The hero's level-up button (null before the list is built).
  CButton* lvUpButton() const;
  void showStoryBtn();
  void showAutoFingerBtn();
  void showAutoFingerWindow();
  void showFeverBonusBtn();
  void showEquipBtn();
  void showEquipBtnChara();
  void showCustomizeBonus();
  void toggleStoryNewBadge();

  // ---- prestige ----
  void showPrestigeBtn();
  void prestige();
  void execPrestige();

 protected:
  PlayerUpgrade() = default;
  bool init();

  int getUnit() const override;
  void setUnit(int unit) override;
  void onUnitChanged() override;

 private:
  void showScrollContent();
  void showHeroRow();
  void showLvUpBtn();
  void showDevelopmentMark();
  CButton* skillButton(int i) const;
  // The video offers of the header: spinner, server-time check, then the video.
  void playRewardVideo(std::function<void()> onComplete);
  void grantAutoFinger();

  std::vector<engine::EventListenerCustom*> listeners;
};
