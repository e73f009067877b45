#pragma once
// Gets pop-ups out of the way as a player would: a window other than the prestige confirmation
// (which the upgrade skill answers) is closed with its close button, and a tab's help balloon is
// tapped away, each after a moment to read it. Stories are the story skill's. A window with no
// close button is left with the back key. Whatever window stays open a minute (another skill's
// that it forgot or keeps reopening) is closed too, the topmost first, so the bot never stands
// still behind one.
#include <cstdint>

#include "game/autoplay/autoplay_skill.h"

class Game;

class AutoplayWindowSkill : public AutoplaySkill {
 public:
  static constexpr const char* kName = "windows";
  // A window is read for this long before the bot closes it.
  static constexpr double kReadSeconds = 1.0;
  // No skill needs a window longer than this.
  static constexpr double kStaleSeconds = 60.0;
  // A window without a close button is left with the back key after this long.
  static constexpr double kNoCloseSeconds = 10.0;

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getClosed() const { return closed_; }
  int getStaleClosed() const { return staleClosed_; }

 private:
  void trackStanding(Game* game, double dt);
  // True when a window has stood open past kStaleSeconds; it then closes the topmost one.
  bool closeStale(AutoplayContext& context);
  // The close button when it takes taps, else the back key.
  static bool leave(AutoplayContext& context, engine::Node* window);

  // Nodes are told apart by serial: a window opened where a closed one was may reuse its address.
  uint64_t seen_ = 0;
  double seenFor_ = 0.0;
  int closed_ = 0;
  int staleClosed_ = 0;
  // Each window tag's node (its serial, 0 for none) and how long it has stood there.
  uint64_t standing_[3] = {0, 0, 0};
  double standingFor_[3] = {0.0, 0.0, 0.0};
  double sinceStaleTap_ = 0.0;
};
