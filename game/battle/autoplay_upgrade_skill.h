#pragma once
// Spends coins the way a player reads the hero and mercenary tabs: it opens a tab, switches its
// multiple to x100, reads every price button's price and damage gain, scrolls to the purchase
// with the most damage per coin and taps it; hires, evolutions and passive slots go first when
// the coins allow them, skills when they cost no more than the cheapest level. Once the prestige
// row opens it prestiges through the row and the confirmation window (the first time at once,
// later only after being stuck at the same area for a long while).
#include <string>

#include "game/battle/autoplay_skill.h"

class UpgradePanel;

class AutoplayUpgradeSkill : public AutoplaySkill {
 public:
  static constexpr const char* kName = "upgrade";
  // Game time between two looks at the tabs, and between two taps while buying.
  static constexpr double kLookInterval = 2.0;
  static constexpr double kTapInterval = 0.25;
  // A tab slides for 0.2 s behind a 0.3 s input lock.
  static constexpr double kTabSettle = 0.45;
  // What one point of tap damage is worth in damage per second: the bot taps this often.
  static constexpr double kTapsPerSecond = 8.0;
  // Stuck this long at one area past the prestige line, the bot prestiges again.
  static constexpr double kStuckBeforePrestige = 1200.0;

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  // A price or gain as the buttons show it ("1.23K", "+45.67AA DMG", "1,234"); 0 for none.
  static double readNumber(const std::string& text);

  int getPurchases() const { return purchases_; }
  int getPrestiges() const { return prestiges_; }

 private:
  struct Choice {
    engine::Node* node = nullptr;
    double value = 0.0;  // damage per second gained per coin; infinite for what goes first
    bool prestige = false;
  };

  // The best purchase on tab `tab` (open, so its buttons are current).
  Choice choose(Game* game, int tab);
  bool wantsPrestige(Game* game) const;
  // Taps towards `tab` being the open one; true once it is open and settled.
  bool openTab(AutoplayContext& context, int tab);
  bool closeTabs(AutoplayContext& context);
  // Taps the unit button until it reads x100; true when it does.
  bool unitAtHundred(AutoplayContext& context, UpgradePanel* panel, int unitTag);
  bool handlePrestigeWindow(AutoplayContext& context);

  double sinceLook_ = kLookInterval;
  double sinceTap_ = 0.0;
  double tabSettle_ = 0.0;
  int openedTab_ = -1;
  bool buying_ = false;
  bool closing_ = false;
  // The tab being looked at, and the best value each tab offered when last looked at.
  int lookTab_ = 0;
  double lastBest_[2] = {0.0, 0.0};
  bool prestigePending_ = false;
  int purchases_ = 0;
  int prestiges_ = 0;
  // The area the bot last moved on from, and how long it has stood there.
  int lastArea_ = -1;
  double atAreaFor_ = 0.0;
};
