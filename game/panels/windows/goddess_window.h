#pragma once
// The goddess's offer: her reward (coins, or one diamond) to take now, or multiplied after a
// video. Closing it without choosing sends her away with nothing.
#include "engine/scene/menu_item.h"
#include "game/panels/common/modal.h"
#include "game/state/big_int.h"

class Game;

class GoddessWindow : public Modal {
 public:
  static GoddessWindow* create(Game* game, const BigInt& reward, bool isDiamond);

  const BigInt& getReward() const { return reward; }
  bool isDiamond() const { return diamond; }

 protected:
  GoddessWindow(Game* g, BigInt r, bool d) : game(g), reward(std::move(r)), diamond(d) {}
  bool init() override;

 private:
  void disableButtons();

  Game* game;
  BigInt reward;
  bool diamond;
  engine::MenuItem* receiveButton = nullptr;
  engine::MenuItem* increaseButton = nullptr;
};

// What the player got once the video for the multiplied reward started: the reward is dropped
// when this window closes.
class GoddessRewardWindow : public Modal {
 public:
  static GoddessRewardWindow* create(Game* game, const BigInt& reward, bool isDiamond);

 protected:
  GoddessRewardWindow(Game* g, BigInt r, bool d) : game(g), reward(std::move(r)), diamond(d) {}
  bool init() override;

 private:
  Game* game;
  BigInt reward;
  bool diamond;
};
