/*
 * Records where a node has been as a queue of ageing points and builds a ribbon of triangles from
 * them at draw time. onEnter() starts the frame updates; each update() ages the points, drops
 * expired ones from the front and records the current position at the back. draw() only reads the
 * queue, so the ribbon shows the state left by the last update, oldest point first.
 */
#include "engine/scene/motion_streak.h"

#include <cmath>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& texturePath) {
  auto* m = new MotionStreak();
  m->autorelease();
  // Ages are divided by fade_ in draw(), so zero or a negative value becomes a small positive one.
  m->fade_ = fade > 0 ? fade : 0.01f;
  m->minSegment_ = minSegment;
  m->stroke_ = stroke;
  m->setColor(color);
  if (!texturePath.empty()) m->texture_ = TextureCache::getInstance()->addImage(texturePath);
  return m;
}

void MotionStreak::onEnter() {
  // The base call sets running_, which scheduleUpdate() reads to decide whether the timer starts
  // paused.
  Node::onEnter();
  scheduleUpdate();
}

void MotionStreak::update(float dt) {
  for (Point& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age >= fade_) points_.pop_front();
  const Vec2 here = getPosition();
  if (points_.empty() || points_.back().pos.distance(here) >= minSegment_) {
    points_.push_back({here, 0});
  } else {
    // Too close to add a point: keep the head on the node.
    points_.back().pos = here;
    points_.back().age = 0;
  }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& world,
                        uint8_t displayedOpacity) {
  if (points_.size() < 2) return;
  // Points are in the parent's space: undo this node's own placement.
  const AffineTransform parent = world * getNodeToParentTransform().invert();
  const RenderVertex tint = draw::tintOf(*this, displayedOpacity);
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  const size_t n = points_.size();
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs between its two neighbours; an end point stands in for its own
    // missing neighbour.
    const Vec2 a = points_[i > 0 ? i - 1 : 0].pos, b = points_[i + 1 < n ? i + 1 : n - 1].pos;
    Vec2 dir = (b - a).getNormalized();
    Vec2 normal(-dir.y, dir.x);
    Vec2 p = points_[i].pos;
    float fadeLeft = 1.0f - points_[i].age / fade_;
    for (int side = 0; side < 2; ++side) {
      Vec2 q = parent.apply(p + normal * (side == 0 ? stroke_ / 2 : -stroke_ / 2));
      RenderVertex v = tint;
      v.x = q.x;
      v.y = q.y;
      v.a = static_cast<uint8_t>(tint.a * std::max(0.0f, fadeLeft));
      v.u = static_cast<float>(i) / (n - 1);
      v.v = side == 0 ? 0.0f : 1.0f;
      verts.push_back(v);
    }
    // Point i owns vertices 2 * i and 2 * i + 1. For i = 1 the triangles are 0, 1, 2 and 1, 3, 2.
    if (i > 0) {
      int k = static_cast<int>(2 * i);
      for (int j : {k - 2, k - 1, k, k - 1, k + 1, k}) idx.push_back(j);
    }
  }
  renderer.drawTriangles(texture_.get(), verts.data(), static_cast<int>(verts.size()), idx.data(),
                         static_cast<int>(idx.size()), BlendMode::Alpha);
}

}  // namespace engine
