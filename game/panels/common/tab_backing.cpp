/*
 * Adds three children to the parent in drawing order: two black rectangles of equal size and
 * place, then a bar whose upper edge meets theirs.
 */
#include "game/panels/common/tab_backing.h"

#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"

namespace {

constexpr float kPanelWidth = 581.0f;
constexpr float kPanelHeight = 653.0f;
constexpr float kPanelBelowCentre = 200.0f;

}  // namespace

void addTabBacking(engine::Node* parent, const engine::Vec2& c) {
  // The lower left corner, half a panel from its centre: for c = (320, 480) it is (29.5, -46.5),
  // and the top edge lies at 606.5.
  const engine::Vec2 corner(c.x - kPanelWidth / 2, c.y - kPanelBelowCentre - kPanelHeight / 2);
  auto* ground =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), kPanelWidth, kPanelHeight);
  ground->setPosition(corner);
  parent->addChild(ground);
  auto* panel =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), kPanelWidth, kPanelHeight);
  panel->setPosition(corner);
  parent->addChild(panel);
  auto* top = engine::Sprite::createWithSpriteFrameName("tab_bg_1.png");
  top->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  top->setPosition(c.x, c.y - kPanelBelowCentre + kPanelHeight / 2);
  parent->addChild(top);
}
