// The battle layer's story window: episodes, help pages and the prestige story all open here.
#include <cstdio>
#include <utility>

#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/story/story.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

// Opens story windows from a file name pattern. The pattern is stored in DataManager before the
// window is made. If no window can be made, onClose runs at once, so the caller's next step still
// happens. showHelp() comes through here too.
Story* Game::openStory(const std::string& pattern, std::function<void()> onClose) {
  auto* data = DataManager::getInstance();
  data->setNewStoryFile(pattern);
  data->setShowStoryFile(pattern);
  auto* story = Story::create();
  if (!story) {
    if (onClose) onClose();
    return nullptr;
  }
  story->loadFile(pattern);
  story->setCallBack(std::move(onClose));
  addChild(story, tags::kStoryWindow, tags::kStoryWindow);
  story->start();
  return story;
}

bool Game::showHelp(int page, std::function<void()> onClose) {
  auto* data = DataManager::getInstance();
  // The range is tested first, so isShowHelp() never gets a page outside it.
  if (page < 0 || page > rules::kHelpPrestigeReturn || !data->isShowHelp(page)) return false;
  data->setShowHelp(page);
  tapPauseBtn(false);
  openStory(helpPattern(page), std::move(onClose));
  return true;
}

std::string Game::helpPattern(int page) {
  char buf[32];
  // The doubled percent leaves a %s in the result: page 3 gives "_help_03_%s.plist".
  std::snprintf(buf, sizeof buf, "_help_%02d_%%s.plist", page);
  return buf;
}

void Game::checkNewStoryFile(int bgNo, int area) {
  DataManager::getInstance()->checkNewStoryFile(bgNo, area);
}
