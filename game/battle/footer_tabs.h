#pragma once
// The five footer tabs: their numbers and the table of their buttons and panels.
#include "engine/base/color.h"
#include "game/battle/battle_tags.h"

enum FooterTab : int {
  kTabHero = 0,
  kTabMercenary = 1,
  kTabRelic = 2,
  kTabShop = 3,
  kTabSetting = 4,
  kFooterTabCount = 5,
};

struct FooterTabInfo {
  int buttonTag;        // the button's menu in the battle layer
  const char* picture;  // drawn on "footer_bg_b.png"
  float offsetX;        // from the visible centre
  int panelTag;
  engine::Color3B openColor;  // the button's colour while its tab is open
  int actionTag;              // of the panel's slide
};

inline constexpr FooterTabInfo kFooterTabs[kFooterTabCount] = {
    {tags::kHeroTabButton, "footer_p.png", -220.0f, tags::kHeroPanel, {161, 255, 241}, 2},
    {tags::kMercenaryTabButton, "footer_f.png", -110.0f, tags::kMercenaryPanel, {255, 214, 111}, 3},
    {tags::kRelicTabButton, "footer_r.png", 0.0f, tags::kRelicPanel, {255, 161, 161}, 4},
    {tags::kShopTabButton, "footer_d.png", 110.0f, tags::kShopPanel, {156, 198, 255}, 5},
    {tags::kSettingTabButton, "footer_s.png", 220.0f, tags::kSettingPanel, {177, 111, 223}, 6},
};
