#include "game/autoplay/autoplay_story_skill.h"

#include "engine/ui/button.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/story/story.h"

void AutoplayStorySkill::update(AutoplayContext& context, double dt) {
  auto* story = dynamic_cast<Story*>(context.find({tags::kStoryWindow}));
  if (!story || story->isEnding()) {
    elapsed_ = 0.0;
    return;
  }
  elapsed_ += dt;
  if (elapsed_ < kReadSeconds) return;
  // The button is disabled for its first second; tapNode waits for it.
  if (context.tapNode(story->getNextButton())) {
    elapsed_ = 0.0;
    ++linesRead_;
  }
}
