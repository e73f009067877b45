#pragma once
// The header bar over the field: coins, diamonds, crystal seeds and crystals with their icons,
// the crystal glow and the remaining double-coin time. It refreshes every frame and pulses an
// icon (with its sound) when that currency grows.
#include <string>

#include "engine/scene/layer_color.h"
#include "game/state/big_int.h"

namespace engine {
class Label;
}

class UI : public engine::LayerColor {
 public:
  // Children by tag.
  static constexpr int kCoinIcon = 8;
  static constexpr int kCoinPlate = 7;
  static constexpr int kCoinValue = 9;
  static constexpr int kDiamondIcon = 12;
  static constexpr int kDiamondPlate = 10;
  static constexpr int kDiamondValue = 11;
  static constexpr int kSeedIcon = 15;
  static constexpr int kSeedPlate = 13;
  static constexpr int kSeedValue = 14;
  static constexpr int kCrystalIcon = 17;
  static constexpr int kCrystalValue = 16;
  static constexpr int kCrystalGlow = 18;
  static constexpr int k2xBar = 0;
  static constexpr int k2xLabel = 1;  // in the bar

  static UI* create();

  // Builds every item and starts the per-frame refresh.
  void showHeader();
  void update(float dt) override;

  // Pulse an icon (the first call only builds the icon and its plate); skipped while the icon
  // still pulses, so a burst of pickups pulses at most once per pulse.
  void animationCoin();
  void animationDiamond();
  void animationCrystalSeed();
  void animationCrystal();

  void showCoin();
  void showDiamond();
  void showCrystalSeed();
  void showCrystal();
  void show2xTime();
  // Draws every figure again, as after a change of the number notation.
  void redrawFigures();

 protected:
  UI() = default;
  bool init();

 private:
  struct Pulse {
    int iconTag;
    float scale;
    const char* sound;
    int plays;
    bool flash;
    engine::Color3B flashColor;
  };
  // Builds the icon (and plate) on first use; true when it already existed.
  bool ensureIcon(int iconTag);
  bool pulse(const Pulse& p);
  // The value label `tag` at x `x`, created on first use.
  engine::Label* valueLabel(int tag, float x);
  // Shows `text` in a value label, drawn smaller when needed to end inside the plate `plateTag`
  // (-1 or missing: inside the screen).
  void setValue(engine::Label* label, const std::string& text, int plateTag);
  float xc() const;
  float itemY() const;

  int lastCrystal = 0;
  // What the labels show now, so an unchanged figure is neither formatted nor drawn again.
  BigInt shownCoin_ = BigInt(-1);
  bool shownCoin2x_ = false;
  int shownDiamond_ = -1;
  int shownSeed_ = -1;
  int shownCrystal_ = -1;
  int shown2xSeconds_ = -1;
};
