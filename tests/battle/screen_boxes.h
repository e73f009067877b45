#pragma once
// Where a node lands on the screen: its box, and the box of what of it the player sees.
#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/testing/pixels.h"

namespace battle_test {

// The node's box on screen, in design pixels.
inline engine::Rect screenBox(engine::Node* node) {
  engine::Node* parent = node->getParent();
  engine::Rect box = node->getBoundingBox();
  engine::Vec2 a = parent->convertToWorldSpace(box.origin);
  engine::Vec2 b = parent->convertToWorldSpace(
      engine::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y));
}

// Pixels inside the node's screen box that change when it is hidden: what of it is seen. `box`
// gets their bounding box (zero size when none).
inline int seenPixels(engine::Node* node, engine::Rect* box = nullptr) {
  const engine::Rect area = screenBox(node);
  engine::testing::Image shown = engine::testing::drawFrame();
  node->setVisible(false);
  engine::testing::Image hidden = engine::testing::drawFrame();
  node->setVisible(true);
  int seen = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (int y = int(area.getMinY()); y < int(std::ceil(area.getMaxY())); ++y)
    for (int x = int(area.getMinX()); x < int(std::ceil(area.getMaxX())); ++x) {
      engine::testing::Pixel p = shown.at(x, y), q = hidden.at(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 60) continue;
      ++seen;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x + 1);
      y1 = std::max(y1, y + 1);
    }
  if (box) *box = seen ? engine::Rect(x0, y0, x1 - x0, y1 - y0) : engine::Rect();
  return seen;
}

}  // namespace battle_test
