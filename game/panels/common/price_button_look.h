#pragma once
// The look the upgrade tabs give their price buttons: the picture "tab_main_button.png", a number
// plate with the coin icon and its gold glow (visible only while the purchase is possible), and
// three labels: price, title and detail. The tabs differ only in the tags the parts carry.
#include <string>

#include "engine/base/color.h"

namespace engine::ui {
class Button;
}

struct PriceButtonTags {
  int plate;
  int price;
  int title;
  int detail;
};

namespace price_button {

inline constexpr int kCoinIconTag = 75;
inline constexpr const char* kLightName = "light";
inline constexpr const char* kPicture = "tab_main_button.png";
inline constexpr engine::Color3B kTitleColor{114, 165, 180};
inline constexpr engine::Color3B kLearnColor{255, 126, 150};
inline constexpr engine::Color3B kEvolutionColor{240, 150, 44};
inline constexpr engine::Color3B kSkillUnlockColor{91, 135, 200};
// A disabled button greys as a whole, as the shop's do.
inline constexpr engine::Color3B kEnabledTint{255, 255, 255};
inline constexpr engine::Color3B kDisabledTint{146, 146, 146};

// Loads the picture into a fresh button and adds the plate, coin icon, glow and empty labels.
void decorate(engine::ui::Button* button, const PriceButtonTags& tags);
void setTexts(engine::ui::Button* button, const PriceButtonTags& tags, const std::string& price,
              const std::string& title, const std::string& detail);
void setTitleColor(engine::ui::Button* button, const PriceButtonTags& tags,
                   const engine::Color3B& color);
// Enabled exactly when the purchase is possible; the glow and the grey of a disabled button
// follow.
void setAffordable(engine::ui::Button* button, bool affordable);
// The glow alone (a button that stays enabled without a price).
void setLight(engine::ui::Button* button, bool visible);
bool isLightVisible(const engine::ui::Button* button);

}  // namespace price_button
