// The tour's pictures of the story player and the story book.
#include "game/app/tour.h"
#include "game/battle/game.h"
#include "game/panels/story/story_list.h"
#include "game/state/data_manager.h"

void registerStoryTourEntries() {
  addTourEntry(
      "story-page", [](Game* game) { game->openStory("_story_bg_0_11_%s.plist", nullptr); }, 1.5);
  addTourEntry("story-list", [](Game* game) {
    auto* data = DataManager::getInstance();
    // A few read, one new, the rest still locked.
    for (const char* read : {"_tutorial_00_%s.plist", "_tutorial_01_%s.plist",
                             "_tutorial_02_%s.plist", "_help_00_%s.plist", "_help_08_%s.plist"}) {
      data->setNewStoryFile(read);
      data->setShowStoryFile(read);
    }
    data->setNewStoryFile("_help_01_%s.plist");
    StoryList::open(game);
  });
}
