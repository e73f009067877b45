/*
 * Fills a scroll list by absolute coordinates: the parts of a row are separate siblings in the
 * list's inner space, held together by tags and by positions worked out from the row's own. From
 * back to front they are the line, the background, the clipped picture and the lock filter. The
 * visibility test and the scrolling use the same coordinates, so a node's y can be passed through
 * without conversion.
 */
#include "game/panels/common/upgrade_rows.h"

#include <algorithm>

#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/state/translate_manager.h"

namespace upgrade_rows {

namespace {
// Centred at x 480 in the filter, this width covers 390 to 570 and so ends inside the row's 577.
constexpr float kLockTextWidth = 180.0f;
}  // namespace

engine::ui::ScrollView* createScrollView(float innerHeight) {
  auto* scroll = engine::ui::ScrollView::create();
  scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  scroll->setContentSize(engine::Size(kViewWidth, kViewHeight));
  scroll->setInnerContainerSize(engine::Size(kViewWidth, innerHeight));
  scroll->setBounceEnabled(true);
  scroll->setScrollBarEnabled(true);
  scroll->setScrollBarWidth(5);
  scroll->setScrollBarColor(engine::Color3B(255, 255, 255));
  scroll->setScrollBarOpacity(200);
  scroll->setScrollBarPositionFromCorner(engine::Vec2(5, 5));
  // Comes after both sizes are set, since the top position depends on the difference between them.
  scroll->jumpToTop();
  return scroll;
}

float rowX(const engine::ui::ScrollView* scroll) {
  return scroll->getInnerContainerSize().width * 0.5f;
}

engine::Sprite* addRow(engine::ui::ScrollView* scroll, const std::string& frame, float y, int bgTag,
                       int lineTag, const engine::Color3B& color) {
  auto* row = engine::Sprite::createWithSpriteFrameName(frame);
  row->setPosition(rowX(scroll), y);
  scroll->addChild(row, 2, bgTag);
  auto* line = engine::LayerColor::create(engine::Color4B(color.r, color.g, color.b, 255),
                                          kRowWidth, kLineHeight);
  line->setIgnoreAnchorPointForPosition(false);
  line->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  // The line's bottom is half a row below the centre: for y = 500 it covers 443 to 523, and the
  // row sprite, one level higher, is drawn over it.
  line->setPosition(rowX(scroll), y - kRowHeight * 0.5f);
  scroll->addChild(line, 1, lineTag);
  return row;
}

void setLineColor(engine::ui::ScrollView* scroll, int lineTag, const engine::Color3B& color) {
  if (auto* line = scroll->getChildByTag(lineTag)) line->setColor(color);
}

engine::Node* addLockFilter(engine::ui::ScrollView* scroll, const engine::Node* row,
                            const std::string& key, int tag) {
  // The old filter is removed first, so a repeated call does not darken the row twice.
  scroll->removeChildByTag(tag);
  auto* filter = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), kRowWidth, kRowHeight);
  filter->setIgnoreAnchorPointForPosition(false);
  filter->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  filter->setPosition(row->getPosition());
  auto* text = TranslateManager::getInstance()->getTLabel(key, 16);
  // Centred over the price button's place, wrapped so long texts stay inside the row.
  text->setWidth(kLockTextWidth);
  text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  text->setTextColor(engine::Color4B(kRowTextColor.r, kRowTextColor.g, kRowTextColor.b, 255));
  text->setPosition(480.0f, 45.0f);
  filter->addChild(text);
  scroll->addChild(filter, 60, tag);
  return filter;
}

engine::Node* addClippedPicture(engine::ui::ScrollView* scroll, const engine::Node* row,
                                const std::string& frame, const engine::Vec2& at, bool mirrored,
                                int tag) {
  scroll->removeChildByTag(tag);
  auto* picture = engine::Sprite::createWithSpriteFrameName(frame);
  // The earlier picture is already gone at this point, so a missing frame leaves the row without
  // one. Callers have to expect null.
  if (!picture || !picture->getSpriteFrame()) return nullptr;
  // The stencil is 571 × 108, 3 less than the row on each side, which keeps the picture off the
  // row's border.
  auto* stencil = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kRowWidth - 6,
                                             kRowHeight - 6);
  stencil->setPosition(row->getPositionX() - (kRowWidth - 6) * 0.5f,
                       row->getPositionY() - (kRowHeight - 6) * 0.5f);
  auto* clip = engine::ClippingNode::create(stencil);
  picture->setFlippedX(mirrored);
  picture->setPosition(inRow(row, at.x, at.y));
  clip->addChild(picture);
  scroll->addChild(clip, 3, tag);
  return clip;
}

// Uses the row's real content size and not kRowWidth. For a 577 × 114 row at (290, 1000) the point
// (100, 57) becomes (101.5, 1000).
engine::Vec2 inRow(const engine::Node* row, float x, float y) {
  const engine::Size size = row->getContentSize();
  return engine::Vec2(row->getPositionX() - size.width * 0.5f + x,
                      row->getPositionY() - size.height * 0.5f + y);
}

// With an inner height of 1000 and a view of 350 the offset at the top is -650. A node at 943 then
// stands at 293 and is visible; one at 600 stands at -50, and with half height 40 it is not. A
// partial overlap counts as visible.
bool isRowVisible(const engine::ui::ScrollView* scroll, const engine::Node* node,
                  float halfHeight) {
  if (!node) return false;
  // The container's y is negative while scrolled to the top of a list taller than the view.
  const float offset = scroll->getInnerContainerPosition().y;
  const float y = node->getPositionY() + offset;
  return y + halfHeight > 0.0f && y - halfHeight < scroll->getContentSize().height;
}

void scrollToNode(engine::ui::ScrollView* scroll, const engine::Node* node) {
  if (!node) return;
  const float inner = scroll->getInnerContainerSize().height;
  const float view = scroll->getContentSize().height;
  if (inner <= view) return;
  // The container's y runs from view − inner (top shown) to 0 (bottom shown).
  const float y = std::clamp(view * 0.5f - node->getPositionY(), view - inner, 0.0f);
  scroll->setInnerContainerPosition(engine::Vec2(0.0f, y));
}

}  // namespace upgrade_rows
