#pragma once
// Shows part of a sprite: a bar growing from a midpoint, or a clockwise sweep from 12 o'clock.
#include "engine/base/ref.h"
#include "engine/scene/sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  // Autoreleased; the sprite is kept (not added as a child). A null sprite draws nothing.
  static ProgressTimer* create(Sprite* sprite);

  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  // 0..100, clamped.
  void setPercentage(float percent) override;
  float getPercentage() const override { return percentage_; }
  // Bar: where the bar grows from (fractions of the picture). Radial: the centre of the sweep.
  void setMidpoint(const Vec2& p);
  const Vec2& getMidpoint() const { return midpoint_; }
  // Bar: how much each axis follows the percentage, (1, 0) = horizontal only.
  void setBarChangeRate(const Vec2& r);
  const Vec2& getBarChangeRate() const { return changeRate_; }
  // Radial only: sweep counter-clockwise.
  void setReverseDirection(bool r) { reverse_ = r; }
  bool isReverseDirection() const { return reverse_; }
  Sprite* getSprite() const { return sprite_.get(); }
  void setSprite(Sprite* sprite);

  // The visible part of the picture for a bar, in fractions (y up).
  Rect barFraction() const;

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  ProgressTimer();

 private:
  void drawRadial(Renderer& renderer, const AffineTransform& world, const SpriteFrame& frame,
                  const Rect& box, const RenderVertex& tint);

  RefPtr<Sprite> sprite_;
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace engine
