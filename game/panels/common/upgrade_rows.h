#pragma once
// The scroll list and the rows the hero and mercenary tabs are made of: the scroll view, a row
// background with its coloured line, the lock filter of a row not open yet, the unit picture
// clipped into its row, and whether a row lies in the visible part of the list.
#include <string>

#include "engine/base/color.h"
#include "engine/base/vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace engine::ui {
class ScrollView;
}

namespace upgrade_rows {

inline constexpr float kViewWidth = 580.0f;
inline constexpr float kViewHeight = 350.0f;
inline constexpr float kRowWidth = 577.0f;
inline constexpr float kRowHeight = 114.0f;
inline constexpr float kLineHeight = 80.0f;
inline constexpr engine::Color3B kRowTextColor{242, 233, 181};

// A vertical list, 580 × 350, with the given inner height, bounce and a white bar.
engine::ui::ScrollView* createScrollView(float innerHeight);
// The x of every row's centre in the list.
float rowX(const engine::ui::ScrollView* scroll);
// The row background `frame` centred at (rowX, y) with tag `bgTag`, and under it the line
// (577 × 80, anchored middle-bottom at the row's bottom) of `color` with tag `lineTag`.
engine::Sprite* addRow(engine::ui::ScrollView* scroll, const std::string& frame, float y, int bgTag,
                       int lineTag, const engine::Color3B& color);
void setLineColor(engine::ui::ScrollView* scroll, int lineTag, const engine::Color3B& color);
// A black filter (577 × 114, opacity 100) over the row with the localised text `key`; replaces a
// filter of the same tag.
engine::Node* addLockFilter(engine::ui::ScrollView* scroll, const engine::Node* row,
                            const std::string& key, int tag);
// The picture `frame` (mirrored when asked) clipped into the row's box and standing at `at` in
// the row's space; replaces a picture of the same tag. Null when the frame is missing.
engine::Node* addClippedPicture(engine::ui::ScrollView* scroll, const engine::Node* row,
                                const std::string& frame, const engine::Vec2& at, bool mirrored,
                                int tag);
// A row-relative point in the list's inner space.
engine::Vec2 inRow(const engine::Node* row, float x, float y);
// True when the node's y ± halfHeight overlaps the visible part of the list.
bool isRowVisible(const engine::ui::ScrollView* scroll, const engine::Node* node, float halfHeight);
// Scrolls so the node stands in the middle of the view (the bot and the tour).
void scrollToNode(engine::ui::ScrollView* scroll, const engine::Node* node);

}  // namespace upgrade_rows
