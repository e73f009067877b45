#pragma once
// A skill item: falls onto the field after enough hits, walks to the hero when it comes near and
// goes into a stock slot at the hero's touch. Left alone it disappears 10 s after landing.
#include "engine/base/rect.h"
#include "engine/scene/sprite.h"

class Skill : public engine::Sprite {
 public:
  enum State { kResting = 0, kWalking = 1, kTaken = 2 };
  static constexpr int kActionSpawn = 0;
  static constexpr int kActionWalk = 1;

  // Null when the item's frame is not loaded.
  static Skill* create(int n);

  void onEnter() override;
  void update(float dt) override;

  void spawn();
  void move();
  // Takes the item into the stock (once).
  void remove();
  engine::Rect getMoveBoundingBox() const;

  int getState() const { return state; }
  int getSkillNo() const { return skillNo; }

 protected:
  Skill() = default;

 private:
  int state = kResting;
  int skillNo = 0;
};
