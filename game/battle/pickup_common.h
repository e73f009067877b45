#pragma once
// What the four pickups share: the glow behind them, the floating amount, the curve of the
// flying copy to the header, and the scene they report to.
#include <string>

#include "engine/action/action.h"
#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/vec2.h"
#include "engine/scene/node.h"

class Game;

namespace pickup {

inline constexpr int kActionLanding = 1;
inline constexpr const char* kFont = "fonts/Makinas-Scrap-5.fnt";

inline constexpr engine::Color3B kCoinColor{254, 215, 0};
inline constexpr engine::Color3B kSeedColor{225, 86, 101};
inline constexpr engine::Color3B kDiamondColor{0, 193, 221};

uint32_t random();
// The blinking glow behind a pickup, at its centre.
void addGlow(engine::Node* item, const engine::Color3B& color, int z);
// The collected amount floating up from the item on the main layer.
void showAmount(engine::Node* item, const std::string& text, const engine::Color3B& color,
                float rise, float duration);
// The landing jump target: a random side of the item, just above the floor line.
engine::Vec2 landingTarget(const engine::Node* item, float lift);
// Where the hero draws an item on the floor towards itself, in the item's parent space: the
// item's own width plus `extraWidths` more, centred on it, above the lowest sixth of its height.
engine::Rect pullZone(const engine::Node* item, int extraWidths);
// The battle layer above the main layer the item lies on (null when not on a battle field).
Game* gameOf(engine::Node* mainLayerChild);
// The counter point in the header a flying copy heads for, and its curve's control x.
struct FlightPath {
  float headerDx;
  float controlX;
};
inline constexpr FlightPath kCoinPath{-265.0f, 300.0f};
inline constexpr FlightPath kDiamondPath{-94.0f, 300.0f};
inline constexpr FlightPath kSeedPath{45.0f, 500.0f};
// Puts `copy` in the camera layer where `item` is and flies it to the header; `arrived` runs on
// arrival, then the copy removes itself. False when the item is not on a battle field.
bool fly(engine::Node* item, engine::Node* copy, const FlightPath& path,
         std::function<void(Game*)> arrived);
// The stored switch that skips the flying copies.
bool isLowSpec();

// Cubic Bezier curve from where the node is, relative to nothing: the points are absolute.
class BezierTo : public engine::ActionInterval {
 public:
  static BezierTo* create(float duration, const engine::Vec2& control1,
                          const engine::Vec2& control2, const engine::Vec2& end);
  BezierTo* clone() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

 private:
  BezierTo(float duration, const engine::Vec2& c1, const engine::Vec2& c2, const engine::Vec2& e)
      : engine::ActionInterval(duration), c1_(c1), c2_(c2), end_(e) {}
  engine::Vec2 start_;
  engine::Vec2 c1_;
  engine::Vec2 c2_;
  engine::Vec2 end_;
};

}  // namespace pickup
