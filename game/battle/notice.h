#pragma once
// A timed plate in the upper left: an active skill in use (kinds 0..9), coins received (102),
// auto tap (103) or the auto finger (104) running, with its remaining time. When its time runs
// out it asks the battle layer to take it down.
#include <string>

#include "engine/scene/sprite.h"

class Notice : public engine::Sprite {
 public:
  static constexpr int kCaptionTag = 0;
  // Seconds a plate of a kind past the skills stays up.
  static constexpr float kPlainSeconds = 3.0f;

  static Notice* create(int kind, const std::string& text);

  // (Re)starts the plate's time: a skill plate uses the skill (adding to its time), the others
  // take their fixed time. Starts the per-frame step.
  void startSkillTime();
  void showTimeLabel();

  int getSkillNo() const { return skillNo; }
  void setSkillNo(int no) { skillNo = no; }
  float getTime() const { return time; }
  void setTime(float t) { time = t; }
  const std::string& getCaption() const { return caption; }

  void onEnter() override;
  void update(float dt) override;

  static bool isSkillKind(int kind) { return kind >= 0 && kind < 10; }

 protected:
  Notice() = default;
  bool init(int kind, const std::string& text);

 private:
  void buildContent();
  // The time the plate shows and ends by.
  float remainingTime() const;

  int skillNo = 0;
  float time = 0.0f;
  std::string caption;
  std::string text_;
  bool built_ = false;
};
