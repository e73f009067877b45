#pragma once
// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include <algorithm>

#include "engine/base/rect.h"
#include "engine/base/vec2.h"

namespace engine {

struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(float aa, float bb, float cc, float dd, float x, float y)
      : a(aa), b(bb), c(cc), d(dd), tx(x), ty(y) {}

  static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

  constexpr Vec2 apply(const Vec2& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // The axis-aligned box around the mapped rectangle.
  Rect apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
  }

  // (*this * rhs).apply(p) == this->apply(rhs.apply(p)): rhs acts first.
  constexpr AffineTransform operator*(const AffineTransform& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
  }
  // Same as *this * rhs.
  constexpr AffineTransform multiply(const AffineTransform& rhs) const { return *this * rhs; }

  // The inverse map. A singular transform (a node scaled to zero) maps everything to the origin
  // instead of producing infinities.
  constexpr AffineTransform invert() const {
    float det = a * d - b * c;
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
  }

  constexpr bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }

  static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
