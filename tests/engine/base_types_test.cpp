/*
 * Checks the engine's small value types with numbers that can be worked out by hand: vectors,
 * rectangles, affine transforms and colours. The tests share no state and need neither a Director
 * nor a harness.
 */
#include <gtest/gtest.h>

#include "engine/base/affine_transform.h"
#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/vec2.h"

namespace engine {
namespace {

TEST(Vec2, ArithmeticAndLength) {
  // A 3-4-5 triangle gives an exact length, and 3/5 and 4/5 as the unit vector.
  Vec2 a(3, 4), b(1, -2);
  EXPECT_EQ(a + b, Vec2(4, 2));
  EXPECT_EQ(a - b, Vec2(2, 6));
  EXPECT_EQ(a * 2.0f, Vec2(6, 8));
  EXPECT_FLOAT_EQ(a.length(), 5.0f);
  EXPECT_FLOAT_EQ(a.distance(Vec2(0, 0)), 5.0f);
  EXPECT_TRUE(a.getNormalized().equals(Vec2(0.6f, 0.8f)));
  // The zero vector has no direction; normalising must not produce NaN.
  EXPECT_EQ(Vec2().getNormalized(), Vec2());
}

TEST(Rect, ContainmentAndIntersection) {
  const Rect r(10, 20, 100, 50);
  EXPECT_FLOAT_EQ(r.getMidX(), 60);
  EXPECT_FLOAT_EQ(r.getMaxY(), 70);
  struct Case {
    Vec2 p;
    bool inside;
  };
  // Edges count as inside: the far corner is (10 + 100, 20 + 50) = (110, 70).
  const Case points[] = {{{10, 20}, true},
                         {{110, 70}, true},
                         {{60, 45}, true},
                         {{9.9f, 45}, false},
                         {{60, 70.1f}, false}};
  for (const auto& c : points) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;

  struct Pair {
    Rect other;
    bool intersects;
  };
  // Touching edges intersect as well. The rectangle starting at -20 is 31 wide and reaches 11,
  // just past the left edge at 10.
  const Pair rects[] = {{Rect(50, 40, 10, 10), true},     // inside
                        {Rect(0, 0, 200, 200), true},     // around
                        {Rect(110, 20, 10, 10), true},    // sharing the right edge
                        {Rect(111, 20, 10, 10), false},   // just right of it
                        {Rect(50, 40, 0, 0), true},       // empty, inside
                        {Rect(-20, 30, 31, 5), true},     // overlapping the left edge
                        {Rect(10, 71, 100, 10), false}};  // above
  for (const auto& c : rects)
    EXPECT_EQ(r.intersectsRect(c.other), c.intersects)
        << c.other.origin.x << "," << c.other.origin.y;
}

TEST(AffineTransform, ComposesAppliesAndInverts) {
  AffineTransform move = AffineTransform::translation(10, 5);
  AffineTransform scale = AffineTransform::scaling(2, 3);
  // scale acts first, then the move.
  EXPECT_TRUE((move * scale).apply(Vec2(1, 1)).equals(Vec2(12, 8)));
  // Now the move acts first: (1 + 10) * 2 = 22 and (1 + 5) * 3 = 18, against 1 * 2 + 10 = 12 and 1
  // * 3 + 5 = 8 above.
  EXPECT_TRUE((scale * move).apply(Vec2(1, 1)).equals(Vec2(22, 18)));

  const AffineTransform cases[] = {move * scale, AffineTransform(0, -1, 1, 0, 7, -3),
                                   AffineTransform(0.5f, 0.2f, -0.3f, 1.5f, 100, 40)};
  for (const auto& t : cases) {
    Vec2 p(13, -7);
    // The tolerance allows for float rounding in the inverse and in both applications.
    EXPECT_TRUE(t.invert().apply(t.apply(p)).equals(p, 1e-3f));
  }
  // A node scaled to nothing maps everything to a point instead of to infinities.
  AffineTransform singular = AffineTransform::scaling(0, 0).invert();
  Vec2 q = singular.apply(Vec2(5, 5));
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));

  // This turn sends (x, y) to (y, -x), so x runs from 0 to 20 and y from -10 to 0. The result is
  // the upright box around the turned corners, with width and height swapped.
  Rect box = AffineTransform(0, -1, 1, 0, 0, 0).apply(Rect(0, 0, 10, 20));  // quarter turn
  EXPECT_TRUE(box.origin.equals(Vec2(0, -10)));
  EXPECT_FLOAT_EQ(box.size.width, 20);
  EXPECT_FLOAT_EQ(box.size.height, 10);
}

TEST(Color, ConvertsBetweenForms) {
  // 0.5 * 255 = 127.5 rounds up to 128, and the alpha of 2.0 is limited to 255.
  EXPECT_EQ(Color4B(Color4F(1.0f, 0.5f, 0.0f, 2.0f)), Color4B(255, 128, 0, 255));
  EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
  Color4F f(Color4B(255, 0, 51, 255));
  // 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(f.b, 0.2f);
}

}  // namespace
}  // namespace engine
