#pragma once
// The 2x-coin offer: watch a video for two hours of doubled coins, or not now.
#include "engine/scene/menu_item.h"
#include "game/panels/common/modal.h"

class Game;

class Coin2xWindow : public Modal {
 public:
  static Coin2xWindow* create(Game* game);

 protected:
  explicit Coin2xWindow(Game* g) : game(g) {}
  bool init() override;

 private:
  void disableButtons();

  Game* game;
  engine::MenuItem* laterButton = nullptr;
  engine::MenuItem* watchButton = nullptr;
};
