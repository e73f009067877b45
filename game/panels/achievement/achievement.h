#pragma once
// The achievement window: one row per achievement with its medal, the goals collected, the
// progress towards the current goal and the button that collects a goal reached.
#include <string>
#include <vector>

#include "game/panels/common/modal.h"

class Game;
namespace engine {
class EventListenerCustom;
}

class Achievement : public Modal {
 public:
  static constexpr float kWindowHeight = 800.0f;
  static constexpr float kInnerHeight = 2100.0f;

  static Achievement* create();
  // What the mercenary tab's achievement button calls: "se/btn.mp3", then the window on the
  // battle layer at the window tag and, the first time, its help page over it. Null (nothing
  // opens) while another window is there.
  static Achievement* open(Game* game);

  void createLayer();
  // Creates row i, or updates its parts in place.
  void showRow(int i);
  // The button of row i was released: pays once for a goal reached and moves to the next goal.
  void receive(int i);
  // "Complete:42%".
  static std::string getCompleteText();

  void onExit() override;

 protected:
  Achievement() = default;

 private:
  engine::Node* row(int i) const;
  void showCompleteLabel();

  Game* game = nullptr;
  std::vector<engine::EventListenerCustom*> listeners;
};
