#pragma once
// A fading trail behind a moving point: the node's position is sampled every frame (in its
// parent's space) and drawn as a textured ribbon whose tail fades out over `fade` seconds.
#include <deque>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class MotionStreak : public Node {
 public:
  // A missing texture is logged once; the ribbon is then drawn in flat colour.
  static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                              const std::string& texturePath);

  void reset() { points_.clear(); }
  size_t getPointCount() const { return points_.size(); }
  float getStroke() const { return stroke_; }
  void setStroke(float s) { stroke_ = s; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  MotionStreak() = default;

 private:
  struct Point {
    Vec2 pos;
    float age = 0;
  };
  std::deque<Point> points_;
  float fade_ = 0.5f, minSegment_ = 1, stroke_ = 1;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
