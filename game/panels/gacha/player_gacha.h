#pragma once
// The hero gacha: 100 diamonds for an avatar or fairy the player does not own yet, until the
// collection is complete. Closing it brings back a fresh equipment window.
#include "game/panels/common/modal.h"

class Game;
namespace engine {
class Node;
}

class PlayerGacha : public Modal {
 public:
  static constexpr int kPrice = 100;
  static constexpr const char* kYesName = "yes";
  static constexpr const char* kNoName = "no";
  static constexpr const char* kPriceLabelName = "labelDiamond";
  static constexpr const char* kCompleteName = "complete";
  static constexpr const char* kResultName = "result";

  static PlayerGacha* create();
  // Adds the window to the battle layer at the modal tag; its close opens a new PlayerEquip.
  static PlayerGacha* open(Game* game);

  void createLayer();
  void gacha();
  void showGachaBtn(engine::Node* layer, float height);
  // Pays and draws; refused (error feedback) below the price. Nothing happens with nothing left.
  void tapYes();
  void gachaResult();

 protected:
  PlayerGacha() = default;
  bool init() override;

 private:
  engine::Vec2 centre;
  float width = 0;
};
