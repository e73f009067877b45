#pragma once
// A bot that plays the battle through the real touch path. It is a list of skills
// (autoplay_skill.h), one per thing a player does; the driver lifts last frame's finger and lets
// every skill act, in order, once per frame. Seeded, so a run repeats.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/autoplay/autoplay_skill.h"

class Game;

class Autoplay {
 public:
  // With the default skills of autoplay_skills.cpp.
  explicit Autoplay(uint32_t seed);
  // With no skills (tests add their own).
  struct Empty {};
  Autoplay(uint32_t seed, Empty);

  // Skills act in the order added; each gets its own seed derived from the bot's and its name.
  void addSkill(std::unique_ptr<AutoplaySkill> skill);
  AutoplaySkill* findSkill(const char* name) const;

  // Once per frame before the Director's step: the touches queued here reach the next frame.
  void update(double dt);

  // The battle layer of the running scene, or null.
  static Game* findGame();

  int getTapsSent() const { return context_.taps_; }

 private:
  uint32_t seed_;
  AutoplayContext context_;
  std::vector<std::unique_ptr<AutoplaySkill>> skills_;
};

// The default skills, in order: one line per skill (autoplay_skills.cpp).
void addDefaultAutoplaySkills(Autoplay& bot);
