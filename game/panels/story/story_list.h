#pragma once
// The story book: every catalogue entry in order, locked ones hidden, unlocked ones with their
// title and unlock date, new ones blinking. Tapping an unlocked entry plays it; when it ends the
// book opens again.
#include "game/panels/common/modal.h"

class Game;

class StoryList : public Modal {
 public:
  // What the hero panel's story button calls: plays "se/btn.mp3" and opens the book on the
  // battle layer at the window tag. Null (and nothing opens) while another window is there.
  static StoryList* open(Game* game);

  static StoryList* create();
  // Builds the window and the list; the book must be on the battle layer already.
  void createLayer();
  void showList();

  // The row of catalogue entry `index` in the scroll view (tests and the bot).
  engine::Node* getRow(int index) const;

  static constexpr float kRowSpacing = 80.0f;
  static constexpr float kInnerHeight = 3900.0f;

 protected:
  StoryList() = default;

 private:
  void playEntry(int index);
};
