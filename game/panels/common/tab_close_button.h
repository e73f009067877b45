#pragma once
// The cross button that closes a footer tab: plays the tab sound, then runs `onClose`.
#include <functional>

#include "engine/base/vec2.h"
#include "engine/ui/button.h"

engine::ui::Button* createTabCloseButton(const engine::Vec2& position,
                                         std::function<void()> onClose);
