#pragma once
// Visits the equipment windows when there is something to do there: the hero's (avatars and
// fairies, one development slot for both, and the gacha) through the hero tab, and the mercenary
// armour window through a hired mercenary's row in the mercenary tab (one slot for all of them).
// With a slot free it puts on the owned piece of the lowest level (a new one is at level 0, and
// the low levels develop quickest), starts its development when the coins pay for it, then wears
// the best piece again while it runs; a finished development is confirmed; with 100 diamonds it
// draws from the gacha.
#include "game/autoplay/autoplay_skill.h"

class EquipPanel;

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

  // The two windows, each with its own development slot.
  enum class Side { Hero, Mercenary };
  // A piece of one side: `kind` is hero 0 / fairy 1 on the hero side, the mercenary on the other.
  struct Piece {
    int kind = -1;
    int no = -1;
    bool valid() const { return no >= 0; }
  };

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getEquipped() const { return equipped_; }
  int getDevelopmentsStarted() const { return started_; }
  int getDevelopmentsConfirmed() const { return confirmed_; }
  int getGachaDraws() const { return draws_; }

  // The owned piece below the top level with the lowest level (then the cheaper development, then
  // the one worn, then the lower number); invalid when every piece is at the top level.
  static Piece nextToDevelop(Side side);
  // The owned piece of `kind` with the highest level (the one worn on a tie).
  static Piece best(Side side, int kind);
  // Whether a visit to that side has something to do now.
  static bool hasWork(Side side);

 private:
  enum class State { Idle, OpeningTab, WaitPanel, InPanel, WaitWindow, WaitAnswer, InGacha };
  void go(State next) {
    // The pause between visits counts from the end of one: a visit that ran into its limit
    // must not be followed at once by the next.
    if (next == State::Idle && state_ != State::Idle) sinceVisit_ = 0.0;
    state_ = next;
    elapsed_ = 0.0;
  }
  bool startVisit(AutoplayContext& context);
  bool openWindow(AutoplayContext& context);
  void inPanel(AutoplayContext& context);
  // One step towards wearing `piece`: the tab of its kind, then its cell. False when it is worn.
  bool wear(AutoplayContext& context, EquipPanel* panel, const Piece& piece);

  State state_ = State::Idle;
  Side side_ = Side::Hero;
  double elapsed_ = 0.0;
  double sinceVisit_ = 0.0;
  bool readyTapped_ = false;
  double visitFor_ = 0.0;
  // This visit a development was answered with a warning (no network, clock rejected): asking
  // again at once would only bring the warning back.
  bool refused_ = false;
  int equipped_ = 0;
  int started_ = 0;
  int confirmed_ = 0;
  int draws_ = 0;
};
