#pragma once
// The base of the two upgrade tabs (hero and mercenaries): the invisible panel layer, the black
// backing with its header bar, the scroll list, the close and unit buttons of the header, and the
// per-frame refresh of the price buttons, switched with the panel's visibility. The tabs add
// their rows; what differs between them is data (tags, list height, which buy selector).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/scene/layer_color.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui
class Game;
namespace engine {
class MenuItem;
}

class UpgradePanel : public engine::LayerColor {
 public:
  // Shows or hides the panel and turns the refresh of its price buttons on or off.
  void setVisible(bool visible) override;
  engine::ui::ScrollView* getScrollView() const;
  // The battle layer the panel lives on, or null.
  Game* getGame() const;
  // Where a player would tap to press `node` (world space), after scrolling the list so the
  // node shows; false when it is missing or hidden.
  bool revealForTap(engine::Node* node, engine::Vec2* world);
  // Turns the per-frame refresh of the registered buttons on or off.
  void buttonScheduleUpdate(bool on);

 protected:
  struct Layout {
    int scrollTag;
    float innerHeight;
    int unitTag;
    int closeTag;
  };

  UpgradePanel() = default;
  bool initPanel(const Layout& layout);

  void showBacking();
  // The header bar over the backing; hidden (and the backing ends at the rows) until a header
  // button is added.
  void showHeaderBar(bool shown);
  void showScrollView();
  // Header buttons, at x from the centre, 90 above the screen's centre.
  void showCloseBtn(std::function<void()> onClose);
  void showUnitBtn();
  engine::Vec2 headerPoint(float dx) const;
  // A header button: `frame`, pressed picture greyed, in a menu with the tag at the point.
  engine::MenuItem* addHeaderButton(const std::string& frame, float dx, int tag,
                                    std::function<void()> onPress);

  // The buy selector of this tab (0, 1, 2) and what follows a change of it.
  virtual int getUnit() const = 0;
  virtual void setUnit(int unit) = 0;
  virtual void onUnitChanged() = 0;

  // A price button whose per-frame step runs while refresh is on.
  void addRefreshedButton(engine::ui::Button* button);
  void forgetRefreshedButton(engine::ui::Button* button);
  bool isRefreshOn() const { return refreshOn; }
  // The buttons refresh while the panel is hidden too.
  void setRefreshWhileHidden(bool on) { refreshWhileHidden = on; }

  // Cleared when the panel goes: answers that arrive later (server time, a video) find it false.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  ~UpgradePanel() override;

  Layout layout{};
  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;
  engine::Vec2 centre;

 private:
  std::vector<engine::RefPtr<engine::ui::Button>> refreshedButtons;
  bool refreshOn = false;
  bool refreshWhileHidden = false;
};
