#pragma once
// The mark of a failed server-time check: the grey bonus pig with the check's sign on it, so it
// reads as "no reward now" and never as a close button.
#include "engine/base/color.h"
#include "engine/scene/sprite.h"

namespace warning_mark {

// `sign` is "main_pig_x_0.png" (no network) or "main_pig_x_1.png" (the clock refused).
engine::Sprite* create(const char* sign, const engine::Color3B& pigTint);

}  // namespace warning_mark
