#pragma once
// Spends coins the way a player reads the hero and mercenary tabs. Every few seconds it opens
// both tabs and reads every price button (price, damage gain, title), scrolling the mercenary list
// so each row shows its current price; it values each offer as damage per second gained per coin
// (a passive slot by the percent its window states, applied to the damage it acts on, or by the
// levels it opens again when those are worth more), then buys the best one, or saves for a much
// better one the coins will reach; after a purchase it reads only that tab again and buys on
// while something is worth it. The multiples are switched to x100 first. Once the prestige row
// is open it pushes on while the areas fall quickly, and prestiges through the row and the
// confirmation window once they come slowly.
#include <deque>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_skill.h"

class UpgradePanel;

class AutoplayUpgradeSkill : public AutoplaySkill {
 public:
  static constexpr const char* kName = "upgrade";
  // Game time between two looks at the tabs, and between two taps.
  static constexpr double kLookInterval = 10.0;
  static constexpr int kMissedBuysBeforeRest = 3;
  static constexpr double kTapInterval = 0.2;
  // A tab slides for 0.2 s behind a 0.3 s input lock.
  static constexpr double kTabSettle = 0.45;
  // A window pops open in 0.15 s.
  static constexpr double kWindowSettle = 0.5;
  // What one point of tap damage is worth in damage per second: a tap only sends the hero
  // jumping, and about every second tap ends in a hit.
  static constexpr double kHitsPerTap = 0.5;
  // An offer the coins reach within this long is worth saving for, when it gives this many
  // times the damage per coin of the best one affordable now; each further multiple of that
  // lets the bot wait as much longer again, up to the longest wait.
  static constexpr double kMaxWait = 900.0;
  static constexpr double kSaveFactor = 4.0;
  static constexpr double kLongestWait = 3600.0;
  // Past the prestige line the bot prestiges once its last few areas have taken this long
  // together (the areas fall in a minute or two each while the run is still quick).
  static constexpr int kSlowAreas = 3;
  static constexpr double kSlowSpan = 900.0;

  // A passive slot that stands before a mercenary's next levels is worth at least this many
  // of them, priced together with the slot.
  static constexpr int kLevelsBehindGate = 10;

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;
  // The tap skill's taps per second.
  void setTapRate(double tapsPerSecond) { hitsPerSecond_ = tapsPerSecond * kHitsPerTap; }

  // Tap damage gained per point of mercenary damage through slots that give the taps this
  // percent of it (as the passive window states it), raised by the tap bonuses it passes through.
  static double tapPerMercenaryDamage(double sharePercent);

  // A price or gain as the buttons show it ("1.23K", "+45.67AA DMG", "1,234"); 0 for none.
  static double readNumber(const std::string& text);

  // The damage and price of the next kLevelsBehindGate levels of a mercenary from its level now.
  struct LevelsBehind {
    double gain = 0.0;
    double price = 0.0;
  };
  static LevelsBehind levelsBehindGate(int mercenary);

  int getPurchases() const { return purchases_; }
  int getPrestiges() const { return prestiges_; }

 private:
  struct Offer {
    int tab = 0;
    int tag = 0;         // the button's tag in its tab's list
    double gain = 0.0;   // damage per second
    double price = 0.0;  // coins
    bool first = false;  // evolutions and what costs no more than the cheapest level
  };
  enum class Step { Wait, LookHero, LookMercenaryTop, LookMercenaryBottom, Buy, Prestige, Close };

  void readHero(Game* game);
  void readMercenaries(Game* game, int firstRow, int lastRow);
  // The offer to buy next (index into offers_), -1 for none worth it now.
  int decide(Game* game) const;
  bool wantsPrestige(Game* game);
  // Picks the offer to buy from what was read and moves on to buying it, or to closing.
  void choose();
  // Taps towards `tab` being the open one; true once it is open and settled.
  bool openTab(AutoplayContext& context, int tab);
  bool closeTabs(AutoplayContext& context);
  // Taps the unit button until it reads x100; true when it does.
  bool unitAtHundred(AutoplayContext& context, UpgradePanel* panel, int unitTag);
  // Answers the prestige question once its window has settled; true while it, or a story or
  // the prestige's transition, holds the screen.
  bool handlePrestigeWindow(AutoplayContext& context, double dt);
  void trackIncome(double dt);

  double hitsPerSecond_ = 5.0 * kHitsPerTap;
  Step step_ = Step::Wait;
  double sinceLook_ = kLookInterval;
  double sinceTap_ = 0.0;
  double tabSettle_ = 0.0;
  int openedTab_ = -1;
  std::vector<Offer> offers_;
  Offer target_;
  int buyTries_ = 0;
  // After a purchase only its tab is read again (-1: both).
  int rereadTab_ = -1;
  // Offers read as affordable whose button then would not take the tap, in a row.
  int missedBuys_ = 0;
  bool prestigePending_ = false;
  double prestigeWindowFor_ = 0.0;
  int purchases_ = 0;
  int prestiges_ = 0;
  // Coins earned per second, measured between purchases.
  double income_ = 0.0;
  double lastCoins_ = -1.0;
  // Game time, the area now and when the bot reached it and the ones before it (the oldest
  // first), and when the prestige row opened in this run (-1: not yet).
  double clock_ = 0.0;
  int lastArea_ = -1;
  std::deque<double> arrivals_;
  double lineSince_ = -1.0;
};
