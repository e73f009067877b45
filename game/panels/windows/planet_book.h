#pragma once
// The planet book: the 14 planets with the five hidden characters found on each, unlocked one by
// one by prestiging, and travel to any unlocked planet other than the current one.
#include <string>

#include "engine/base/value.h"
#include "game/panels/common/modal.h"

class Game;
namespace engine {
class Sprite;
}

class PlanetBook : public Modal {
 public:
  static constexpr int kPlanetCount = 14;
  static constexpr int kCharasPerPlanet = 5;
  static constexpr float kInnerHeight = 1850.0f;

  // What the relic panel's book button calls: plays "se/btn.mp3", opens the book on the battle
  // layer at the window tag and, the first time, help page 10 over it. Null (and nothing opens)
  // while another window is there.
  static PlanetBook* open(Game* game);

  static PlanetBook* create();
  void createLayer();
  // A picture of "images/hidden.png" cut as the frame table describes `frameName`; an empty
  // sprite when the table has no such frame.
  engine::Sprite* getSprite(const std::string& frameName) const;
  void showScrollView();

  // The planet button of row `planet` (tests and the bot).
  engine::Node* getPlanetButton(int planet) const;
  // "complete:12/70(17%)" as shown.
  std::string getTotalsText() const;

 protected:
  PlanetBook() = default;

 private:
  void showRow(engine::Node* book, int planet, float innerWidth);
  void travel(int planet);

  engine::ValueMap frames;
};
