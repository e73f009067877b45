#pragma once
// The relic tab: crystals draw a random relic among those not owned, level the owned ones by one,
// ten or a hundred up to their highest level, and selling one back returns crystals. Created once
// with the footer and slid in and out.
//
// Split: relic_upgrade.cpp (the list, the level-up buttons, the header), relic_windows.cpp (the
// draw and sell windows).
#include <vector>

#include "game/panels/common/upgrade_panel.h"

class CButton;
class Modal;
namespace engine {
class Layer;
}

class RelicUpgrade : public UpgradePanel {
 public:
  static RelicUpgrade* create();
  // The line shown in the list while no relic is owned.
  static constexpr const char* kEmptyHintName = "emptyHint";

  void update(float dt) override;
  // Opening the tab redraws the prices: crystals may have come from elsewhere meanwhile.
  void setVisible(bool visible) override;

  // ---- the list ----
  void redrawScrollView();
  static float getInnerContainerHeight(int rows);
  void showLine(int row, int relic, float innerHeight);

  // ---- levelling ----
  void showLvUpBtn(int row, int relic);
  void redrawLvUpBtn();
  // Header crystals are drawn by the header itself; `redraw` also redraws the level-up buttons.
  void showCrystalNum(bool redraw);
  // The levels one tap buys: what the crystals pay for, at most the purchase size and at most
  // the levels left, but never 0.
  static int getMaxUpLv(int relic);
  // The crystals those levels cost.
  static int getCost(int relic);
  static bool hasLvUpCost(int relic);
  void tapLvUpBtn(int row, int relic);
  CButton* lvUpButton(int row) const;

  // ---- drawing and selling (relic_windows.cpp) ----
  void gacha();
  void showGachaBtn(engine::Layer* window, float height);
  void gachaResult();
  void showSellWindow(int relic);

  // Tells the rest of the game that a relic's level changed: every readout and price that
  // depends on it is redrawn at once.
  void reloadContents(int relic);

 protected:
  RelicUpgrade() = default;
  bool init();

  int getUnit() const override;
  void setUnit(int unit) override;
  void onUnitChanged() override;

 private:
  void showHeaderBtn();
  void showQuibAd();
  // The draw or sell window on the battle layer, when one is open there.
  Modal* openWindow() const;
  void flashRed(engine::Node* label);

  // The relics the list shows, in order.
  std::vector<int> shownRelics;
};
