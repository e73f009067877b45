/*
 * Draws a percentage of a sprite's picture, as a rectangle or as a pie slice around a midpoint.
 * Both shapes are worked out in fractions of the picture with y up, then mapped onto the frame's
 * trimmed rectangle. The sprite only lends its frame, colour, opacity and blend mode at draw time;
 * it is not visited, so its own position and scale play no part. The setters clamp their input and
 * the geometry relies on those ranges.
 */
#include "engine/scene/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

ProgressTimer::ProgressTimer() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* p = new ProgressTimer();
  p->autorelease();
  p->setSprite(sprite);
  return p;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_.reset(sprite);
  // The size is copied now, so a later change of the sprite's size is not followed. A null sprite
  // leaves the old size in place.
  if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percent) {
  percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& p) {
  midpoint_ = Vec2(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
  changeRate_ = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

Rect ProgressTimer::barFraction() const {
  const float alpha = percentage_ / 100.0f;
  // Each axis shows `alpha` of the picture where it follows the percentage, all of it where not,
  // centred on the midpoint and pushed back inside the picture.
  float extent[2] = {(1 - changeRate_.x) + alpha * changeRate_.x,
                     (1 - changeRate_.y) + alpha * changeRate_.y};
  float mid[2] = {midpoint_.x, midpoint_.y};
  float lo[2], hi[2];
  // With change rate (1, 0), midpoint (0, 0.5) and 30 percent, x first spans -0.15 to 0.15 and is
  // pushed to 0 to 0.3, while y spans 0 to 1: the bar grows from the left edge.
  for (int a = 0; a < 2; ++a) {
    lo[a] = mid[a] - extent[a] / 2;
    hi[a] = mid[a] + extent[a] / 2;
    if (lo[a] < 0) {
      hi[a] -= lo[a];
      lo[a] = 0;
    }
    if (hi[a] > 1) {
      lo[a] -= hi[a] - 1;
      hi[a] = 1;
    }
    // An extent is at most 1, so only rounding can leave the low edge below 0 here.
    lo[a] = std::max(0.0f, lo[a]);
  }
  return Rect(lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world,
                         uint8_t displayedOpacity) {
  if (!sprite_ || percentage_ <= 0 || displayedOpacity == 0) return;
  SpriteFrame* frame = sprite_->getSpriteFrame();
  if (!frame || !frame->getTexture()) return;
  // The sprite's own tint and opacity count too.
  RenderVertex tint = draw::tintOf(*this, displayedOpacity);
  const Color3B sc = sprite_->getColor();
  tint.r = static_cast<uint8_t>(tint.r * sc.r / 255);
  tint.g = static_cast<uint8_t>(tint.g * sc.g / 255);
  tint.b = static_cast<uint8_t>(tint.b * sc.b / 255);
  tint.a = static_cast<uint8_t>(tint.a * sprite_->getOpacity() / 255);
  const Rect box = frame->getTrimmedRectInOriginal();
  if (type_ == Type::BAR) {
    Rect f = barFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    // The same fractions choose the place and the part of the texture, so the picture is
    // uncovered, not squeezed.
    Rect dst(box.getMinX() + f.getMinX() * box.size.width,
             box.getMinY() + f.getMinY() * box.size.height, f.size.width * box.size.width,
             f.size.height * box.size.height);
    draw::framePart(renderer, world, *frame, dst, f.getMinX(), f.getMinY(), f.getMaxX(),
                    f.getMaxY(), tint, sprite_->getBlendMode());
    return;
  }
  drawRadial(renderer, world, *frame, box, tint);
}

// Collects border points until the sweep is used up, then draws them as a fan around the midpoint.
// It reads sprite_ for the blend mode, so draw() must have checked it.
void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& world,
                               const SpriteFrame& frame, const Rect& box,
                               const RenderVertex& tint) {
  const float mx = midpoint_.x, my = midpoint_.y;
  const float sweep = 2.0f * static_cast<float>(M_PI) * percentage_ / 100.0f;
  // The picture's border from 12 o'clock above the centre, clockwise (or not), in fractions.
  std::vector<Vec2> border = {{mx, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {mx, 1}};
  // Only the four corners change order; the first and last points stay at 12 o'clock, where either
  // direction starts and ends.
  if (reverse_) std::reverse(border.begin() + 1, border.end() - 1);
  // Angle of a point around the centre, measured from straight up in the sweep's direction.
  auto angleOf = [&](const Vec2& p) {
    float dx = p.x - mx, dy = p.y - my;
    if (reverse_) dx = -dx;
    float a = std::atan2(dx, dy);  // 0 up, growing clockwise
    if (a < 0) a += 2.0f * static_cast<float>(M_PI);
    return a;
  };
  std::vector<Vec2> fan = {border[0]};
  float prevAngle = 0;
  for (size_t i = 1; i < border.size(); ++i) {
    // The last point is the starting point again and would measure 0, so it is set to a full turn.
    float a = (i == border.size() - 1) ? 2.0f * static_cast<float>(M_PI) : angleOf(border[i]);
    // Angles must not fall along the border. With the midpoint at (0, 0), that corner measures 0
    // after (1, 0) measured a quarter turn, so it is raised to the quarter turn.
    if (a < prevAngle) a = prevAngle;
    if (a >= sweep) {
      // The sweep ends on this edge: cut it where the ray at `sweep` crosses it.
      const Vec2& p0 = border[i - 1];
      const Vec2& p1 = border[i];
      float dirX = std::sin(sweep) * (reverse_ ? -1.0f : 1.0f), dirY = std::cos(sweep);
      // Solve centre + t*dir = p0 + s*(p1 - p0).
      float ex = p1.x - p0.x, ey = p1.y - p0.y;
      // At 25 percent around the centre, the ray points right and the edge runs from (1, 1) to (1,
      // 0): den is -1, s is 0.5 and the cut lies at (1, 0.5). A ray almost parallel to the edge
      // keeps s at 0, the edge's start.
      float den = dirX * ey - dirY * ex;
      float s = 0;
      if (std::fabs(den) > 1e-6f) s = (dirX * (p0.y - my) - dirY * (p0.x - mx)) / -den;
      s = std::clamp(s, 0.0f, 1.0f);
      fan.push_back({p0.x + s * ex, p0.y + s * ey});
      break;
    }
    fan.push_back(border[i]);
    prevAngle = a;
  }
  std::vector<RenderVertex> verts;
  std::vector<int> indices;
  auto vertexAt = [&](const Vec2& f) {
    RenderVertex v = tint;
    Vec2 p = world.apply(
        Vec2(box.getMinX() + f.x * box.size.width, box.getMinY() + f.y * box.size.height));
    v.x = p.x;
    v.y = p.y;
    frame.texCoordAt(f.x, f.y, v.u, v.v);
    return v;
  };
  verts.push_back(vertexAt(Vec2(mx, my)));
  for (const Vec2& f : fan) verts.push_back(vertexAt(f));
  // Vertex 0 is the midpoint, shared by each triangle. The 25 percent case has four vertices and
  // so two triangles.
  for (size_t i = 1; i + 1 < verts.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>(i + 1));
  }
  if (!indices.empty())
    renderer.drawTriangles(frame.getTexture(), verts.data(), static_cast<int>(verts.size()),
                           indices.data(), static_cast<int>(indices.size()),
                           sprite_->getBlendMode());
}

}  // namespace engine
