#pragma once
// Visits the hero's equipment window now and then: puts on each newly owned avatar once, starts a
// development of the worn avatar when the coins pay for it, confirms a finished one, and draws
// from the gacha while it holds 100 diamonds.
#include <set>
#include <string>

#include "game/battle/autoplay_skill.h"

class AutoplayEquipSkill : public AutoplaySkill {
 public:
  static constexpr double kVisitInterval = 45.0;
  static constexpr double kDrawVisitInterval = 5.0;  // while the diamonds pay for a draw
  // Between looks inside the window: quicker than the window skill closes a still window.
  static constexpr double kStepSeconds = 0.4;
  static constexpr double kGiveUpSeconds = 20.0;
  // A whole visit, however busy: it must not hold the window open for ever.
  static constexpr double kVisitLimit = 45.0;
  static constexpr const char* kName = "equip";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getEquipped() const { return equipped_; }
  int getDevelopmentsStarted() const { return started_; }
  int getDevelopmentsConfirmed() const { return confirmed_; }
  int getGachaDraws() const { return draws_; }

 private:
  enum class State { Idle, OpeningTab, WaitPanel, InPanel, WaitWindow, WaitAnswer, InGacha };
  void go(State next) {
    // The pause between visits counts from the end of one: a visit that ran into its limit
    // must not be followed at once by the next.
    if (next == State::Idle && state_ != State::Idle) sinceVisit_ = 0.0;
    state_ = next;
    elapsed_ = 0.0;
  }
  void inPanel(AutoplayContext& context);
  bool tapNewPiece(AutoplayContext& context);

  State state_ = State::Idle;
  double elapsed_ = 0.0;
  double sinceVisit_ = 0.0;
  bool readyTapped_ = false;
  double visitFor_ = 0.0;
  // This visit a development was answered with a warning (no network, clock rejected): asking
  // again at once would only bring the warning back.
  bool refused_ = false;
  std::set<std::string> seen_;  // cells already put on once
  int equipped_ = 0;
  int started_ = 0;
  int confirmed_ = 0;
  int draws_ = 0;
};
