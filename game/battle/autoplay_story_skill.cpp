#include "game/battle/autoplay_story_skill.h"

#include "game/battle/battle_tags.h"
#include "engine/ui/button.h"
#include "game/panels/story/story.h"

void AutoplayStorySkill::update(AutoplayContext& context, double dt) {
  auto* story = dynamic_cast<Story*>(context.find({tags::kStoryWindow}));
  if (!story || story->isEnding()) {
    elapsed_ = 0.0;
    return;
  }
  elapsed_ += dt;
  if (elapsed_ + 1e-9 < kInterval) return;
  if (context.tapNode(story->getSkipButton()) || context.tapNode(story->getNextButton())) {
    elapsed_ = 0.0;
  }
}
