// The tour's pictures of the story player.
#include "game/app/tour.h"
#include "game/battle/game.h"

void registerStoryTourEntries() {
  addTourEntry(
      "story-page", [](Game* game) { game->openStory("_story_bg_0_11_%s.plist", nullptr); }, 1.5);
}
