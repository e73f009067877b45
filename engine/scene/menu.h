#pragma once
// A layer of menu items with one swallowing touch listener: a press selects the item under the
// finger, moving follows the finger, and releasing on the selected item activates it. A menu
// starts at the centre of the screen (items are placed relative to it).
#include <initializer_list>
#include <vector>

#include "engine/event/event_listener.h"
#include "engine/scene/menu_item.h"

namespace engine {

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(MenuItem* item);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);

  void onEnter() override;
  void onExit() override;

 protected:
  Menu();
  ~Menu() override;

 private:
  MenuItem* itemAt(const Vec2& worldPoint) const;
  bool began(Touch* touch);
  void moved(Touch* touch);
  void ended(Touch* touch);
  void cancelled(Touch* touch);

  bool enabled_ = true;
  bool tracking_ = false;
  bool cancelledByScroll_ = false;
  RefPtr<MenuItem> selected_;
  RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
