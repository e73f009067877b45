#pragma once
// Pieces the reward windows share: a text label and the coloured two-choice buttons.
#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/vec2.h"
#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/node.h"

namespace window_parts {

inline constexpr engine::Color3B kText{51, 51, 51};
// The offers' choices: the video one teal, the plain one pink, captions white.
inline constexpr engine::Color3B kButton{113, 185, 200};
inline constexpr engine::Color3B kButtonPlain{255, 167, 167};
inline constexpr engine::Color3B kButtonText{255, 255, 255};
// The name of a button's caption label.
inline constexpr const char* kCaptionName = "caption";
inline constexpr engine::Color3B kMultiplier{253, 53, 130};

// A centred label of the localised `key` in the system font, added to `parent` at `at`.
engine::Label* text(engine::Node* parent, const std::string& key, float size,
                    const engine::Color3B& color, const engine::Vec2& at);
// The same with a text given as it stands.
engine::Label* plainText(engine::Node* parent, const std::string& text, float size,
                         const engine::Color3B& color, const engine::Vec2& at);

// The middle of the visible screen, where the small windows stand.
engine::Vec2 screenCentre();
// The question of a small two-choice window: the localised `key` wrapped at `width`, named
// `name`, `above` the middle of the screen.
engine::Label* question(engine::Node* parent, const std::string& key, float size, float width,
                        float above, const std::string& name);

// A "window_button_0.png" button tinted `color` with the localised `key` on it, named `name`, in
// its own menu in `parent`.
engine::MenuItem* button(engine::Node* parent, const std::string& name, const std::string& key,
                         const engine::Color3B& color, const engine::Color3B& textColor,
                         const engine::Vec2& at, std::function<void()> onPress);
// A choice of the reward offers: `button` with a white caption rimmed in the plate's dark shade.
engine::MenuItem* offerButton(engine::Node* parent, const std::string& name, const std::string& key,
                              const engine::Color3B& color, const engine::Vec2& at,
                              std::function<void()> onPress);
// "window_move.png" pulsing above a button: the choice that plays a video.
void pulseAbove(engine::Node* parent, const engine::MenuItem* button);

}  // namespace window_parts
