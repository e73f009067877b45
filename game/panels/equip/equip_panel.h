#pragma once
// The base of the two equipment windows (hero avatars and fairies, mercenary armour): the grid of
// pieces with their owned and equipped state, the development button and its windows, and the
// development itself (pay coins after the server accepts the clock, wait by level, finish early
// for diamonds, or develop at once for diamonds when the network is unreachable).
//
// The two sides differ in what they read and write in DataManager and in a few texts and
// pictures: `EquipLook` holds the texts and pictures, the virtual hooks the rules.
#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/vec2.h"
#include "game/panels/common/modal.h"
#include "game/state/big_int.h"

namespace engine {
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace engine
namespace engine::ui {
class ScrollView;
}
class DataManager;
class Game;

// A side's development slot in DataManager: one piece at a time develops, of one kind.
struct EquipSlotRules {
  int (*status)(DataManager&);  // 0 empty, 1 running, 2 ready
  int (*time)(DataManager&);    // seconds left
  int (*kind)(DataManager&);
  int (*piece)(DataManager&);
  int (*quickCost)(DataManager&);
  int (*offlineCost)(DataManager&, int kind);
  BigInt (*developCost)(DataManager&, int kind, int level);
  void (*start)(DataManager&, int kind);
};

struct EquipLook {
  const char* title;
  const char* summaryHeader;
  const char* bonusHeader;
  const char* tips;
  const char* upgradeButton;  // picture
  // Per kind (hero 0 / fairy 1); the mercenary side uses entry 0.
  const char* upgradeText[2];
  const char* gridCaption[2];
  const char* detailsCaption[2];
  engine::Color3B upgradeTint[2];
  bool hasGacha;
};

class EquipPanel : public Modal {
 public:
  // Node tags of the content layer and of a grid cell.
  static constexpr int kGachaButtonTag = 14;
  static constexpr int kUpgradeButtonTag = 15;
  static constexpr int kCellHeaderTag = 27;
  static constexpr int kCellCountdownTag = 28;
  static constexpr int kFairyHintTag = 30;
  static constexpr int kScrollTag = 40;
  static constexpr int kCollectionTag = 41;
  static constexpr int kCaptionTag = 42;
  static constexpr int kSummaryTag = 43;
  static constexpr int kSwitcherTag = 44;
  static constexpr int kCountdownTag = 1;  // on the upgrade button
  static constexpr const char* kCostLabelName = "cost";
  static constexpr const char* kStrengthName = "strength";
  static constexpr const char* kSuccessName = "success";
  static constexpr const char* kCancelName = "cancel";
  // A piece is developed up to this level.
  static constexpr int kMaxLevel = 10;

  // Rebuilds the whole window.
  void createLayer();

  // ---- the grid ----
  void showEquipSc();
  void showAvatar(engine::ui::ScrollView* view, int no, int kind);
  engine::Vec2 getAvatarPos(int no) const;
  static std::string cellName(int no, int kind);
  engine::ui::ScrollView* getGrid() const;
  // Owned and not equipped: equip it.
  void tapCell(int no, int kind);

  // ---- development ----
  void showUpgradeBtn();
  void showDevelopStatus();
  void showUpgradeWindow();
  void showUpgradeDetails(engine::Node* layer, float windowHeight);
  void startDevelop(const BigInt& cost);
  void showOfflineDevelopmentWindow();
  void showUpgradeSuccessWindow();
  void confirmQuickDevelopmentWindow();
  // Completes the slot's development; an empty slot does nothing.
  void successUpgrade();

  int getKind() const { return kind; }
  Game* getGame() const;
  engine::Vec2 getCentre() const { return centre; }

 protected:
  EquipPanel(const EquipLook& look, const EquipSlotRules& slot, int kind)
      : look(look), slot(slot), kind(kind) {}
  bool init() override;

  // Initialises a new window and hands it to the autorelease pool; null when it cannot start.
  template <class Panel>
  static Panel* make(Panel* panel) {
    if (!static_cast<EquipPanel*>(panel)->init()) {
      delete panel;
      return nullptr;
    }
    panel->autorelease();
    return panel;
  }
  // Puts a fresh window into the battle layer at the modal tag and builds it; null, and the
  // window is dropped, while another window holds that tag.
  template <class Panel>
  static Panel* attach(Game* game, Panel* panel) {
    return attachPanel(game, panel) ? panel : nullptr;
  }
  static bool attachPanel(Game* game, EquipPanel* panel);

  // ---- the side's rules (DataManager); `k` is a kind (hero 0 / fairy 1, or a mercenary) ----
  virtual int pieceCount(int k) const = 0;
  virtual bool owns(int k, int no) const = 0;
  virtual int levelOf(int k, int no) const = 0;
  virtual int equipped(int k) const = 0;
  virtual void equip(int k, int no) = 0;
  // The portrait frame name without ".png" ("hero_avatar_03"); `idle` gives the blink frame.
  virtual std::string portraitBase(int k, int no, bool idle) const = 0;
  virtual bool hasLevelOverlays(int) const { return true; }
  virtual const char* gradeFrame(int) const { return "chara_grade.png"; }
  // The slot, through the side's rules; costs and the start are for the current kind.
  int slotStatus() const;
  int slotTime() const;
  int slotKind() const;
  int slotPiece() const;
  int quickCost() const;
  int offlineCost() const;
  BigInt developCost(int level) const;
  void startSlot();
  // DataManager's completion and what the side refreshes after it.
  virtual void completeSlot() = 0;
  virtual void afterEquip() = 0;
  virtual void afterStart() = 0;
  // The summary at the top and the switcher between kinds.
  virtual void showSummary() = 0;
  virtual void showSwitcher() = 0;
  // Extra rows of the details window (the armour skill chance).
  virtual void showExtraDetails(engine::Node*, const engine::Vec2&, int, int) {}
  virtual void addCellExtras(engine::Node*, int) {}
  // Idle animation of a portrait in the summary.
  void getStayAnimation(engine::Sprite* sprite, int k, int no);
  virtual void showExtras() {}

  // The piece the development windows describe: the slot's, or the equipped one of the kind.
  int describedKind() const;
  int describedPiece() const;
  // The portrait with its level overlays.
  engine::Sprite* portrait(int k, int no, bool idle = false) const;
  engine::Label* addText(engine::Node* parent, const std::string& text, float size,
                         const engine::Color3B& color, const engine::Vec2& at) const;
  // The window at 11359, replaced by a spinner; the check runs and `then` gets its answer only
  // while this panel is open. The spinner goes with the answer whatever happens to the panel.
  void checkWithSpinner(Modal* window, std::function<void(int)> then);
  Modal* addPanelWindow(float height);
  void refuse(engine::Node* costLabel) const;

  // Pieces the two sides' summaries and switchers are built of.
  static constexpr engine::Color3B kTextDark{51, 51, 51};
  static constexpr engine::Color3B kTextWhite{255, 255, 255};
  static constexpr engine::Color3B kTextPink{255, 126, 150};
  static std::string tr(const char* key);
  // An empty summary node in place of the last one.
  engine::Node* newSummary();
  // A left-aligned text at `(x, y)` from the window's centre.
  engine::Label* addLeftText(engine::Node* summary, const std::string& text, float size, float x,
                             float y) const;
  // An empty switcher menu in place of the last one.
  engine::Menu* newSwitcher();
  // A small icon in a grid cell's top right corner.
  void addCornerIcon(engine::Node* cell, const std::string& frame, float scale) const;

  const EquipLook& look;
  const EquipSlotRules& slot;
  int kind;
  engine::Vec2 centre;
  engine::Size visible;
};
