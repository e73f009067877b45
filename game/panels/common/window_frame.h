#pragma once
// The look every pop-up window shares: a framed body, a title band across its top and an inner
// plate below the band that holds the window's text and buttons.
#include <cstdint>

#include "engine/base/color.h"
#include "engine/base/size.h"
#include "engine/scene/node.h"

namespace window_frame {

// Height of the title band and its gap below the window's top edge.
inline constexpr float kTitleBandHeight = 64.0f;
inline constexpr float kTitleBandTop = 10.0f;

// The framed window of `size`, centred on its position; `opacity` reaches the band and plate too,
// `color` tints the frame alone and `inner` the band and plate (a dark window for light text).
engine::Node* create(const engine::Size& size, const engine::Color3B& color, uint8_t opacity,
                     const engine::Color3B& inner = engine::Color3B::WHITE);
// Gives a frame made by `create` a new size, its band and plate laid out again.
void resize(engine::Node* frame, const engine::Size& size);
// Shows the title band only while a label of `layer` stands in it: a window without a title gives
// its plate the whole height.
void showBandForTitle(const engine::Node* layer, engine::Node* win);
// How far the frame `win` must grow downwards so that every button of `layer` that reaches its
// lower edge (menus' items and buttons, the window's siblings) stands inside the plate; 0 when
// all do.
float roomBelowForButtons(const engine::Node* layer, const engine::Node* win);

}  // namespace window_frame
