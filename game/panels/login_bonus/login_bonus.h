#pragma once
// The daily login bonus: the 15-step cycle of diamond rewards with the steps already collected
// marked, and "receive", which works only once the server has accepted the device clock.
#include <vector>

#include "game/panels/common/modal.h"
#include "game/services/device_time_checker.h"

class Game;

class LoginBonus : public Modal {
 public:
  static constexpr int kSteps = 15;
  static constexpr int kStepsPerRow = 5;

  static LoginBonus* create();
  // What the header's button and the settings call: "se/btn.mp3", then the window on the battle
  // layer at the window tag. Null (nothing opens) while another window is there.
  static LoginBonus* open(Game* game);

  void createLayer();
  // Draws the cycle and starts the server-time check.
  void showWindow();
  // The receive row for the check's answer; drawn once per opening.
  void showLoginBonusReceiveBtn(DeviceTimeCheckerResult result);
  // "receive" was tapped: pays once, only while today's reward is still waiting.
  void receive();

  void update(float dt) override;

 protected:
  LoginBonus() = default;

 private:
  void showCell(int step, int day, bool receivable);
  void showCloseButton();
  // Lays the parts of the receive row out left to right, clear of the receive button.
  static void layOutRow(const std::vector<engine::Node*>& parts, const engine::Node* button);
  // The battle layer this window was opened on, while the running scene still holds it.
  Game* liveGame() const;

  Game* game = nullptr;
  DeviceTimeCheckerResult result = kDeviceTimeNoAnswer;
  bool rowShown = false;
};
