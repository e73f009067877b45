#pragma once
// Spends crystals in the relic tab now and then: a draw when drawing and levelling what comes is
// worth more on average than levelling what is owned, else the level that adds the most damage
// per crystal, until nothing worth having is affordable; then it closes the tab.
#include <array>

#include "game/autoplay/autoplay_skill.h"
#include "game/state/rule_book.h"

class AutoplayRelicSkill : public AutoplaySkill {
 public:
  static constexpr double kVisitInterval = 30.0;
  static constexpr double kStepSeconds = 0.4;     // between looks while in the tab
  static constexpr double kPopSeconds = 0.2;      // a window's opening animation
  static constexpr double kGiveUpSeconds = 10.0;  // on a tab or window that never shows
  static constexpr const char* kName = "relics";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  // The share of the run's damage that level `level` + 1 of `relic` adds, as this bot reckons
  // it (0 for what does not help clear areas).
  static double levelWorth(int relic, int level);

  // The damage share `crystals` add spent a level at a time on the best worth per crystal,
  // with relics at `levels` (0: not owned). Only the first kLookahead crystals are counted.
  static constexpr int kLookahead = 200;
  static double spendWorth(std::array<int, rules::kRelicNum> levels, int crystals);

  int getDraws() const { return draws_; }
  int getLevelUps() const { return levelUps_; }

 private:
  enum class State { Idle, Opening, Looking, WaitDraw, WaitResult, Closing };
  void look(AutoplayContext& context);
  void go(State next) {
    state_ = next;
    elapsed_ = 0.0;
  }

  State state_ = State::Idle;
  double elapsed_ = 0.0;
  double sinceVisit_ = kVisitInterval;
  int draws_ = 0;
  int levelUps_ = 0;
  int ownedBefore_ = 0;
  bool drawRefused_ = false;  // this visit: the draw did not go through
  int leftOver_ = -1;         // the crystals the last visit left, finding nothing worth them
};
